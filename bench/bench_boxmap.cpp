// What the box map costs: the layout functions, planning a level, one step at
// rest and mid-zoom, one drawn frame, a whole frame (step and draw) and one
// pointer move, for levels of 1,000 to 50,000 nodes.
#include "results/boxmap/Layout.h"
#include "results/boxmap/LevelPlan.h"
#include "results/boxmap/MapHit.h"
#include "results/boxmap/MapPainter.h"
#include "results/boxmap/Step.h"
#include "results/boxmap/Zoom.h"

#include "style/KindStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>

using namespace nookly;

namespace {

// Builds one offscreen QApplication the first time it is called and returns the same one after
// that. The third argument of setenv is 0, so a platform already set in the environment wins. argc
// and argv are static because QApplication keeps references to them for as long as it lives.
void ensureApp()
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_boxmap";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Returns n log-normal weights, largest first. The seed is fixed at 7, so every run and every size
// gets the same input.
std::vector<double> weights(int n)
{
    std::mt19937 rng(7);
    std::lognormal_distribution<double> size(0, 1.5);
    std::vector<double> w(static_cast<size_t>(n));
    for (double& x : w)
        x = size(rng);
    std::sort(w.rbegin(), w.rend());
    return w;
}

// Levels only, with the model's plan: the size floor, the 4200-point box
// threshold and the Others bucket.
class BenchModel : public MapModel {
public:
    QList<Node> root;
    QHash<QString, QList<Node>> kids;
    QList<DiskLevel> levels;
    QSet<QString> selected;
    // Holds the inputs and the result of the last plan. plan is const, so the memo is mutable.
    struct Memo {
        QList<Node> level;
        double area;
        qsizetype depth;
        QList<Node> planned;
    };
    mutable std::optional<Memo> memo;

    QString levelSig() const override { return QStringLiteral("folders|all|*|%1|all|1").arg(levels.size()); }
    QList<DiskLevel> stack() const override { return levels; }
    qsizetype depth() const override { return levels.size(); }
    QList<Node> levelNodes(const QList<DiskLevel>& s) const override { return s.isEmpty() ? root : s.last().nodes; }
    // Drops nodes under 0.02 GB and scales the rest by c = area / sum. A node whose box would
    // reach 4200 square points keeps a box of its own. All the others go into an Others node sized
    // to at least 5880 square points. For example, with area 1280×800 = 1,024,000 and sum 1000 GB,
    // c = 1024: a 4 GB node (4096) goes to Others, a 5 GB node (5120) stays, and Others weighs at
    // least 5880/1024 ≈ 5.74 GB.
    QList<Node> plan(double area, const QList<DiskLevel>& s) const override
    {
        const QList<Node> nodes = levelNodes(s);
        // The program's model keeps its last plan the same way.
        if (memo && memo->level.constData() == nodes.constData() && memo->level.size() == nodes.size() &&
            memo->area == area && memo->depth == s.size())
            return memo->planned;
        double sum = 0;
        for (const Node& n : nodes)
            if (n.gb >= 0.02)
                sum += n.gb;
        // An empty level, or one where every node is under the floor, plans to nothing.
        if (sum <= 0)
            return {};
        const double c = area / sum;
        QList<Node> out, small;
        small.reserve(nodes.size());
        double smallSum = 0;
        for (const Node& n : nodes) {
            if (n.gb < 0.02)
                continue;
            if (c * n.gb >= 4200)
                out.append(n);
            else {
                small.append(n);
                smallSum += n.gb;
            }
        }
        // The Others node takes its id from the stack depth and carries the small nodes as its
        // children.
        if (!small.isEmpty())
            out.append(Node(othersSlotId(s.size()), QStringLiteral("Others"), std::max(smallSum, 5880 / c),
                            Kind::system, QString(), false, small.size(), std::nullopt, small));
        memo = Memo{nodes, area, s.size(), out};
        return out;
    }
    QList<Node> plan(double area) const override { return plan(area, levels); }
    QList<Node> folderNodes(const QString& path) const override { return kids.value(path); }
    // Pushes a level holding the node's children from kids. A path with no entry gives an empty
    // level.
    void open(const Node& n) override { levels.append({n.name, kids.value(n.path), n.id, kindHex(n.kind)}); }
    void back() override
    {
        // Going back at the root does nothing.
        if (!levels.isEmpty())
            levels.removeLast();
    }
    bool isSelected(const QString& id) const override { return selected.contains(id); }
    std::optional<QString> deleteBlock(const Node& n) const override
    {
        // Others and group nodes get a message; every other node gets none.
        return n.others || n.group ? std::optional<QString>(QStringLiteral("Open it to delete single items"))
                                   : std::nullopt;
    }
    void toggleSelect(const Node&) override {}
    void flash(const QString&) override {}
    void askToDelete(const Node&) override {}
    bool drawerShown() const override { return false; }
    void inspect(const Node&) override {}
    void showInDrawer(const Node&) override {}
    void closeDrawer() override {}
    // The spring is ignored, so the level opens at once.
    void openAnimated(const Node& n, const Spring&) override { open(n); }
    MapWatch watch() const override { return {}; }
    std::optional<Node> takeOpenRequest() override { return std::nullopt; }
};

// 10 folders with previews, 130 labelled files, and `hidden` nodes too small
// for a box of their own (the Others bucket and the hidden column).
void fill(BenchModel& m, int hidden)
{
    // The visible nodes keep about 95 % of the level however many are hidden.
    const double grow = std::max(1.0, 20 * hidden * 0.026 / (10 * 55 + 130 * 9.2));
    // Kinds are handed out in turn by index modulo 5.
    constexpr Kind kinds[] = {Kind::code, Kind::media, Kind::apps, Kind::cache, Kind::appdata};
    // With 50,000 nodes, hidden = 49,860, and grow = 20 × 49,860 × 0.026 / 1746 ≈ 14.85. The
    // hidden nodes then total about 1296 GB against about 25,900 GB visible, close to 95 %. Each
    // folder weighs grow × (60 − f), and child k weighs grow × 20 / (k + 1).
    for (int f = 0; f < 10; ++f) {
        const QString path = QStringLiteral("/home/me/folder-%1").arg(f);
        QList<Node> children;
        for (int k = 0; k < 8; ++k)
            children.append(Node(QStringLiteral("f:") + path + QStringLiteral("/child-%1").arg(k),
                                 QStringLiteral("child-%1").arg(k), grow * 20.0 / (k + 1), kinds[k % 5],
                                 path + QStringLiteral("/child-%1").arg(k), k % 2 == 0, 3));
        m.kids.insert(path, children);
        m.root.append(Node(QStringLiteral("f:") + path, QStringLiteral("folder-%1").arg(f), grow * (60 - f), kinds[f % 5],
                           path, true, 100));
    }
    // The file sizes fall only slowly, from 9.5 to about 8.86 times grow, so the files stay close
    // in size.
    for (int i = 0; i < 130; ++i)
        m.root.append(Node(QStringLiteral("f:/home/me/file-%1.bin").arg(i), QStringLiteral("file-%1.bin").arg(i),
                           grow * (9.5 - i * 0.005), kinds[i % 5], QStringLiteral("/home/me/file-%1.bin").arg(i)));
    // Sizes run from 0.021 to 0.0306 GB, just above the 0.02 floor. These nodes count toward the
    // sum and land in Others instead of being dropped.
    for (int i = 0; i < hidden; ++i)
        m.root.append(Node(QStringLiteral("f:/home/me/cache/%1").arg(i), QStringLiteral("%1").arg(i),
                           0.021 + (i % 97) * 0.0001, Kind::cache, QStringLiteral("/home/me/cache/%1").arg(i)));
}

// Holds the model, the animation state, a clock that starts at 100 s, and a 1280×800 map.
struct Scene {
    BenchModel m;
    MapAnim a;
    double now = 100;
    QSizeF size{1280, 800};

    explicit Scene(int nodes)
    {
        // The first 140 nodes are the visible ones; max keeps smaller counts from going negative.
        // Settling leaves every benchmark starting from rest.
        fill(m, std::max(0, nodes - 140));
        settle();
    }
    // Steps at 60 Hz for at most 3000 steps (50 s of clock). It stops early once a step reports
    // nothing moving and no zoom is under way.
    void settle()
    {
        for (int i = 0; i < 3000; ++i) {
            now += 1.0 / 60;
            const StepResult r = step(a, m, size, now);
            // A step that reports a zoom's end must have it closed with that step's serial.
            if (r.endZoom)
                endZoom(a, r.serial);
            if (!r.moving && !a.zoom)
                return;
        }
    }
    void hoverFirstFolder()
    {
        const QRectF r = a.rectOf(QStringLiteral("f:/home/me/folder-0"));
        a.hovered = QStringLiteral("f:/home/me/folder-0");
        // Places the pointer 20 points in from the top-right corner of the folder's box.
        a.pointer = QPointF(r.right() - 20, r.top() + 20); // over its trash button
        settle();
        settle();
    }
};

void BM_RowPlan(benchmark::State& state)
{
    const auto w = weights(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rowPlan(w, 1280, 800));
}
BENCHMARK(BM_RowPlan)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RowLayout(benchmark::State& state)
{
    const auto w = weights(int(state.range(0)));
    // The rows are planned once, outside the loop, so only the layout is timed. out is reused, so
    // its storage persists between iterations.
    const auto rows = rowPlan(w, 1280, 800);
    std::vector<QRectF> out;
    for (auto _ : state) {
        rowLayout(w, rows, QRectF(0, 0, 1280, 800), out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RowLayout)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PlanLevel(benchmark::State& state)
{
    BenchModel m;
    // The argument counts all nodes, 140 of which are visible.
    fill(m, int(state.range(0)) - 140);
    for (auto _ : state)
        benchmark::DoNotOptimize(planLevel(m, {}, {1280, 800}));
}
BENCHMARK(BM_PlanLevel)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_StepSteady(benchmark::State& state)
{
    // The scene is settled, so this times a step that has nothing to animate.
    Scene s(int(state.range(0)));
    for (auto _ : state) {
        s.now += 1.0 / 60;
        benchmark::DoNotOptimize(step(s.a, s.m, s.size, s.now));
    }
}
BENCHMARK(BM_StepSteady)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_StepMidZoom(benchmark::State& state)
{
    Scene s(int(state.range(0)));
    // Pushes a level that holds all the root's nodes under folder-0, so the zoom back out has the
    // full root as its ghost. Clearing sig before settling lets the scene settle into that level.
    const Node folder = *s.a.lvl.node(QStringLiteral("f:/home/me/folder-0"));
    // Zoom out of a level as large as the root: the ghost is the big one.
    s.m.levels.append({QStringLiteral("all"), s.m.root, folder.id, kindHex(folder.kind)});
    s.a.lvl.sig.clear();
    s.settle();
    for (auto _ : state) {
        // Setup runs untimed: go back, then jump the zoom to its midpoint.
        state.PauseTiming();
        goBack(s.a, s.m, s.size, s.now);
        s.a.zoom->t = 0.5;
        state.ResumeTiming();
        s.now += 1.0 / 60;
        benchmark::DoNotOptimize(step(s.a, s.m, s.size, s.now));
        // The zoom, zoomRect and bloom are reset untimed, so each iteration starts from the same
        // pushed, resting level.
        state.PauseTiming();
        s.a.zoom.reset();
        s.a.zoomRect.reset();
        s.a.bloom.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StepMidZoom)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_DrawFrame(benchmark::State& state)
{
    ensureApp();
    // range(0) is the pixel ratio and range(1) the node count.
    Scene s(int(state.range(1)));
    s.hoverFirstFolder();
    const qreal dpr = qreal(state.range(0));
    QImage image(int(1280 * dpr), int(800 * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    for (auto _ : state) {
        // The image is cleared each iteration, so every frame draws onto the same white ground.
        image.fill(Qt::white);
        QPainter p(&image);
        drawMap(p, s.a, s.m, s.size, false);
    }
    int labelled = 0;
    // A box counts as labelled when, inset by 6 on each axis, it is wider than 62 and taller than
    // 40. The bool adds as 0 or 1.
    for (const QRectF& r : s.a.rects)
        labelled += r.width() - 6 > 62 && r.height() - 6 > 40;
    state.counters["labelled"] = labelled;
    state.counters["containers"] = double(s.a.inner.size());
    state.counters["tip"] = s.a.tip ? 1 : 0;
}
// Frames are painted on a thread of their own: the CPU column counts the whole
// process, so that a busy machine's waits show apart from the work.
BENCHMARK(BM_DrawFrame)
    ->Args({1, 1000})
    ->Args({2, 1000})
    ->Args({2, 10000})
    ->Args({2, 50000})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Step and draw at pixel ratio 2 while a hover grows a box.
void BM_WholeFrame(benchmark::State& state)
{
    ensureApp();
    Scene s(int(state.range(0)));
    s.hoverFirstFolder();
    QImage image(1280 * 2, 800 * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    bool toggle = false;
    for (auto _ : state) {
        // Keep the map moving: the hover moves between two folders.
        toggle = !toggle;
        // Switching the hovered folder each iteration keeps a box growing or shrinking, so no step
        // finds the map at rest.
        s.a.hovered = toggle ? QStringLiteral("f:/home/me/folder-1") : QStringLiteral("f:/home/me/folder-0");
        s.now += 1.0 / 60;
        step(s.a, s.m, s.size, s.now);
        image.fill(Qt::white);
        QPainter p(&image);
        drawMap(p, s.a, s.m, s.size, true);
    }
}
BENCHMARK(BM_WholeFrame)->Arg(10000)->Arg(50000)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MouseMove(benchmark::State& state)
{
    ensureApp();
    // 140 visible nodes plus 50,000 hidden.
    Scene s(50140);
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    {
        // One frame is drawn before timing. The hittable counter below reads the animation state
        // after that frame.
        QPainter p(&image);
        drawMap(p, s.a, s.m, s.size, false);
    }
    state.counters["hittable"] = double(s.a.hittable.size());
    state.counters["ids"] = double(s.a.lvl.order.size());
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> x(0, 1280), y(0, 800);
    // Points are drawn uniformly over the whole 1280×800 map, from a fixed seed of 3.
    for (auto _ : state)
        benchmark::DoNotOptimize(hoverAt(s.a, QPointF(x(rng), y(rng))));
}
BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond);

} // namespace
