// What the results side of the model costs on the GUI thread: the children
// index and a folder's nodes, the cached look-up the views repeat every frame,
// the files view under every filter, the statistics, a level plan and the
// completion of a large move to the Trash. Run on the scan of the bench tree
// (what a scan of a million entries really lists) and on a synthetic scan that
// lists a million entries itself, the worst case the model could meet.
//
//   nookly_bench_model_results [TREE]   (default /tmp/nookly-bench-tree, made by nookly_bench_tree)

#include "core/items/BuildItems.h"
#include "core/scan/Measure.h"
#include "core/system/Paths.h"
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/Platform.h"
#include "platform/state/Prefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace nookly;

namespace {

// Real services, except that a move neither touches the disk nor runs on a
// thread: its work is kept so the completion can be timed on its own.
struct BenchServices : LinuxServices {
    std::function<std::function<void()>()> pending;
    bool moveToTrash(const QString&) override { return true; }
    bool containsVault(const QString&, const std::atomic<bool>&) override { return false; }
    void background(QObject*, std::function<std::function<void()>()> work) override { pending = std::move(work); }
};

double ms(qint64 ns) { return double(ns) / 1e6; }

// Median of `runs` timings of `once` (each after `prepare`, which is not timed).
template <class Prepare, class Once>
double medianMs(int runs, Prepare prepare, Once once)
{
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        once();
        times.push_back(t.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return ms(times[times.size() / 2]);
}

template <class Once>
double averageUs(int calls, Once once)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < calls; ++i)
        once();
    return double(t.nsecsElapsed()) / 1e3 / calls;
}

RawScan syntheticScan(const QString& root, int folders, int perFolder)
{
    RawScan scan;
    scan.root = root;
    scan.sizes.reserve(qsizetype(folders) * (perFolder + 1) + 1);
    qint64 total = 0;
    for (int f = 0; f < folders; ++f) {
        const QString folder = root + QStringLiteral("/d%1").arg(f);
        qint64 sum = 0;
        for (int e = 0; e < perFolder; ++e) {
            const qint64 bytes = (160LL << 20) + (qint64(f * 7919 + e * 104729) % 997) * 4096;
            scan.sizes.insert(folder + QStringLiteral("/e%1").arg(e), bytes);
            sum += bytes;
        }
        scan.sizes.insert(folder, sum + (200LL << 20));
        total += sum + (200LL << 20);
    }
    scan.sizes.insert(root, total);
    scan.total = total;
    return scan;
}

QList<Item> syntheticItems(const RawScan& scan, int count)
{
    QList<Item> items;
    items.reserve(count);
    const QString me = userName();
    for (auto it = scan.sizes.cbegin(); it != scan.sizes.cend() && items.size() < count; ++it) {
        const qsizetype i = items.size();
        Item item;
        item.id = item.path = it.key();
        item.name = lastComponent(it.key());
        item.gb = double(it.value()) / GiB;
        item.kind = allKinds[size_t(i % qsizetype(allKinds.size()))];
        item.advice = Advice(i % 4);
        item.removable = i % 3 != 0;
        item.user = i % 5 == 0 ? QStringLiteral("shared") : me;
        items.append(item);
    }
    return items;
}

// The completion of a 1,000-node move, with two folder levels open (both made again afterwards).
void completeMove(AppModel& model, BenchServices& services, const RawScan& big, const QString& tree)
{
    model.raw = big;
    model.items = QList<Item>();
    model.stack = QList<DiskLevel>();
    model.open(model.folderNodes(big.root).first());
    model.open(model.folderNodes(big.root)[1]);
    QList<Node> moving;
    for (int i = 0; i < 1000; ++i) {
        const QString path = tree + QStringLiteral("/d%1/e%2").arg(i % 50).arg(i / 50);
        moving.append(Node(QStringLiteral("f:") + path, lastComponent(path), double(big.sizes.value(path)) / GiB, Kind::code,
                           path));
    }
    services.pending = {};
    model.moveToTrash(moving);
    if (!services.pending) {
        std::printf("  the move was refused: %s\n", qPrintable(model.toast.peek().value_or(QString())));
        return;
    }
    const std::function<void()> complete = services.pending();
    QElapsedTimer clock;
    clock.start();
    complete();
    std::printf("  completion of a 1,000-node move (GUI thread) %9.3f ms   goal < 50 ms\n", ms(clock.nsecsElapsed()));
    std::printf("    %s; %lld entries left; open levels of %lld and %lld nodes\n",
                qPrintable(model.toast.peek().value_or(QString())),
                static_cast<long long>(model.raw.peek()->sizes.size()),
                static_cast<long long>(model.stack.peek()[0].nodes.size()),
                static_cast<long long>(model.stack.peek()[1].nodes.size()));
}

void report(const char* title, AppModel& model, BenchServices& services, const RawScan& scan, const QList<Item>& items)
{
    std::printf("\n%s: %lld listed entries, %lld items\n", title, static_cast<long long>(scan.sizes.size()),
                static_cast<long long>(items.size()));
    model.items = items;
    const auto reload = [&] { model.raw = scan; }; // every store starts the caches afresh
    const double first = medianMs(5, reload, [&] { model.folderNodes(scan.root); });
    std::printf("  first folderNodes of the root (index build)  %9.3f ms   goal < 100 ms\n", first);
    const double cached = averageUs(100000, [&] { model.folderNodes(scan.root); });
    std::printf("  cached folderNodes                           %9.3f us   goal < 10 us\n", cached);

    const std::optional<QString> me = userName();
    const double filtered = medianMs(5, [&] { model.items = items; model.setKinds(std::nullopt); }, [&] {
        model.setKinds(QSet<Kind>(allKinds.begin(), allKinds.end()));
        model.setSafety(QStringLiteral("call"));
        model.setOwner(me);
        model.rootNodes();
    });
    std::printf("  rootNodes, files view, every filter set      %9.3f ms   goal < 20 ms\n", filtered);
    const double stats = medianMs(5, [&] { model.items = items; }, [&] { model.kindTotals(); });
    std::printf("  statistics                                   %9.3f ms   goal < 20 ms\n", stats);
    model.clearFilters();
    model.browse = QStringLiteral("folders");
    (void)services;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString tree = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/nookly-bench-tree"))
                             .absolutePath();
    if (!QDir(tree).exists()) {
        std::fprintf(stderr, "no tree at %s: build it with nookly_bench_tree\n", qPrintable(tree));
        return 1;
    }
    QTemporaryDir data;
    ::setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
    Platform profile = Platform::linuxProfile();
    profile.home = tree;
    Platform::setCurrent(profile);

    BenchServices services;
    Prefs prefs(data.filePath(QStringLiteral("prefs.ini")));
    AppModel model(services, prefs);

    ScanState state;
    QElapsedTimer clock;
    clock.start();
    const RawScan treeScan = measure(tree, QString(), {}, state);
    const QList<Item> treeItems = buildItems(treeScan);
    std::printf("bench tree %s measured and sorted in %.1f s\n", qPrintable(tree), double(clock.elapsed()) / 1e3);
    report("bench tree's scan", model, services, treeScan, treeItems);

    // A scan lists only entries of 150 MiB or more: 100,000 of them is a 15 TB
    // volume of such entries, a million 150 TB, beyond any real disk.
    for (const int folders : {100, 1000}) {
        const RawScan big = syntheticScan(tree, folders, 1000);
        const QList<Item> items = syntheticItems(big, 100000);
        report(folders == 100 ? "synthetic scan (15 TB of listed entries)" : "synthetic scan (150 TB of listed entries)",
               model, services, big, items);
        completeMove(model, services, big, tree);
    }

    // A level of 10,000 nodes.
    QList<Node> level;
    for (int i = 0; i < 10000; ++i)
        level.append(Node(QStringLiteral("f:/n%1").arg(i), QStringLiteral("n%1").arg(i), 0.01 + (i % 97) * 0.37,
                          Kind::code, QStringLiteral("/n%1").arg(i)));
    const QList<DiskLevel> stack{DiskLevel{QStringLiteral("L"), level, QStringLiteral("f:/x"), std::nullopt}};
    const double planUs = averageUs(200, [&] { model.plan(1.2e6, stack); });
    std::printf("\nplan of a 10,000-node level                    %9.3f ms   goal < 2 ms\n", planUs / 1e3);
    return 0;
}
