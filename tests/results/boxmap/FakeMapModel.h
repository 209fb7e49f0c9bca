/*
 * Implements MapModel in memory. A level's nodes are the root when the stack is empty and the top
 * level's nodes otherwise. plan() filters those nodes by the size floor, keeps the ones that earn
 * enough area, and folds the rest into one Others node. open and back change the stack and bump
 * version, which watch() reads, so views built on watch() are called back. Each request the map
 * makes is stored in a public list or optional, so tests can assert on it afterwards.
 */
#pragma once

#include "results/boxmap/LevelPlan.h"
#include "results/boxmap/MapModel.h"

#include "platform/state/Observation.h"
#include "platform/state/Transaction.h"

namespace nookly {

// A small model for the map: root nodes, a stack, a size floor, the filters
// part of the signature, open/back the way the application's model does them,
// and a record of what the map asked for. Fields the map watches are observed,
// so a view over it is called back as over the real model.
class FakeMapModel : public nookly::MapModel {
public:
    QList<nookly::Node> root;
    QList<nookly::DiskLevel> levels;
    double minGB = 0;
    QString filters = QStringLiteral("folders|all|*");
    int backs = 0;

    QString levelSig() const override
    {
        // Only the filters and the stack depth vary. For example, two open levels with the default
        // filters give "folders|all|*|2|all|100", so changing either one gives a new signature.
        return filters + u'|' + QString::number(levels.size()) + QStringLiteral("|all|100");
    }
    QList<nookly::DiskLevel> stack() const override { return levels; }
    qsizetype depth() const override { return levels.size(); }
    QList<nookly::Node> levelNodes(const QList<nookly::DiskLevel>& s) const override
    {
        return s.isEmpty() ? root : s.last().nodes;
    }
    QList<nookly::Node> plan(double area, const QList<nookly::DiskLevel>& s) const override
    {
        QList<nookly::Node> kept;
        double sum = 0;
        for (const nookly::Node& n : levelNodes(s))
            if (n.gb >= minGB) {
                kept.append(n);
                sum += n.gb;
            }
        // If nothing is above the floor, or the total is zero, the result is empty, with no Others
        // node either.
        if (kept.isEmpty() || sum <= 0)
            return {};
        // c is the area per GB. An 800 × 600 area over 240 GB gives 2000, so a 2 GB node earns
        // 4000 and falls below the 4200 cut.
        const double c = area / sum;
        QList<nookly::Node> large, small;
        double smallSum = 0;
        for (const nookly::Node& n : kept)
            if (c * n.gb >= 4200)
                large.append(n);
            else {
                small.append(n);
                smallSum += n.gb;
            }
        if (!small.isEmpty())
            large.append(nookly::Node(nookly::othersSlotId(s.size()), QStringLiteral("Others"),
                                      std::max(smallSum, 5880 / c), Kind::system, QString(), false,
                                      small.size(), std::nullopt, small));
        return large;
    }
    QList<nookly::Node> plan(double area) const override { return plan(area, levels); }
    void open(const nookly::Node& n) override
    {
        // Records the open, closes the drawer and bumps version before the stack changes. A node
        // that is not an Others node, a group or a folder is still recorded but pushes no level.
        opened.append(n.id);
        drawer.reset();
        touch();
        // Others levels carry no tint, while group and folder levels get 0xB7A5F4. A folder
        // missing from children opens as an empty level.
        if (n.others)
            levels.append({QStringLiteral("Others"), *n.others, n.id, std::nullopt});
        else if (n.group)
            levels.append({n.name, *n.group, n.id, 0xB7A5F4});
        else if (n.isFolder)
            levels.append({n.name, children.value(n.id), n.id, 0xB7A5F4});
    }
    void back() override
    {
        ++backs;
        drawer.reset();
        touch();
        // Back on an empty stack is still counted and still notifies watchers.
        if (!levels.isEmpty())
            levels.removeLast();
    }

    QList<nookly::Node> folderNodes(const QString& path) const override
    {
        // Paths from fileNode and folderNode start with "/", so "/Library" maps to the id
        // "f:/Library".
        return children.value(QStringLiteral("f:") + path);
    }

    bool isSelected(const QString& id) const override { return selection.peek().contains(id); }
    std::optional<QString> deleteBlock(const nookly::Node& n) const override
    {
        // Others and group nodes are always refused, and any other node only when its id is in
        // refused.
        if (n.others || n.group)
            return QStringLiteral("Open it to delete single items");
        return refused.contains(n.id) ? std::optional<QString>(QStringLiteral("Part of the system or an app"))
                                      : std::nullopt;
    }
    void toggleSelect(const nookly::Node& n) override
    {
        toggled.append(n.id);
        // A refused node shows its reason through flash and leaves the selection unchanged, but it
        // is still recorded in toggled.
        if (auto reason = deleteBlock(n)) {
            flash(*reason);
            return;
        }
        selection.modify([&](auto& s) {
            // Removing an id that is absent fails, so the first toggle selects a node and a second
            // toggle of the same node deselects it.
            if (!s.remove(n.id))
                s.insert(n.id, n);
        });
    }
    void flash(const QString& text) override { toasts.append(text); }
    void askToDelete(const nookly::Node& n) override { pendingDelete = n; }
    bool drawerShown() const override { return drawer.has_value(); }
    void inspect(const nookly::Node& n) override { drawer = n; }
    void showInDrawer(const nookly::Node& n) override { drawer = n; }
    void closeDrawer() override { drawer.reset(); }
    void openAnimated(const nookly::Node& n, const nookly::Spring& spring) override
    {
        // Keeps only the spring's response, then opens the node at once.
        springs.append(spring.response);
        open(n);
    }

    nookly::MapWatch watch() const override
    {
        // The value is discarded. Reading it through get() makes watch() depend on version, so a
        // touch() reaches its watchers.
        version.get();
        nookly::MapWatch w;
        w.sig = levelSig();
        w.slider = minGB;
        // Only the ids of the selection are copied.
        for (auto it = selection.get().cbegin(); it != selection.get().cend(); ++it)
            w.selection.insert(it.key());
        if (openRequest.get())
            w.openRequest = openRequest.get()->id;
        w.backTick = backTick.get();
        w.mapShown = mapShown.get();
        return w;
    }
    std::optional<nookly::Node> takeOpenRequest() override
    {
        auto r = openRequest.peek();
        // Clears the request once it is taken, so each request is handed out only once.
        if (r)
            openRequest = std::nullopt;
        return r;
    }

    // Tells watchers that levels, filters or the floor changed (plain fields).
    void touch() { version.modify([](int& v) { ++v; }); }
    // What the toolbar's Back does.
    void pressBack() { backTick.modify([](qint64& t) { ++t; }); }

    QHash<QString, QList<nookly::Node>> children; // folder id -> its level's nodes
    QSet<QString> refused;                        // ids whose deletion is refused
    Observed<QHash<QString, nookly::Node>> selection;
    Observed<std::optional<nookly::Node>> openRequest;
    // Incremented by pressBack and reported through watch().
    Observed<qint64> backTick{0};
    Observed<bool> mapShown{true};
    // Bumped by touch() when plain fields change.
    Observed<int> version{0};
    // The node shown in the drawer; open, back and closeDrawer clear it.
    std::optional<nookly::Node> drawer;
    // The last node passed to askToDelete.
    std::optional<nookly::Node> pendingDelete;
    // Record, in call order, the texts passed to flash, the ids passed to toggleSelect and the ids
    // passed to open.
    QStringList toasts, toggled, opened;
    QList<double> springs;
};

// Ids are "f:/" plus the name and paths are "/" plus the name, so folderNodes and the ids line up.
// The kind defaults to media.
inline nookly::Node fileNode(const QString& name, double gb, Kind kind = Kind::media)
{
    return nookly::Node(QStringLiteral("f:/") + name, name, gb, kind, QStringLiteral("/") + name);
}
// Uses the same id and path scheme with kind code by default, and adds two constructor arguments
// that fileNode leaves out, true and 10.
inline nookly::Node folderNode(const QString& name, double gb, Kind kind = Kind::code)
{
    return nookly::Node(QStringLiteral("f:/") + name, name, gb, kind, QStringLiteral("/") + name, true, 10);
}

} // namespace nookly
