#include "core/scan/Measure.h"

#include "core/scan/FirstLevels.h"
#include "core/scan/MeasureLimits.h"
#include "core/scan/MeasureUnit.h"
#include "core/scan/WalkThreads.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"

#include <QString>

#include <algorithm>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace nookly {

using namespace measure_limits;

namespace {

std::string bytesOf(const QString& text) { return text.toStdString(); }

// The path as text, or nothing when its bytes are not valid UTF-8: a lossy text
// would name another file, so such paths only count and are never shown.
std::optional<QString> textOf(const std::string& path)
{
    QString text = QString::fromUtf8(path.data(), qsizetype(path.size()));
    if (text.toStdString() != path)
        return std::nullopt;
    return text;
}

// What the units share, under the merge lock (never held with the state's lock).
struct Merged {
    std::mutex lock;
    PathBytes published;
    std::vector<std::string> blocked;
    PathBytes totals;
};

void runUnits(int rootFd, const std::vector<UnitPlace>& units, int threads, const PathSet& skip, ScanState& state,
              Merged& merged)
{
    measureUnits(rootFd, units, threads, skip, state, [&](const std::string& unit, UnitResult&& r) {
        {
            std::lock_guard g(merged.lock);
            mergeInto(merged.published, merged.blocked, std::move(r.published), std::move(r.blocked));
            merged.totals[unit] = r.total;
        }
        if (r.total >= foundFrom)
            state.found(QString::fromUtf8(unit.data(), qsizetype(unit.size())), r.total);
        state.unitDone();
    });
}

} // namespace

RawScan measure(const QString& root, const QString& strip, const QStringList& skip, ScanState& state)
{
    PathSet skipSet;
    for (const QString& s : skip)
        skipSet.insert(bytesOf(s));
    const std::string top = bytesOf(root);

    // A. The first levels; the root stays open for the units.
    const int rootFd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int threads = walkingThreadsFor(rootFd);
    FirstLevels first = listFirstLevels(top, rootFd, skipSet, state, threads);

    // B. The work units.
    state.setUnits(qint64(first.units.size()));
    Merged merged;
    merged.published = std::move(first.published);
    merged.blocked = std::move(first.blocked);
    runUnits(rootFd, first.units, threads, skipSet, state, merged);
    if (rootFd >= 0)
        ::close(rootFd);
    PathBytes& totals = merged.totals;
    PathBytes& published = merged.published;

    // C. Totals of the first levels, bottom-up: each folder's own bytes plus its children's totals.
    PathBytes childSums;
    for (const auto& [unit, total] : totals)
        childSums[std::string(parentPathBytes(unit))] += total;
    std::stable_sort(first.folders.begin(), first.folders.end(),
                     [](const auto& a, const auto& b) { return a.depth > b.depth; });
    for (const auto& f : first.folders) {
        const qint64 total = first.own[f.path] + childSums[f.path];
        totals[f.path] = total;
        if (f.depth > 0)
            childSums[std::string(parentPathBytes(f.path))] += total;
        // D. Publishing the first levels; the root always.
        if (f.depth == 0 || total > publishAbove)
            published[f.path] = total;
    }

    // E. The result, with the prefix removed and the Vault left out.
    auto removePrefix = [&](QString text) {
        if (!strip.isEmpty() && text.startsWith(strip)) {
            text.remove(0, strip.size());
            if (text.isEmpty())
                text = QStringLiteral("/");
        }
        return text;
    };
    auto shown = [&](const std::string& path) -> std::optional<QString> {
        auto text = textOf(path);
        if (!text || hasVault(*text))
            return std::nullopt;
        return removePrefix(*text);
    };
    RawScan scan;
    scan.root = removePrefix(root);
    for (const auto& [path, bytes] : published)
        if (auto text = shown(path))
            scan.sizes.insert(*text, bytes);
    for (const auto& path : merged.blocked)
        if (auto text = shown(path))
            scan.blocked.append(*text);
    const auto rootTotal = totals.find(top);
    scan.total = rootTotal == totals.end() ? 0 : rootTotal->second;
    return scan;
}

} // namespace nookly
