// What a glass panel's backdrop costs a frame, for a panel the size of the
// details drawer over a busy picture: a frame where nothing behind moved (the
// pixels compared, the kept blur drawn), and one where it moved (copied,
// blurred again, drawn), at one and two pixels a point.
#include "style/kit/Backdrop.h"
#include "style/kit/Shapes.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace nookly {

namespace {

void ensureApp()
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_backdrop";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// A window's buffer of tiles in many colours, with the drawer's place on it.
struct Scene {
    QImage image;
    QWidget panel; // the drawer's widget, its shadow's room included
    QPainterPath shape;

    explicit Scene(qreal ratio) : image(QSize(1280, 880) * ratio, QImage::Format_ARGB32_Premultiplied)
    {
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        for (int y = 0; y < 880; y += 37)
            for (int x = 0; x < 1280; x += 53)
                p.fillRect(QRect(x, y, 52, 36), QColor::fromHsv((x * 7 + y * 3) % 360, 160, 220));
        panel.resize(344 + 80, 880 - 48 + 80);
        shape = continuousRect(QRectF(40, 40, 344, 880 - 48), 30);
    }
};

void frames(benchmark::State& state, bool moving)
{
    ensureApp();
    Scene scene(qreal(state.range(0)));
    Backdrop backdrop(&scene.panel);
    // The panel draws into a frame of its own: in the window the map paints
    // what lies behind afresh before the panel reads it.
    QImage frame = scene.image;
    QPainter p(&scene.image);
    QPainter out(&frame);
    for (QPainter* each : {&p, &out})
        each->translate(1280 - 24 - 344 - 40, 24 - 40);
    backdrop.capture(p, scene.shape);
    const int first = backdrop.blurs();
    int row = 0;
    for (auto _ : state) {
        if (moving) {
            // One line of what lies behind changes, as a sliding tile would.
            auto* line = reinterpret_cast<QRgb*>(scene.image.scanLine(200 + row++ % 400));
            for (int x = scene.image.width() - 300; x < scene.image.width() - 100; ++x)
                line[x] ^= 0x00FFFFFF;
        }
        backdrop.capture(p, scene.shape);
        backdrop.paint(out);
    }
    state.counters["blurs per frame"] = double(backdrop.blurs() - first) / double(state.iterations());
}

void BM_BackdropStillFrame(benchmark::State& state)
{
    frames(state, false);
}
BENCHMARK(BM_BackdropStillFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_BackdropMovingFrame(benchmark::State& state)
{
    frames(state, true);
}
BENCHMARK(BM_BackdropMovingFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace nookly
