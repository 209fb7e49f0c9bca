// Cost of classifying a path and of the safety tests, per path, for paths that the
// first rule takes, that only the last rule takes, and that no rule takes (in both
// profiles); and the cost of the Vault search over a folder tree.
#include "core/classify/Classify.h"
#include "core/items/ContainsVault.h"
#include "core/items/Safety.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace nookly {

namespace {

const bool kProfile = [] {
    Platform::setCurrent(Platform::macProfile(QStringLiteral("/Users/me")));
    return true;
}();

void classifyOne(benchmark::State& state, const QString& path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(classify(path, {}));
    state.SetItemsProcessed(state.iterations());
}

void BM_ClassifyFirstRule(benchmark::State& s) { classifyOne(s, QStringLiteral("/Users/me/.Trash/old project")); }
void BM_ClassifyLastRule(benchmark::State& s)
{
    classifyOne(s, QStringLiteral("/Users/me/projects/nookly/build/release/objects/deep/path/component"));
}
void BM_ClassifyFallback(benchmark::State& s) { classifyOne(s, QStringLiteral("/Volumes/Backup/2024/photos")); }
void BM_ClassifyLongPath(benchmark::State& s)
{
    QString p = QStringLiteral("/Users/me/projects");
    for (int i = 0; i < 200; ++i)
        p += QStringLiteral("/level") + QString::number(i);
    classifyOne(s, p);
}

// The Linux profile holds the freedesktop.org places as alternatives, and one more
// rule (the account's cache folder) late in the table.
void classifyOnLinux(benchmark::State& state, const QString& path)
{
    Platform::setCurrent(Platform::linuxProfileAt(QStringLiteral("/home/me")));
    classifyOne(state, path);
    Platform::setCurrent(Platform::macProfile(QStringLiteral("/Users/me")));
}

void BM_LinuxClassifyCacheFolder(benchmark::State& s)
{
    classifyOnLinux(s, QStringLiteral("/home/me/.cache/google-chrome/Default/Cache"));
}
void BM_LinuxClassifyLastRule(benchmark::State& s)
{
    classifyOnLinux(s, QStringLiteral("/home/me/projects/nookly/build/release/objects/deep/path/component"));
}
void BM_LinuxClassifyFallback(benchmark::State& s) { classifyOnLinux(s, QStringLiteral("/mnt/backup/2024/photos")); }

void BM_SafetyTests(benchmark::State& state)
{
    const QString path = QStringLiteral("/Users/bob/projects/site/node_modules");
    for (auto _ : state) {
        benchmark::DoNotOptimize(safeToRemove(path));
        benchmark::DoNotOptimize(safeToRemoveOther(path));
    }
    state.SetItemsProcessed(state.iterations());
}

// A tree of `range(0)` folders with four files each and no Vault: the search reads it all.
void BM_ContainsVault(benchmark::State& state)
{
    QTemporaryDir dir;
    for (int i = 0; i < state.range(0); ++i) {
        const QString folder = dir.path() + QStringLiteral("/d%1/e%2").arg(i % 50).arg(i);
        QDir().mkpath(folder);
        for (int f = 0; f < 4; ++f)
            QFile(folder + QStringLiteral("/f%1").arg(f)).open(QIODevice::WriteOnly);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(containsVault(dir.path()));
    state.counters["entries"] = double(state.range(0) * 5);
}

} // namespace

BENCHMARK(BM_ClassifyFirstRule);
BENCHMARK(BM_ClassifyLastRule);
BENCHMARK(BM_ClassifyLastRule)->Threads(4);
BENCHMARK(BM_ClassifyFallback);
BENCHMARK(BM_ClassifyLongPath);
BENCHMARK(BM_LinuxClassifyCacheFolder);
BENCHMARK(BM_LinuxClassifyLastRule);
BENCHMARK(BM_LinuxClassifyFallback);
BENCHMARK(BM_SafetyTests);
BENCHMARK(BM_ContainsVault)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace nookly
