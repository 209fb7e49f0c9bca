// The real program under a real X server: its window maps, and closing it in
// the middle of a scan ends the process promptly, with no helper left behind
// and no half-written file.
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Sends the window manager's close request (WM_DELETE_WINDOW), as a desktop's
// close button does; xvfb has no window manager to do it.
const char* const kCloseWindow = R"PY(
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
d = ctypes.c_void_p(x.XOpenDisplay(None))
win = int(sys.argv[1])
class Msg(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", Msg), ("pad", ctypes.c_long * 24)]
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = win
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, ctypes.c_ulong(win), 0, 0, ctypes.byref(e))
x.XFlush(d)
)PY";

// Starts the program, waits for its window, starts a scan with Ctrl+R, closes
// the window and reports how long the process took to end.
const char* const kSession = R"SH(
set -u
"$NOOKLY" -platform offscreen -stylesheet /nonexistent.qss --bogus &
pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Nookly$' | head -n 1)
[ -n "$win" ] || { echo "NO_WINDOW"; kill -9 $pid; exit 0; }
echo "WINDOW=$win"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+r
sleep 0.3
start=$(date +%s%N)
python3 "$CLOSER" "$win"
while kill -0 $pid 2>/dev/null; do
  now=$(date +%s%N)
  if [ $(( (now - start) / 1000000 )) -gt 5000 ]; then break; fi
  sleep 0.02
done
end=$(date +%s%N)
if kill -0 $pid 2>/dev/null; then echo "STILL_RUNNING"; kill -9 $pid; fi
echo "EXIT_MS=$(( (end - start) / 1000000 ))"
echo "LEFT=$(pgrep -f "^$NOOKLY --helper" | wc -l)"
)SH";

} // namespace

TEST(RealWindow, MapsAndClosingDuringAScanEndsWithinTwoSeconds)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    ASSERT_FALSE(xvfb.isEmpty()) << "xvfb-run is missing: run scripts/install.sh";
    ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is missing: run scripts/install.sh";

    TempTree tree;
    QDir home(tree.root());
    // Enough folders that the scan is still running when the window closes.
    for (int d = 0; d < 200; ++d)
        for (int f = 0; f < 10; ++f)
            tree.file(QStringLiteral("work/d%1/sub/f%2.bin").arg(d).arg(f), 4096);
    const QString config = home.filePath(QStringLiteral(".config"));
    QDir().mkpath(config + QStringLiteral("/Nookly"));
    {
        QFile settings(config + QStringLiteral("/Nookly/Nookly.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nscope=me\n");
    }
    QFile closer(home.filePath(QStringLiteral("close.py")));
    ASSERT_TRUE(closer.open(QIODevice::WriteOnly));
    closer.write(kCloseWindow);
    closer.close();

    QProcess session;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the real X server, not the tests' offscreen one
    env.insert(QStringLiteral("NOOKLY"), QStringLiteral(NOOKLY_BINARY));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0")); // exit time, not leaks
    env.insert(QStringLiteral("CLOSER"), closer.fileName());
    session.setProcessEnvironment(env);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1200x24"),
                         QStringLiteral("bash"), QStringLiteral("-c"), QString::fromUtf8(kSession)});
    ASSERT_TRUE(session.waitForFinished(120000)) << session.readAll().toStdString();
    const QString out = QString::fromUtf8(session.readAll());

    EXPECT_TRUE(out.contains(QStringLiteral("WINDOW="))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("STILL_RUNNING"))) << out.toStdString();
    const auto exitMs = QRegularExpression(QStringLiteral("EXIT_MS=(\\d+)")).match(out);
    ASSERT_TRUE(exitMs.hasMatch()) << out.toStdString();
    EXPECT_LT(exitMs.captured(1).toInt(), 2000) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("LEFT=0"))) << out.toStdString();

    // A scan cut short saves nothing; one that ended first saved a whole file.
    QFile saved(home.filePath(QStringLiteral(".local/share/Nookly/last-scan.json")));
    if (saved.open(QIODevice::ReadOnly))
        EXPECT_FALSE(QJsonDocument::fromJson(saved.readAll()).isNull());
}
