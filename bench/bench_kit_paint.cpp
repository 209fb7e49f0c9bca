// What drawing the interface kit's pieces costs per frame: cached shadows and
// symbols (copies), a first shadow (the blur), a segmented control during a
// slide, and a soft button under the pointer (the brightness filter).
#include "platform/state/Observation.h"
#include "style/controls/Segmented.h"
#include "style/controls/SoftButtonStyle.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace nookly {

namespace {

void ensureApp()
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_kit_paint";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

QImage target()
{
    QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    return image;
}

void BM_ShadowCached(benchmark::State& state)
{
    ensureApp();
    QImage image = target();
    QPainter p(&image);
    const QPainterPath shape = capsule(QRectF(10, 10, 160, 26));
    for (auto _ : state)
        drawShadow(p, shape, QColor(0, 0, 0, 26), 4, {0, 1});
}
BENCHMARK(BM_ShadowCached);

void BM_ShadowFirstDraw(benchmark::State& state)
{
    ensureApp();
    QImage image = target();
    QPainter p(&image);
    double width = 100;
    for (auto _ : state) {
        width += 0.25; // a new shape each time: every draw blurs
        drawShadow(p, capsule(QRectF(10, 10, width, 26)), QColor(0, 0, 0, 26), 4, {0, 1});
    }
}
BENCHMARK(BM_ShadowFirstDraw);

void BM_SymbolCached(benchmark::State& state)
{
    ensureApp();
    QImage image = target();
    QPainter p(&image);
    for (auto _ : state)
        drawSymbol(p, QRectF(0, 0, 26, 30), "folder", 16, QColor(0x5B, 0x5F, 0x66));
}
BENCHMARK(BM_SymbolCached);

void BM_SegmentedPaint(benchmark::State& state)
{
    ensureApp();
    Observed<QString> value("mac");
    Segmented<QString> control({{"mac", "Whole Mac"}, {"me", "Just me"}}, bind(value), true);
    QImage image(control.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        control.render(&image, {}, {}, QWidget::DrawChildren);
    }
}
BENCHMARK(BM_SegmentedPaint);

// The floor under the two above: rendering a widget that paints nothing.
void BM_EmptyWidgetRender(benchmark::State& state)
{
    ensureApp();
    QWidget empty;
    empty.setFixedSize(200, 40);
    QImage image(empty.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state)
        empty.render(&image, {}, {}, QWidget::DrawChildren);
}
BENCHMARK(BM_EmptyWidgetRender);

void BM_SoftButtonHovered(benchmark::State& state)
{
    ensureApp();
    SoftButton button({200, 32}, [](QPainter& p, const QRectF& r, const SoftButton&) {
        p.fillRect(r, QColor(0xFF, 0x92, 0x57));
    });
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&button, &enter);
    // Let the hover spring finish: the frame clock's time moves on by itself.
    while (std::abs(button.softStyle().brightness()) < 0.0349)
        QApplication::processEvents();
    QImage image(button.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state)
        button.render(&image, {}, {}, QWidget::DrawChildren);
}
BENCHMARK(BM_SoftButtonHovered);

} // namespace

} // namespace nookly
