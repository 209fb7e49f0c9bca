#include <gtest/gtest.h>

#include <cstdlib>

// Tests never need a display: widgets render offscreen unless told otherwise.
// A QCoreApplication / QApplication is made by the tests that need one.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
