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
    } cases[] = {
        {macAt(), "macOS", "Part of macOS", "Part of macOS or shared system files.",
         "Leave it. macOS manages this itself.", "Whole Mac", "Your Mac"},
        {linuxAt(), "System", "Part of the system", "Part of the system or shared system files.",
         "Leave it. The system manages this itself.", "Whole computer", "This computer"},
    };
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
    }
}

TEST(Words, TheDiskHasANameOnEitherSystem)
{
    EXPECT_EQ(diskName(macAt()), "Macintosh HD");
    const QString name = diskName(linuxAt());
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.startsWith(u'/')) << "a bare mount point is no name";
}

} // namespace nookly
