#include "model/AppModel.h"

#include "core/system/Paths.h"
#include "core/items/Safety.h"
#include "model/MoveToast.h"
#include "model/ScanTrim.h"
#include "model/TrashMove.h"
#include "platform/Platform.h"
#include "platform/state/Transaction.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace nookly {

namespace {

constexpr Spring removeSpring{0.5, 1.0};
constexpr Spring levelsSpring{0.4, 1.0};

// Whether `path` is one of `gone` or lies inside one of them.
bool isGone(const QString& path, const QSet<QString>& gone)
{
    if (path.isEmpty() || gone.isEmpty())
        return false;
    for (QString at = path; !at.isEmpty(); at = parentPath(at)) {
        if (gone.contains(at))
            return true;
        if (at.size() < 2)
            break;
    }
    return false;
}

} // namespace

void AppModel::moveToTrash(const QList<Node>& nodes)
{
    if (nodes.isEmpty())
        return;
    QList<Node> kept;
    QSet<QString> paths;
    for (const Node& node : nodes) {
        // An item node and the folder node of one path are one thing on disk:
        // the second would fail and lower the sizes twice.
        if (deleteBlock(node) || paths.contains(node.path))
            continue;
        paths.insert(node.path);
        kept.append(node);
    }
    if (kept.isEmpty()) {
        if (const auto reason = deleteBlock(nodes.first()))
            flash(*reason);
        return;
    }
    QStringList own, others;
    for (const Node& node : kept)
        (otherOwner(node.path) ? others : own).append(node.path);

    Services& system = services_;
    queueTrashWork([this, &system, own, others, kept, stop = trashStop_]() -> std::function<void()> {
        MoveResult result = moveAll(own, others, system, *stop);
        if (*stop)
            return {};
        // Measured here: a large Trash takes a while to walk.
        result.trashGB = system.trashGB();
        return [this, kept, result = std::move(result)] { completeMove(kept, result); };
    });
}

void AppModel::queueTrashWork(TrashWork work)
{
    trashWork_.push_back(std::move(work));
    runNextTrashWork();
}

void AppModel::runNextTrashWork()
{
    if (trashWorking_ || trashWork_.empty())
        return;
    trashWorking_ = true;
    TrashWork work = std::move(trashWork_.front());
    trashWork_.pop_front();
    // The next piece starts only once this one has reported, so the figures
    // each reports were read after the piece before it had ended.
    services_.background(life_.get(), [this, work = std::move(work)]() -> std::function<void()> {
        std::function<void()> then = work();
        return [this, then = std::move(then)] {
            if (then)
                then();
            trashWorking_ = false;
            runNextTrashWork();
        };
    });
}

void AppModel::completeMove(const QList<Node>& kept, const MoveResult& result)
{
    const QSet<QString> moved(result.moved.cbegin(), result.moved.cend());
    QList<Node> gone;
    QSet<QString> gonePaths;
    for (const Node& node : kept)
        if (moved.contains(node.path)) {
            gone.append(node);
            gonePaths.insert(node.path);
        }

    // What each moved path held, read before the scan loses it. A path inside
    // another moved one went with it and takes nothing more off.
    QList<std::pair<QString, qint64>> taken;
    for (const Node& node : gone)
        if (!isGone(parentPath(node.path), gonePaths))
            taken.append({node.path, movedBytes(raw.peek() ? &*raw.peek() : nullptr, node.path, node.gb)});
    const auto holdsMoved = [&](const QString& path) {
        return std::any_of(taken.cbegin(), taken.cend(), [&](const auto& t) { return strictlyBelow(t.first, path); });
    };

    withAnimation(removeSpring, [&] {
        if (gone.isEmpty())
            return;
        QList<Item> left = items.peek();
        bool changed = left.removeIf([&](const Item& item) { return isGone(item.path, gonePaths); }) > 0;
        // An item for a whole folder shows what is left in it, as the map does.
        for (const auto& [path, bytes] : taken)
            changed = shrinkItems(left, path, bytes) || changed;
        if (changed)
            items.set(std::move(left));
        // The drawer also closes on anything inside a moved folder: it is gone too.
        if (const std::optional<Node>& shown = drawer.peek(); shown && isGone(shown->path, gonePaths))
            drawer.set(std::nullopt);
        Selection selected = selection.peek();
        if (selected.removeIf([&](const Node& n) { return isGone(n.path, gonePaths); }) > 0)
            selection.set(std::move(selected));
    });

    if (raw.peek() && !gone.isEmpty()) {
        index(); // current for the scan as it was
        bool stale = false;
        raw.modify([&](std::optional<RawScan>& scan) {
            QSet<QString> trimmed;
            for (const Node& node : gone) {
                // A path inside one already taken out went with it.
                if (isGone(node.path, trimmed))
                    continue;
                trimScan(*scan, kidsCache, node.path, node.gb, stale);
                trimmed.insert(node.path);
            }
        });
        // The index followed the trimming: the levels below need no new one.
        if (!stale)
            kidsFor = IndexedScan{raw.peek()->root, raw.peek()->total, dataGeneration()};
        withAnimation(levelsSpring, [&] { dropFromMap(gonePaths); });
    }

    // A drawer showing a folder that held a moved path shows what is left. (A
    // folder's loose files lose nothing when a listed entry in it moves.)
    if (const std::optional<Node>& shown = drawer.peek();
        shown && !shown->id.startsWith(u"r:") && holdsMoved(shown->path)) {
        std::optional<Node> now = currentNode(*shown);
        if (!now && shown->id.startsWith(u"f:")) {
            now = *shown;
            for (const auto& [path, bytes] : taken)
                if (strictlyBelow(path, now->path))
                    now->gb = std::max(0.0, now->gb - double(bytes) / GiB);
        }
        if (now)
            withAnimation(levelsSpring, [&] { drawer.set(std::move(now)); });
    }

    disk.set(services_.readDisk());
    trash.set(result.trashGB);

    MoveReport report;
    report.gone = gone.size();
    for (const Node& node : gone) {
        report.goneGB += node.gb;
        if (!report.account)
            report.account = otherOwner(node.path);
    }
    report.stayed = result.stayed;
    flash(moveToast(report));
}

void AppModel::dropFromMap(const QSet<QString>& gone)
{
    QList<DiskLevel> levels = stack.peek();
    for (DiskLevel& level : levels) {
        if (level.fromID && level.fromID->startsWith(u"f:"))
            level.nodes = folderNodes(level.fromID->mid(2));
        else
            level.nodes.removeIf([&](const Node& n) { return isGone(n.path, gone); });
    }
    stack.set(std::move(levels));
}

void AppModel::deleteNode(const Node& node)
{
    moveToTrash({node});
}

void AppModel::removeAll(const QList<Item>& list)
{
    QList<Node> nodes;
    nodes.reserve(list.size());
    for (const Item& item : list)
        nodes.append(itemAsNode(item));
    moveToTrash(nodes);
}

void AppModel::emptyTheTrash()
{
    // Confirmed again while one is on its way: that one empties it.
    if (emptying_)
        return;
    emptying_ = true;
    // What the emptying frees shows on the disk that holds the Trash, which
    // need not be the data volume (a home on a file system of its own). Its
    // free space, not the Trash's size, which a disk keeping snapshots would
    // not give back.
    const double freeBefore = services_.trashDiskFree();
    Services& system = services_;
    // A large Trash takes long to remove: the window must not wait for it.
    queueTrashWork([this, &system, freeBefore, stop = trashStop_]() -> std::function<void()> {
        const EmptiedTrash emptied = system.emptyTrash(*stop);
        if (*stop)
            return {};
        const bool nothingRemoved = emptied.beforeGB > 0 && !(emptied.leftGB < emptied.beforeGB);
        const int stayed = emptied.stayed;
        const double trashNow = system.trashGB();
        return [this, freeBefore, nothingRemoved, stayed, trashNow] {
            emptying_ = false;
            const QString& own = Platform::current().userTrash;
            withAnimation(removeSpring, [&] {
                if (nothingRemoved)
                    return;
                QList<Item> left = items.peek();
                if (left.removeIf([&](const Item& i) { return i.path == own || strictlyBelow(i.path, own); }) > 0)
                    items.set(std::move(left));
            });
            DiskInfo now = services_.readDisk();
            const double freed = services_.trashDiskFree() - freeBefore;
            withAnimation(removeSpring, [&] { disk.set(now); });
            trash.set(trashNow);
            flash(emptyTrashToast(freed, nothingRemoved, stayed));
        };
    });
}

void AppModel::stopTrashWork()
{
    *trashStop_ = true;
    trashWork_.clear();
}

void AppModel::reveal(const QString& path)
{
    // It names nothing: climbing from it would show the folder before the NUL.
    if (holdsNul(path))
        return;
    QString p = path;
    const QString& strip = Platform::current().strip;
    // A whole-computer scan's paths are relative to the data volume where that has a prefix.
    if (!strip.isEmpty() && raw.peek() && raw.peek()->root == u"/" && !p.startsWith(strip) && !services_.exists(p))
        p = strip + p;
    while (p.size() >= 2 && !services_.exists(p))
        p = parentPath(p);
    services_.reveal(p);
}

void AppModel::openAccessSettings()
{
    services_.openAccessSettings();
}

} // namespace nookly
