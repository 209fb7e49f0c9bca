#include "core/scan/Measure.h"

#include "core/system/DirReader.h"
#include "core/scan/MeasureLimits.h"
#include "core/scan/MeasureUnit.h"
#include "core/scan/WalkThreads.h"
#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"

#include <QString>

#include <algorithm>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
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

// The first levels (depths 0 to 2), listed entry by entry on the caller's thread.
struct FirstLevels {
    struct Folder {
        std::string path;
        int depth;
    };
    std::vector<Folder> folders;    // the root, then depth-first
    std::vector<UnitPlace> units;   // folders at depth 3, in the order found
    PathBytes own;                  // bytes of the non-folder entries directly in a listed folder
    PathBytes published;
    std::vector<std::string> blocked;
    int rootFd = -1;                // the root, open while the units are measured
};

class Lister {
public:
    Lister(const PathSet& skip, ScanState& state, FirstLevels& out) : skip_(skip), state_(state), out_(out) {}

    void run(const std::string& root)
    {
        const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0) {
            rootDev_ = st.st_dev;
            chain_.push_back({st.st_dev, st.st_ino});
        }
        out_.rootFd = fd;
        expand(root, 0, fd);
    }

private:
    bool isAncestor(const struct stat& st) const
    {
        return std::find(chain_.begin(), chain_.end(), FolderId{st.st_dev, st.st_ino}) != chain_.end();
    }

    void expand(const std::string& dir, int depth, int fd)
    {
        out_.folders.push_back({dir, depth});
        if (fd < 0) {
            out_.blocked.push_back(dir);
            return;
        }
        DirReader& reader = readers_[depth];
        reader.start(fd);
        std::string_view name;
        struct stat st;
        while (reader.next(name)) {
            if (::fstatat(fd, name.data(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            std::string child = childPathBytes(dir, name);
            if (!S_ISDIR(st.st_mode)) {
                const qint64 bytes = allocatedBytes(st);
                out_.own[dir] += bytes;
                if (bytes > publishAbove)
                    out_.published[child] = bytes;
                state_.add(bytes, 1);
                continue;
            }
            // The user's Vault, other devices and a folder mounted inside itself
            // are neither counted nor blocked.
            if (isTheVault(name) || st.st_dev != rootDev_ || isAncestor(st))
                continue;
            if (skip_.count(child)) {
                out_.blocked.push_back(std::move(child));
            } else if (depth < unitDepth - 1) {
                chain_.push_back({st.st_dev, st.st_ino});
                expand(child, depth + 1, openListedFolderAt(fd, name.data(), st.st_dev, st.st_ino));
                chain_.pop_back();
            } else {
                UnitPlace unit{std::move(child), chain_, allocatedBytes(st)};
                unit.chain.push_back({st.st_dev, st.st_ino});
                out_.units.push_back(std::move(unit));
            }
        }
        if (reader.failed())
            out_.blocked.push_back(dir);
        if (depth > 0)
            ::close(fd);
    }

    const PathSet& skip_;
    ScanState& state_;
    FirstLevels& out_;
    dev_t rootDev_ = 0;
    std::vector<FolderId> chain_; // the folders from the root to the one being listed
    DirReader readers_[unitDepth];
};

// What the units share, under the merge lock (never held with the state's lock).
struct Merged {
    std::mutex lock;
    PathBytes published;
    std::vector<std::string> blocked;
    PathBytes totals;
};

void runUnits(int rootFd, const std::vector<UnitPlace>& units, const PathSet& skip, ScanState& state,
              Merged& merged)
{
    measureUnits(rootFd, units, walkingThreadsFor(rootFd), skip, state, [&](const std::string& unit, UnitResult&& r) {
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

    // A. The first levels.
    FirstLevels first;
    Lister(skipSet, state, first).run(top);

    // B. The work units.
    state.setUnits(qint64(first.units.size()));
    Merged merged;
    merged.published = std::move(first.published);
    merged.blocked = std::move(first.blocked);
    runUnits(first.rootFd, first.units, skipSet, state, merged);
    if (first.rootFd >= 0)
        ::close(first.rootFd);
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
