#include "core/scan/MeasureUnit.h"

#include "core/scan/MeasureLimits.h"
#include "core/scan/MeasureTasks.h"
#include "core/scan/TreeWalk.h"
#include "core/scan/WalkThreads.h"
#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"

#include <QString>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace nookly {

using namespace measure_limits;
using namespace measure_work;

namespace {

// Whether a waiting thread should get this folder rather than this walk going
// on into it: not for a folder of one block without subfolders, which is over
// sooner than the other thread would be woken, so that a warm walk of many
// small folders is not spent handing them back and forth.
bool worthHandingOver(const WalkEntry& e)
{
    return e.links != 2 || e.bytes > 4096;
}

// Walks one task's folder, counting as a unit does.
class TaskWalk final : public WalkVisitor {
public:
    TaskWalk(const Task& task, const PathSet& skip, ScanState& state, Scheduler& scheduler)
        : task_(task), skip_(skip), state_(state), scheduler_(scheduler)
    {
    }

    WalkStep visit(const WalkEntry& e) override;
    bool wantsToShare() override { return scheduler_.hungry(); }
    bool share(const WalkEntry& e) override;
    bool shareNames(const NameChunk& chunk) override;

    qint64 total = 0;
    PathBytes published;
    std::vector<std::string> blocked;
    qint64 pending = 0;
    qint64 count = 0;
    bool stopped = false; // by the cancel

private:
    struct Open {
        int level;
        qint64 bytes;
        std::size_t pathLength;
        FolderId id;
        int pending; // its entry in the unit's pending folders, or -1
    };

    void close(const WalkEntry& e, int level, bool publishable);
    void handOver(Task task, int level);

    const Task& task_;
    const PathSet& skip_;
    ScanState& state_;
    Scheduler& scheduler_;
    std::vector<Open> open_;
};

void TaskWalk::close(const WalkEntry& e, int level, bool publishable)
{
    const Open done = open_.back();
    open_.pop_back();
    if (!open_.empty())
        open_.back().bytes += done.bytes;
    else
        total += done.bytes; // a chunk's walk closes many folders at its first level
    if (done.pending >= 0) {
        std::lock_guard g(task_.unit->lock);
        Pending& p = task_.unit->pending[std::size_t(done.pending)];
        p.walked = done.bytes;
        p.closed = true;
        p.publishable = publishable;
    } else if (publishable && done.bytes > publishAbove && unitDepth + level <= deepestPublishedFolder) {
        published[e.path] = done.bytes;
    }
}

// Gives the folder to a waiting thread. The folder is opened here, relative to
// the folder that listed it, and handed over open: false (this walk goes on
// into it) when it cannot be opened as listed, or when this walk must look at it first.
bool TaskWalk::share(const WalkEntry& e)
{
    const int level = task_.level + e.level;
    if (isTheVault(e.name) || (!skip_.empty() && level <= deepestSkipLevel && skip_.count(e.path))
        || !worthHandingOver(e))
        return false;
    const int fd = openListedFolderAt(e.at, e.name, e.dev, e.ino);
    if (fd < 0)
        return false;
    handOver(Task{task_.unit, e.path, level, task_.holders, task_.above, fd, {}}, level);
    return true;
}

// Gives names of a long listing to a waiting thread, with a descriptor of its own
// for the folder; the names are checked by the walk that reads them.
bool TaskWalk::shareNames(const NameChunk& chunk)
{
    const int fd = ::fcntl(chunk.folder, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int level = task_.level + chunk.level;
    handOver(Task{task_.unit, chunk.path, level, task_.holders, task_.above, fd, std::string(chunk.names)}, level + 1);
    return true;
}

// Every folder open here above `level` (the level of what is handed over) now
// gets an entry that collects the handed-over walk's bytes.
void TaskWalk::handOver(Task task, int level)
{
    {
        std::lock_guard g(task_.unit->lock);
        for (Open& o : open_) {
            if (o.level >= level)
                break;
            if (o.pending < 0) {
                o.pending = int(task_.unit->pending.size());
                // Only a folder that may be published needs its path: a deep chain
                // handed over level by level would otherwise hold every prefix.
                const bool publishable = unitDepth + o.level <= deepestPublishedFolder;
                task_.unit->pending.push_back(
                    {publishable ? task.path.substr(0, o.pathLength) : std::string(), o.level});
                if (o.level == 0)
                    task_.unit->root = o.pending;
            }
        }
    }
    for (const Open& o : open_) {
        if (o.level >= level)
            break;
        task.holders.push_back(o.pending);
        task.above.push_back(o.id);
    }
    task_.unit->walks.fetch_add(1);
    scheduler_.hand(std::move(task));
}

WalkStep TaskWalk::visit(const WalkEntry& e)
{
    using Kind = WalkEntry::Kind;
    const int level = task_.level + e.level;
    switch (e.kind) {
    case Kind::folder:
        // A handed-over folder was checked by the walk that handed it over.
        if (e.level > 0) {
            // The user's Vault is never entered and counts nowhere.
            if (isTheVault(e.name))
                return WalkStep::skip;
            if (!skip_.empty() && level <= deepestSkipLevel && skip_.count(e.path)) {
                blocked.push_back(e.path);
                return WalkStep::skip;
            }
        }
        open_.push_back({level, e.bytes, e.path.size(), {e.dev, e.ino}, -1});
        if (level <= deepestCurrentLevel)
            state_.at(QString::fromUtf8(e.path.data(), qsizetype(e.path.size())));
        break;
    case Kind::unreadable:
        if (level <= deepestBlockedLevel)
            blocked.push_back(e.path);
        if (!open_.empty() && open_.back().level == level)
            close(e, level, false);
        break;
    case Kind::folderEnd:
        // The end of a folder that was never opened here (skipped) changes nothing.
        if (open_.empty() || open_.back().level != level)
            return WalkStep::next;
        close(e, level, true);
        break;
    case Kind::cycle:
        break;
    case Kind::error:
        if (level <= deepestBlockedLevel)
            blocked.push_back(e.path);
        break;
    case Kind::other:
        // A file bound onto its place from elsewhere is not in the tree.
        if (e.otherMount)
            break;
        if (open_.empty())
            total += e.bytes;
        else
            open_.back().bytes += e.bytes;
        if (e.bytes > publishAbove && unitDepth + level <= deepestPublishedEntry)
            published[e.path] = e.bytes;
        pending += e.bytes;
        if (++count == flushEvery) {
            state_.add(pending, count);
            pending = count = 0;
        }
        break;
    }
    // An atomic read: a tree of small folders with a file or two each would
    // otherwise run thousands of folders past a cancel between batches.
    if (state_.cancelled()) {
        stopped = true;
        return WalkStep::stop;
    }
    return WalkStep::next;
}

// The unit's result once its last walk has ended: the folders that waited for
// handed-over walks now know their bytes.
UnitResult conclude(Unit& unit)
{
    UnitResult r;
    r.published = std::move(unit.published);
    r.blocked = std::move(unit.blocked);
    r.total = unit.total;
    for (const Pending& p : unit.pending) {
        const qint64 bytes = p.walked + p.handed;
        const bool whole = p.closed && !p.cut;
        if (whole && p.publishable && bytes > publishAbove && unitDepth + p.level <= deepestPublishedFolder)
            r.published[p.path] = bytes;
    }
    if (unit.root >= 0) {
        const Pending& root = unit.pending[std::size_t(unit.root)];
        r.total = root.closed && !root.cut ? root.walked + root.handed : 0;
    }
    return r;
}

// Opens a unit from the root's descriptor, one listed component at a time.
int openUnit(int rootFd, const UnitPlace& place)
{
    const std::size_t components = place.chain.size() - 1;
    std::vector<std::string> names(components);
    std::string_view path = place.path;
    for (std::size_t i = components; i-- > 0;) {
        names[i] = lastComponentBytes(path);
        path = parentPathBytes(path);
    }
    int at = rootFd;
    for (std::size_t i = 0; i < components && at >= 0; ++i) {
        const auto& [dev, ino] = place.chain[i + 1];
        const int fd = openListedFolderAt(at, names[i].c_str(), dev, ino);
        if (at != rootFd)
            ::close(at);
        at = fd;
    }
    return at;
}

void runTask(int rootFd, const Task& task, const PathSet& skip, ScanState& state,
             Scheduler& scheduler,
             const std::function<void(const std::string&, UnitResult&&)>& finished)
{
    Unit& unit = *task.unit;
    const bool whole = task.holders.empty() && task.level == 0;
    if (whole && state.cancelled()) {
        // Not started: the unit only counts as done.
        state.unitDone();
        scheduler.unitEnded();
        return;
    }
    TaskWalk walk(task, skip, state, scheduler);
    if (whole) {
        const int fd = openUnit(rootFd, *unit.place);
        if (fd < 0) {
            // Gone or swapped since it was listed: it counts as unreadable.
            walk.total = unit.place->bytes;
            walk.blocked.push_back(task.path);
        } else {
            walkOpenFolder(fd, task.path, walk, task.above);
        }
    } else if (!task.names.empty()) {
        walkNames(task.fd, task.path, task.names, walk, task.above);
    } else {
        walkOpenFolder(task.fd, task.path, walk, task.above);
    }
    if (walk.count > 0)
        state.add(walk.pending, walk.count);
    {
        std::lock_guard g(unit.lock);
        mergeInto(unit.published, unit.blocked, std::move(walk.published), std::move(walk.blocked));
        if (whole)
            unit.total = walk.total;
        else
            for (int holder : task.holders) {
                Pending& p = unit.pending[std::size_t(holder)];
                p.handed += walk.total;
                p.cut = p.cut || walk.stopped;
            }
    }
    if (unit.walks.fetch_sub(1) == 1) {
        finished(unit.path, conclude(unit));
        scheduler.unitEnded();
    }
}

} // namespace

void mergeInto(PathBytes& into, std::vector<std::string>& intoBlocked, PathBytes&& from,
               std::vector<std::string>&& fromBlocked)
{
    for (auto& [path, bytes] : from) {
        auto [it, fresh] = into.try_emplace(path, bytes);
        if (!fresh)
            it->second = std::max(it->second, bytes);
    }
    for (auto& b : fromBlocked)
        intoBlocked.push_back(std::move(b));
}

void measureUnits(int rootFd, const std::vector<UnitPlace>& units, int threads, const PathSet& skip,
                  ScanState& state,
                  const std::function<void(const std::string& unit, UnitResult&& result)>& finished)
{
    Scheduler scheduler(units);
    auto work = [&] {
        for (Task task; scheduler.next(task);)
            runTask(rootFd, task, skip, state, scheduler, finished);
    };
    // Even a single unit gets every thread: the others help with its folders.
    const int count = units.empty() ? 0 : std::max(threads, 1);
    const int nice = walkingNice();
    std::vector<std::thread> pool;
    pool.reserve(std::size_t(count));
    for (int t = 0; t < count; ++t)
        pool.push_back(startWalkingThread(nice, work));
    for (auto& t : pool)
        t.join();
}

} // namespace nookly
