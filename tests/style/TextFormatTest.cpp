#include "core/items/SizeText.h"
#include "style/TextFormat.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace nookly {

TEST(SplitSize, PicksMegabytesOneDecimalOrWholeGigabytes)
{
    struct Case {
        double gb;
        const char* number;
        const char* unit;
    } cases[] = {
        {0, "0", "MB"},
        {0.5, "512", "MB"},
        {0.9999, "1024", "MB"}, // still below 1: never "1.0 GB"
        {0.00048828125, "1", "MB"}, // exactly 0.5 MB: halves go up
        {1, "1.0", "GB"},
        {1.25, "1.2", "GB"}, // exact tie: "%.1f" rounds to even
        {1.75, "1.8", "GB"},
        {2.45, "2.5", "GB"}, // 2.45 is stored a little above the tie
        {9.95, "9.9", "GB"}, // and 9.95 a little below
        {9.96, "10.0", "GB"}, // the one-decimal branch holds below 10
        {10, "10", "GB"},
        {10.5, "11", "GB"}, // halves away from zero
        {1234.4, "1234", "GB"}, // no group separator
        {std::numeric_limits<double>::quiet_NaN(), "nan", "GB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gb);
        EXPECT_EQ(splitSize(c.gb), (SizeText{c.number, c.unit}));
    }
}

TEST(DurText, FiveSecondStepsThenWholeMinutes)
{
    struct Case {
        double s;
        const char* text;
    } cases[] = {
        {0, "5 sec"},    {3, "5 sec"},    {7.4, "5 sec"},   {7.5, "10 sec"}, {12.5, "15 sec"},
        {25, "25 sec"},  {57.5, "60 sec"}, {59.9, "60 sec"}, {60, "1 min"},   {89, "1 min"},
        {90, "2 min"},   {150, "3 min"},  {-12, "5 sec"},   {3600, "60 min"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(durText(c.s), QString::fromUtf8(c.text)) << c.s;
}

// A locale with a decimal comma must not leak into any of these texts.
TEST(TextFormat, IgnoresACommaDecimalLocale)
{
    TempTree tree;
    const bool haveCLocale =
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                           tree.path(QStringLiteral("de_DE.UTF-8"))})
        == 0;
    const QLocale savedQt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    if (haveCLocale) {
        ::setenv("LOCPATH", tree.root().toLocal8Bit().constData(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 2.5);
        ASSERT_STREQ(probe, "2,5"); // the locale is really in force
    }

    EXPECT_EQ(splitSize(2.5).number, "2.5");
    EXPECT_EQ(splitSize(1234.4).number, "1234");
    EXPECT_EQ(splitSize(0.9).number, "922");
    EXPECT_EQ(fixed1(1234567.25), "1234567.2");
    EXPECT_EQ(durText(1500), "25 min");

    std::setlocale(LC_ALL, savedC.c_str());
    ::unsetenv("LOCPATH");
    QLocale::setDefault(savedQt);
    if (!haveCLocale)
        GTEST_SKIP() << "localedef could not build de_DE; only Qt's default locale was switched";
}

} // namespace nookly
