/*
 * End-to-end tests that drive the cleanup panel and the safe list against a throwaway home and the
 * real Linux services, then check the disk. The fixture points HOME and XDG_DATA_HOME into a
 * temporary tree and installs a platform profile whose accounts root is that tree before it builds
 * the model, so the model sees the test profile. Each test seeds folder items, clicks through the
 * confirmation dialog, waits on the GUI thread for the item list to shrink, and inspects the
 * Trash's files and info folders.
 */
#include "PanelFixture.h"
#include "results/cleanup/CleanupPanel.h"
#include "results/cleanup/MoveButton.h"

#include "core/ScopedEnv.h"
#include "model/LinuxServices.h"
#include "platform/Platform.h"
#include "results/list/SafeList.h"
#include "results/list/SafeListBar.h"
#include "style/WidgetDriver.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace nookly {

namespace {

// lstat inspects the link itself, so a dangling symlink still counts as present.
bool present(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A temporary home whose Trash is found the way the program finds it, from
// HOME and XDG_DATA_HOME; the real services (threads and our own Trash code);
// a model whose results are folders of that home.
struct RealHome : ::testing::Test {
    TempTree tree;
    // Members initialise in declaration order, so the tree exists before HOME and XDG_DATA_HOME
    // point into it.
    ScopedEnv home{"HOME", QFile::encodeName(tree.dir(QStringLiteral("home/me"))).constData()};
    ScopedEnv data{"XDG_DATA_HOME", QFile::encodeName(tree.dir(QStringLiteral("home/me/data"))).constData()};
    // Captured before the constructor body replaces the profile, so the destructor can restore it.
    Platform saved = Platform::current();
    QTemporaryDir dir;
    LinuxServices services;
    Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    // A pointer so the model is built only after the test profile is current.
    std::unique_ptr<AppModel> model;

    RealHome()
    {
        Platform p = Platform::linuxProfile();
        p.accounts = tree.path(QStringLiteral("home"));
        Platform::setCurrent(p);
        model = std::make_unique<AppModel>(services, prefs);
    }
    ~RealHome() override
    {
        // Background work must finish before the model it reports to is destroyed.
        EXPECT_TRUE(services.waitForWork(kHangMs)) << "the background work never ended";
        model.reset();
        Platform::setCurrent(saved);
    }

    // `half` is the part below the Trash, such as "files/x" or "info/x.trashinfo".
    static QString trash(const QString& half) { return Platform::current().userTrash + u'/' + half; }

    // A folder of the home holding one file, as an item of the user.
    Item folder(const QString& name, Advice advice)
    {
        // The 64 KiB file keeps the folder non-empty, so its contents can be found inside the
        // Trash.
        tree.file(QStringLiteral("home/me/") + name + QStringLiteral("/data.bin"), 64 * 1024);
        Item i = test::item(name, 0.5, advice, Kind::cache, userName());
        // Replaces the "/home/me/..." id and path from test::item with the folder actually on
        // disk.
        i.id = i.path = tree.path(QStringLiteral("home/me/") + name);
        return i;
    }

    // The model moves off the GUI thread and reports on it: wait for its report.
    bool waitForItems(qsizetype count)
    {
        // qWaitFor keeps processing events, which lets the model's report reach the GUI thread.
        return QTest::qWaitFor([&] { return model->items.peek().size() == count; }, kHangMs);
    }
};

} // namespace

TEST_F(RealHome, TheTrashIsWhereXdgDataHomeSays)
{
    EXPECT_EQ(Platform::current().userTrash, tree.path(QStringLiteral("home/me/data/Trash")));
    EXPECT_EQ(userName(), "me");
}

TEST_F(RealHome, ConfirmingThePanelMovesRealFilesToTheTrash)
{
    const Item pip = folder(QStringLiteral("pip-cache"), Advice::safe);
    const Item thumbs = folder(QStringLiteral("thumbs"), Advice::review);
    model->items = QList<Item>{pip, thumbs};
    model->cleanup = true;

    QWidget window;
    window.resize(520, 760);
    auto* panel = new CleanupPanel(*model, &window);
    panel->setGeometry(40, 40, 420, 680);
    window.show();
    WidgetDriver driver(window);
    driver.click(*panel->moveButton(), {100, 28});
    ConfirmDialog* dialog = panel->confirmation();
    ASSERT_NE(dialog, nullptr);
    // Only the safe pip-cache is counted; the review-advice thumbs folder was never added.
    EXPECT_EQ(dialog->message(), "1 items. You can put them back from the Trash.");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_FALSE(model->cleanup.peek());

    ASSERT_TRUE(waitForItems(1));
    EXPECT_EQ(model->items.peek().first().id, thumbs.id);
    EXPECT_FALSE(present(pip.path));
    EXPECT_TRUE(present(trash(QStringLiteral("files/pip-cache/data.bin"))));
    QFile info(trash(QStringLiteral("info/pip-cache.trashinfo")));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    // The trashinfo Path is percent-encoded with '/' left unescaped.
    EXPECT_TRUE(info.readAll().contains("Path=" + QUrl::toPercentEncoding(pip.path, "/")));
    EXPECT_TRUE(present(thumbs.path)); // "Your call", never added: stays
    ASSERT_TRUE(model->toast.peek());
}

TEST_F(RealHome, ConfirmingTheListMovesTheChosenRows)
{
    const Item a = folder(QStringLiteral("a-cache"), Advice::safe);
    const Item b = folder(QStringLiteral("b-cache"), Advice::safe);
    const Item c = folder(QStringLiteral("c-project"), Advice::review);
    model->items = QList<Item>{a, b, c};

    QWidget window;
    window.resize(1000, 760);
    auto* list = new SafeList(*model, &window);
    list->setGeometry(0, 0, 1000, 760);
    window.show();
    WidgetDriver driver(window);
    // Leave out a, add c.
    driver.click(*list->viewport(), list->rowRect(0).center());
    driver.click(*list->viewport(), list->rowRect(2).center());
    driver.click(*list->bar()->button(), {20, 15});
    ConfirmDialog* dialog = list->confirmation();
    ASSERT_NE(dialog, nullptr);
    // b, still chosen, plus the added c make the 2.
    EXPECT_EQ(dialog->title(), "Move 2 items to the Trash?");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);

    ASSERT_TRUE(waitForItems(1));
    EXPECT_TRUE(present(a.path));
    EXPECT_FALSE(present(b.path));
    EXPECT_FALSE(present(c.path));
    EXPECT_TRUE(present(trash(QStringLiteral("files/b-cache"))));
    EXPECT_TRUE(present(trash(QStringLiteral("files/c-project/data.bin"))));
    // The list's rows update after the model's items, so they need their own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rows().size() == 1; }, kHangMs));
    EXPECT_EQ(list->rows()[0]->path, a.path);
}

} // namespace nookly
