// What building items costs for scans of growing size: the whole-computer scan
// lists a few thousand folders; the larger sizes show how it scales.
#include "core/items/BuildItems.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

namespace nookly {

namespace {

constexpr qint64 GB = 1073741824;

// A home folder of projects, each with a few large folders below it.
RawScan syntheticScan(int projects)
{
    Platform p = Platform::linuxProfile();
    p.home = QStringLiteral("/home/me");
    Platform::setCurrent(p);
    RawScan scan;
    scan.root = QStringLiteral("/home");
    qint64 total = 0;
    for (int i = 0; i < projects; ++i) {
        const QString account = i % 3 == 0 ? QStringLiteral("/home/bob") : QStringLiteral("/home/me");
        const QString project = account + QStringLiteral("/work/p%1").arg(i);
        const qint64 modules = (i % 7 + 1) * GB / 4, build = (i % 5 + 1) * GB, data = 4 * GB + i;
        scan.sizes.insert(project + QStringLiteral("/node_modules"), modules);
        scan.sizes.insert(project + QStringLiteral("/build"), build);
        scan.sizes.insert(project + QStringLiteral("/data"), data);
        scan.sizes.insert(project + QStringLiteral("/data/raw"), data - GB);
        scan.sizes.insert(project + QStringLiteral("/data/raw/set.bin"), data - 2 * GB);
        scan.sizes.insert(project, modules + build + data + GB);
        total += modules + build + data + GB;
    }
    scan.sizes.insert(scan.root, total);
    return scan;
}

void BuildItems(benchmark::State& state)
{
    const RawScan scan = syntheticScan(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(buildItems(scan));
    state.counters["paths"] = double(scan.sizes.size());
    state.SetItemsProcessed(state.iterations() * scan.sizes.size());
}
BENCHMARK(BuildItems)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace nookly
