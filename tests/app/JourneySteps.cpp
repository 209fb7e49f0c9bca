/*
 * Helpers for a journey test: they drive the live main window through xdotool, keep the event loop
 * turning while they wait, and grab screenshots. Every input step spins the loop afterwards, so
 * the widgets see the event before the next check. `waitFor` underlies `pause` and `settle`, and
 * `showWindow` must succeed before clicks land where the widgets are.
 */
#include "JourneySteps.h"

#include "XDisplay.h"
#include "platform/desktop/FrameClock.h"
#include "style/TestImages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace nookly {

void reserveFile(const QString& path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    // O_EXCL makes the open fail on an existing file, so nothing already there is overwritten; the
    // assertion then returns early.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    EXPECT_EQ(::posix_fallocate(fd, 0, bytes), 0) << path.toStdString();
    ::close(fd);
}

void JourneySteps::spin()
{
    // Each turn handles pending events for at most 20 ms, so a wait re-checks its condition often.
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool JourneySteps::showWindow()
{
    QWidget& w = window();
    w.show();
    w.raise();
    w.activateWindow();
    // Three stages in order: the server has exposed the window, xdotool has focused it, and Qt
    // reports it active.
    return waitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }) &&
           runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(w.winId())},
                      QProcessEnvironment::systemEnvironment(), [this] { spin(); }) &&
           waitFor([&] { return w.isActiveWindow(); });
}

void JourneySteps::click(const QWidget& widget, QPointF at, bool ctrl)
{
    // xdotool moves the pointer in screen coordinates, so the point is rounded and mapped to
    // global.
    const QPoint p = widget.mapToGlobal(at.toPoint());
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                     QString::number(p.y())};
    // Ctrl goes down before the click and up after it, so it is held during the click only.
    if (ctrl)
        args << QStringLiteral("keydown") << QStringLiteral("ctrl");
    args << QStringLiteral("click") << QStringLiteral("1");
    if (ctrl)
        args << QStringLiteral("keyup") << QStringLiteral("ctrl");
    EXPECT_TRUE(runXdotool(args, QProcessEnvironment::systemEnvironment(), [this] { spin(); }));
    spin();
}

void JourneySteps::key(const QString& keys)
{
    EXPECT_TRUE(runXdotool({QStringLiteral("key"), keys}, QProcessEnvironment::systemEnvironment(),
                           [this] { spin(); }));
    spin();
}

bool JourneySteps::waitFor(const std::function<bool()>& done, int ms)
{
    return waitUntil(done, ms, [this] { spin(); }, 5);
}

void JourneySteps::pause(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The wait's own limit is a second longer than the pause, so the timer ends it; pause(500)
    // waits up to 1500 ms.
    waitFor([&] { return timer.elapsed() >= ms; }, ms + 1000);
}

void JourneySteps::settle(int ms)
{
    pause(ms);
    // The frame clock sleeps once nothing moves.
    EXPECT_TRUE(waitFor([] { return !FrameClock::shared().running(); })) << "still moving after a minute";
}

void JourneySteps::shot(const QString& name)
{
    // Pending paints are handled first, so the grab shows the latest frame.
    spin();
    QWidget& w = window();
    const QRect area(w.mapToGlobal(QPoint(0, 0)), w.size());
    // Grabbing the screen area rather than the widget includes any dialog drawn over the window.
    const QImage image = w.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    // For the look "dark" and the name "4-results" the image is "journey-dark-4-results".
    saveTestImage(image, QStringLiteral("journey-") + look_ + QLatin1Char('-') + name);
}

} // namespace nookly
