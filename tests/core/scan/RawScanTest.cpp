#include "core/scan/RawScan.h"
#include "core/scan/ScanState.h"

#include <gtest/gtest.h>

namespace nookly {

TEST(RawScanJson, RoundTripKeepsUnusualPathsAndHugeIntegers)
{
    RawScan scan;
    scan.root = QString::fromUtf8("/Users/me/a \"quoted\" \\ dir/Åsa");
    scan.sizes.insert(scan.root, 9007199254740993LL);
    scan.sizes.insert(QString::fromUtf8("/x/ünï cödé"), 512);
    scan.sizes.insert("/min", std::numeric_limits<qint64>::min());
    scan.blocked = {QString::fromUtf8("/b l/ö")};
    scan.total = std::numeric_limits<qint64>::max();
    const auto back = rawScanFromJson(toJson(scan));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, scan);
}

TEST(RawScanJson, StrictReading)
{
    struct Case {
        const char* json;
        bool ok;
    };
    const Case cases[] = {
        {R"({"root":"/","sizes":{"\/a":1},"blocked":[],"total":1,"extra":true})", true},
        {R"({"root":"/","sizes":{},"blocked":[],"total":1.5})", false},
        {R"({"root":"/","sizes":{},"total":1})", false},
        {R"({"root":"/","sizes":{"/a":null},"blocked":[],"total":1})", false},
        {R"({"root":"/","sizes":{"/a":"1"},"blocked":[],"total":1})", false},
        {R"({"root":"/","sizes":{},"blocked":[],"total":9223372036854775808})", false},
        {R"({"root":1,"sizes":{},"blocked":[],"total":1})", false},
        {R"({"root":"/","sizes":{},"blocked":[3],"total":1})", false},
        {R"([1,2])", false},
        {R"({"root":"/","sizes":{},"blocked":[],"total":1)", false},
    };
    for (const auto& c : cases) {
        QString error;
        const auto scan = rawScanFromJson(QByteArray(c.json), &error);
        EXPECT_EQ(bool(scan), c.ok) << c.json;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << c.json;
        }
    }
    const auto slash = rawScanFromJson(R"({"root":"\/","sizes":{"\/a":1},"blocked":[],"total":1})");
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->root, "/");
    EXPECT_EQ(slash->sizes.value("/a"), 1);
}

TEST(ScanState, CancelIsNeverCleared)
{
    ScanState s;
    s.cancel();
    s.set(1, 2, "/x", 3, 4);
    EXPECT_TRUE(s.cancelled());
    const auto snap = s.snapshot();
    EXPECT_EQ(snap.bytes, 1);
    EXPECT_EQ(snap.files, 2);
    EXPECT_EQ(snap.current, "/x");
    EXPECT_EQ(snap.done, 3);
    EXPECT_EQ(snap.units, 4);
}

} // namespace nookly
