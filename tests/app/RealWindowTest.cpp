// The real program under a real X server: its window maps whatever arguments it
// is given, and closing it in the middle of a scan ends the process at once,
// with the scan stopped, no helper left behind and nothing written half.
#include "XDisplay.h"
#include "support/TempTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>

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

} // namespace

TEST(RealWindow, MapsAndClosingItDuringAScanEndsTheProcessAtOnce)
{
    XDisplay x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();

    TempTree home;
    // Enough small folders that the walk is seen running before it ends.
    for (int d = 0; d < 50; ++d)
        for (int s = 0; s < 50; ++s)
            home.dir(QStringLiteral("work/d%1/s%2").arg(d).arg(s));
    home.file(QStringLiteral(".config/Nookly/Nookly.ini"));
    {
        QSettings settings(home.path(QStringLiteral(".config/Nookly/Nookly.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("scope"), QStringLiteral("me"));
    }
    const QString data = home.path(QStringLiteral(".local/share/Nookly"));

    QProcessEnvironment env = x.environment(QProcessEnvironment::systemEnvironment());
    env.insert(QStringLiteral("HOME"), home.root());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0")); // the exit's time, not leaks
    QProcess nookly;
    nookly.setProcessEnvironment(env);
    nookly.setProcessChannelMode(QProcess::ForwardedChannels);
    // Qt's own options and anything else are ignored: the window still maps on X.
    nookly.start(QStringLiteral(NOOKLY_BINARY),
                 {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-stylesheet"),
                  QStringLiteral("/nonexistent.qss"), QStringLiteral("--bogus")});
    ASSERT_TRUE(nookly.waitForStarted(30000));

    std::uint32_t window = 0;
    EXPECT_TRUE(waitUntil([&] { return (window = x.findWindow(QStringLiteral("Nookly"))) != 0; }, 120000))
        << "the window never mapped";
    if (window) {
        EXPECT_EQ(x.geometry(window).size(), QSize(1280, 880));
        // Ctrl+R as typed on the keyboard, then the close as soon as the walk runs.
        EXPECT_TRUE(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
        EXPECT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+r")}));
        // The walk is frozen the moment it is seen holding a folder of the tree,
        // so the close surely lands in the middle of the scan on any machine.
        const QString work = home.path(QStringLiteral("work"));
        const bool seen = waitUntil(
            [&] {
                if (!holdsFolderUnder(nookly.processId(), work))
                    return QFileInfo::exists(data + QStringLiteral("/last-scan.json"));
                ::kill(pid_t(nookly.processId()), SIGSTOP);
                return true;
            },
            120000, [] {}, 1);
        EXPECT_TRUE(seen && !QFileInfo::exists(data + QStringLiteral("/last-scan.json")))
            << "the scan " << (seen ? "ended before it was seen" : "never started");
        x.requestClose(window);
        ::kill(pid_t(nookly.processId()), SIGCONT);
    }
    QElapsedTimer closing;
    closing.start();
    const bool ended = nookly.waitForFinished(20000);
    const qint64 ms = closing.elapsed();
    if (!ended) {
        nookly.kill();
        nookly.waitForFinished();
    }
    ASSERT_TRUE(ended) << "still running 20 s after the close";
    // Printed: the goal is well under a second on any machine.
    std::printf("closing during a scan ended the process in %lld ms\n", static_cast<long long>(ms));
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(nookly.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(nookly.exitCode(), 0);
    EXPECT_EQ(helpersRunning(), 0);

    // The scan was cut short: nothing of it is saved, not even in part.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/last-scan.json")));
    const QStringList left = QDir(data).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    QSettings settings(home.path(QStringLiteral(".config/Nookly/Nookly.ini")), QSettings::IniFormat);
    EXPECT_EQ(settings.status(), QSettings::NoError);
    EXPECT_FALSE(settings.contains(QStringLiteral("lastScan-me")));
}
