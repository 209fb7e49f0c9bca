// What the clean-up panel's and the list view's derivations cost per change of
// the items or of the choices (goal: under 5 ms at 10,000 items), and what one
// frame of the list costs when scrolled deep into 50,000 rows (goal: under 8 ms).
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/state/Prefs.h"
#include "results/cleanup/CleanupLists.h"
#include "results/list/SafeList.h"
#include "results/list/SafeListRows.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace nookly {

namespace {

void ensureApp()
{
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_cleanup";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Items as a scan gives them: mixed advice, kinds and accounts, sizes repeating
// often enough that the stable sorts have ties to keep. `listed`: every item is
// removable and safe or "Your call", so each one is a row of the list.
QList<Item> makeItems(int count, bool listed = false)
{
    static const Advice advice[] = {Advice::safe, Advice::review, Advice::safe, Advice::keep, Advice::locked};
    static const QString users[] = {QStringLiteral("me"), QStringLiteral("guest"), QStringLiteral("shared")};
    QList<Item> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        Item item;
        item.id = QStringLiteral("/home/me/folder%1/item%2").arg(i % 97).arg(i);
        item.user = users[i % 3];
        item.kind = allKinds[size_t(i % 8)];
        item.name = QStringLiteral("item%1").arg(i);
        item.gb = double((i * 7919) % 5000) / 100;
        item.path = item.id;
        item.advice = listed ? advice[i % 2] : advice[i % 5];
        item.what = QStringLiteral("What it is.");
        item.ifRemoved = QStringLiteral("What happens without it.");
        item.removable = listed || i % 11 != 0;
        items << item;
    }
    return items;
}

void BM_PanelDerivations(benchmark::State& state)
{
    const QList<Item> items = makeItems(int(state.range(0)));
    const QSet<Kind> off{Kind::cache};
    QSet<QString> added;
    for (int i = 1; i < 40; i += 5)
        added.insert(items[i].id);
    for (auto _ : state) {
        const CleanupLists lists = cleanupLists({items.constData(), size_t(items.size())});
        const auto chosen = cleanupChosen(lists, off, added);
        benchmark::DoNotOptimize(totalGB(chosen));
        benchmark::DoNotOptimize(cleanupConfirmMessage(chosen, QStringLiteral("me")));
    }
    state.SetLabel("lists, chosen, total, message");
}
BENCHMARK(BM_PanelDerivations)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ListDerivations(benchmark::State& state)
{
    const QList<Item> items = makeItems(int(state.range(0)));
    QSet<QString> skipped;
    for (int i = 0; i < 200; i += 3)
        skipped.insert(items[i].id);
    for (auto _ : state) {
        const auto rows = listRows({items.constData(), size_t(items.size())}, std::nullopt, ListFilter::all);
        const auto chosen = listChosen(rows, skipped, {});
        benchmark::DoNotOptimize(listSummary(rows));
        benchmark::DoNotOptimize(chosen.size());
    }
    state.SetLabel("rows, chosen, summary");
}
BENCHMARK(BM_ListDerivations)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A list of `rows` rows in a 1280 x 824 window, painted into a 2x frame.
struct ListFrame {
    QTemporaryDir dir;
    LinuxServices services;
    Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    AppModel model{services, prefs};
    std::unique_ptr<SafeList> list;
    QImage frame{QSize(1280, 824) * 2, QImage::Format_ARGB32_Premultiplied};

    explicit ListFrame(int rows)
    {
        ensureApp();
        model.items = makeItems(rows, true);
        list = std::make_unique<SafeList>(model);
        list->resize(1280, 824);
        list->show();
        QApplication::processEvents();
        frame.setDevicePixelRatio(2);
    }
    QScrollBar& scroll() { return *list->verticalScrollBar(); }
    void paint()
    {
        QPainter p(&frame);
        list->paintView(p);
    }
    std::string label() const
    {
        return QStringLiteral("%1 rows, 1280 x 824 at 2x").arg(list->rows().size()).toStdString();
    }
};

// Deep in the list, a little further each frame, as a wheel scrolls: most rows
// stay in view from one frame to the next.
void BM_ListScrolledFrame(benchmark::State& state)
{
    ListFrame f(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        f.scroll().setValue(f.scroll().maximum() / 2 + (step++ % 64) * 7);
        f.paint();
    }
    state.SetLabel(f.label());
    if (const QString dir = qEnvironmentVariable("NOOKLY_TEST_IMAGES"); !dir.isEmpty()) {
        f.scroll().setValue(f.scroll().maximum() / 2 + 3 * 7);
        f.frame.fill(Qt::white);
        f.paint();
        f.frame.save(dir + QStringLiteral("/bench-list-frame.png"));
    }
}
// Frames are painted on a thread of the pool: the CPU column counts the whole
// process, so that a busy machine's waits show apart from the work.
BENCHMARK(BM_ListScrolledFrame)->Arg(50000)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// A whole new screen of rows every frame, as dragging the list far does.
void BM_ListJumpFrame(benchmark::State& state)
{
    ListFrame f(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        f.scroll().setValue(int((step++ * 7919LL * 1000) % f.scroll().maximum()));
        f.paint();
    }
    state.SetLabel(f.label() + ", every row new");
}
BENCHMARK(BM_ListJumpFrame)->Arg(50000)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace nookly
