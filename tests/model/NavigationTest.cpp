/*
 * Checks how the model moves between levels: which nodes open a new level on the stack and which
 * go to the drawer, how goTo and back trim the stack, how an open request depends on the view, and
 * when showing a node closes the clean-up panel. Each test loads the fixture's results and reads
 * the stack, drawer and crumb the model leaves.
 */
#include "ResultsFixture.h"

#include "core/classify/Kind.h"

namespace nookly {

using nookly::AppModel;
using nookly::DiskLevel;
using nookly::Node;

using Navigation = ResultsFixture;

TEST_F(Navigation, WhatOpensAndWhatGoesToTheDrawer)
{
    load();
    const Node projects = model.rootNodes().first();
    // Opening a folder pushes a level titled with its name, holding the node's id and its kind's
    // colour, and listing the same nodes as folderNodes does for that path.
    model.open(projects);
    ASSERT_EQ(model.stack.peek().size(), 1);
    const DiskLevel& folder = model.stack.peek().last();
    EXPECT_EQ(folder.title, QStringLiteral("Projects"));
    EXPECT_EQ(folder.fromID, QStringLiteral("f:/home/me/Projects"));
    EXPECT_EQ(folder.tint, kindHex(projects.kind)) << "the folder's kind's colour";
    EXPECT_EQ(ids(folder.nodes), ids(model.folderNodes(QStringLiteral("/home/me/Projects"))));

    // Not folders: the drawer, and the stack stays.
    for (const Node& n : {model.folderNodes(QStringLiteral("/home/me/Projects")).last(), // loose files
                          model.folderNodes(QStringLiteral("/home/me")).last()}) {      // a file
        model.open(n);
        EXPECT_EQ(model.stack.peek().size(), 1);
        EXPECT_EQ(model.drawer.peek(), n);
    }

    // The tests run bucket, group, folder: a bucket that also carries a group opens as a bucket.
    Node both(QStringLiteral("others-1"), QStringLiteral("Others"), 3, Kind::system, {}, true, 2, std::nullopt,
              QList<Node>{node(QStringLiteral("f:/s"), 1), node(QStringLiteral("f:/l"), 2)},
              QList<Node>{node(QStringLiteral("f:/g"), 3)});
    // A node carrying both a bucket's list and a group's list opens as a bucket, with its nodes
    // sorted largest first and no tint.
    model.open(both);
    EXPECT_EQ(model.drawer.peek(), std::nullopt);
    const DiskLevel& bucket = model.stack.peek().last();
    EXPECT_EQ(bucket.title, QStringLiteral("Others"));
    EXPECT_EQ(ids(bucket.nodes), (QStringList{"f:/l", "f:/s"})) << "largest first";
    EXPECT_EQ(bucket.tint, std::nullopt);

    Node group(QStringLiteral("g:cache"), QStringLiteral("Caches"), 3, Kind::cache, {}, false, 2, std::nullopt,
               std::nullopt, QList<Node>{node(QStringLiteral("i:/s"), 1), node(QStringLiteral("i:/l"), 2)});
    // A group keeps its nodes in their stored order and takes its kind's colour.
    model.open(group);
    EXPECT_EQ(ids(model.stack.peek().last().nodes), (QStringList{"i:/s", "i:/l"})) << "as stored";
    EXPECT_EQ(model.stack.peek().last().tint, kindHex(Kind::cache));
    // The crumb joins This computer and each level's title, with a single angle quote between two
    // spaces on each side.
    EXPECT_EQ(model.crumb(), QStringLiteral("This computer  \u203A  Projects  \u203A  Others  \u203A  Caches"));
}

TEST_F(Navigation, GoToKeepsLevels)
{
    load();
    const Node projects = model.rootNodes().first();
    // Opening the same node three times stacks three levels.
    for (int i = 0; i < 3; ++i)
        model.open(projects);
    model.inspect(projects);

    // goTo takes a depth: the current depth or a negative one changes nothing.
    model.goTo(3);
    EXPECT_EQ(model.stack.peek().size(), 3) << "the current depth: nothing";
    model.goTo(-1);
    EXPECT_EQ(model.stack.peek().size(), 3) << "a negative count: nothing";
    // Going to the level just above counts one on backTick for the view's animation; the stack
    // still holds three levels and the drawer stays.
    model.goTo(2);
    EXPECT_EQ(model.backTick.peek(), 1) << "the level just above: the view animates";
    EXPECT_EQ(model.stack.peek().size(), 3);
    EXPECT_TRUE(model.drawer.peek()) << "the drawer stays";
    // Depth 0 empties both the stack and the drawer, and the crumb is then only This computer.
    model.goTo(0);
    EXPECT_TRUE(model.stack.peek().isEmpty());
    EXPECT_EQ(model.drawer.peek(), std::nullopt);
    EXPECT_EQ(model.crumb(), QStringLiteral("This computer"));

    // back on an empty stack does nothing; after one open it empties the stack again.
    model.back();
    EXPECT_TRUE(model.stack.peek().isEmpty());
    model.open(projects);
    model.back();
    EXPECT_TRUE(model.stack.peek().isEmpty());
}

TEST_F(Navigation, RequestChannels)
{
    load();
    const Node projects = model.rootNodes().first();
    model.inspect(projects);
    // In the default view a request only records the node in openRequest and closes the drawer,
    // even when made twice, and the stack does not grow.
    model.requestOpen(projects);
    model.requestOpen(projects);
    EXPECT_EQ(model.drawer.peek(), std::nullopt);
    EXPECT_EQ(model.openRequest.peek(), projects);
    EXPECT_TRUE(model.stack.peek().isEmpty()) << "the box map opens it";

    // In the arc view the same request opens the node at once.
    model.view.set(AppModel::View3::arc);
    model.requestOpen(projects);
    EXPECT_EQ(model.stack.peek().size(), 1) << "elsewhere it opens at once";
}

TEST_F(Navigation, AShownNodeClosesTheCleanUpPanel)
{
    load();
    model.cleanup.set(true);
    // back with no levels leaves the panel open, while showing a node in the drawer closes it.
    model.back();
    EXPECT_TRUE(model.cleanup.peek()) << "storing none leaves it";
    model.inspect(model.rootNodes().first());
    EXPECT_FALSE(model.cleanup.peek());
}

} // namespace nookly
