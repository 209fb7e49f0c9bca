#include "core/items/BuildItems.h"

#include "core/classify/Classify.h"
#include "core/classify/Owner.h"
#include "core/system/Paths.h"
#include "core/classify/Pattern.h"
#include "core/items/Safety.h"
#include "core/scan/ChildrenIndex.h"
#include "core/classify/SimDevices.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace nookly {

namespace {

constexpr qint64 splitSize = 3221225472;   // 3 GiB: a folder of at least this may be split
constexpr qint64 floorBytes = 161061272;   // a child is walked, a rest item made, only above this
constexpr double repeatFloor = 1.0;        // GB: smaller repeats join their "· more" item

// Folders that may be split even though they also match a self-contained form.
const char* const notAtomicPatterns[] = {
    "/Application Support/Claude$",
    "^/Library/Developer/[^/]+$",
    "/Application Support/MobileSync$",
};

// Folders that are one thing and never split, whatever their size.
const char* const atomicPatterns[] = {
    "\\.app$",
    "\\.photoslibrary$",
    "CoreSimulator/Devices/[^/]+$",
    "/node_modules$",
    "/\\.git$",
    "/UE_[\\d.]+$",
    "/vm_bundles$",
    "\\.claude/projects/[^/]+$",
    "iOS DeviceSupport/[^/]+$",
    "com\\.docker\\.docker$",
    "SimulatorRuntime/[^/]+$",
    "/DerivedData$",
    "/\\.next$",
    "/\\.npm$",
    "/Library/Caches/[^/]+$",
    "/Application Support/[^/]+$",
    "/Library/Containers/[^/]+$",
    "/Library/Group Containers/[^/]+$",
    "^/opt/[^/]+$",
    "^/private/[^/]+/[^/]+$",
    "^/Library/[^/]+/[^/]+$",
    "/\\.cache/[^/]+$",
    "/worktrees/[^/]+$",
};

template <size_t N>
std::vector<QRegularExpression> compiled(const char* const (&patterns)[N])
{
    std::vector<QRegularExpression> out;
    for (const char* p : patterns)
        out.push_back(compilePattern(QString::fromLatin1(p)));
    return out;
}

bool any(const std::vector<QRegularExpression>& patterns, const QString& path)
{
    return std::any_of(patterns.begin(), patterns.end(), [&](const auto& re) { return patternFound(re, path); });
}

bool splittable(const QString& path)
{
    static const auto notAtomic = compiled(notAtomicPatterns);
    static const auto atomic = compiled(atomicPatterns);
    return any(notAtomic, path) || !any(atomic, path);
}

double toGB(qint64 bytes)
{
    return double(bytes) / GiB;
}

class Walk {
public:
    Walk(const RawScan& scan, const SimNames& sims, const QString& me)
        : scan_(scan), sims_(sims), me_(me), children_(ChildrenIndex::build(scan))
    {
    }

    void walk(const QString& path)
    {
        const qint64 bytes = scan_.sizes.value(path);
        const QStringList& children = children_.kids(path);

        const bool split =
            path == scan_.root || (bytes >= splitSize && !children.empty() && splittable(path));
        if (!split) {
            items.push_back(make(path, path, bytes, false));
            return;
        }
        qint64 walked = 0;
        for (const QString& child : children) {
            const qint64 childBytes = scan_.sizes.value(child);
            if (childBytes > floorBytes) {
                walk(child);
                walked += childBytes;
            }
        }
        const qint64 rest = bytes - walked;
        if (rest > floorBytes)
            items.push_back(make(path + QStringLiteral("#rest"), path, rest, true));
    }

    std::vector<Item> items;

private:
    Item make(const QString& id, const QString& path, qint64 bytes, bool rest) const
    {
        const Classification c = classify(path, sims_);
        Item item{id, ownerOf(path), c.kind, c.name, toGB(bytes), path, c.advice, c.what, c.ifRemoved, rest, false};
        if (rest)
            item.name += QStringLiteral(" · other files");
        // Other accounts' things are never safe to remove without a look.
        if (item.user != me_ && item.user != u"shared" && (c.advice == Advice::safe || c.advice == Advice::review))
            item.advice = Advice::review;
        return item;
    }

    const RawScan& scan_;
    const SimNames& sims_;
    const QString me_;
    const ChildrenIndex children_;
};

void sortLargestFirst(std::vector<Item>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.gb > b.gb; });
}

// Items of one account, kind and name: the first stays as it is, larger later
// ones are numbered, smaller later ones gather into one "· more" item. The
// groups are kept by their plain key only, so no display name can reach into
// another item's numbered or gathered entries.
std::vector<Item> mergeRepeats(const std::vector<Item>& sorted)
{
    struct Group {
        int count = 1;
        qsizetype more = -1; // index of the "· more" item in `stored`
    };
    QHash<QString, Group> groups;
    std::vector<Item> stored;
    for (const Item& item : sorted) {
        const QString key = item.user + u'|' + kindId(item.kind) + u'|' + item.name;
        const auto it = groups.find(key);
        if (it == groups.end()) {
            groups.insert(key, Group{});
            stored.push_back(item);
        } else if (item.gb < repeatFloor) {
            if (it->more < 0) {
                it->more = qsizetype(stored.size());
                Item more = item;
                more.id += QStringLiteral("#more");
                more.name += QStringLiteral(" · more");
                more.gb = 0;
                more.path = parentPath(item.path);
                more.rest = true;
                stored.push_back(more);
            }
            stored[size_t(it->more)].gb += item.gb;
        } else {
            Item numbered = item;
            numbered.name += u' ' + QString::number(++it->count);
            stored.push_back(numbered);
        }
    }
    return stored;
}

bool removable(const Item& item, const QString& me)
{
    if (item.rest || item.advice == Advice::locked)
        return false;
    if ((item.user == me || item.path.startsWith(u"/Applications/")) && safeToRemove(item.path))
        return true;
    return safeToRemoveOther(item.path);
}

} // namespace

QList<Item> buildItems(const RawScan& scan)
{
    const SimNames sims = simNames();
    if (scan.sizes.isEmpty() || !scan.sizes.contains(scan.root))
        return {};
    const QString me = userName();
    Walk walk(scan, sims, me);
    walk.walk(scan.root);
    sortLargestFirst(walk.items);
    std::vector<Item> merged = mergeRepeats(walk.items);
    sortLargestFirst(merged);
    QList<Item> result;
    result.reserve(qsizetype(merged.size()));
    for (Item& item : merged) {
        item.removable = removable(item, me);
        result.push_back(std::move(item));
    }
    return result;
}

} // namespace nookly
