// The whole journey in a real X server: the program's own window, setup and
// services, driven by real X input (xdotool) at the places its live widgets
// show, with a temporary home and a real freedesktop.org Trash. The window runs
// in a child of this test binary, started on the X server with the xcb platform;
// the parent owns the server and the home and checks the disk afterwards.
#include "ChildRun.h"
#include "JourneySteps.h"
#include "XDisplay.h"
#include "support/TempTree.h"

#include "app/App.h"
#include "app/RootView.h"
#include "app/Toast.h"
#include "app/start/StartButtons.h"
#include "app/start/StartView.h"
#include "core/items/SizeText.h"
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/Platform.h"
#include "platform/desktop/Appearance.h"
#include "platform/state/Prefs.h"
#include "results/arc/ArcScreen.h"
#include "results/boxmap/BoxMap.h"
#include "results/list/SafeList.h"
#include "results/list/SafeListBar.h"
#include "results/shell/Confirmations.h"
#include "results/shell/MapHero.h"
#include "results/shell/ResultsShell.h"
#include "results/shell/TopBar.h"
#include "style/controls/ConfirmDialog.h"
#include "style/controls/SoftDangerButton.h"
#include "style/controls/TextButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace nookly;

namespace {

const char* const kChildTest = "LiveWindow.DISABLED_JustMeFromStartToTheTrash";
constexpr qint64 MiB = 1024 * 1024;
constexpr double GiB = 1024.0 * 1024 * 1024;

// The journey's home, "home/me" in a temporary folder: an accounts folder of
// its own beside it, as "/home" holds "/home/me", so its items are judged as
// the user's own.
struct JourneyHome {
    const TempTree& tree;
    QString root() const { return tree.path(QStringLiteral("home/me")); }
    QString path(const QString& relative) const { return tree.path(QStringLiteral("home/me/") + relative); }
    void file(const QString& relative, qint64 bytes = 0) const { tree.file(QStringLiteral("home/me/") + relative, bytes); }
};

// The home of the journey: two folders with files large enough to be listed on
// their own, and a Trash that already holds an item.
void makeHome(const JourneyHome& home)
{
    reserveFile(home.path(QStringLiteral("Projects/Film/render.mov")), 320 * MiB);
    reserveFile(home.path(QStringLiteral("Projects/Film/cut.mov")), 180 * MiB);
    reserveFile(home.path(QStringLiteral("Downloads/disk.iso")), 200 * MiB);
    reserveFile(home.path(QStringLiteral("Downloads/setup.deb")), 160 * MiB);
    home.file(QStringLiteral("Documents/notes.txt"), 4096);
    reserveFile(home.path(QStringLiteral(".local/share/Trash/files/old.tar")), 24 * MiB);
    home.file(QStringLiteral(".local/share/Trash/info/old.tar.trashinfo"));
    QFile info(home.path(QStringLiteral(".local/share/Trash/info/old.tar.trashinfo")));
    EXPECT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("[Trash Info]\nPath=" + QFile::encodeName(home.path(QStringLiteral("old.tar"))) +
               "\nDeletionDate=2026-01-02T03:04:05\n");
    home.file(QStringLiteral(".config/Nookly/Nookly.ini"));
}

// Starts the child's journey on a server of its own, in a home of its own,
// with the appearance chosen as a user would: in the settings file.
testing::AssertionResult runJourney(const QString& look)
{
    XDisplay x;
    if (!x.ok())
        return testing::AssertionFailure() << x.error().toStdString();
    TempTree tree;
    const JourneyHome home{tree};
    makeHome(home);
    QFile conf(home.path(QStringLiteral(".config/Nookly/Nookly.ini")));
    if (!conf.open(QIODevice::WriteOnly))
        return testing::AssertionFailure() << "cannot write the settings";
    conf.write("[General]\ntheme=" + look.toLatin1() + "\n");
    conf.close();

    return runChildTest(x, home.root(), look, kChildTest);
}

} // namespace

TEST(Journey, JustMeFromStartToTheTrashInLight)
{
    EXPECT_TRUE(runJourney(QStringLiteral("light")));
}

TEST(Journey, JustMeFromStartToTheTrashInDark)
{
    EXPECT_TRUE(runJourney(QStringLiteral("dark")));
}

namespace {

const QString kTrash = QStringLiteral("/.local/share/Trash");

// The dialog open over the window once the server shows it, or null.
ConfirmDialog* shownDialog(ConfirmDialog* dialog)
{
    return dialog && dialog->isVisible() && dialog->windowHandle() && dialog->windowHandle()->isExposed()
               ? dialog
               : nullptr;
}

// Whether the box map rests on the level of `folder` with a box for `id`.
bool mapRestsOn(const AppModel& model, const BoxMap& map, const QString& folder, const QString& id)
{
    const QList<DiskLevel>& stack = model.stack.peek();
    return !stack.isEmpty() && stack.last().fromID == QStringLiteral("f:") + folder && !map.anim().zoom &&
           map.anim().hasRect(id) && map.anim().rectOf(id).width() > 40;
}

// A click on a folder's box zooms into it; a Ctrl-click on a file's box there
// selects it, and the selection bar's Move to Trash asks before moving it.
void openFolderAndSelect(JourneySteps& steps, AppModel& model, const QString& folder, const QString& file)
{
    auto* map = steps.window().findChild<BoxMap*>();
    ASSERT_TRUE(map);
    const QString folderId = QStringLiteral("f:") + folder;
    const QString fileId = QStringLiteral("f:") + file;
    ASSERT_TRUE(map->anim().hasRect(folderId));
    // Its header strip: the box shows previews of its files below it.
    const QRectF box = map->anim().rectOf(folderId);
    steps.click(*map, QPointF(box.center().x(), box.top() + 16));
    ASSERT_TRUE(steps.waitFor([&] { return mapRestsOn(model, *map, folder, fileId); }))
        << model.stack.peek().size();
    steps.settle(400);
    steps.shot(QStringLiteral("5-folder-open"));

    steps.click(*map, map->anim().rectOf(fileId).center(), true);
    ASSERT_TRUE(steps.waitFor([&] { return model.selection.peek().contains(fileId); }));
    auto* shell = steps.page<ResultsShell>();
    ASSERT_TRUE(shell);
    ASSERT_TRUE(steps.waitFor([&] { return shell->selectionBar() && shell->selectionBar()->isVisible(); }));
    steps.settle(600); // the bar rises into place
    EXPECT_EQ(shell->selectionBar()->summary()->text(), QStringLiteral("1 selected \u00B7 200 MB"));
    steps.shot(QStringLiteral("6-file-selected"));
}

// The selection dialog, confirmed: the file goes to the Trash on disk with its
// info file, the toast says so, and the figures follow.
void moveSelectionToTrash(JourneySteps& steps, AppModel& model, const QString& file, qint64 bytes)
{
    auto* shell = steps.page<ResultsShell>();
    ASSERT_TRUE(shell && shell->selectionBar());
    const qint64 totalBefore = model.raw.peek()->total;
    const qint64 allocated = model.raw.peek()->sizes.value(file);
    EXPECT_GE(allocated, bytes);
    const double trashBefore = model.trash.peek();
    steps.clickCentre(*shell->selectionBar()->moveButton());
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(steps.waitFor([&] { return (dialog = shownDialog(shell->confirmations().selectionDialog())); }));
    EXPECT_EQ(dialog->title(), QStringLiteral("Move 1 items to the Trash?"));
    EXPECT_EQ(dialog->message(), QStringLiteral("200 MB. You can put them back from the Trash."));
    steps.settle(300);
    steps.shot(QStringLiteral("7-confirm-move"));
    steps.clickCentre(*dialog->confirmButton());
    ASSERT_TRUE(steps.waitFor([&] { return !QFileInfo::exists(file); }));
    ASSERT_TRUE(steps.waitFor([&] { return model.toast.peek().has_value(); }));
    EXPECT_EQ(*model.toast.peek(), QStringLiteral("Moved to Trash \u00B7 200 MB"));
    auto* root = steps.window().findChild<RootView*>();
    ASSERT_TRUE(root && root->toast());
    // The view follows the model when its observation is delivered, a turn of the event loop later.
    const QString moved = QStringLiteral("Moved to Trash \u00B7 200 MB");
    EXPECT_TRUE(steps.waitFor([&] { return root->toast()->text() == moved; })) << root->toast()->text().toStdString();
    steps.settle(600);
    steps.shot(QStringLiteral("8-moved-to-trash"));

    // On disk: the file under its own name, and its info file.
    const QString name = QFileInfo(file).fileName();
    const QString trash = QDir::homePath() + kTrash;
    EXPECT_EQ(QFileInfo(trash + QStringLiteral("/files/") + name).size(), bytes);
    QFile info(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = info.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "[Trash Info]");
    EXPECT_EQ(lines[1], "Path=" + QUrl::toPercentEncoding(file, "/"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"))
                    .match(QString::fromLatin1(lines[2]))
                    .hasMatch())
        << lines[2].toStdString();

    // The figures followed: the scan lost the file, the level its box, the
    // selection emptied and the Trash grew by it.
    EXPECT_EQ(model.raw.peek()->total, totalBefore - allocated);
    EXPECT_FALSE(model.raw.peek()->sizes.contains(file));
    EXPECT_TRUE(model.selection.peek().isEmpty());
    const QList<Node>& level = model.stack.peek().last().nodes;
    EXPECT_TRUE(std::none_of(level.begin(), level.end(), [&](const Node& n) { return n.path == file; }));
    EXPECT_NEAR(model.trash.peek(), trashBefore + double(allocated) / GiB, 0.001);
    EXPECT_EQ(shell->topBar()->emptyTrashButton()->toolTip(),
              fmtGB(model.trash.peek()) + QStringLiteral(" in the Trash"));
    // The headline shows the free space as re-read after the move.
    auto* hero = steps.window().findChild<MapHero*>();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->figure()->figure(), freeFigure(model.disk.peek().free));
    EXPECT_TRUE(steps.waitFor([&] { return !shell->selectionBar() || !shell->selectionBar()->isVisible(); }));
}

// The view switch, clicked: 3D, List and back to Map, each a fresh screen.
void switchViews(JourneySteps& steps, AppModel& model)
{
    auto* shell = steps.page<ResultsShell>();
    ASSERT_TRUE(shell);
    ViewSwitch* views = shell->topBar()->viewSwitch();
    const struct {
        int segment;
        AppModel::View3 view;
        const char* shot;
    } stops[] = {{1, AppModel::View3::arc, "9-3d"}, {2, AppModel::View3::list, "10-list"}, {0, AppModel::View3::map, "11-map-again"}};
    for (const auto& stop : stops) {
        steps.click(*views, views->segmentRect(stop.segment).center());
        ASSERT_TRUE(steps.waitFor([&] { return model.view.peek() == stop.view && !shell->switching(); }))
            << stop.shot;
        steps.settle(900); // the arc's blocks rise; the list's header settles
        steps.shot(QString::fromLatin1(stop.shot));
        switch (stop.view) {
        case AppModel::View3::arc:
            EXPECT_TRUE(dynamic_cast<ArcScreen*>(shell->content()));
            break;
        case AppModel::View3::list: {
            auto* list = dynamic_cast<SafeList*>(shell->content());
            ASSERT_TRUE(list);
            // Projects is offered as "Your call": nothing is chosen until its
            // row is clicked, then the bar's Move to Trash can act.
            ASSERT_FALSE(list->rows().empty());
            EXPECT_TRUE(list->chosen().empty());
            steps.click(*list->viewport(), list->rowRect(0).center());
            EXPECT_TRUE(steps.waitFor([&] { return !list->chosen().empty(); }));
            steps.settle(400);
            steps.shot(QStringLiteral("10-list-row-picked"));
            ASSERT_TRUE(list->bar());
            EXPECT_TRUE(list->bar()->isVisible());
            EXPECT_TRUE(list->bar()->button()->isVisible());
            EXPECT_TRUE(list->bar()->button()->isEnabled());
            const QRect bar(list->bar()->mapTo(&steps.window(), QPoint(0, 0)), list->bar()->size());
            EXPECT_TRUE(steps.window().rect().contains(bar));
            break;
        }
        case AppModel::View3::map:
            EXPECT_TRUE(steps.window().findChild<BoxMap*>());
            break;
        }
    }
}

// "Empty Trash", confirmed: the Trash is empty on disk and the button goes.
void emptyTheTrash(JourneySteps& steps, AppModel& model)
{
    auto* shell = steps.page<ResultsShell>();
    ASSERT_TRUE(shell);
    TextButton* button = shell->topBar()->emptyTrashButton();
    ASSERT_TRUE(button->isVisible());
    steps.clickCentre(*button);
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(steps.waitFor([&] { return (dialog = shownDialog(shell->confirmations().emptyDialog())); }));
    EXPECT_EQ(dialog->title(), QStringLiteral("Empty the Trash?"));
    EXPECT_EQ(dialog->message(), fmtGB(model.trash.peek()) +
                                     QStringLiteral(" in the Trash will be deleted for good. This can't be undone."));
    steps.settle(300);
    steps.shot(QStringLiteral("12-confirm-empty"));
    model.toast.set(std::nullopt);
    steps.clickCentre(*dialog->confirmButton());
    ASSERT_TRUE(steps.waitFor([&] { return model.toast.peek().has_value(); }));
    EXPECT_TRUE(model.toast.peek()->startsWith(QStringLiteral("Trash emptied \u00B7 "))) << model.toast.peek()->toStdString();
    EXPECT_TRUE(model.toast.peek()->endsWith(QStringLiteral(" freed"))) << model.toast.peek()->toStdString();
    const QString trash = QDir::homePath() + kTrash;
    const auto nothingIn = [](const QString& dir) {
        return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    };
    EXPECT_TRUE(nothingIn(trash + QStringLiteral("/files")));
    EXPECT_TRUE(nothingIn(trash + QStringLiteral("/info")));
    EXPECT_LE(model.trash.peek(), 0.01);
    EXPECT_TRUE(steps.waitFor([&] { return !button->isVisible(); }));
    steps.settle(600);
    steps.shot(QStringLiteral("13-trash-emptied"));
}

} // namespace

// The child's part: runs only when the parent starts it on its X server.
TEST(LiveWindow, DISABLED_JustMeFromStartToTheTrash)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    prepareApplication();
    // The windows carry the menu entry's icon.
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull());
    // The accounts folder is the one that holds the temporary home.
    Platform profile = Platform::linuxProfile();
    profile.accounts = QFileInfo(QDir::homePath()).path();
    Platform::setCurrent(profile);
    LinuxServices services;
    auto nookly = std::make_unique<NooklyApp>(Prefs::shared(), services);
    JourneySteps steps(*nookly);
    const QString look = qEnvironmentVariable("NOOKLY_JOURNEY_LOOK", QStringLiteral("light"));
    steps.setLook(look);
    EXPECT_EQ(Appearance::isDark(), look == QStringLiteral("dark"));
    AppModel& model = nookly->model();

    ASSERT_TRUE(steps.showWindow());
    steps.shot(QStringLiteral("1-start"));

    // "Just me", clicked.
    auto* start = steps.page<StartView>();
    ASSERT_TRUE(start);
    steps.click(*start->scopeControl(), start->scopeControl()->segmentRect(1).center());
    ASSERT_TRUE(steps.waitFor([&] { return model.scope() == QStringLiteral("me"); }));
    steps.settle(500); // the segment's pill slides over
    steps.shot(QStringLiteral("2-just-me"));

    // Scan, clicked; the scanning screen, then the results.
    steps.click(*start->scanButton(), QRectF(start->scanButton()->rect()).center());
    ASSERT_TRUE(steps.waitFor([&] { return model.phase.peek() == AppModel::Phase::scanning; }));
    steps.pause(500); // the cross-fade; the bar's ending alone lasts longer, and the scan's screen never rests
    steps.shot(QStringLiteral("3-scanning"));
    ASSERT_TRUE(steps.waitFor([&] { return model.phase.peek() == AppModel::Phase::results; }, 180000));
    steps.settle();
    steps.shot(QStringLiteral("4-results"));

    const QString home = QDir::homePath();
    ASSERT_TRUE(model.raw.peek().has_value());
    const RawScan& scan = *model.raw.peek();
    EXPECT_EQ(scan.root, home);
    EXPECT_TRUE(scan.sizes.contains(home + QStringLiteral("/Projects/Film/render.mov")));
    EXPECT_TRUE(scan.sizes.contains(home + QStringLiteral("/Downloads/disk.iso")));
    EXPECT_GE(scan.total, 700 * MiB);
    EXPECT_NEAR(model.trash.peek(), 24.0 * MiB / 1e9, 0.005);

    // Into Downloads, its installer picked and moved to the Trash.
    const QString file = home + QStringLiteral("/Downloads/disk.iso");
    ASSERT_NO_FATAL_FAILURE(openFolderAndSelect(steps, model, home + QStringLiteral("/Downloads"), file));
    ASSERT_NO_FATAL_FAILURE(moveSelectionToTrash(steps, model, file, 200 * MiB));
    ASSERT_NO_FATAL_FAILURE(switchViews(steps, model));
    ASSERT_NO_FATAL_FAILURE(emptyTheTrash(steps, model));

    nookly.reset();
    Prefs::shared().sync();
}
