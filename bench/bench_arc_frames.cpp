// Frame cost of the arc view: a whole frame (step, layout, paint) at 1280 × 824,
// pixel ratio 1 and 2, for the moments that move the most; then how many frames
// each animation takes to rest and whether the clock sleeps once it has.
// Goal: p95 under 8 ms at ratio 2. Prints figures; asserts nothing.

#include "platform/desktop/FrameClock.h"
#include "results/arc/ArcCanvas.h"
#include "results/arc/ArcRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace nookly;

namespace {

const QSizeF kSize(1280, 824);

QList<Node> level(const QString& prefix, int n = 14)
{
    QList<Node> nodes;
    double gb = 80;
    for (int i = 0; i < n; ++i, gb *= 0.82)
        nodes.append(Node(QStringLiteral("f:/home/me/%1%2").arg(prefix).arg(i), QStringLiteral("%1 %2").arg(prefix).arg(i),
                          gb, Kind::code, QStringLiteral("/home/me/%1%2").arg(prefix).arg(i), i % 2 == 0, 12));
    return nodes;
}

ArcInfo info()
{
    ArcInfo i;
    i.selected = [](const QString& id) { return id.endsWith(u'3'); };
    i.deleteReason = [](const Node&) { return std::optional<QString>(); };
    i.levelTitle = QStringLiteral("Total");
    i.levelGB = 420;
    i.freeGB = 88;
    return i;
}

struct Timing {
    std::vector<double> ms;  // wall time of each frame
    std::vector<double> cpu; // the process's processor time of each frame (it paints on a pool thread)
};

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Renders frames of one scenario: `setup` prepares a state, then `frames`
// frames are timed.
Timing run(qreal dpr, int repeats, int frames, const std::function<void(ArcState&, ArcRenderer&, QImage&)>& setup)
{
    Timing t;
    const ArcInfo values = info();
    for (int r = 0; r < repeats; ++r) {
        ArcState state;
        ArcRenderer renderer;
        QImage image(int(kSize.width() * dpr), int(kSize.height() * dpr), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        setup(state, renderer, image);
        for (int f = 0; f < frames; ++f) {
            QElapsedTimer clock;
            clock.start();
            const double cpu0 = processCpuMs();
            // The frame paints the canvas's background itself, as in the widget.
            QPainter p(&image);
            renderer.frame(p, state, values, kSize, dpr, false);
            p.end();
            t.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
            t.cpu.push_back(processCpuMs() - cpu0);
        }
    }
    return t;
}

void settle(ArcState& state, ArcRenderer& renderer, QImage& image, int frames = 200)
{
    for (int f = 0; f < frames; ++f) {
        QPainter p(&image);
        renderer.frame(p, state, info(), kSize, image.devicePixelRatio(), false);
    }
}

// The machine is shared: the one-minute load beside every figure.
double load()
{
    double l = -1;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &l) != 1)
            l = -1;
        std::fclose(f);
    }
    return l;
}

void print(const char* name, qreal dpr, Timing t)
{
    std::sort(t.ms.begin(), t.ms.end());
    std::sort(t.cpu.begin(), t.cpu.end());
    const auto at = [](const std::vector<double>& v, double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    const long over = std::count_if(t.ms.begin(), t.ms.end(), [](double v) { return v > 16.7; });
    std::printf("%-24s ratio %.0f  frames %4zu  wall p50 %6.2f p95 %6.2f max %6.2f ms, over 16.7 ms: %3ld | "
                "cpu p50 %6.2f p95 %6.2f ms | load %.1f\n",
                name, dpr, t.ms.size(), at(t.ms, 0.5), at(t.ms, 0.95), t.ms.back(), over, at(t.cpu, 0.5), at(t.cpu, 0.95),
                load());
}

int framesToRest(ArcState& state, ArcRenderer& renderer, QImage& image)
{
    int n = 0;
    while (n < 2000) {
        ++n;
        QPainter p(&image);
        if (!renderer.frame(p, state, info(), kSize, image.devicePixelRatio(), false))
            break;
    }
    QCoreApplication::processEvents(); // a leaving action runs here
    return n;
}

// Counts the timer events of every object but the single-shot timers that
// pace this benchmark: the frame clock's ticks among them.
struct TimerTicks : QObject {
    long long count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && watched->inherits("QTimer"))
            ++count;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);

    // `nookly_bench_arc_frames 2` times ratio 2 alone and skips the rest figures.
    const bool oneRatio = argc > 1;
    const std::vector<qreal> ratios = oneRatio ? std::vector<qreal>{std::atof(argv[1])} : std::vector<qreal>{1.0, 2.0};
    for (qreal dpr : ratios) {
        print("14 entering", dpr, run(dpr, 6, 60, [](ArcState& s, ArcRenderer&, QImage&) { s.nodes = level("a"); }));
        print("hovered, 13 dimmed", dpr, run(dpr, 3, 60, [](ArcState& s, ArcRenderer& r, QImage& img) {
                  s.nodes = level("a");
                  settle(s, r, img);
                  s.focus = s.nodes[2].id;
                  s.pointer = QPointF(-50, -50);
              }));
        // Names that wrap onto several lines, as reverse-domain and build folders do.
        print("hovered, long names", dpr, run(dpr, 3, 60, [](ArcState& s, ArcRenderer& r, QImage& img) {
                  s.nodes = level(QStringLiteral("org.freedesktop.Platform.GL.default extra runtime and build cache of "
                                                 "the long summer trip along the coast"));
                  settle(s, r, img);
                  s.focus = s.nodes[2].id;
                  s.pointer = QPointF(-50, -50);
              }));
        print("14 leaving", dpr, run(dpr, 6, 30, [](ArcState& s, ArcRenderer& r, QImage& img) {
                  s.nodes = level("a");
                  settle(s, r, img);
                  s.leaving = [] {};
              }));
        print("14 entering, 14 leaving", dpr, run(dpr, 6, 50, [](ArcState& s, ArcRenderer& r, QImage& img) {
                  s.nodes = level("a");
                  settle(s, r, img);
                  s.nodes = level("b");
              }));
    }

    if (oneRatio)
        return 0;
    {
        QImage image(1280, 824, QImage::Format_ARGB32_Premultiplied);
        ArcState s;
        ArcRenderer r;
        s.nodes = level("a", 1);
        std::printf("frames to rest: a lone block entering %d", framesToRest(s, r, image));
        s.nodes = level("a");
        framesToRest(s, r, image);
        s.leaving = [] {};
        std::printf(", an exit of 14 blocks %d", framesToRest(s, r, image));
        s.nodes = level("a");
        framesToRest(s, r, image);
        s.focus = s.nodes[0].id;
        std::printf(", a hover %d\n", framesToRest(s, r, image));
    }

    {
        // The real widget on the real clock: frames until it rests, then every
        // tick of any timer but this benchmark's own in the second after.
        TimerTicks ticks;
        app.installEventFilter(&ticks);
        ArcCanvas canvas;
        canvas.resize(1280, 824);
        canvas.info = info;
        const auto measure = [&](const char* what, const std::function<void()>& start) {
            const long long before = canvas.framesDrawn();
            start();
            QElapsedTimer wall;
            wall.start();
            while (canvas.running() && wall.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const long long frames = canvas.framesDrawn() - before;
            const double seconds = double(wall.elapsed()) / 1000;
            ticks.count = 0;
            const long long drawn = canvas.framesDrawn();
            QEventLoop loop;
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            loop.exec();
            std::printf("real clock, %-22s at rest after %3lld frames (%.2f s); in the second after: %lld timer "
                        "ticks, %lld frames, clock %s\n",
                        what, frames, seconds, ticks.count, canvas.framesDrawn() - drawn,
                        FrameClock::shared().running() ? "ticking" : "asleep");
        };
        measure("a lone block entering", [&] {
            canvas.arc.nodes = level("a", 1);
            canvas.show();
            canvas.redraw();
        });
        measure("14 blocks entering", [&] {
            canvas.arc.nodes = level("a");
            canvas.redraw();
        });
        measure("a hover", [&] {
            canvas.arc.focus = canvas.arc.nodes[0].id;
            canvas.redraw();
        });
        measure("an exit", [&] {
            canvas.arc.focus.reset();
            canvas.arc.leaving = [] {};
            canvas.redraw();
        });
    }
    return 0;
}
