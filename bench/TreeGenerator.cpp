// Builds a deterministic synthetic home-folder tree of about a million entries
// for the scanner benchmark: a few top folders, source trees, deeply nested
// package folders (to depth 12), wide cache folders, app containers, photos, a
// Vault, some large reserved files and large sparse ones. Sizes are reserved with
// fallocate (nothing written), so building takes seconds, not minutes.
//
//   nookly_bench_tree DIR      builds DIR (which must not exist) and prints its entry count

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// splitmix64: the same tree on every machine and compiler.
struct Random {
    std::uint64_t s = 0x6e6f6f6b6c79ULL;
    std::uint64_t next()
    {
        std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }
};

Random rnd;
long entries = 0;

void fail(const std::string& what)
{
    std::perror(what.c_str());
    std::exit(1);
}

std::string dir(const std::string& path)
{
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        fail(path);
    ++entries;
    return path;
}

void file(const std::string& path, long long bytes, bool sparse = false)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(path);
    if (sparse) {
        if (::ftruncate(fd, bytes) != 0 || ::pwrite(fd, "x", 1, bytes / 2) != 1)
            fail(path);
    } else if (bytes > 0 && ::fallocate(fd, 0, 0, bytes) != 0) {
        fail(path);
    }
    ::close(fd);
    ++entries;
}

// Half the files empty, most of the rest one block, a few larger.
long long smallSize()
{
    const int r = rnd.below(1000);
    if (r < 500)
        return 0;
    if (r < 900)
        return 1 + rnd.below(4096);
    if (r < 995)
        return 4096 + rnd.below(28 * 1024);
    return 32 * 1024 + rnd.below(480 * 1024);
}

void files(const std::string& at, int n, const char* stem, const char* ext)
{
    for (int i = 0; i < n; ++i)
        file(at + "/" + stem + std::to_string(i) + ext, smallSize());
}

// A balanced folder tree: `fanout` subfolders per level, `perFolder` files in each.
void tree(const std::string& at, int depth, int fanout, int perFolder, const char* stem)
{
    files(at, perFolder, "f", ".c");
    if (depth == 0)
        return;
    for (int i = 0; i < fanout; ++i)
        tree(dir(at + "/" + stem + std::to_string(i)), depth - 1, fanout, perFolder, stem);
}

// A package with its own nested packages, down to `depth` more levels.
void package(const std::string& at, int depth)
{
    files(at, 6 + rnd.below(10), "index", ".js");
    const std::string lib = dir(at + "/lib");
    files(lib, 10 + rnd.below(20), "mod", ".js");
    if (depth >= 2 && rnd.below(3) == 0) {
        const std::string nested = dir(at + "/node_modules");
        for (int i = 0, n = 1 + rnd.below(3); i < n; ++i)
            package(dir(nested + "/dep" + std::to_string(i)), depth - 2);
    }
}

void projects(const std::string& home)
{
    const std::string root = dir(home + "/projects");
    for (int p = 0; p < 80; ++p) {
        const std::string proj = dir(root + "/app" + std::to_string(p));
        files(proj, 8, "README", ".md");
        tree(dir(proj + "/src"), 3, 4, 6, "pkg");           // depth 3..7
        const std::string modules = dir(proj + "/node_modules");
        for (int m = 0; m < 45; ++m)
            package(dir(modules + "/package" + std::to_string(m)), 8); // down to depth 12
        const std::string git = dir(proj + "/.git");
        const std::string objects = dir(git + "/objects");
        for (int o = 0; o < 64; ++o)
            files(dir(objects + "/" + std::to_string(o)), 12, "obj", "");
        if (p % 20 == 0)
            file(proj + "/build.iso", 180LL << 20); // published above 150 MiB
    }
}

void caches(const std::string& home)
{
    const std::string cache = dir(home + "/.cache");
    const std::string thumbs = dir(cache + "/thumbnails");
    files(dir(thumbs + "/large"), 60000, "t", ".png"); // one very wide folder
    const std::string browser = dir(cache + "/browser");
    for (int i = 0; i < 4; ++i)
        files(dir(browser + "/Cache_Data" + std::to_string(i)), 25000, "e", "");
    const std::string pip = dir(cache + "/pip");
    const std::string http = dir(pip + "/http");
    for (int a = 0; a < 16; ++a) {
        const std::string d = dir(http + "/" + std::to_string(a));
        for (int b = 0; b < 16; ++b)
            files(dir(d + "/" + std::to_string(b)), 40, "h", "");
    }
    const std::string go = dir(cache + "/go-build");
    for (int i = 0; i < 256; ++i)
        files(dir(go + "/" + std::to_string(i)), 300, "a", "-d");
}

void library(const std::string& home)
{
    const std::string lib = dir(home + "/Library");
    const std::string containers = dir(lib + "/Containers");
    for (int a = 0; a < 200; ++a)
        tree(dir(containers + "/com.example.app" + std::to_string(a)), 4, 3, 6, "data");
    const std::string mail = dir(dir(lib + "/Mail") + "/V10");
    for (int box = 0; box < 40; ++box)
        files(dir(mail + "/box" + std::to_string(box)), 2500, "msg", ".emlx");
}

void documents(const std::string& home)
{
    const std::string docs = dir(home + "/Documents");
    const std::string photos = dir(docs + "/Photos");
    for (int y = 0; y < 20; ++y) {
        const std::string year = dir(photos + "/" + std::to_string(2005 + y));
        for (int m = 0; m < 12; ++m)
            files(dir(year + "/" + std::to_string(m + 1)), 200, "IMG_", ".jpg");
    }
    tree(dir(docs + "/work"), 4, 5, 20, "folder");
    const std::string vault = dir(docs + "/Vault"); // the scan never enters it
    tree(dir(vault + "/private"), 3, 5, 30, "v");
    file(vault + "/archive.bin", 300LL << 20);
}

void media(const std::string& home)
{
    const std::string m = dir(home + "/media");
    const std::string films = dir(m + "/films");
    for (long long mb : {160LL, 200LL, 420LL, 900LL})
        file(films + "/film" + std::to_string(mb) + ".mkv", mb << 20);
    const std::string disks = dir(m + "/disk-images");
    for (int i = 0; i < 20; ++i)
        file(disks + "/image" + std::to_string(i) + ".img", (1LL + i) << 30, true); // sparse
}

void local(const std::string& home)
{
    const std::string share = dir(dir(home + "/.local") + "/share");
    tree(dir(share + "/Trash"), 3, 6, 30, "t");
    tree(dir(share + "/games"), 4, 4, 40, "level");
    const std::string vault = dir(share + "/vault"); // measured, never listed
    tree(vault, 2, 4, 50, "n");
}

} // namespace

} // namespace nookly

using namespace nookly;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string home = argv[1];
    if (::mkdir(home.c_str(), 0755) != 0)
        fail(home);
    projects(home);
    caches(home);
    library(home);
    documents(home);
    media(home);
    local(home);
    std::printf("%ld\n", entries);
    return 0;
}
