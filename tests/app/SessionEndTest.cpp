// The real program ended the way a session's end, `kill` or Ctrl+C in a
// terminal end it: by a signal to its process. It quits as Ctrl+Q does: the
// Trash work stops between two files, the window's place is kept, and the
// process exits with status 0. Ctrl+C ignored by whoever started it stays
// ignored.
#include "JourneySteps.h"
#include "RealProgram.h"
#include "ScreenFixture.h"
#include "WholeTrash.h"
#include "XDisplay.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include "results/shell/TopBar.h"
#include "style/kit/Fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace nookly;

namespace {

constexpr auto kTrash = ".local/share/Trash";

// Where the top bar's Empty Trash button sits in a window `width` wide: the
// bar laid out here as the program lays it out, in the program's font.
QPoint emptyTrashButton(int width)
{
    installUiFont();
    ScreenFixture f;
    EXPECT_GT(f.model->trash.peek(), 0.01) << "the button shows only for a Trash that holds something";
    TopBar bar(*f.model, {});
    bar.resize(width, TopBar::kHeight);
    bar.show();
    QApplication::processEvents();
    const auto* button = bar.findChild<QWidget*>(QStringLiteral("emptyTrash"));
    return button && button->isVisible() ? button->geometry().center() : QPoint();
}

// Entries leaving a folder, told by the kernel as each goes: removed, or
// taken out whole, as an emptying takes each entry before removing it.
class Deletions {
public:
    explicit Deletions(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ok_ = fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_DELETE | IN_MOVED_FROM) >= 0;
    }
    ~Deletions()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Deletions(const Deletions&) = delete;
    Deletions& operator=(const Deletions&) = delete;

    bool ok() const { return ok_; }
    // Waits until an entry leaves, at most `ms`; whether one did.
    bool waitForOne(int ms) const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, ms) == 1;
    }

private:
    int fd_;
    bool ok_ = false;
};

// Makes `count` small entries in the Trash of `home`, each with its info
// file, and one large enough for the Empty Trash button to show.
void fillTrash(const TempTree& home, int count)
{
    const QString files = home.dir(QString::fromLatin1(kTrash) + QStringLiteral("/files"));
    const QString info = home.dir(QString::fromLatin1(kTrash) + QStringLiteral("/info"));
    const auto make = [](const QString& path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << path.toStdString();
        ::close(fd);
    };
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("entry-%1").arg(i);
        ASSERT_NO_FATAL_FAILURE(make(info + u'/' + name + QStringLiteral(".trashinfo")));
        ASSERT_NO_FATAL_FAILURE(make(files + u'/' + name));
    }
    ASSERT_NO_FATAL_FAILURE(make(info + QStringLiteral("/large.bin.trashinfo")));
    reserveFile(files + QStringLiteral("/large.bin"), 64 * 1024 * 1024);
}

// Whether the program kept its window's place, as every quit does.
bool keptWindowPlace(const RealProgram& nookly)
{
    return QSettings(nookly.settingsFile(), QSettings::IniFormat).value(QStringLiteral("window")).toRect().isValid();
}

// Whether the kernel discards `signal` for process `pid`: its disposition is
// "ignored".
bool ignores(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// Sends `signal` to the program and waits for its end; how long that took, in
// ms, or -1 when it had not ended a minute later (it is killed then) or had
// ended before.
qint64 endBy(RealProgram& nookly, int signal)
{
    // An ended program has no process: 0 would name this test's whole group.
    const qint64 pid = nookly.process().processId();
    if (pid <= 0)
        return -1;
    QElapsedTimer fromSignal;
    fromSignal.start();
    ::kill(pid_t(pid), signal);
    return nookly.waitForEnd(60000) ? fromSignal.elapsed() : -1;
}

// Whether process `pid` has mapped a library whose file is named `name`.
bool maps(qint64 pid, const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.endsWith('/' + name))
            return true;
    return false;
}

} // namespace

// SIGTERM in the middle of emptying a large Trash: the emptying stops between
// two entries, the program exits with status 0, and what is left of the
// Trash is whole, every item with its info file and every info file with its
// item.
TEST(SessionEnd, SigtermDuringAnEmptyingStopsItBetweenTwoEntriesAndExitsWithZero)
{
    const QPoint button = emptyTrashButton(1280);
    ASSERT_FALSE(button.isNull()) << "no Empty Trash button in the top bar";

    XDisplay x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    TempTree home;
    constexpr int count = 20000;
    ASSERT_NO_FATAL_FAILURE(fillTrash(home, count));
    home.file(QStringLiteral("Documents/notes.txt"), 4096);
    const QString trash = home.path(QString::fromLatin1(kTrash));
    RealProgram nookly(x, home);
    nookly.setSettings({{QStringLiteral("scope"), QStringLiteral("me")}});

    ASSERT_TRUE(nookly.start());
    const std::uint32_t window = nookly.waitForWindow();
    ASSERT_TRUE(window) << "the window never mapped";
    const QRect place = x.geometry(window);
    ASSERT_EQ(place.width(), 1280);

    // A scan, for the results and their top bar.
    EXPECT_TRUE(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    EXPECT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+r")}));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(nookly.lastScan()); }, 120000)) << "the scan never ended";

    // Empty Trash, clicked (again while the results still fade in), then
    // confirmed in its dialog from the keyboard: Cancel has the focus, the
    // confirming button is the next one.
    const QPoint at = place.topLeft() + button;
    EXPECT_TRUE(x.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y())}));
    std::uint32_t dialog = 0;
    const bool asked = waitUntil(
        [&] {
            if ((dialog = x.findWindow(QStringLiteral("Empty the Trash?"))) != 0)
                return true;
            EXPECT_TRUE(x.xdotool({QStringLiteral("click"), QStringLiteral("1")}));
            return false;
        },
        120000, [] {}, 250);
    ASSERT_TRUE(asked) << "Empty Trash never asked";
    Deletions deletions(trash + QStringLiteral("/files"));
    ASSERT_TRUE(deletions.ok());
    EXPECT_TRUE(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(dialog)}));
    EXPECT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space")}));

    // SIGTERM the moment the first entry goes.
    ASSERT_TRUE(deletions.waitForOne(120000)) << "the emptying never began";
    const qint64 ms = endBy(nookly, SIGTERM);
    ASSERT_GE(ms, 0) << "still running a minute after SIGTERM";
    std::printf("SIGTERM during an emptying of %d entries ended the program in %lld ms\n", count + 1,
                static_cast<long long>(ms));
    EXPECT_EQ(nookly.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(nookly.process().exitCode(), 0);
    EXPECT_TRUE(keptWindowPlace(nookly));

    const qsizetype left = namesIn(trash + QStringLiteral("/files")).size();
    std::printf("%lld of %d entries were left\n", static_cast<long long>(left), count + 1);
    EXPECT_GT(left, 0) << "the emptying went on to its end";
    EXPECT_LT(left, count + 1);
    expectWholeTrash(trash);
}

// Each signal that ends a session or a program run from a terminal, sent while
// the program rests: it quits as Ctrl+Q does, with status 0.
TEST(SessionEnd, EachEndingSignalAtRestQuitsAsCtrlQDoes)
{
    XDisplay x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    for (const auto& [signal, name] : {std::pair{SIGHUP, "SIGHUP"}, {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(name);
        TempTree home;
        RealProgram nookly(x, home);
        // As a terminal starts it in the foreground, whatever this test was started with.
        nookly.process().setChildProcessModifier([] { ::signal(SIGINT, SIG_DFL); });
        ASSERT_TRUE(nookly.start());
        ASSERT_TRUE(nookly.waitForWindow()) << "the window never mapped";
        const qint64 ms = endBy(nookly, signal);
        ASSERT_GE(ms, 0) << "still running a minute after the signal";
        std::printf("%s at rest ended the program in %lld ms\n", name, static_cast<long long>(ms));
        EXPECT_EQ(nookly.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(nookly.process().exitCode(), 0);
        EXPECT_TRUE(keptWindowPlace(nookly));
    }
}

// Started with Ctrl+C ignored (as a shell starts a program in the background):
// SIGINT changes nothing, the program goes on, and SIGTERM still ends it.
TEST(SessionEnd, SigintIgnoredAtStartStaysIgnored)
{
    XDisplay x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    TempTree home;
    RealProgram nookly(x, home);
    nookly.process().setChildProcessModifier([] { ::signal(SIGINT, SIG_IGN); });
    ASSERT_TRUE(nookly.start());
    const std::uint32_t window = nookly.waitForWindow();
    ASSERT_TRUE(window) << "the window never mapped";
    const qint64 pid = nookly.process().processId();

    ::kill(pid_t(pid), SIGINT);
    // The program still answers: its Settings window opens on Ctrl+,.
    EXPECT_TRUE(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    EXPECT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")}));
    EXPECT_TRUE(waitUntil([&] { return x.findWindow(QStringLiteral("Settings")) != 0; }, 60000))
        << "the Settings window never opened";
    // Still running: waitForFinished says false for one whose end was taken in already too.
    EXPECT_TRUE(!nookly.process().waitForFinished(0) && nookly.process().state() == QProcess::Running)
        << "SIGINT ended the program";
    EXPECT_TRUE(ignores(pid, SIGINT));

    const qint64 ms = endBy(nookly, SIGTERM);
    ASSERT_GE(ms, 0) << "still running a minute after SIGTERM";
    EXPECT_EQ(nookly.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(nookly.process().exitCode(), 0);
}

// Each ending signal sent the moment the program has loaded Qt's X platform
// plugin, while its QApplication is still being made and long before its
// window maps: it quits as Ctrl+Q does once its event loop runs, with status 0,
// instead of dying by the signal.
TEST(SessionEnd, EachEndingSignalWhileStartingQuitsOnceTheLoopRuns)
{
    XDisplay x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(name);
        TempTree home;
        RealProgram nookly(x, home);
        nookly.process().setChildProcessModifier([] { ::signal(SIGINT, SIG_DFL); });
        ASSERT_TRUE(nookly.start());
        const qint64 pid = nookly.process().processId();
        ASSERT_GT(pid, 0);
        // Looked for as often as the machine allows: the plugin is mapped a
        // moment before it is used.
        bool ended = false;
        const bool loaded = waitUntil(
            [&] { return maps(pid, "libqxcb.so") || (ended = nookly.process().waitForFinished(0)); }, kHangMs, {}, 0);
        ASSERT_TRUE(loaded && !ended) << "the program ended before it loaded its X platform plugin";
        ::kill(pid_t(pid), signal);
        ASSERT_TRUE(nookly.waitForEnd(60000)) << "still running a minute after the signal";
        EXPECT_EQ(nookly.process().exitStatus(), QProcess::NormalExit) << "ended by the signal";
        EXPECT_EQ(nookly.process().exitCode(), 0);
        EXPECT_TRUE(keptWindowPlace(nookly));
    }
}
