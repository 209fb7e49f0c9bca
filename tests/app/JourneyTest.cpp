// The whole journey in a real X server: the program's own window, setup and
// services, driven by real X input (xdotool) at the places its live widgets
// show, with a temporary home and a real freedesktop.org Trash. The window runs
// in a child of this test binary, started on the X server with the xcb platform;
// the parent owns the server and the home and checks the disk afterwards.
#include "JourneySteps.h"
#include "XDisplay.h"
#include "support/TempTree.h"

#include "app/App.h"
#include "app/start/StartButtons.h"
#include "app/start/StartView.h"
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/state/Prefs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

const char* const kChildTest = "LiveWindow.DISABLED_JustMeFromStartToTheTrash";
constexpr qint64 MiB = 1024 * 1024;

// The home of the journey: two folders with files large enough to be listed on
// their own, and a Trash that already holds an item.
void makeHome(const TempTree& home)
{
    reserveFile(home.path(QStringLiteral("Projects/Film/render.mov")), 320 * MiB);
    reserveFile(home.path(QStringLiteral("Projects/Film/cut.mov")), 180 * MiB);
    reserveFile(home.path(QStringLiteral("Downloads/disk.iso")), 200 * MiB);
    home.file(QStringLiteral("Documents/notes.txt"), 4096);
    reserveFile(home.path(QStringLiteral(".local/share/Trash/files/old.tar")), 24 * MiB);
    home.file(QStringLiteral(".local/share/Trash/info/old.tar.trashinfo"));
    QFile info(home.path(QStringLiteral(".local/share/Trash/info/old.tar.trashinfo")));
    EXPECT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("[Trash Info]\nPath=" + QFile::encodeName(home.path(QStringLiteral("old.tar"))) +
               "\nDeletionDate=2026-01-02T03:04:05\n");
    home.file(QStringLiteral(".config/Nookly/Nookly.conf"));
}

} // namespace

TEST(Journey, JustMeFromStartToTheTrashInARealXServer)
{
    XDisplay x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    TempTree home;
    makeHome(home);

    QProcessEnvironment env = x.environment(QProcessEnvironment::systemEnvironment());
    env.insert(QStringLiteral("HOME"), home.root());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path(QStringLiteral(".cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // libdbus keeps a buffer of the session bus it looked for (there is none).
    home.file(QStringLiteral("lsan.supp"));
    QFile supp(home.path(QStringLiteral("lsan.supp")));
    ASSERT_TRUE(supp.open(QIODevice::WriteOnly));
    supp.write("leak:libdbus-1.so\n");
    supp.close();
    env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + supp.fileName());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + QString::fromLatin1(kChildTest)});
    ASSERT_TRUE(child.waitForStarted(30000));
    const bool ended = child.waitForFinished(300000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    const std::string out = child.readAll().toStdString();
    ASSERT_TRUE(ended) << "the journey did not end within 5 minutes\n" << out;
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << out;
    EXPECT_EQ(child.exitCode(), 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

// The child's part: runs only when the parent starts it on its X server.
TEST(LiveWindow, DISABLED_JustMeFromStartToTheTrash)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    prepareApplication();
    LinuxServices services;
    auto nookly = std::make_unique<NooklyApp>(Prefs::shared(), services);
    JourneySteps steps(*nookly);
    AppModel& model = nookly->model();

    ASSERT_TRUE(steps.showWindow());
    steps.shot(QStringLiteral("journey-1-start"));

    // "Just me", clicked.
    auto* start = steps.page<StartView>();
    ASSERT_TRUE(start);
    steps.click(*start->scopeControl(), start->scopeControl()->segmentRect(1).center());
    ASSERT_TRUE(steps.waitFor([&] { return model.scope() == QStringLiteral("me"); }));
    steps.shot(QStringLiteral("journey-2-just-me"));

    // Scan, clicked; the scanning screen, then the results.
    steps.click(*start->scanButton(), QRectF(start->scanButton()->rect()).center());
    ASSERT_TRUE(steps.waitFor([&] { return model.phase.peek() == AppModel::Phase::scanning; }));
    steps.settle(500); // the cross-fade; the bar's ending alone lasts longer
    steps.shot(QStringLiteral("journey-3-scanning"));
    ASSERT_TRUE(steps.waitFor([&] { return model.phase.peek() == AppModel::Phase::results; }, 180000));
    steps.settle();
    steps.shot(QStringLiteral("journey-4-results"));

    const QString home = QDir::homePath();
    ASSERT_TRUE(model.raw.peek().has_value());
    const RawScan& scan = *model.raw.peek();
    EXPECT_EQ(scan.root, home);
    EXPECT_TRUE(scan.sizes.contains(home + QStringLiteral("/Projects/Film/render.mov")));
    EXPECT_TRUE(scan.sizes.contains(home + QStringLiteral("/Downloads/disk.iso")));
    EXPECT_GE(scan.total, 700 * MiB);
    EXPECT_NEAR(model.trash.peek(), 24.0 * MiB / 1e9, 0.005);

    nookly.reset();
    Prefs::shared().sync();
}
