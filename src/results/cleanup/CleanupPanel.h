#pragma once

#include "results/cleanup/CleanupLists.h"
#include "results/cleanup/RemoveQuestion.h"
#include "platform/state/Observation.h"
#include "style/controls/ConfirmDialog.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <map>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace nookly {

class AppModel;
class Backdrop;
class CallHeader;
class CleanRow;
class MoveButton;

// The floating panel that proposes one batch for the Trash: the safe items by
// kind (all on), and the twelve largest "Your call" items (folded, all off).
// The map screen makes a new panel each time it shows it and gives it its
// place; the panel only keeps the user's choices, which end with it. It closes
// itself (clearing `AppModel::cleanup`) from its close button and after handing
// its choice to the model.
class CleanupPanel : public QWidget {
    Q_OBJECT
public:
    explicit CleanupPanel(AppModel& model, QWidget* parent = nullptr);
    ~CleanupPanel() override;

    // What the panel shows and would move, as derived now.
    const CleanupLists& lists() const { return lists_; }
    const std::vector<const Item*>& chosen() const { return chosen_; }
    double total() const { return total_; }
    const std::optional<QString>& openRow() const { return open_; }
    bool callShown() const { return showCall_; }
    const QSet<QString>& added() const { return added_; }

    // The rows by id ("k:<kind>" or an item's id); none when not shown.
    CleanRow* row(const QString& id) const;
    CallHeader* callHeader() const { return callHeader_; }
    MoveButton* moveButton() const { return move_; }
    QWidget* closeButton() const { return close_; }
    ConfirmDialog* confirmation() const { return question_.dialog(); }
    const Backdrop& backdrop() const { return *backdrop_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void itemsChanged();
    void rebuildRows();
    void choicesChanged(const Transaction& transaction);
    void addRow(const QString& id, CleanRow* row);
    void toggleOpen(const QString& id);
    void flipKind(Kind kind);
    void flipItem(const QString& id);
    void toggleCall();
    void askToMove();
    void close();

    AppModel& m_;
    Backdrop* backdrop_;
    QSet<Kind> safeOff_;
    QSet<QString> added_;
    std::optional<QString> open_;
    bool showCall_ = false;

    QList<Item> items_; // the model's, shared: the lists point into it
    CleanupLists lists_;
    std::vector<const Item*> chosen_;
    double total_ = 0;

    QWidget* close_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    CallHeader* callHeader_ = nullptr;
    MoveButton* move_ = nullptr;
    std::map<QString, CleanRow*> byId_;
    std::vector<QWidget*> built_; // everything in the scrolling list, for rebuilding
    RemoveQuestion question_;
    Observer observer_;
};

} // namespace nookly
