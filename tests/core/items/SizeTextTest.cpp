/*
 * Pins fmtGB's text: whole GB from 100 up, one decimal below that, whole MB (GB × 1024) below 1
 * GB, and "0 MB" for NaN and tiny negatives. A second test checks that fmtGB and fixed1 write a
 * decimal point under a comma locale.
 */
#include "platform/ChildProcess.h"
#include "core/items/SizeText.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace nookly {

TEST(SizeText, FmtGBRanges)
{
    // 99.99 stays in the one-decimal range and so prints "100.0 GB". 2.25 is exact in binary and
    // prints 2.2, while 2.35 is stored slightly above and prints 2.4.
    const struct {
        double gb;
        const char* text;
    } cases[] = {
        {150.5, "151 GB"},  {100, "100 GB"},       {100.5, "101 GB"},   {1234.49, "1234 GB"},
        {99.99, "100.0 GB"}, {99.96, "100.0 GB"},  {2.26, "2.3 GB"},    {1, "1.0 GB"},
        {2.25, "2.2 GB"},   {2.35, "2.4 GB"},      {0.5, "512 MB"},     {0.0001, "0 MB"},
        {0.9999, "1024 MB"}, {0.99951, "1023 MB"}, {0, "0 MB"},         {-0.0, "0 MB"},
        {0.00048828125, "1 MB"}, {-0.0001, "0 MB"}, {-0.5, "-512 MB"}, {0.0101, "10 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtGB(c.gb), QString::fromLatin1(c.text)) << c.gb;
    EXPECT_TRUE(fmtGB(1e300).endsWith("0 GB")); // beyond 64-bit integers
    EXPECT_EQ(fmtGB(std::nan("")), "0 MB");
}

// "%.1f" must not take the locale's decimal comma, which a Qt application adopts
// from the environment as soon as it exists.
TEST(SizeText, PointDecimalUnderACommaLocale)
{
    TempTree t;
    // localedef builds de_DE inside the temp tree, and LOCPATH points glibc there, so the host
    // needs no installed German locale.
    const ProcessRun made =
        runToEnd("/usr/bin/localedef", {"-i", "de_DE", "-f", "UTF-8", t.path("de_DE.UTF-8")});
    ASSERT_TRUE(QFile::exists(t.path("de_DE.UTF-8/LC_NUMERIC"))) << made.err.toStdString();
    ::setenv("LOCPATH", t.root().toLocal8Bit().constData(), 1);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    {
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        char c[16];
        std::snprintf(c, sizeof c, "%.1f", 2.26);
        EXPECT_STREQ(c, "2,3"); // the locale is really in force
        EXPECT_EQ(fmtGB(2.26), "2.3 GB");
        EXPECT_EQ(fixed1(0.05), "0.1");
    }
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LC_ALL");
    ::unsetenv("LOCPATH");
}

} // namespace nookly
