// What one frame of the scanning screen's live map costs at 640 × 400 with 200
// groups: grouping the found list, placing, stepping the motion and drawing,
// in both modes (columns from scratch, rows from the last scan's totals).
#include "app/livemap/LiveMapFrame.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace nookly;

namespace {

void ensureApp()
{
    static QGuiApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_live_map";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// 200 groups of three folders each, sizes spread over three orders of
// magnitude, as a scan of a full disk finds them.
FoundList foundList()
{
    FoundList found;
    for (int g = 0; g < 200; ++g)
        for (int f = 0; f < 3; ++f)
            found.push_back({QStringLiteral("/home/user%1/projects/p%2/sub%3/deep").arg(g % 7).arg(g).arg(f),
                             qint64(64 << 20) * (1 + (g * 37) % 200)});
    return found;
}

void runFrames(benchmark::State& state, bool rows)
{
    const int dpr = int(state.range(0));
    ensureApp();
    const FoundList found = foundList();
    ExpectedGroups expected;
    qint64 total = 0;
    for (const auto& [path, bytes] : found) {
        expected[ColumnPlan::key(path)] += bytes;
        total += bytes;
    }
    if (!rows)
        expected.clear();
    QImage image(640 * dpr, 400 * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    LiveMapState mapState;
    double now = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        drawLiveMapFrame(painter, QSizeF(640, 400), {&found, 0.6, total, &expected}, mapState, now, false);
        now += 1.0 / 60;
    }
    state.counters["groups"] = 200;
}

void BM_LiveMapFrameColumns(benchmark::State& state)
{
    runFrames(state, false);
}
BENCHMARK(BM_LiveMapFrameColumns)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_LiveMapFrameRows(benchmark::State& state)
{
    runFrames(state, true);
}
BENCHMARK(BM_LiveMapFrameRows)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The parts apart: grouping and placing with the motion step (no drawing), and
// the hatched rest alone.
void BM_LiveMapPlansAndStep(benchmark::State& state)
{
    const FoundList found = foundList();
    ColumnPlan plan;
    LiveAnim anim;
    double now = 0;
    for (auto _ : state) {
        const GroupSizes sizes = plan.update(found, 640, 400, 1e13);
        anim.step(sizes, 0.6, now += 1.0 / 60);
        benchmark::DoNotOptimize(anim.fill());
    }
}
BENCHMARK(BM_LiveMapPlansAndStep)->Unit(benchmark::kMicrosecond);

void BM_LiveMapRest(benchmark::State& state)
{
    ensureApp();
    const int dpr = int(state.range(0));
    QImage image(640 * dpr, 400 * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    double u = 8;
    for (auto _ : state) {
        QPainter painter(&image);
        drawLiveMapRest(painter, QRectF(u + 2, 2, 640 - u - 4, 396), false);
        u = u > 600 ? 8 : u + 0.7;
    }
}
BENCHMARK(BM_LiveMapRest)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
