#pragma once

#include "core/system/DiskInfo.h"
#include "core/items/Item.h"
#include "core/classify/Kind.h"
#include "core/scan/RawScan.h"
#include "core/scan/ScanState.h"
#include "core/scan/ChildrenIndex.h"
#include "model/ItemFilters.h"
#include "model/Node.h"
#include "model/Selection.h"
#include "model/Services.h"
#include "platform/state/Observation.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace nookly {

class Prefs;

class AppModel;
struct MoveResult;

// The drawer's field: observed like any node field (silent when the node has the
// same id and size), but every store of a node, a silent one too, closes the
// clean-up panel.
class DrawerField {
public:
    explicit DrawerField(AppModel& model) : model_(model) {}
    const std::optional<Node>& get() const { return value_.get(); }
    const std::optional<Node>& operator()() const { return get(); }
    const std::optional<Node>& peek() const { return value_.peek(); }
    void set(std::optional<Node> node);
    DrawerField& operator=(std::optional<Node> node)
    {
        set(std::move(node));
        return *this;
    }

private:
    AppModel& model_;
    Observed<std::optional<Node>> value_;
};

// The one model of the program: what every screen shows and every operation on
// it. GUI thread only. Views read fields with `get()` inside an Observer's
// `track` and are told when a field they read changes; `peek()` reads without
// that. Work off the GUI thread goes through `Services::background`.
class AppModel {
public:
    enum class Phase { start, scanning, results };
    enum class View3 { map, arc, list };

    using Stats = ResultStats;

    // Reads the disk figures, the Trash size, the access status and the
    // accounts through `services`; settings and figures live in `prefs`. Both
    // must outlive the model.
    AppModel(Services& services, Prefs& prefs);
    ~AppModel();
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    // ---- Fields (observed unless noted) ----
    Observed<Phase> phase{Phase::start};
    Observed<QList<Item>> items;
    Observed<std::optional<RawScan>> raw{std::nullopt, Observed<std::optional<RawScan>>::always};
    Observed<DiskInfo> disk{DiskInfo{}, Observed<DiskInfo>::always};
    Observed<double> trash{0};
    Observed<bool> access{false};
    const QStringList users; // not observed: read once
    Observed<QSet<QString>> extraUsers;
    Observed<std::optional<QString>> toast;
    Observed<View3> view{View3::map};
    Observed<QString> browse{QStringLiteral("folders")};
    Observed<std::optional<QSet<Kind>>> kinds;
    Observed<QString> safety{QStringLiteral("all")};
    Observed<std::optional<QString>> owner;
    Observed<double> slider{0};
    Observed<QList<DiskLevel>> stack;
    DrawerField drawer{*this};
    Observed<qint64> backTick{0};
    Observed<double> fraction{0};
    Observed<qint64> bytes{0};
    Observed<QString> current;
    Observed<QString> eta;
    Observed<bool> sorting{false};
    Observed<ScanState::Found> found{{}, Observed<ScanState::Found>::always};

private:
    Observed<qint64> target{0};

public:
    Observed<QMap<QString, qint64>> expectedGroups;

private:
    Observed<std::shared_ptr<ScanState>> state;
    Observed<double> began{0}; // Services::now() seconds
    double prevDur = 0;
    std::optional<double> etaLeft;
    double etaAt = 0;
    // Written lazily while views paint, so kept out of observation: a write
    // during a paint must not queue another paint; `raw` covers their change.
    ChildrenIndex kidsCache;
    // What the index was built for (not a copy of the scan: trimming the scan
    // after a move must not copy its whole table).
    struct IndexedScan {
        QString root;
        qint64 total = 0;
        quint64 generation = 0;
    };
    std::optional<IndexedScan> kidsFor;
    // The first item that is no rest, by path: what a folder node shows.
    QHash<QString, qsizetype> firstItemAt;
    bool firstItemAtBuilt = false;
    QHash<QString, QList<Node>> nodeCache;
    QString nodeCacheKey;
    // The last plan, for the box map asking every frame of an animation. It
    // holds the level's list, so an equal data pointer means the same nodes:
    // any change to them would have detached the list.
    struct PlanMemo {
        QList<Node> level;
        double floor = 0;
        double area = 0;
        qsizetype depth = 0;
        QList<Node> planned;
    };
    std::optional<PlanMemo> planMemo;
    Stats stats;
    QString statsKey = QStringLiteral("-");

public:
    Observed<std::optional<Node>> openRequest;
    Observed<std::optional<Node>> pendingDelete;
    Observed<Selection> selection; // in the order chosen
    Observed<bool> cleanup{false};
    Observed<bool> confirmEmpty{false};
    Observed<bool> confirmSelection{false};

    // ---- Toast ----
    // Shows `text` as the toast and clears it 3 s later unless another text
    // replaced it meanwhile.
    void flash(const QString& text);

    // ---- Scan lifecycle ----
    void start();
    void cancel();
    void openLast();
    QString estimate() const;                     // "~45 sec"
    std::optional<QDateTime> lastScanDate() const; // of the saved last scan
    std::optional<QString> lastScanAgo() const;   // "2 hr. ago"
    qint64 scanTarget() const;
    QString scope() const; // stored "scope", "mac" when none

    // ---- Folder nodes ----
    QList<Node> folderNodes(const QString& path);

    // ---- Root nodes, filters and statistics ----
    QList<Node> rootNodes();
    QList<std::pair<Kind, double>> kindTotals();
    QList<std::pair<QString, double>> owners();
    double safetyTotal(const QString& safety);
    void setSafety(const QString& safety);
    void setOwner(const std::optional<QString>& owner);
    void setKinds(const std::optional<QSet<Kind>>& kinds);
    void toggleKind(Kind kind);
    QList<Item> safeItems() const;
    double minGB() const;
    void clearFilters();
    bool filtered() const;

    // ---- Level plan ----
    QList<Node> levelNodes();
    QList<Node> levelNodes(const QList<DiskLevel>& levels);
    QList<Node> plan(double area);
    QList<Node> plan(double area, const QList<DiskLevel>& levels);
    static double realSize(const Node& node);

    // ---- Navigation ----
    void open(const Node& node);
    void requestOpen(const Node& node);
    void inspect(const Node& node);
    void goTo(qsizetype level);
    void back();
    QString crumb() const;

    // ---- Selection and the deletion guard ----
    static std::optional<QString> deleteBlock(const Node& node);
    void toggleSelect(const Node& node);
    void clearSelection();
    double selectionGB() const;
    static std::optional<QString> otherAccount(const Node& node);

    // ---- Moving to the Trash ----
    // (`trash(_:)` of the design: the field `trash` holds the Trash's size.)
    void moveToTrash(const QList<Node>& nodes);
    void deleteNode(const Node& node);
    void removeAll(const QList<Item>& items);
    void emptyTheTrash();
    // The program quits: the Trash work running stops between two files, so
    // the Trash stays whole, and the work waiting is dropped.
    void stopTrashWork();
    void reveal(const QString& path);
    void openAccessSettings();

    Services& services() const { return services_; }
    Prefs& prefs() const { return prefs_; }

private:
    friend class DrawerField;
    friend struct AppModelProbe; // tests

    void tick();
    void runTicks();
    void finish(RawScan raw, QList<Item> items, bool mac, const QString& scopeKey, double trashGB);
    void runEnding(double from, int step);
    void endScan(); // failed or cancelled: back to the earlier screen
    void sortItems(RawScan raw, bool mac, const QString& scopeKey);
    QString lastURL() const;

    QList<Node> makeFolderNodes(const QString& path);
    QStringList kids(const QString& path);
    qint64 countIn(const QString& path);
    QString cacheKey() const;
    const Stats& st();
    // Bumped by every store to `raw` or `items`: part of every cache's signature.
    quint64 dataGeneration() const { return raw.stores() + items.stores(); }
    void syncNodeCache();
    const ChildrenIndex& index();
    std::optional<Item> itemAt(const QString& path);
    // The node of `node`'s id as the model builds it now, if it still builds one.
    std::optional<Node> currentNode(const Node& node);
    QList<Node> itemNodes();
    void leaveLevels();
    void completeMove(const QList<Node>& kept, const MoveResult& result);
    // Trash work (moves and emptying) runs one piece at a time, in the order
    // asked: an emptying and a move over the same Trash never overlap.
    using TrashWork = std::function<std::function<void()>()>;
    void queueTrashWork(TrashWork work);
    void runNextTrashWork();
    void dropFromMap(const QSet<QString>& gone);

    Services& services_;
    Prefs& prefs_;
    // Context of every delayed or background continuation: gone with the model.
    std::unique_ptr<QObject> life_;
    // Counts scans started: late work of an earlier scan or load is dropped.
    quint64 run_ = 0;
    std::deque<TrashWork> trashWork_;
    bool trashWorking_ = false;
    // Shared with the Trash work, which may end after the model.
    std::shared_ptr<std::atomic<bool>> trashStop_ = std::make_shared<std::atomic<bool>>(false);
    bool emptying_ = false; // an emptying is waiting or running

};

} // namespace nookly
