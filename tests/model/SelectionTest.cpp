/*
 * Checks how AppModel decides whether a node may be chosen for deletion, and how toggling builds
 * the selection, using the ResultsFixture helpers node, item and ids. deleteBlock returns a
 * refusal text or nothing. toggleSelect shows a refusal as a toast. Otherwise it removes a node
 * whose id is already selected, or adds it after dropping selected ancestors and descendants.
 */
#include "ResultsFixture.h"

namespace nookly {

using nookly::AppModel;
using nookly::Node;

using Selecting = ResultsFixture;

namespace {

// Wraps an Item in a Node whose id is "i:" plus the item's id, so it differs from the "f:" folder
// node of the same path.
Node itemNode(const Item& item)
{
    return Node(QStringLiteral("i:") + item.id, item.name, item.gb, item.kind, item.path, false, 1, item);
}

} // namespace

TEST_F(Selecting, TheGuardForNodesWithoutAnItem)
{
    const Node children[] = {Node(QStringLiteral("f:/x"), {}, 1, Kind::code, {})};
    struct Case {
        Node node;
        std::optional<QString> reason;
    };
    // Nodes without an item are judged by kind and path. An Others bucket or a group with children
    // must be opened, an "r:" node counts as loose files, and a folder holding the Vault is kept.
    // The fixture's system and app folders are refused, while project folders of this account and
    // of another one pass.
    const Case cases[] = {
        {Node(QStringLiteral("others-0"), QStringLiteral("Others"), 1, Kind::system, {}, false, 1, std::nullopt,
              QList<Node>(std::begin(children), std::end(children))),
         QStringLiteral("Open it to delete single items")},
        {Node(QStringLiteral("g:cache"), QStringLiteral("Caches"), 1, Kind::cache, {}, false, 1, std::nullopt,
              std::nullopt, QList<Node>(std::begin(children), std::end(children))),
         QStringLiteral("Open it to delete single items")},
        {node(QStringLiteral("r:/home/me/Projects")), QStringLiteral("Loose files, not one folder")},
        {node(QStringLiteral("f:/home/me/Projects/vault/keys")), QStringLiteral("Holds your Vault")},
        {node(QStringLiteral("f:/home/bob/Projects/app")), std::nullopt}, // another account's
        {node(QStringLiteral("f:/home/me/Projects/app")), std::nullopt},
        {node(QStringLiteral("f:/home/me/Documents")), QStringLiteral("Part of the system or an app")},
        {node(QStringLiteral("f:/usr/lib")), QStringLiteral("Part of the system or an app")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppModel::deleteBlock(c.node), c.reason) << c.node.id.toStdString();
}

TEST_F(Selecting, TheGuardForItemNodesLooksAtTheItemOnly)
{
    Item lockedRest = item(QStringLiteral("/usr/x"), Kind::system, 1, Advice::locked, false);
    lockedRest.rest = true;
    Item rest = item(QStringLiteral("/home/me/a"), Kind::code, 1, Advice::review, false);
    rest.rest = true;
    struct Case {
        Item item;
        std::optional<QString> reason;
    };
    // With an item present, its advice and flags decide. Locked outranks rest: lockedRest has both
    // and gets the system text.
    const Case cases[] = {
        // Removable: no test of its path, a Vault in the name or not.
        {item(QStringLiteral("/home/me/Documents"), Kind::code, 1, Advice::review, true), std::nullopt},
        {lockedRest, QStringLiteral("The system needs this")},
        {rest, QStringLiteral("Loose files, not one folder")},
        {item(QStringLiteral("/home/me/a"), Kind::code, 1, Advice::keep, false), QStringLiteral("Part of the system or an app")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppModel::deleteBlock(itemNode(c.item)), c.reason) << c.item.path.toStdString();
}

TEST_F(Selecting, AddingDropsAncestorsAndDescendantsOnly)
{
    const Node ab = node(QStringLiteral("f:/home/me/a/b"), 2);
    const Node abc = node(QStringLiteral("f:/home/me/a/bc"), 3);
    const Node abDeep = node(QStringLiteral("f:/home/me/a/b/deep"), 1);
    const Node a = node(QStringLiteral("f:/home/me/a"), 9);
    model.toggleSelect(abDeep);
    model.toggleSelect(abc);
    model.toggleSelect(ab);
    EXPECT_EQ(ids(model.selection.peek().nodes()), (QStringList{"f:/home/me/a/bc", "f:/home/me/a/b"}))
        << "the subfolder makes way; /a/bc is unrelated";
    // Adding /a/b/deep again drops its selected ancestor /a/b and appends it. Adding /a then
    // replaces both remaining entries below it.
    model.toggleSelect(abDeep);
    EXPECT_EQ(ids(model.selection.peek().nodes()), (QStringList{"f:/home/me/a/bc", "f:/home/me/a/b/deep"}));
    model.toggleSelect(a);
    EXPECT_EQ(ids(model.selection.peek().nodes()), QStringList{"f:/home/me/a"});

    // Same id again: gone, whatever size the stored copy has.
    model.toggleSelect(node(QStringLiteral("f:/home/me/a"), 1));
    EXPECT_TRUE(model.selection.peek().isEmpty());
}

TEST_F(Selecting, AnItemNodeAndTheFolderNodeOfOnePathBothStay)
{
    const Item it = item(QStringLiteral("/home/me/a"), Kind::code, 2);
    model.toggleSelect(node(QStringLiteral("f:/home/me/a"), 2));
    model.toggleSelect(itemNode(it));
    // The two ids differ, so neither displaces the other, and selectionGB counts the same 2 GB
    // twice.
    EXPECT_EQ(model.selection.peek().size(), 2);
    EXPECT_DOUBLE_EQ(model.selectionGB(), 4);
}

TEST_F(Selecting, ARefusalIsAToastAndChangesNothing)
{
    // deleteBlock refuses an "r:" node, so the toast shows its reason and the selection stays
    // empty. clearSelection then works on both an empty and a filled selection.
    model.toggleSelect(node(QStringLiteral("r:/home/me")));
    EXPECT_TRUE(model.selection.peek().isEmpty());
    EXPECT_EQ(model.toast.peek(), QStringLiteral("Loose files, not one folder"));
    model.clearSelection();
    EXPECT_TRUE(model.selection.peek().isEmpty());
    model.toggleSelect(node(QStringLiteral("f:/home/me/a")));
    model.clearSelection();
    EXPECT_TRUE(model.selection.peek().isEmpty());
}

TEST_F(Selecting, OtherAccount)
{
    // otherAccount names the account for a path under another account's home. It gives nothing for
    // the user's own home or for a group node without a path.
    EXPECT_EQ(AppModel::otherAccount(node(QStringLiteral("f:/home/bob/x"))), QStringLiteral("bob"));
    EXPECT_EQ(AppModel::otherAccount(node(QStringLiteral("f:/home/me/x"))), std::nullopt);
    EXPECT_EQ(AppModel::otherAccount(Node(QStringLiteral("g:code"), {}, 1, Kind::code, {})), std::nullopt);
}

} // namespace nookly
