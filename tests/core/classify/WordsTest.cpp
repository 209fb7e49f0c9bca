/*
 * Checks that the texts naming the system follow the profile: kind and advice titles, the system
 * and fallback descriptions, the scope and breadcrumb words, and the account Library folder's
 * name, while raw values stay the same. A second test checks that each profile gives a disk name.
 */
#include "core/ProfileScope.h"
#include "core/classify/Classify.h"
#include "core/classify/Kind.h"
#include "core/classify/Words.h"

#include <gtest/gtest.h>

namespace nookly {

// The texts that name the system: the design's in the macOS profile, Linux's
// own words in the Linux one; raw values stay.
TEST(Words, EachProfileNamesItsOwnSystem)
{
    struct Case {
        Platform profile;
        const char* kindTitle;
        const char* lockedTitle;
        const char* what;
        const char* ifRemoved;
        const char* scope;
        const char* breadcrumb;
        const char* fallback;
        const char* library;
    } cases[] = {
        {macAt(), "macOS", "Part of macOS", "Part of macOS or shared system files.",
         "Leave it. macOS manages this itself.", "Whole Mac", "Your Mac", "A folder on your Mac.", "Library: Fonts"},
        {linuxAt(), "System", "Part of the system", "Part of the system or shared system files.",
         "Leave it. The system manages this itself.", "Whole computer", "This computer", "A folder on this computer.",
         "App data: Fonts"},
    };
    // The same paths are described under each profile, so only the words differ: /usr/lib/x is the
    // system kind in both, and /mnt/backup falls to the fallback texts.
    for (const Case& c : cases) {
        ProfileScope scope(c.profile);
        EXPECT_EQ(title(Kind::system), c.kindTitle);
        EXPECT_EQ(title(Advice::locked), c.lockedTitle);
        EXPECT_EQ(kindId(Kind::system), "system");
        EXPECT_EQ(adviceRaw(Advice::locked), "locked");
        const Classification usr = describe(QStringLiteral("/usr/lib/x"));
        EXPECT_EQ(usr.kind, Kind::system);
        EXPECT_EQ(usr.what, c.what);
        EXPECT_EQ(usr.ifRemoved, c.ifRemoved);
        EXPECT_EQ(words().wholeComputer, c.scope);
        EXPECT_EQ(words().thisComputer, c.breadcrumb);
        // A path that no rule names, and the account's Library folder, in the profile's words.
        const Classification outside = describe(QStringLiteral("/mnt/backup"));
        EXPECT_EQ(outside.what, c.fallback);
        EXPECT_EQ(outside.ifRemoved, "Unknown.");
        // The accounts folder comes from each case's profile, so the Library path is built per
        // case: "Library: Fonts" on macOS, "App data: Fonts" on Linux.
        EXPECT_EQ(describe(c.profile.accounts + QStringLiteral("/me/Library/Fonts")).name, c.library);
    }
}

TEST(Words, TheDiskHasANameOnEitherSystem)
{
    EXPECT_EQ(diskName(macAt()), "Macintosh HD");
    // The Linux name is not fixed; it only has to be non-empty and not begin with "/".
    const QString name = diskName(linuxAt());
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.startsWith(u'/')) << "a bare mount point is no name";
}

} // namespace nookly
