// What reading a saved scan costs as it grows: every path is checked to lie
// inside the root and every size against the folder that holds it. A whole-
// computer scan saves a few thousand paths; the larger sizes show how it scales.
#include "core/scan/RawScan.h"

#include <benchmark/benchmark.h>

namespace nookly {

namespace {

// Accounts with projects, each holding a few folders and files, some listed
// without their folder (too deep for it to be): sizes add up as a scan's do.
// Written as text: building a JSON object of this many members takes minutes.
QByteArray savedScan(int projects)
{
    QByteArray sizes;
    const auto add = [&sizes](const QByteArray& path, qint64 bytes) {
        sizes += (sizes.isEmpty() ? "\"" : ",\"") + path + "\":" + QByteArray::number(bytes);
    };
    qint64 accounts[5] = {};
    for (int i = 0; i < projects; ++i) {
        const QByteArray project = "/home/u" + QByteArray::number(i % 5) + "/work/p" + QByteArray::number(i);
        const qint64 part = 200'000'000 + i;
        add(project + "/node_modules", part);
        add(project + "/data", 3 * part);
        add(project + "/data/raw", 2 * part);
        add(project + "/data/raw/a/b/c/set.bin", part);
        add(project + "/data/raw/x/y/z/set.bin", part);
        add(project, 5 * part);
        accounts[i % 5] += 5 * part;
    }
    qint64 total = 0;
    for (int u = 0; u < 5; ++u) {
        add("/home/u" + QByteArray::number(u), accounts[u]);
        total += accounts[u];
    }
    add("/home", total);
    return R"({"root":"/home","sizes":{)" + sizes + R"(},"blocked":[],"total":)" + QByteArray::number(total) + "}";
}

void ReadSavedScan(benchmark::State& state)
{
    const QByteArray json = savedScan(int(state.range(0)));
    qsizetype paths = 0;
    for (auto _ : state) {
        const auto scan = rawScanFromJson(json);
        if (!scan) {
            state.SkipWithError("the saved scan did not read");
            return;
        }
        paths = scan->sizes.size();
    }
    state.counters["paths"] = double(paths);
    state.SetItemsProcessed(state.iterations() * paths);
}
BENCHMARK(ReadSavedScan)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace nookly
