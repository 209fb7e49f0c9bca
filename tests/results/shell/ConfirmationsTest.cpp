/*
 * Checks the shell's three confirmation dialogs (moving the selection, moving one node, emptying
 * the Trash), first on ShellScreen's fake services and then on the real Linux services in a
 * temporary home. Each question is opened as the screen opens it: the selection bar's button, the
 * model's pendingDelete, or the top bar's button. Its texts are read, it is dismissed in each of
 * three ways with no effect, then reopened and confirmed. settle lets posted work run, and
 * runBackground runs the fake services' queued background work, so a confirm's effects show only
 * after both.
 */
#include "ShellFixture.h"

#include "core/classify/Words.h"
#include "model/LinuxServices.h"
#include "platform/Platform.h"
#include "results/shell/Confirmations.h"
#include "results/shell/SelectionBar.h"
#include "results/shell/TopBar.h"
#include "style/controls/SoftDangerButton.h"
#include "style/controls/TextButton.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// The three ways to dismiss; the trace prints them as 0, 1 and 2.
enum class Close { cancel, escape, window };

// Answers a dialog the way a user would, without confirming.
void dismiss(ConfirmDialog* dialog, Close how)
{
    // A failed ASSERT leaves only this helper; the test itself goes on.
    ASSERT_NE(dialog, nullptr);
    switch (how) {
    case Close::cancel:
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        break;
    case Close::escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    case Close::window:
        dialog->close(); // what the window's close button does
        break;
    }
}

void confirm(ConfirmDialog* dialog)
{
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
}

// The three questions, each opened the way the screen opens it.
struct Question {
    const char* name;
    // Drives the screen so the dialog opens.
    std::function<void(ShellScreen&)> open;
    // The dialog now showing, or null.
    std::function<ConfirmDialog*(ShellScreen&)> dialog;
    std::function<bool(ShellScreen&)> asked; // the model member that opens it
    // The expected title, message and confirm label.
    QString title, message, button;
};

std::vector<Question> questions()
{
    return {
        {"selection",
         [](ShellScreen& s) {
             // Selects only when nothing is selected, so the reopen after a dismissal reuses the
             // selection that survived it.
             if (s.m->selection.peek().isEmpty()) {
                 s.m->toggleSelect(s.node("/home/me/.cache/pip"));
                 s.m->toggleSelect(s.node("/home/bob/Music/library"));
                 s.settle();
             }
             ASSERT_NE(s.shell->selectionBar(), nullptr);
             SoftDangerButton& move = *s.shell->selectionBar()->moveButton();
             s.driver->click(move, QRectF(move.rect()).center());
         },
         [](ShellScreen& s) { return s.shell->confirmations().selectionDialog(); },
         [](ShellScreen& s) { return s.m->confirmSelection.peek(); }, "Move 2 items to the Trash?",
         "39.7 GB. Items from bob's account ask for an administrator password and go to their Trash.",
         "Move to Trash"},
        {"one node",
         [](ShellScreen& s) {
             // Setting pendingDelete is itself what raises the one-node dialog.
             s.m->pendingDelete = s.node("/home/me/Projects/app");
         },
         [](ShellScreen& s) { return s.shell->confirmations().nodeDialog(); },
         [](ShellScreen& s) { return s.m->pendingDelete.peek().has_value(); }, "Move app to the Trash?",
         "12.6 GB. It comes back when needed.", "Move to Trash"},
        {"empty the Trash",
         [](ShellScreen& s) {
             TextButton& empty = *s.shell->topBar()->emptyTrashButton();
             s.driver->click(empty, QRectF(empty.rect()).center());
         },
         [](ShellScreen& s) { return s.shell->confirmations().emptyDialog(); },
         [](ShellScreen& s) { return s.m->confirmEmpty.peek(); }, "Empty the Trash?",
         "1.5 GB in the Trash will be deleted for good. This can't be undone.", "Empty Trash"},
    };
}

} // namespace

TEST(Confirmations, EachAsksWithItsTextsAndOnlyTheDestructiveButtonActs)
{
    for (const Question& q : questions()) {
        for (Close how : {Close::cancel, Close::escape, Close::window}) {
            SCOPED_TRACE(std::string(q.name) + " closed by " + std::to_string(int(how)));
            ShellScreen s;
            int moved = 0, emptied = 0;
            // Counts each move and returns true for a move that worked.
            s.services.onMoveToTrash = [&](const QString&) { return ++moved, true; };
            s.services.onEmptyTrash = [&] { ++emptied; };
            q.open(s);
            s.settle();
            ConfirmDialog* dialog = q.dialog(s);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->title(), q.title);
            EXPECT_EQ(dialog->message(), q.message);
            EXPECT_EQ(dialog->confirmButton()->text(), q.button);
            EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
            // Kept to show that dismissing leaves the selection alone.
            const qsizetype selected = s.m->selection.peek().size();

            dismiss(dialog, how);
            s.settle();
            // Runs any background work a dismissal might have queued, so the zero counts below
            // mean nothing acted.
            s.services.runBackground();
            // Dismissing clears the model's flag and removes the dialog.
            EXPECT_FALSE(q.asked(s));
            EXPECT_EQ(q.dialog(s), nullptr);
            EXPECT_EQ(moved + emptied, 0);
            EXPECT_EQ(s.m->selection.peek().size(), selected);

            // Asked again, it comes back; confirmed, it acts once.
            q.open(s);
            s.settle();
            confirm(q.dialog(s));
            s.settle();
            s.services.runBackground();
            // A second settle delivers what the background work posted back.
            s.settle();
            EXPECT_FALSE(q.asked(s));
            EXPECT_EQ(q.dialog(s), nullptr);
            // At least 1, because a selection move can move more than one path.
            EXPECT_GE(moved + emptied, 1);
        }
    }
}

TEST(Confirmations, NamesStayPlainText)
{
    ShellScreen s;
    // The name carries markup while the path is plain.
    s.m->pendingDelete = Node("f:/home/me/<b>bold</b> & co", "<b>bold</b> & co", 1, Kind::code,
                              "/home/me/x", true, 1);
    s.settle();
    ConfirmDialog* dialog = s.shell->confirmations().nodeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Move <b>bold</b> & co to the Trash?");
    // Every label in the dialog must be plain text, so the markup shows literally.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    dismiss(dialog, Close::cancel);
    s.settle();
    // Cancel clears pendingDelete.
    EXPECT_FALSE(s.m->pendingDelete.peek().has_value());
}

TEST(Confirmations, TheOneNodeQuestionActsOnTheNodeItShowed)
{
    ShellScreen s;
    QStringList moved;
    // Records each path handed to the move.
    s.services.onMoveToTrash = [&](const QString& path) { return moved << path, true; };
    s.m->pendingDelete = s.node("/home/me/Projects/app");
    s.settle();
    ConfirmDialog* dialog = s.shell->confirmations().nodeDialog();
    ASSERT_NE(dialog, nullptr);
    confirm(dialog);
    s.services.runBackground();
    s.settle();
    // Exactly the shown node's path, moved once.
    EXPECT_EQ(moved, QStringList{"/home/me/Projects/app"});
    EXPECT_FALSE(s.m->pendingDelete.peek().has_value());
}

namespace {

// The shell on the real services, in a temporary home with a freedesktop.org
// Trash: moves happen on a worker thread and come back through the event loop.
struct RealHome : ShellHost {
    TempTree tree;
    // Captured when the object is built, before the constructor changes them, so the destructor
    // can restore them.
    Platform saved = Platform::current();
    QByteArray savedHome = qgetenv("HOME");
    QByteArray savedData = qgetenv("XDG_DATA_HOME");
    QString home;
    LinuxServices services;

    // Points HOME, XDG_DATA_HOME and the current Platform at the temporary home, so the real Trash
    // lands in its .local/share/Trash.
    RealHome()
    {
        home = tree.dir(QStringLiteral("home/me"));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
        Platform p = Platform::linuxProfile();
        p.home = home;
        p.accounts = tree.dir(QStringLiteral("home"));
        p.userTrash = home + QStringLiteral("/.local/share/Trash");
        Platform::setCurrent(p);
    }
    ~RealHome()
    {
        // The model and its late work go before the services they call.
        shell.reset();
        // Waits for the worker thread, up to the hang limit, before the model is dropped.
        EXPECT_TRUE(services.waitForWork(kHangMs)) << "the background work never ended";
        // Delivers what the finished work posted back while the model still exists.
        QApplication::processEvents();
        m.reset();
        Platform::setCurrent(saved);
        qputenv("HOME", savedHome);
        // An empty saved value is restored by unsetting the variable.
        if (savedData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
    }

    // Results of a scan of the home folder that lists these entries.
    void openWith(const QStringList& entries)
    {
        // Each entry's size is its allocated bytes, summed into the total; the home's own entry
        // gets the total, so its size equals the sum of its entries.
        RawScan scan;
        scan.root = home;
        for (const QString& e : entries) {
            const qint64 bytes = TempTree::allocated(e);
            scan.sizes.insert(e, bytes);
            scan.total += bytes;
        }
        scan.sizes.insert(home, scan.total);
        open(services, {}, scan);
    }
    Node fileNode(const QString& path) const
    {
        // The size is allocated bytes over 2^30, in GB.
        return Node(QStringLiteral("f:") + path, path.section(u'/', -1),
                    double(TempTree::allocated(path)) / double(1LL << 30), Kind::code, path);
    }
    // Where the real Trash puts a moved file of that name.
    QString trashed(const QString& name) const { return home + QStringLiteral("/.local/share/Trash/files/") + name; }
};

} // namespace

TEST(Confirmations, ConfirmedMovesPutRealFilesInTheTrashAndEmptyingDeletesThem)
{
    RealHome h;
    // Files of 1 MB, 1 MB and 12 MB.
    const QString one = h.tree.file(QStringLiteral("home/me/Projects/one.bin"), 1 << 20);
    const QString two = h.tree.file(QStringLiteral("home/me/Projects/two.bin"), 1 << 20);
    const QString three = h.tree.file(QStringLiteral("home/me/Downloads/three.iso"), 12 << 20);
    h.openWith({one, two, three});

    // One node, from the drawer's or the map's request.
    h.m->pendingDelete = h.fileNode(one);
    h.settle();
    ConfirmDialog* dialog = h.shell->confirmations().nodeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message(), "1 MB. You can put it back from the Trash.");
    confirm(dialog);
    // Polls, because the move runs on a worker thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(h.trashed("one.bin")); }, kHangMs));
    EXPECT_FALSE(QFile::exists(one));
    // The move also writes an info record for the file beside the Trash's files.
    EXPECT_TRUE(QFile::exists(h.home + QStringLiteral("/.local/share/Trash/info/one.bin.trashinfo")));
    // A toast appears once the move has come back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.m->toast.peek().has_value(); }, kHangMs));

    // The selection, from the selection bar.
    h.m->toggleSelect(h.fileNode(two));
    h.m->toggleSelect(h.fileNode(three));
    h.settle();
    SoftDangerButton& move = *h.shell->selectionBar()->moveButton();
    h.driver->click(move, QRectF(move.rect()).center());
    h.settle();
    dialog = h.shell->confirmations().selectionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Move 2 items to the Trash?");
    confirm(dialog);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(h.trashed("two.bin")) && QFile::exists(h.trashed("three.iso")); }, kHangMs));
    // The selection empties once its moves have finished, and the bar goes with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.m->selection.peek().isEmpty(); }, kHangMs));
    h.settle();
    EXPECT_EQ(h.shell->selectionBar(), nullptr);
    EXPECT_GT(h.m->trash.peek(), 0.01); // 14 MB

    // Emptying, from the top bar.
    TextButton& empty = *h.shell->topBar()->emptyTrashButton();
    ASSERT_TRUE(empty.isVisible());
    h.driver->click(empty, QRectF(empty.rect()).center());
    h.settle();
    dialog = h.shell->confirmations().emptyDialog();
    ASSERT_NE(dialog, nullptr);
    confirm(dialog);
    // The flag clears as soon as confirm is clicked, before the emptying has finished.
    EXPECT_FALSE(h.m->confirmEmpty.peek());
    // Emptied off the window's thread: the figure comes back through the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.m->trash.peek() < 0.001; }, kHangMs));
    EXPECT_TRUE(QDir(h.home + QStringLiteral("/.local/share/Trash/files")).isEmpty());
    h.settle();
    // With the Trash measured empty, the button is hidden.
    EXPECT_FALSE(h.shell->topBar()->emptyTrashButton()->isVisible());
}
