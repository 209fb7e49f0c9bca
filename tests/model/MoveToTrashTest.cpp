/*
 * Checks how the model moves nodes to the Trash and empties it, driving AppModel over fake
 * services whose queued work runs only when a test calls runBackground. Each test loads the
 * fixture's results, asks for a move, an emptying or a reveal, then runs the queued work and reads
 * the scan sizes, items, levels, drawer and toast it leaves. Hooks on the services (onMoveToTrash,
 * onContainsVault, onTrashAsAdmin, onEmptyTrash) decide each system answer and record what was
 * asked, so the tests can check order, what was skipped and what a stop prevents.
 */
#include "ResultsFixture.h"

#include "core/system/Paths.h"

#include <algorithm>

namespace nookly {

using nookly::DiskLevel;
using nookly::Node;

using MoveToTrash = ResultsFixture;

TEST_F(MoveToTrash, NothingGivenNothingDone)
{
    load();
    // An empty list queues no work and leaves the toast empty rather than reporting zero moved.
    model.moveToTrash({});
    EXPECT_EQ(services.pendingWork(), 0u);
    EXPECT_EQ(model.toast.peek(), std::nullopt);
}

TEST_F(MoveToTrash, NothingPassesTheGuardTheFirstReasonIsTheToast)
{
    load();
    const Node group(QStringLiteral("g:code"), QStringLiteral("Projects"), 1, Kind::code, {}, false, 1, std::nullopt,
                     std::nullopt, QList<Node>{node(QStringLiteral("i:/x"))});
    // The guard refuses both the group and the r: root, and no work is queued; the group comes
    // first in the list, so its reason is the one the toast shows.
    model.moveToTrash({group, node(QStringLiteral("r:/home/me"))});
    EXPECT_EQ(services.pendingWork(), 0u);
    EXPECT_EQ(model.toast.peek(), QStringLiteral("Open it to delete single items"));
}

TEST_F(MoveToTrash, TheSizeTreeFollowsAMovedFolder)
{
    load();
    // Opening Projects and then app leaves two levels on the stack, and the drawer shows
    // node_modules, which lies inside the folder about to move.
    model.open(model.rootNodes().first());                                        // Projects
    model.open(model.folderNodes(QStringLiteral("/home/me/Projects")).first()); // app
    model.inspect(model.folderNodes(QStringLiteral("/home/me/Projects/app")).first()); // node_modules, inside app
    const Node app = model.folderNodes(QStringLiteral("/home/me/Projects")).first();
    // The move is only queued here, so sizes, levels and items stay as they were until
    // runBackground runs its one piece of work.
    model.deleteNode(app);
    EXPECT_EQ(model.stack.peek().size(), 2) << "nothing changes until the move is done";
    ASSERT_EQ(services.runBackground(), 1);

    const RawScan& scan = *model.raw.peek();
    // The moved folder and every path under it leave the size table.
    for (const char* gone : {"/home/me/Projects/app", "/home/me/Projects/app/node_modules", "/home/me/Projects/app/build/out"})
        EXPECT_FALSE(scan.sizes.contains(QString::fromUtf8(gone))) << gone;
    // Each ancestor and the scan total lose the 3 GB the toast reports, leaving Projects at 5 GB
    // and /home/me and the total at 17 GB.
    EXPECT_EQ(scan.sizes.value(QStringLiteral("/home/me/Projects")), 5 * GB);
    EXPECT_EQ(scan.sizes.value(QStringLiteral("/home/me")), 17 * GB);
    EXPECT_EQ(scan.total, 17 * GB);
    // No item may remain at or below the moved path, and three items are left.
    for (const Item& i : model.items.peek())
        EXPECT_FALSE(i.path.startsWith(QStringLiteral("/home/me/Projects/app"))) << i.path.toStdString();
    EXPECT_EQ(model.items.peek().size(), 3);

    // The Projects level is made again from the changed sizes; app's own level is empty.
    const QList<DiskLevel>& levels = model.stack.peek();
    // The Projects level is rebuilt from the changed sizes, while the level that was app's own is
    // left with no nodes.
    ASSERT_EQ(levels.size(), 2);
    EXPECT_EQ(ids(levels[0].nodes), (QStringList{"f:/home/me/Projects/a-tool", "f:/home/me/Projects/b-tool",
                                                 "r:/home/me/Projects"}));
    EXPECT_TRUE(levels[1].nodes.isEmpty());
    // The drawer is closed because it showed node_modules, which went with app.
    EXPECT_EQ(model.drawer.peek(), std::nullopt) << "it showed something inside the moved folder";
    EXPECT_EQ(ids(model.rootNodes()).first(), QStringLiteral("r:/home/me")) << "the top level follows by itself";
    EXPECT_EQ(model.toast.peek(), QStringLiteral("Moved to Trash · 3.0 GB"));
    // The disk is read again after the move, so at least two reads are counted.
    EXPECT_GE(services.diskReads, 2);
}

TEST_F(MoveToTrash, AnItemForAWholeFolderShowsWhatIsLeftInIt)
{
    // Each case moves one path and gives the sizes in GB that the Movies item, the app item and
    // the media total must show afterwards.
    struct Case {
        const char* moved;
        double nodeGB; // what the moved node says; used only where the scan does not list it
        double movies;
        double app;
        double kept; // media in all: Movies and bob's iso
    };
    // Movies starts at 5 GB and media at 9 (Movies plus bob's 4 GB iso). film.mkv is listed at 2
    // GB, so the move takes 2, not the node's 9: Movies 3, media 7. clip.mp4 is unlisted, so its
    // own 1.5 counts: 3.5 and 7.5. huge.mkv would take 6 from 5 and stops at 0, leaving media 4.
    // node_modules takes 2 from app (3 to 1) and leaves Movies at 5.
    const Case cases[] = {
        {"/home/me/Movies/film.mkv", 9, 3, 3, 7},                 // listed: the scan's bytes count
        {"/home/me/Movies/clip.mp4", 1.5, 3.5, 3, 7.5},           // unlisted: the node's size
        {"/home/me/Movies/huge.mkv", 6, 0, 3, 4},                 // never below 0
        {"/home/me/Projects/app/node_modules", 0, 5, 1, 9},       // the folder's own rest stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        RawScan s = scan();
        // film.mkv is given a scan size so that a listed path has bytes that differ from its
        // node's size.
        s.sizes[QStringLiteral("/home/me/Movies/film.mkv")] = 2 * GB;
        load(s);
        ASSERT_EQ(model.kindTotals().first(), std::make_pair(Kind::media, 9.0));
        // The keep total is read before the move, so its drop can be compared with what Movies
        // lost.
        const double keep = model.safetyTotal(QStringLiteral("keep"));
        const QString moved = QString::fromUtf8(c.moved);
        model.deleteNode(node(QStringLiteral("f:") + moved, c.nodeGB));
        ASSERT_EQ(services.runBackground(), 1);

        QHash<QString, double> gb;
        for (const Item& i : model.items.peek())
            gb.insert(i.id, i.gb);
        EXPECT_DOUBLE_EQ(gb.value(QStringLiteral("/home/me/Movies")), c.movies);
        EXPECT_DOUBLE_EQ(gb.value(QStringLiteral("/home/me/Projects/app")), c.app);
        // The app#rest item stays at 0.5 in every case, even when node_modules leaves app.
        EXPECT_DOUBLE_EQ(gb.value(QStringLiteral("/home/me/Projects/app#rest")), 0.5);
        EXPECT_DOUBLE_EQ(gb.value(QStringLiteral("/home/bob/big.iso")), 4);
        EXPECT_DOUBLE_EQ(gb.value(QStringLiteral("/home/me/Projects/app/build/out")), 1);

        // Every figure made from the items follows.
        const auto media = std::find_if(model.kindTotals().cbegin(), model.kindTotals().cend(),
                                        [](const auto& k) { return k.first == Kind::media; });
        ASSERT_NE(media, model.kindTotals().cend());
        EXPECT_DOUBLE_EQ(media->second, c.kept);
        // The keep total falls by exactly what Movies lost, for example 5 - 3 = 2 when film.mkv
        // moves.
        EXPECT_DOUBLE_EQ(keep - model.safetyTotal(QStringLiteral("keep")), 5 - c.movies);
        // Filtering to media puts the Movies item among the root nodes, where both the node and
        // the item it carries must show the new size.
        model.setKinds(QSet<Kind>{Kind::media});
        for (const Node& n : model.rootNodes())
            if (n.id == u"i:/home/me/Movies") {
                EXPECT_DOUBLE_EQ(n.gb, c.movies);
                EXPECT_DOUBLE_EQ(n.item->gb, c.movies);
            }
        // Filters are cleared so the next case starts unfiltered.
        model.clearFilters();
    }
}

TEST_F(MoveToTrash, ADrawerShowingTheFolderShowsWhatIsLeftInIt)
{
    // Each case shows one node in the drawer, moves the 2 GB film.mkv, and gives the size in GB
    // the drawer must show afterwards.
    struct Case {
        const char* shown;
        double after;
    };
    // Movies falls from 5 to 3 whether it is shown as a tree folder or as an item, /home/me falls
    // from 20 to 18, and notes.txt, outside the moved path, keeps 1.
    const Case cases[] = {
        {"f:/home/me/Movies", 3},   // a folder of the tree
        {"i:/home/me/Movies", 3},   // the same folder as an item
        {"f:/home/me", 18},         // further up
        {"f:/home/me/notes.txt", 1}, // beside it: stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        RawScan s = scan();
        s.sizes[QStringLiteral("/home/me/Movies/film.mkv")] = 2 * GB;
        load(s);
        const QString id = QString::fromUtf8(c.shown);
        std::optional<Node> shown;
        // An i: node is looked up among the root nodes once they are filtered to media; an f: node
        // is looked up among the children of its parent folder.
        if (id.startsWith(u"i:")) {
            model.setKinds(QSet<Kind>{Kind::media});
            for (const Node& n : model.rootNodes())
                if (n.id == id)
                    shown = n;
        } else {
            const QString path = id.mid(2);
            for (const Node& n : model.folderNodes(parentPath(path)))
                if (n.id == id)
                    shown = n;
            // The node built here for the root carries 20 GB, the size /home/me has before the
            // move.
            if (!shown) // the scan's root is no child of a listed folder
                shown = Node(id, QStringLiteral("me"), 20, Kind::code, path, true);
        }
        ASSERT_TRUE(shown);
        model.inspect(*shown);
        model.deleteNode(node(QStringLiteral("f:/home/me/Movies/film.mkv"), 2));
        ASSERT_EQ(services.runBackground(), 1) << model.toast.peek().value_or(QString()).toStdString();
        ASSERT_TRUE(model.drawer.peek());
        EXPECT_EQ(model.drawer.peek()->id, id);
        EXPECT_DOUBLE_EQ(model.drawer.peek()->gb, c.after);
        // The item's size is checked only where the drawer's node carries an item and is not
        // notes.txt.
        if (model.drawer.peek()->item && !id.endsWith(u"notes.txt")) {
            EXPECT_DOUBLE_EQ(model.drawer.peek()->item->gb, c.after);
        }
        model.clearFilters();
        // The drawer is emptied so each case starts with none shown.
        model.drawer.set(std::nullopt);
    }
}

TEST_F(MoveToTrash, SizesNeverFallBelowZero)
{
    RawScan s = scan();
    s.sizes[QStringLiteral("/home/me/Projects")] = GB; // smaller than app inside it
    s.total = GB;
    load(s);
    // Moving app, the first child of Projects, would take 3 GB from a folder of 1 GB and from a
    // total of 1 GB, so both must stop at 0.
    model.deleteNode(model.folderNodes(QStringLiteral("/home/me/Projects")).first());
    services.runBackground();
    EXPECT_EQ(model.raw.peek()->sizes.value(QStringLiteral("/home/me/Projects")), 0);
    EXPECT_EQ(model.raw.peek()->total, 0);
}

TEST_F(MoveToTrash, AnItemAndAFolderOfOnePathMoveOnce)
{
    load();
    const Node folder = model.folderNodes(QStringLiteral("/home/me/Projects/app")).first();
    // The same folder is built a second time as an i: node carrying the folder's item, so the
    // selection holds two nodes for one path.
    const Node asItem = Node(QStringLiteral("i:") + folder.path, folder.name, folder.gb, Kind::cache, folder.path,
                             false, 1, *folder.item);
    model.toggleSelect(folder);
    model.toggleSelect(asItem);
    ASSERT_EQ(model.selection.peek().size(), 2);
    QStringList asked;
    services.onMoveToTrash = [&](const QString& p) {
        asked << p;
        return true;
    };
    // Only one system move is asked for, and app's size drops once, from 3 to 1 GB, which is the
    // 2.0 GB the toast reports.
    model.moveToTrash(model.selection.peek().nodes());
    services.runBackground();
    EXPECT_EQ(asked, QStringList{folder.path});
    EXPECT_EQ(model.raw.peek()->sizes.value(QStringLiteral("/home/me/Projects/app")), GB) << "lowered once";
    EXPECT_TRUE(model.selection.peek().isEmpty());
    EXPECT_EQ(model.toast.peek(), QStringLiteral("Moved to Trash · 2.0 GB"));
}

TEST_F(MoveToTrash, ToastsOfOwnOtherVaultAndFailedPaths)
{
    // Each case gives the paths moved (1 GB each), which of them hold a Vault, which the system
    // refuses, whether the password prompt is cancelled, and the toast expected.
    struct Case {
        QStringList paths;
        QStringList vault;
        QStringList failing;
        bool cancel;
        const char* toast;
    };
    // bob's and eve's paths are answered by the administrator hook. A Vault path stays and counts
    // as stayed, a refused path counts as stayed too, and a cancel next to one of the user's own
    // moves shows only that move.
    const Case cases[] = {
        {{"/home/me/a", "/home/me/v"}, {"/home/me/v"}, {}, false, "Moved to Trash · 1.0 GB · 1 stayed"},
        {{"/home/me/v"}, {"/home/me/v"}, {}, false, "This folder holds your Vault, so it stays."},
        {{"/home/bob/x"}, {}, {}, false, "Moved to bob's Trash · 1.0 GB"},
        {{"/home/me/a", "/home/bob/x", "/home/eve/y"}, {}, {}, false,
         "3 items moved to Trash · 3.0 GB (some to bob's Trash)"},
        {{"/home/me/a", "/home/bob/x"}, {}, {"/home/bob/x"}, false, "Moved to Trash · 1.0 GB · 1 stayed"},
        {{"/home/bob/x"}, {}, {}, true, "Nothing moved: the password was cancelled."},
        {{"/home/me/a", "/home/bob/x"}, {}, {}, true, "Moved to Trash · 1.0 GB"},
        {{"/home/me/a"}, {}, {"/home/me/a"}, false, "The system wouldn't move it."},
        // Not reached here: the simulator tool cannot start, so the device stays.
        {{"/home/me/Library/Developer/CoreSimulator/Devices/01234567-89AB-CDEF-0123-456789ABCDEF"}, {}, {}, false,
         "The system wouldn't move it."},
    };
    for (const Case& c : cases) {
        QList<Node> nodes;
        for (const QString& p : c.paths)
            nodes << node(QStringLiteral("f:") + p, 1);
        // The hooks capture the case by reference, so each pass of the loop rebinds them to its
        // own case.
        services.onContainsVault = [&](const QString& p, const std::atomic<bool>&) { return c.vault.contains(p); };
        services.onMoveToTrash = [&](const QString& p) { return !c.failing.contains(p); };
        services.onTrashAsAdmin = [&](const QStringList& paths) {
            AdminTrash r;
            r.cancelled = c.cancel;
            for (const QString& p : paths)
                if (!c.cancel && !c.failing.contains(p))
                    r.moved << p;
            return r;
        };
        // The toast is emptied first so each case reads only its own report.
        model.toast.set(std::nullopt);
        model.moveToTrash(nodes);
        services.runBackground();
        EXPECT_EQ(model.toast.peek(), QString::fromUtf8(c.toast)) << c.paths.join(u' ').toStdString();
    }
}

TEST_F(MoveToTrash, OtherLevelsLoseTheMovedNodes)
{
    load();
    // With the cache and media kinds chosen, the cache group comes last among the root nodes.
    model.setKinds(QSet<Kind>{Kind::cache, Kind::media});
    model.open(model.rootNodes().last()); // the cache group
    const Node modules = model.stack.peek().last().nodes.first();
    // Deleting the group's first node, node_modules, also removes it from the open level, leaving
    // only build/out.
    model.deleteNode(modules);
    services.runBackground();
    EXPECT_EQ(ids(model.stack.peek().last().nodes), QStringList{"i:/home/me/Projects/app/build/out"});
}

TEST_F(MoveToTrash, RemoveAllMakesItemNodes)
{
    load();
    QStringList asked;
    services.onMoveToTrash = [&](const QString& p) {
        asked << p;
        return true;
    };
    // removeAll moves the safe items in their listed order, node_modules (2 GB) and then build/out
    // (1 GB), which gives the toast's 3.0 GB.
    model.removeAll(model.safeItems());
    services.runBackground();
    EXPECT_EQ(asked, (QStringList{"/home/me/Projects/app/node_modules", "/home/me/Projects/app/build/out"}));
    EXPECT_EQ(model.toast.peek(), QStringLiteral("2 items moved to Trash · 3.0 GB"));
}

TEST_F(MoveToTrash, EmptyingTheTrashRunsOffTheGuiThread)
{
    // One item lies in the user's own Trash folder and the other only has a similar name; emptying
    // must drop the first and keep the second.
    Item inTrash = item(QStringLiteral("/home/me/.local/share/Trash/files/old"), Kind::cache, 2);
    Item lookalike = item(QStringLiteral("/home/me/x/.Trash-stuff"), Kind::cache, 1);
    load(scan(), {inTrash, lookalike});
    bool emptied = false;
    // The hook empties the Trash and frees 1.5 GB of disk, the amount the toast must report.
    services.onEmptyTrash = [&] {
        emptied = true;
        services.trash = 0;
        services.disk.free += 1.5;
    };
    model.emptyTheTrash();
    EXPECT_FALSE(emptied) << "not on the calling thread";
    services.runBackground();
    EXPECT_TRUE(emptied);
    ASSERT_EQ(model.items.peek().size(), 1) << "only what lay in the user's own Trash";
    EXPECT_EQ(model.items.peek().first().path, QStringLiteral("/home/me/x/.Trash-stuff"));
    EXPECT_EQ(model.trash.peek(), 0);
    EXPECT_EQ(model.toast.peek(), QStringLiteral("Trash emptied · 1.5 GB freed"));

    // Nothing could be removed.
    services.trash = 3;
    services.onEmptyTrash = [] {};
    model.emptyTheTrash();
    services.runBackground();
    EXPECT_EQ(model.toast.peek(), QStringLiteral("The Trash could not be emptied."));

    // An empty Trash.
    services.trash = 0;
    model.emptyTheTrash();
    services.runBackground();
    EXPECT_EQ(model.toast.peek(), QStringLiteral("Trash emptied · 0 MB freed"));
}

// The Trash's size after a move, an emptying or a scan is measured in that
// work's own background part and handed over with its results: the window
// never waits for a walk of the Trash.
TEST_F(MoveToTrash, TheTrashIsMeasuredOffTheGuiThread)
{
    load();
    services.trashReadsOnGuiThread = 0; // the model's first reading, before any window
    // The Trash size changes inside the move's background work, and the model must take the new
    // 4.5 from that work's results.
    services.onMoveToTrash = [&](const QString&) {
        services.trash = 4.5;
        return true;
    };
    model.deleteNode(node(QStringLiteral("f:/home/me/Projects/b-tool"), 2));
    services.runBackground();
    EXPECT_EQ(model.trash.peek(), 4.5);
    EXPECT_EQ(model.toast.peek(), QStringLiteral("Moved to Trash · 2.0 GB"));

    services.onEmptyTrash = [&] { services.trash = 0.25; };
    model.emptyTheTrash();
    services.runBackground();
    EXPECT_EQ(model.trash.peek(), 0.25);

    services.trash = 2;
    // A new scan runs, and the Trash figure of 2 must arrive with its results.
    model.start();
    services.runBackground();
    services.advance(5);
    EXPECT_EQ(model.trash.peek(), 2) << "read with the scan's results";
    // No Trash reading happened on the calling thread after the counter was reset.
    EXPECT_EQ(services.trashReadsOnGuiThread, 0);
}

// Moves and emptying take turns, in the order asked: nothing of the next one
// starts before the one ahead has ended and reported. Empty Trash confirmed
// again while an emptying waits or runs starts no second one.
TEST_F(MoveToTrash, TrashWorkTakesTurns)
{
    load();
    QStringList order;
    services.onEmptyTrash = [&] {
        order << QStringLiteral("empty");
        services.trash = 0;
    };
    services.onMoveToTrash = [&](const QString& p) {
        order << p.section(u'/', -1);
        return true;
    };
    // Four requests in a row: a move, two emptyings and another move. Only one piece of work is
    // queued at a time, and the second emptying, finding one already waiting, must add nothing.
    model.deleteNode(node(QStringLiteral("f:/home/me/Projects/b-tool"), 2));
    model.emptyTheTrash();
    model.emptyTheTrash();
    model.deleteNode(node(QStringLiteral("f:/home/me/Projects/a-tool"), 2));
    EXPECT_EQ(services.pendingWork(), 1u) << "one piece at a time";
    // runBackground(1) runs a single piece, so the order can be checked one step at a time.
    ASSERT_EQ(services.runBackground(1), 1);
    EXPECT_EQ(order, QStringList{"b-tool"});
    EXPECT_EQ(model.toast.peek(), QStringLiteral("Moved to Trash · 2.0 GB")) << "reported before the next starts";
    EXPECT_EQ(services.pendingWork(), 1u);
    // The emptying is still waiting its turn, so this request adds nothing.
    model.emptyTheTrash(); // still waiting to run: no second one
    ASSERT_EQ(services.runBackground(1), 1);
    EXPECT_EQ(order, (QStringList{"b-tool", "empty"}));
    EXPECT_TRUE(model.toast.peek()->startsWith(QStringLiteral("Trash emptied")));
    services.runBackground();
    EXPECT_EQ(order, (QStringList{"b-tool", "empty", "a-tool"}));
    EXPECT_EQ(services.pendingWork(), 0u);

    // Once it has ended, Empty Trash works again.
    model.emptyTheTrash();
    services.runBackground();
    EXPECT_EQ(order.last(), QStringLiteral("empty"));
    EXPECT_EQ(order.count(QStringLiteral("empty")), 2);
}

// Quitting while a move runs: the path being moved finishes, none after it is
// tried (the administrator run is never started), nothing is reported, and the
// emptying asked for after the move is dropped.
TEST_F(MoveToTrash, StoppingTheTrashWorkEndsAMoveBetweenTwoPaths)
{
    load();
    QStringList asked;
    // The hook stops the trash work from inside the second move, so that path finishes and the
    // third is never asked for.
    services.onMoveToTrash = [&](const QString& p) {
        asked << p.section(u'/', -1);
        if (asked.size() == 2)
            model.stopTrashWork(); // the quit comes while the second one moves
        return true;
    };
    bool admin = false;
    // The administrator hook would be asked about bob's path; after the stop it must never be
    // called.
    services.onTrashAsAdmin = [&](const QStringList& paths) {
        admin = true;
        return AdminTrash{paths, false};
    };
    bool emptied = false;
    services.onEmptyTrash = [&] { emptied = true; };
    QList<Node> nodes;
    for (const char* p : {"/home/me/a", "/home/me/b", "/home/me/c", "/home/bob/x"})
        nodes << node(QStringLiteral("f:") + QString::fromUtf8(p));
    model.moveToTrash(nodes);
    // The emptying is queued behind the move, and the stop drops it before it runs.
    model.emptyTheTrash();
    // The toast is cleared after queueing, so any toast seen later could only come from the
    // stopped work.
    model.toast.set(std::nullopt);
    services.runBackground();

    EXPECT_EQ(asked, (QStringList{"a", "b"}));
    EXPECT_FALSE(admin);
    EXPECT_FALSE(emptied);
    EXPECT_EQ(services.pendingWork(), 0u);
    EXPECT_EQ(model.toast.peek(), std::nullopt);
}

// Quitting while the Vault search of a path runs: the search that answers
// "no Vault" as the quit comes does not let that path's move begin, nor any
// after it.
TEST_F(MoveToTrash, AQuitDuringTheVaultSearchLetsNoMoveBegin)
{
    load();
    QStringList searched;
    // The stop flag the model passes must already be set when the search of the second path
    // returns.
    services.onContainsVault = [&](const QString& p, const std::atomic<bool>& stop) {
        searched << p.section(u'/', -1);
        if (searched.size() == 2) {
            model.stopTrashWork(); // the quit comes while the second path is searched
            EXPECT_TRUE(stop) << "the search is not told of the quit";
        }
        return false; // it had just ended, and found no Vault
    };
    QStringList moved;
    services.onMoveToTrash = [&](const QString& p) {
        moved << p.section(u'/', -1);
        return true;
    };
    QList<Node> nodes;
    for (const char* p : {"/home/me/a", "/home/me/b", "/home/me/c"})
        nodes << node(QStringLiteral("f:") + QString::fromUtf8(p));
    model.moveToTrash(nodes);
    model.toast.set(std::nullopt);
    services.runBackground();

    EXPECT_EQ(searched, (QStringList{"a", "b"}));
    // Only a is moved: the search of b found no Vault, yet the stop keeps b's move from starting,
    // and c is never searched.
    EXPECT_EQ(moved, QStringList{"a"});
    EXPECT_EQ(model.toast.peek(), std::nullopt);
}

TEST_F(MoveToTrash, RevealShowsTheNearestExistingPath)
{
    // reveal walks up from the path to the nearest part that exists: /home/me/a for the first
    // call, and the root / when nothing along the path exists.
    services.onExists = [](const QString& p) { return p == u"/home/me/a"; };
    model.reveal(QStringLiteral("/home/me/a/gone/file"));
    services.onExists = [](const QString&) { return false; };
    model.reveal(QStringLiteral("/nothing/here"));
    EXPECT_EQ(services.revealed, (QStringList{"/home/me/a", "/"}));
}

} // namespace nookly
