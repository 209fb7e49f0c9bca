/*
 * Checks two text helpers: groupKey, which shortens a path to a grouping key, and relativeDate,
 * which words the time between two moments.
 */
#include "model/GroupKey.h"
#include "model/RelativeDate.h"

#include <gtest/gtest.h>

namespace nookly {

TEST(GroupKey, FirstThreeComponentsAfterTheDataVolume)
{
    struct Case {
        const char* path;
        const char* key;
    } cases[] = {
        {"/System/Volumes/Data/Users/someone/Library/Caches/x", "/Users/someone/Library"},
        {"/Users/someone/Library/Caches/x", "/Users/someone/Library"},
        {"/Applications/Example.app/Contents/MacOS", "/Applications/Example.app/Contents"},
        {"/private/var", "/private/var"},
        {"/Users", "/Users"},
        {"/System/Volumes/Data", "/"},
        {"/", "/"},
        {"", "/"},
        {"//Users//someone/", "/Users/someone"},
        {"Users/someone/a/b", "/Users/someone/a"},
        {"/System/Volumes/DataX/y", "/X/y"},
        {"/system/volumes/data/a", "/system/volumes/data"},
        {"/home/me/../x/y/z", "/home/me/.."},
        {"/home/zoë/Ünïcode/dir/deeper", "/home/zoë/Ünïcode"},
    };
    // The key keeps at most three components after the data volume prefix is stripped, which is
    // case-sensitive. Doubled and trailing slashes are dropped, a leading slash is added, and ".."
    // is kept as is. Empty input gives "/".
    for (const Case& c : cases)
        EXPECT_EQ(groupKey(QString::fromUtf8(c.path)).toStdString(), c.key) << c.path;
}

TEST(RelativeDate, ShortEnglishAgo)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    struct Case {
        qint64 secondsAgo;
        const char* text;
    } cases[] = {
        {-30, "just now"},      {0, "just now"},         {59, "just now"},      {60, "1 min. ago"},
        {5 * 60 + 59, "5 min. ago"}, {59 * 60, "59 min. ago"}, {3600, "1 hr. ago"}, {2 * 3600 + 10, "2 hr. ago"},
        {23 * 3600, "23 hr. ago"}, {24 * 3600, "1 day ago"}, {3 * 86400, "3 days ago"}, {6 * 86400, "6 days ago"},
        {7 * 86400, "1 wk. ago"}, {20 * 86400, "2 wk. ago"}, {45 * 86400, "1 mo. ago"}, {400 * 86400, "1 yr. ago"},
        {800 * 86400, "2 yr. ago"},
    };
    // The fixed UTC now keeps results independent of the clock. Later moments read "just now", and
    // each unit is floored, so 20 days reads "2 wk.".
    for (const Case& c : cases)
        EXPECT_EQ(nookly::relativeDate(now.addSecs(-c.secondsAgo), now).toStdString(), c.text) << c.secondsAgo;
}

} // namespace nookly
