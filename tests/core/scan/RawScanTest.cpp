/*
 * Tests how a RawScan is written to and read from JSON. The round trip must keep paths that need
 * escaping and 64-bit integers that a double cannot hold. Reading must reject missing or mistyped
 * fields, and every result a real scan could not produce, reporting the reason through the
 * optional error string. A last test checks that ScanState keeps its cancel flag when progress is
 * set after it.
 */
#include "core/scan/RawScan.h"
#include "core/scan/ScanState.h"

#include <gtest/gtest.h>

namespace nookly {

TEST(RawScanJson, RoundTripKeepsUnusualPathsAndHugeIntegers)
{
    RawScan scan;
    scan.root = QString::fromUtf8("/Users/me/a \"quoted\" \\ dir/Åsa");
    // The largest qint64 as both a size and the total, so no step may pass these values through a
    // double.
    scan.sizes.insert(scan.root, std::numeric_limits<qint64>::max());
    scan.sizes.insert(scan.root + QString::fromUtf8("/ünï cödé"), 512);
    // 2^53 + 1 would lose its last unit as a double.
    scan.sizes.insert(scan.root + "/above 2^53", 9007199254740993LL);
    scan.blocked = {QString::fromUtf8("/b l/ö")};
    scan.total = std::numeric_limits<qint64>::max();
    const auto back = rawScanFromJson(toJson(scan));
    ASSERT_TRUE(back);
    // Compares every member at once through RawScan's equality.
    EXPECT_EQ(*back, scan);
}

TEST(RawScanJson, StrictReading)
{
    struct Case {
        const char* json;
        bool ok;
    };
    // Unknown members such as "extra" are allowed. Each of these fails: a fractional total, a
    // missing "blocked", a null or string size, a total one past the qint64 maximum, a numeric
    // root, a numeric blocked entry, an array and truncated text.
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
        // Only failures must fill error here; the next test also requires it to stay empty on
        // success.
        EXPECT_EQ(bool(scan), c.ok) << c.json;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << c.json;
        }
    }
    // "\/" is JSON's escaped slash, so both the root and the size keys must be unescaped. The call
    // also shows the error pointer can be left out.
    const auto slash = rawScanFromJson(R"({"root":"\/","sizes":{"\/a":1},"blocked":[],"total":1})");
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->root, "/");
    EXPECT_EQ(slash->sizes.value("/a"), 1);
}

// What no scan can measure reads like a document that does not parse: a box
// named "..", one of 8 EB, one outside the scanned folder, a path with a NUL,
// sizes that cannot add up.
TEST(RawScanJson, NothingAScanCannotMeasureIsRead)
{
    struct Case {
        const char* what;
        const char* json;
        bool ok;
    };
    // Each path must be absolute, the root itself or the root followed by a slash, and free of
    // empty, "." and ".." names, trailing slashes and NULs. A size may be neither negative nor
    // above the total, and the sizes listed under a folder may not add up to more than it. An
    // entry whose parent folders are not listed counts against its nearest listed ancestor, or
    // against the total when even the root is absent. For example, "/r/a/x":6 and "/r/b/y":6 make
    // 12 under "/r":10 and fail. Four entries of the largest size must fail even though their sum
    // overflows.
    const Case cases[] = {
        {"a plain scan", R"({"root":"/r","sizes":{"/r":10,"/r/a":6,"/r/a/b":6,"/r/c":4},"blocked":[],"total":10})",
         true},
        {"an unreadable root", R"({"root":"/r","sizes":{"/r":0},"blocked":["/r"],"total":0})", true},
        {"no sizes at all", R"({"root":"/r","sizes":{},"blocked":[],"total":0})", true},
        {"the disk's own root", R"({"root":"/","sizes":{"/":10,"/home":7,"/home/me":7},"blocked":[],"total":10})",
         true},
        {"a size of the whole total", R"({"root":"/r","sizes":{"/r":10,"/r/a":10},"blocked":[],"total":10})", true},
        {"names of dots and more", R"({"root":"/r","sizes":{"/r/.a":1,"/r/a..b":1,"/r/...":1,"/r/a.":1},"blocked":[],"total":4})",
         true},

        {"a negative size", R"({"root":"/r","sizes":{"/r":10,"/r/a":-1},"blocked":[],"total":10})", false},
        {"the lowest size", R"({"root":"/r","sizes":{"/r/a":-9223372036854775808},"blocked":[],"total":0})", false},
        {"a negative total", R"({"root":"/r","sizes":{},"blocked":[],"total":-1})", false},
        {"a size above the total",
         R"({"root":"/r","sizes":{"/r":10,"/r/a":9223372036854775807},"blocked":[],"total":10})", false},
        {"the root above the total", R"({"root":"/r","sizes":{"/r":11},"blocked":[],"total":10})", false},
        {"a path outside the root", R"({"root":"/r","sizes":{"/r":2,"/s/a":1},"blocked":[],"total":2})", false},
        {"a name that only begins like the root", R"({"root":"/r","sizes":{"/rx":1},"blocked":[],"total":2})", false},
        {"a relative path under the disk's root", R"({"root":"/","sizes":{"a":1},"blocked":[],"total":2})", false},
        {"an empty path", R"({"root":"/","sizes":{"":1},"blocked":[],"total":2})", false},
        {"a \"..\" box", R"({"root":"/r","sizes":{"/r/..":1},"blocked":[],"total":2})", false},
        {"a climb out", R"({"root":"/r","sizes":{"/r/../etc":1},"blocked":[],"total":2})", false},
        {"a \".\" box", R"({"root":"/r","sizes":{"/r/./a":1},"blocked":[],"total":2})", false},
        {"a \"..\" under the disk's root", R"({"root":"/","sizes":{"/..":1},"blocked":[],"total":2})", false},
        {"an empty name", R"({"root":"/r","sizes":{"/r//a":1},"blocked":[],"total":2})", false},
        {"a trailing slash", R"({"root":"/r","sizes":{"/r/a/":1},"blocked":[],"total":2})", false},
        {"a relative root", R"({"root":"r","sizes":{"r":1},"blocked":[],"total":2})", false},
        {"an empty root", R"({"root":"","sizes":{},"blocked":[],"total":0})", false},
        {"a root with \"..\"", R"({"root":"/r/..","sizes":{"/r/..":1},"blocked":[],"total":2})", false},
        {"a root with a trailing slash", R"({"root":"/r/","sizes":{"/r/":1},"blocked":[],"total":2})", false},

        // A NUL ends the path for every system call: "/r/.var\0x" would act on "/r/.var".
        {"a NUL in the root", R"({"root":"/r\u0000x","sizes":{},"blocked":[],"total":0})", false},
        {"a NUL in a path", R"({"root":"/r","sizes":{"/r":10,"/r/.var\u0000x":5},"blocked":[],"total":10})", false},
        {"a NUL at a path's end", R"({"root":"/r","sizes":{"/r/.var\u0000":5},"blocked":[],"total":10})", false},
        {"a NUL in a blocked folder", R"({"root":"/r","sizes":{},"blocked":["/r/a\u0000"],"total":0})", false},

        // Sizes add up upward: what a folder holds is no larger than the folder.
        {"a file deep below its nearest listed folder",
         R"({"root":"/r","sizes":{"/r":10,"/r/a":8,"/r/a/b/c/d/e":8},"blocked":[],"total":10})", true},
        {"entries whose folders are not listed, within the root",
         R"({"root":"/r","sizes":{"/r":10,"/r/a/x":5,"/r/b/y/z":5},"blocked":[],"total":10})", true},
        {"children of an unlisted root within the total", R"({"root":"/","sizes":{"/a":6,"/b":4},"blocked":[],"total":10})",
         true},
        {"a folder larger than its parent",
         R"({"root":"/r","sizes":{"/r":100,"/r/a":900,"/r/a/b":1000},"blocked":[],"total":1000})", false},
        {"a folder larger than its listed ancestor",
         R"({"root":"/r","sizes":{"/r":10,"/r/a":4,"/r/a/b/c":5},"blocked":[],"total":10})", false},
        {"children adding up to more than their folder",
         R"({"root":"/r","sizes":{"/r":10,"/r/a":6,"/r/a/x":4,"/r/a/y":3},"blocked":[],"total":10})", false},
        {"entries of unlisted folders adding up to more than the root",
         R"({"root":"/r","sizes":{"/r":10,"/r/a/x":6,"/r/b/y":6},"blocked":[],"total":10})", false},
        {"children of an unlisted root adding up to more than the total",
         R"({"root":"/","sizes":{"/a":6,"/b":5},"blocked":[],"total":10})", false},
        {"four entries of the largest size",
         R"({"root":"/r","sizes":{"/r":9223372036854775807,"/r/a":9223372036854775807,"/r/b":9223372036854775807,"/r/c":9223372036854775807},"blocked":[],"total":9223372036854775807})",
         false},
    };
    // A success must leave error empty and a failure must fill it, so the two checks agree for
    // every case.
    for (const Case& c : cases) {
        QString error;
        const auto scan = rawScanFromJson(QByteArray(c.json), &error);
        EXPECT_EQ(bool(scan), c.ok) << c.what;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.what;
    }
}

// set after cancel updates the snapshot fields, in the order bytes, files, current, done, units,
// but leaves cancelled true.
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
