// Linked with every layer's whole archive: that it links at all is the check.
int main()
{
    return 0;
}
