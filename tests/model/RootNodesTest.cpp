/*
 * Checks AppModel::rootNodes() on the fixture's scan and items. With no filter it equals
 * folderNodes of the scan root. Once a kind, safety or owner filter applies, it lists items ("i:"
 * ids) or kind groups ("g:" ids). Each test calls load() first, then drives the filter setters. It
 * also checks their side effects on the browse mode, the level stack and the drawer, and the
 * totals and owner list the filters report.
 */
#include "ResultsFixture.h"

namespace nookly {

using nookly::Node;

using RootNodes = ResultsFixture;

TEST_F(RootNodes, FolderModeIsTheRootFolder)
{
    load();
    // With no filter set, the root view is the folder view of /home/me.
    EXPECT_EQ(ids(model.rootNodes()), ids(model.folderNodes(QStringLiteral("/home/me"))));
}

TEST_F(RootNodes, ItemModeUnderEveryFilter)
{
    load();
    struct Case {
        std::optional<QSet<Kind>> kinds;
        const char* safety;
        std::optional<QString> owner;
        QStringList ids;
    };
    // Worked orders: cache+media gives media 5+4 = 9 GB before cache 2+1 = 3 GB; "call" keeps the
    // review items, so media is 4 GB (bob's ISO) and code is 3 + 0.5 = 3.5 GB; "keep" with owner
    // "shared" leaves only the locked system item, since Movies belongs to me; an empty kind set
    // shows nothing.
    const Case cases[] = {
        // Two or more kinds: one group per kind, largest first.
        {QSet<Kind>{Kind::cache, Kind::media}, "all", std::nullopt, {"g:media", "g:cache"}},
        {std::nullopt, "safe", std::nullopt, {"g:cache"} /* replaced below */},
        // One kind: its items in item order, not sorted again.
        {QSet<Kind>{Kind::cache}, "all", std::nullopt,
         {"i:/home/me/Projects/app/node_modules", "i:/home/me/Projects/app/build/out"}},
        {std::nullopt, "call", std::nullopt, {"g:media", "g:code"}},
        {std::nullopt, "keep", QStringLiteral("shared"), {"i:/usr/lib/thing"}},
        {QSet<Kind>{}, "all", std::nullopt, {}},
        {QSet<Kind>{Kind::media}, "all", QStringLiteral("bob"), {"i:/home/bob/big.iso"}},
    };
    // Every case sets all three filters, so nothing carries over from the case before.
    for (const Case& c : cases) {
        model.setKinds(c.kinds);
        model.setSafety(QString::fromUtf8(c.safety));
        model.setOwner(c.owner);
        // The "safe" case's ids in the table are not used; this branch holds its real expectation.
        if (QString::fromUtf8(c.safety) == u"safe" && !c.kinds) {
            // Both safe items are caches: a single kind.
            EXPECT_EQ(ids(model.rootNodes()),
                      (QStringList{"i:/home/me/Projects/app/node_modules", "i:/home/me/Projects/app/build/out"}));
            continue;
        }
        EXPECT_EQ(ids(model.rootNodes()), c.ids) << c.safety;
    }
}

// With system left out, the groups are media 9 GB, code 3.5 GB and cache 3 GB, in that order.
TEST_F(RootNodes, GroupsHoldTheirItemsLargestFirst)
{
    load();
    model.setSafety(QStringLiteral("all"));
    model.setKinds(QSet<Kind>{Kind::cache, Kind::code, Kind::media});
    const QList<Node> groups = model.rootNodes();
    ASSERT_EQ(ids(groups), (QStringList{"g:media", "g:code", "g:cache"}));
    // The code group is named "Projects", has no path, counts its two items and lists app (3 GB)
    // before the 0.5 GB rest entry.
    const Node& code = groups[1];
    EXPECT_EQ(code.name, QStringLiteral("Projects"));
    EXPECT_DOUBLE_EQ(code.gb, 3.5);
    EXPECT_EQ(code.count, 2);
    EXPECT_TRUE(code.path.isEmpty());
    ASSERT_TRUE(code.group);
    EXPECT_EQ(ids(*code.group), (QStringList{"i:/home/me/Projects/app", "i:/home/me/Projects/app#rest"}));
    EXPECT_EQ(groups[0].name, QStringLiteral("Media & games"));
}

// Scan of "/" where root-level entries are /home 12, /homework 2 and /usr 10 GB, leaving 30 - 24 =
// 6 GB loose at the root as "r:/".
TEST_F(RootNodes, OwnerInTheFoldersView)
{
    RawScan whole;
    whole.root = QStringLiteral("/");
    whole.total = 30 * GB;
    whole.sizes = {{QStringLiteral("/"), 30 * GB},        {QStringLiteral("/home"), 12 * GB},
                   {QStringLiteral("/home/me"), 8 * GB},  {QStringLiteral("/home/me/Movies"), 5 * GB},
                   {QStringLiteral("/homework"), 2 * GB}, {QStringLiteral("/usr"), 10 * GB}};
    load(whole);
    model.setOwner(QStringLiteral("shared"));
    // For "shared", /home (the accounts folder) is removed while /homework stays; sorted by size
    // this gives /usr 10, the root's 6 loose GB, then /homework 2.
    EXPECT_EQ(ids(model.rootNodes()), (QStringList{"f:/usr", "r:/", "f:/homework"}))
        << "the accounts folder goes, a folder that merely begins alike stays";
    model.setOwner(QStringLiteral("me"));
    // For "me", the view is me's home: Movies 5 GB, then the home's 8 - 5 = 3 GB loose entry.
    EXPECT_EQ(ids(model.rootNodes()), (QStringList{"f:/home/me/Movies", "r:/home/me"}));
    model.setOwner(QStringLiteral("bob"));
    EXPECT_EQ(ids(model.rootNodes()), QStringList{"i:/home/bob/big.iso"}) << "no folders of bob's: his items";

    load();
    model.setOwner(QStringLiteral("me"));
    EXPECT_EQ(ids(model.rootNodes()), ids(model.folderNodes(QStringLiteral("/home/me")))) << "the root is me's home";
}

// The four kind totals come from the items: media, code, cache and system.
TEST_F(RootNodes, TogglingAKindFromNoneAndBack)
{
    load();
    EXPECT_EQ(model.kindTotals().size(), 4) << "media, code, cache, system";
    // Toggling one kind while none is chosen selects every other kind and switches browse to
    // files.
    model.toggleKind(Kind::media);
    EXPECT_EQ(model.kinds.peek(), (QSet<Kind>{Kind::code, Kind::cache, Kind::system}));
    EXPECT_EQ(model.browse.peek(), QStringLiteral("files"));
    // Toggling it back makes all four kinds chosen, which is stored as nullopt (no kind filter),
    // while browse stays on files.
    model.toggleKind(Kind::media);
    EXPECT_EQ(model.kinds.peek(), std::nullopt);
    EXPECT_EQ(model.browse.peek(), QStringLiteral("files")) << "never switched back to folders";
}

TEST_F(RootNodes, SettersLeaveTheLevelsAndCloseTheDrawer)
{
    load();
    // Opens a level and fills the drawer so the setter below has both to clear.
    model.open(model.rootNodes().first());
    model.drawer.set(model.rootNodes().first());
    model.setSafety(QStringLiteral("all"));
    EXPECT_TRUE(model.stack.peek().isEmpty());
    EXPECT_EQ(model.drawer.peek(), std::nullopt);
    EXPECT_EQ(model.browse.peek(), QStringLiteral("folders")) << "\"all\" leaves browse alone";
    // An empty kind set switches browse to files and leaves nothing to show.
    model.setKinds(QSet<Kind>{});
    EXPECT_EQ(model.browse.peek(), QStringLiteral("files"));
    EXPECT_TRUE(model.rootNodes().isEmpty());
}

TEST_F(RootNodes, Totals)
{
    load();
    // All items add up to 5 + 0.5 + 2 + 3 + 1 + 4 + 0.5 = 16 GB; the safe ones are node_modules 2
    // plus build/out 1.
    EXPECT_DOUBLE_EQ(model.safetyTotal(QStringLiteral("all")), 16);
    EXPECT_DOUBLE_EQ(model.safetyTotal(QStringLiteral("safe")), 3);
    model.setOwner(QStringLiteral("bob"));
    // With owner bob, only his 4 GB ISO counts, and none of it is safe.
    EXPECT_DOUBLE_EQ(model.safetyTotal(QStringLiteral("all")), 4);
    EXPECT_DOUBLE_EQ(model.safetyTotal(QStringLiteral("safe")), 0);
    EXPECT_EQ(model.owners().first().first, QStringLiteral("me"));
    // safeItems still returns me's two caches while the owner filter is bob.
    EXPECT_EQ(model.safeItems().size(), 2);
    EXPECT_TRUE(model.filtered());
    model.clearFilters();
    EXPECT_FALSE(model.filtered());
}

} // namespace nookly
