// The real program under a real X server: its window maps whatever arguments it
// is given, and closing it or Ctrl+Q in the middle of a scan ends the process
// at once, with the scan stopped, no helper left behind and nothing written half.
#include "FolderOpens.h"
#include "RealProgram.h"
#include "XDisplay.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <utility>

#include <unistd.h>

using namespace nookly;

namespace {

// Whether process `pid` holds a folder under `root` open: its walk is running.
bool holdsFolderUnder(qint64 pid, const QString& root)
{
    const QByteArray prefix = QFile::encodeName(root) + '/';
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
        if (n > 0 && QByteArray(target, int(n)).startsWith(prefix))
            return true;
    }
    return false;
}

// Whether every thread of process `pid` is stopped.
bool allStopped(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        QFile stat(tasks.filePath(id + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype state = line.lastIndexOf(')') + 2;
        if (state < 2 || state >= line.size() || line[state] != 'T')
            return false;
    }
    return !ids.isEmpty();
}

// Processes that run this program as the measuring helper.
int helpersRunning()
{
    int count = 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(proc.filePath(pid + QStringLiteral("/cmdline")));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> args = cmdline.readAll().split('\0');
        if (args.size() >= 2 && args[0] == NOOKLY_BINARY && args[1] == "--helper")
            ++count;
    }
    return count;
}

// Starts the program with a home of many small folders, starts a scan with
// Ctrl+R as typed and, the moment the walk is seen running, ends the program
// with `end`: the process ends at once, with the scan stopped where it was
// (told by the folders the walk opened, not by a time, which would say more
// of the machine than of the program), no helper left behind and nothing
// written half.
void expectEndingDuringAScanStopsAtOnce(const std::function<void(const XDisplay&, std::uint32_t)>& end,
                                        const char* how)
{
    XDisplay x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();

    TempTree home;
    // Enough small folders that the walk is seen running before it ends.
    for (int d = 0; d < 50; ++d)
        for (int s = 0; s < 50; ++s)
            home.dir(QStringLiteral("work/d%1/s%2").arg(d).arg(s));
    constexpr int folders = 50 + 50 * 50;
    QStringList parents{home.path(QStringLiteral("work"))};
    for (int d = 0; d < 50; ++d)
        parents << home.path(QStringLiteral("work/d%1").arg(d));
    FolderOpens opens(parents);
    ASSERT_TRUE(opens.ok()) << "cannot watch the tree's folders";
    RealProgram nookly(x, home);
    nookly.setSettings({{QStringLiteral("scope"), QStringLiteral("me")}});
    const QString data = QFileInfo(nookly.lastScan()).path();

    // Qt's own options and anything else are ignored: the window still maps on X.
    ASSERT_TRUE(nookly.start({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-stylesheet"),
                              QStringLiteral("/nonexistent.qss"), QStringLiteral("--bogus")}));
    const qint64 pid = nookly.process().processId();
    const std::uint32_t window = nookly.waitForWindow();
    EXPECT_TRUE(window) << "the window never mapped";
    int opened = 0;
    if (window) {
        EXPECT_EQ(x.geometry(window).size(), QSize(1280, 880));
        // Ctrl+R as typed on the keyboard, then the end as soon as the walk runs.
        EXPECT_TRUE(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
        EXPECT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+r")}));
        // The walk is frozen the moment it is seen holding a folder of the tree,
        // so the end surely lands in the middle of the scan on any machine.
        const QString work = home.path(QStringLiteral("work"));
        const bool seen = waitUntil(
            [&] {
                if (!holdsFolderUnder(pid, work))
                    return QFileInfo::exists(nookly.lastScan());
                ::kill(pid_t(pid), SIGSTOP);
                return true;
            },
            120000, [] {}, 1);
        EXPECT_TRUE(seen && !QFileInfo::exists(nookly.lastScan()))
            << "the scan " << (seen ? "ended before it was seen" : "never started");
        // Every thread stopped: what the walk opened so far is all told.
        EXPECT_TRUE(waitUntil([&] { return allStopped(pid); }, kHangMs)) << "the program did not stop";
        opened = opens.takeNew();
        end(x, window);
        ::kill(pid_t(pid), SIGCONT);
    }
    QElapsedTimer ending;
    ending.start();
    const bool ended = nookly.waitForEnd(kHangMs);
    const qint64 ms = ending.elapsed();
    ASSERT_TRUE(ended) << "still running a minute after " << how;
    // Printed: the goal is well under a second on an idle machine.
    std::printf("%s during a scan ended the process in %lld ms\n", how, static_cast<long long>(ms));
    const int openedAfter = opens.takeNew();
    std::printf("the walk had opened %d of %d folders, and opened %d more after the end\n", opened, folders,
                openedAfter);
    EXPECT_TRUE(opens.ok());
    // The walk runs on until the window's end reaches the cancel, and stops
    // there: it never reaches the end of the tree.
    EXPECT_LT(opened, folders / 2) << "the walk was frozen too late to tell";
    EXPECT_LT(opened + openedAfter, folders) << "the walk ran to its end";
    EXPECT_EQ(nookly.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(nookly.process().exitCode(), 0);
    EXPECT_EQ(helpersRunning(), 0);

    // The scan was cut short: nothing of it is saved, not even in part.
    EXPECT_FALSE(QFileInfo::exists(nookly.lastScan()));
    const QStringList left = QDir(data).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    QSettings settings(nookly.settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(settings.status(), QSettings::NoError);
    EXPECT_FALSE(settings.contains(QStringLiteral("lastScan-me")));
}

} // namespace

TEST(RealWindow, MapsAndClosingItDuringAScanEndsTheProcessAtOnce)
{
    expectEndingDuringAScanStopsAtOnce([](const XDisplay& x, std::uint32_t window) { x.requestClose(window); },
                                       "closing the window");
}

TEST(RealWindow, CtrlQDuringAScanEndsTheProcessAtOnce)
{
    // The key goes in while the program is frozen: it reads it as it wakes.
    expectEndingDuringAScanStopsAtOnce(
        [](const XDisplay& x, std::uint32_t) {
            EXPECT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}));
        },
        "Ctrl+Q");
}
