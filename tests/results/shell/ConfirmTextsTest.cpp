/*
 * Checks the confirmation title, message and confirm label built from nodes and sizes under a
 * Linux or Mac profile. ProfileScope fixes the home and the accounts, so paths under other
 * accounts get the administrator sentence naming whose Trash they go to.
 */
#include "core/ProfileScope.h"
#include "results/shell/ConfirmTexts.h"

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// A folder node: its id is "f:" plus the path, its name is the last path segment, and it has no
// Item.
Node folder(const QString& path, double gb = 1)
{
    return Node(QStringLiteral("f:") + path, path.section(u'/', -1), gb, Kind::code, path, true, 1);
}

// An item node: its id is "i:" plus the path, and it carries a removable Item whose ifRemoved
// sentence can replace the Trash sentence.
Node itemNode(const QString& path, double gb, const QString& ifRemoved)
{
    Item i;
    i.id = path;
    i.name = path.section(u'/', -1);
    i.path = path;
    i.gb = gb;
    i.ifRemoved = ifRemoved;
    i.removable = true;
    return Node(QStringLiteral("i:") + path, i.name, gb, Kind::sims, path, true, 1, i);
}

// A path under the simulator devices folder, used below both as an item and as a plain folder.
const QString kDevice = QStringLiteral("/home/me/Library/Developer/CoreSimulator/Devices/"
                                       "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");

} // namespace

TEST(ConfirmTexts, SelectionNamesEachOtherAccountOnceSorted)
{
    ProfileScope profile(linuxAt(QStringLiteral("/home/me")));
    struct Case {
        QList<Node> nodes;
        double gb;
        QString message;
    };
    // Other accounts are named once each and sorted, so test comes before work even though work
    // appears first and twice. A path outside the accounts gets the plain Trash sentence, and 0.5
    // GB reads as 512 MB (0.5 × 1024).
    const Case cases[] = {
        {{folder("/home/me/a"), folder("/home/me/b")}, 2.5, "2.5 GB. You can put them back from the Trash."},
        {{folder("/home/me/a"), folder("/home/work/x"), folder("/home/test/y"), folder("/home/work/z")}, 2.5,
         "2.5 GB. Items from test, work's account ask for an administrator password and go to their Trash."},
        {{folder("/opt/tool")}, 0.5, "512 MB. You can put them back from the Trash."},
    };
    for (const Case& c : cases) {
        const ConfirmTexts t = selectionTexts(c.nodes, c.gb);
        // The count in the title is of nodes, not of accounts.
        EXPECT_EQ(t.title, QStringLiteral("Move %1 items to the Trash?").arg(c.nodes.size()));
        EXPECT_EQ(t.message, c.message);
        EXPECT_EQ(t.confirm, "Move to Trash");
    }
}

TEST(ConfirmTexts, OneNodeTellsWhatHappensAndWhoseTrash)
{
    ProfileScope profile(linuxAt(QStringLiteral("/home/me")));
    struct Case {
        Node node;
        QString title, message, confirm;
    };
    // Sizes in the messages: 1 reads "1.0 GB", 0.25 reads "256 MB" and 150 reads "150 GB". Markup
    // in a name is kept as written.
    const Case cases[] = {
        // A simulator device item is deleted by the simulator tool, not moved.
        {itemNode(kDevice, 3.2, "Gone for good."), "Move 0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9 to the Trash?",
         "3.2 GB. Gone for good.", "Delete"},
        // The same path as a plain folder node has no item to delete that way.
        {folder(kDevice, 3.2), "Move 0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9 to the Trash?",
         "3.2 GB. You can put it back from the Trash.", "Move to Trash"},
        // Another account's item: the administrator sentence wins over the item's own words.
        {itemNode("/home/bob/cache", 1, "Rebuilt later."), "Move cache to the Trash?",
         "1.0 GB. It belongs to bob's account, so the system asks for an administrator password. It goes to "
         "bob's Trash.",
         "Move to Trash"},
        {itemNode("/home/me/cache", 0.25, "Rebuilt later."), "Move cache to the Trash?", "256 MB. Rebuilt later.",
         "Move to Trash"},
        {folder("/home/me/<b>odd & co", 150), "Move <b>odd & co to the Trash?",
         "150 GB. You can put it back from the Trash.", "Move to Trash"},
    };
    for (const Case& c : cases) {
        const ConfirmTexts t = nodeTexts(c.node);
        EXPECT_EQ(t.title, c.title);
        EXPECT_EQ(t.message, c.message);
        EXPECT_EQ(t.confirm, c.confirm);
    }
}

TEST(ConfirmTexts, TheMacProfileKeepsTheDesignsWords)
{
    // Under the Mac profile the sentence names macOS where Linux says "the system".
    ProfileScope profile(macAt());
    const ConfirmTexts t = nodeTexts(folder("/Users/work/big", 2));
    EXPECT_EQ(t.message, "2.0 GB. It belongs to work's account, so macOS asks for an administrator password. It "
                         "goes to work's Trash.");
}

TEST(ConfirmTexts, EmptyingTheTrash)
{
    // 0.0101 GB × 1024 is about 10.3, shown as "10 MB".
    const ConfirmTexts t = emptyTexts(0.0101);
    EXPECT_EQ(t.title, "Empty the Trash?");
    EXPECT_EQ(t.message, "10 MB in the Trash will be deleted for good. This can't be undone.");
    EXPECT_EQ(t.confirm, "Empty Trash");
}
