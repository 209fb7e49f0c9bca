/*
 * Checks that progressJson and progressFromJson carry a ScanState::Snapshot through JSON
 * unchanged. It also checks that reading takes any JSON object and sets each absent, mistyped or
 * out-of-range field to zero or an empty string. Anything that is not an object gives no value: an
 * array, truncated text or empty input.
 */
#include "core/scan/Progress.h"

#include <gtest/gtest.h>

namespace nookly {

TEST(ProgressJson, RoundTrip)
{
    ScanState::Snapshot s;
    // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold, so a value passed
    // through a double would come back as 9007199254740992.
    s.bytes = 9007199254740993LL;
    s.files = 42;
    // Quotes, a backslash and a non-ASCII letter must be escaped when written and restored when
    // read.
    s.current = QString::fromUtf8("/home/a \"b\" \\c/ü");
    s.done = 3;
    s.units = 9;
    const auto back = progressFromJson(progressJson(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bytes, s.bytes);
    EXPECT_EQ(back->files, s.files);
    EXPECT_EQ(back->current, s.current);
    EXPECT_EQ(back->done, s.done);
    EXPECT_EQ(back->units, s.units);
}

TEST(ProgressJson, ReadingAsThePollDoes)
{
    struct Case {
        const char* json;
        bool object;
        qint64 bytes, files;
        const char* current;
        qint64 done, units;
    };
    const Case cases[] = {
        {R"({"bytes":1,"files":2,"current":"/x","done":3,"units":4})", true, 1, 2, "/x", 3, 4},
        {R"({})", true, 0, 0, "", 0, 0},
        // Out of the 64-bit range: 0, never an undefined conversion.
        {R"({"bytes":1e300,"files":9223372036854775808,"done":-1e19,"units":1.8446744073709552e19})", true, 0, 0, "", 0, 0},
        {R"({"bytes":-9223372036854775808,"files":9223372036854775807})", true,
         std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), "", 0, 0},
        // Bytes takes any number, cut to a whole one; the counts only whole numbers.
        {R"({"bytes":2.9,"files":2.5,"done":"3","units":null,"current":7})", true, 2, 0, "", 0, 0},
        {R"({"bytes":"12","files":true})", true, 0, 0, "", 0, 0},
        {R"([1,2])", false, 0, 0, "", 0, 0},
        {R"({"bytes":1,"files":2,"curr)", false, 0, 0, "", 0, 0},
        {"", false, 0, 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto p = progressFromJson(QByteArray(c.json));
        // An ASSERT here ends the whole test rather than one case, since the field checks below
        // would dereference an empty optional.
        ASSERT_EQ(p.has_value(), c.object);
        if (!p)
            continue;
        EXPECT_EQ(p->bytes, c.bytes);
        EXPECT_EQ(p->files, c.files);
        EXPECT_EQ(p->current, QString::fromUtf8(c.current));
        EXPECT_EQ(p->done, c.done);
        EXPECT_EQ(p->units, c.units);
    }
}

} // namespace nookly
