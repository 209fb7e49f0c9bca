#include <gtest/gtest.h>

#include <cstdlib>

// Sanitizer options of every test binary, read when the process starts (an
// environment variable of the same name still overrides them). The leak checker
// stays off glibc 2.36's dynamic TLS: GCC 12's reading of it crashes at exit
// once Qt has loaded its image plugins.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:intercept_tls_get_addr=0";
}

// Tests never need a display: widgets render offscreen unless told otherwise.
// A QCoreApplication / QApplication is made by the tests that need one.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
