/*
 * These tests cover model.folderNodes, which lists the children of a folder from the loaded scan.
 * They check how children are ordered, how files left over inside a folder show as an "r:" node,
 * how folders count their leaves, which item is attached to a node, and that a new scan rebuilds
 * the lists. Folder nodes have ids beginning with "f:" and the leftover node uses "r:" with the
 * folder's own path.
 */
#include "ResultsFixture.h"

namespace nookly {

using nookly::Node;

using FolderNodes = ResultsFixture;

TEST_F(FolderNodes, NoScanGivesNothingAndALaterScanFreshLists)
{
    // With no scan loaded the list is empty, and it does not stay empty once load() runs.
    EXPECT_TRUE(model.folderNodes(QStringLiteral("/home/me")).isEmpty());
    load();
    EXPECT_EQ(model.folderNodes(QStringLiteral("/home/me")).size(), 4);
}

TEST_F(FolderNodes, ChildrenLargestFirstEqualSizesByPathLooseFilesLast)
{
    load();
    const QList<Node> root = model.folderNodes(QStringLiteral("/home/me"));
    // 20 - 8 - 5 - 1 = 6 GB of loose files.
    EXPECT_EQ(ids(root), (QStringList{"f:/home/me/Projects", "r:/home/me", "f:/home/me/Movies", "f:/home/me/notes.txt"}));

    const QList<Node> projects = model.folderNodes(QStringLiteral("/home/me/Projects"));
    // a-tool before b-tool shows that folders of equal size are ordered by path. The leftover node
    // comes last here, while at the root its 6 GB places it between the folders by size.
    EXPECT_EQ(ids(projects), (QStringList{"f:/home/me/Projects/app", "f:/home/me/Projects/a-tool",
                                          "f:/home/me/Projects/b-tool", "r:/home/me/Projects"}));
    const Node& loose = projects.last();
    EXPECT_EQ(loose.name, QStringLiteral("Other files"));
    EXPECT_DOUBLE_EQ(loose.gb, 1);
    EXPECT_EQ(loose.path, QStringLiteral("/home/me/Projects"));
    EXPECT_FALSE(loose.isFolder);
    // A leftover node is not a folder and counts no leaves.
    EXPECT_EQ(loose.count, 0);
}

TEST_F(FolderNodes, FoldersCountTheirLeavesAndHangUnlistedFoldersOnTheNearestListedOne)
{
    load();
    const QList<Node> projects = model.folderNodes(QStringLiteral("/home/me/Projects"));
    const Node& app = projects.first();
    EXPECT_TRUE(app.isFolder);
    EXPECT_EQ(app.count, 2);
    // Projects counts 4 because all leaves below it are counted, not only its three direct
    // children.
    EXPECT_EQ(model.folderNodes(QStringLiteral("/home/me")).first().count, 4) << "leaves, not direct children";
    const QList<Node> inApp = model.folderNodes(QStringLiteral("/home/me/Projects/app"));
    // build is not in the index, so build/out hangs directly on app and takes its last path
    // segment as its name.
    EXPECT_EQ(ids(inApp), (QStringList{"f:/home/me/Projects/app/node_modules", "f:/home/me/Projects/app/build/out"}));
    EXPECT_EQ(inApp.last().name, QStringLiteral("out"));
    EXPECT_FALSE(inApp.last().isFolder) << "no children in the index, whatever it is on disk";
    EXPECT_EQ(inApp.last().count, 1);
}

TEST_F(FolderNodes, TheFirstItemThatIsNoRestIsAttached)
{
    load();
    const Node app = model.folderNodes(QStringLiteral("/home/me/Projects")).first();
    // An item must be attached and it must not be a rest item; the second node, a-tool, has none.
    ASSERT_TRUE(app.item);
    EXPECT_FALSE(app.item->rest);
    EXPECT_EQ(app.item->advice, Advice::review);
    EXPECT_FALSE(model.folderNodes(QStringLiteral("/home/me/Projects"))[1].item) << "a-tool has no item";
}

TEST_F(FolderNodes, LooseFilesFromExactlyPointFifteenGB)
{
    struct Case {
        qint64 remainder;
        bool shown;
    };
    // The first two remainders sit one byte either side of the 0.15 GB floor in the test's name.
    // Zero and a negative remainder, where the children outweigh the folder, show no leftover
    // node.
    for (const Case c : {Case{161061274, true}, Case{161061273, false}, Case{0, false}, Case{-5, false}}) {
        RawScan s;
        s.root = QStringLiteral("/home/me");
        s.total = 3 * GB;
        s.sizes = {{QStringLiteral("/home/me"), GB + c.remainder}, {QStringLiteral("/home/me/a"), GB}};
        load(s, {});
        const QList<Node> nodes = model.folderNodes(QStringLiteral("/home/me"));
        EXPECT_EQ(nodes.size(), c.shown ? 2 : 1) << c.remainder;
    }
}

TEST_F(FolderNodes, AScanOfTheRootAloneListsOnlyItsLooseFiles)
{
    RawScan s;
    s.root = QStringLiteral("/home/me");
    // When the root is the only entry, its whole size is leftover, and that node is its only
    // child.
    s.total = s.sizes[QStringLiteral("/home/me")] = GB;
    load(s, {});
    EXPECT_EQ(ids(model.folderNodes(QStringLiteral("/home/me"))), QStringList{"r:/home/me"});
}

TEST_F(FolderNodes, ARescanThatRepeatsTheSignatureStillGivesFreshLists)
{
    load();
    EXPECT_EQ(model.folderNodes(QStringLiteral("/home/me")).first().id, QStringLiteral("f:/home/me/Projects"));
    // Same root, total, number of entries, number of items and first item: only
    // a folder's name differs.
    RawScan renamed = scan();
    renamed.sizes.remove(QStringLiteral("/home/me/Projects/a-tool"));
    renamed.sizes.insert(QStringLiteral("/home/me/Projects/c-tool"), 2 * GB);
    // Projects and its app subtree move to Work with the same sizes, so only paths change. Both
    // the root list and the list inside Work must reflect this.
    RawScan moved = renamed;
    moved.sizes.remove(QStringLiteral("/home/me/Projects"));
    moved.sizes.remove(QStringLiteral("/home/me/Projects/app"));
    moved.sizes.remove(QStringLiteral("/home/me/Projects/app/node_modules"));
    moved.sizes.insert(QStringLiteral("/home/me/Work"), 8 * GB);
    moved.sizes.insert(QStringLiteral("/home/me/Work/app"), 3 * GB);
    moved.sizes.insert(QStringLiteral("/home/me/Work/app/node_modules"), 2 * GB);
    load(moved);
    const QList<Node> root = model.folderNodes(QStringLiteral("/home/me"));
    EXPECT_TRUE(ids(root).contains(QStringLiteral("f:/home/me/Work")));
    EXPECT_FALSE(ids(root).contains(QStringLiteral("f:/home/me/Projects")));
    EXPECT_TRUE(ids(model.folderNodes(QStringLiteral("/home/me/Work"))).contains(QStringLiteral("f:/home/me/Work/app")))
        << "the index was rebuilt too";
}

} // namespace nookly
