#pragma once

#include "results/list/SafeListBar.h"
#include "results/list/SafeListRows.h"
#include "results/list/SafeListText.h"
#include "platform/desktop/Animated.h"
#include "platform/state/Observation.h"
#include "results/cleanup/RemoveQuestion.h"
#include "style/controls/ConfirmDialog.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QSet>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace nookly {

class SegmentedBase;

class AppModel;

// The list view of the results: every item that may go to the Trash under the
// model's safety and account filters, safe ones chosen to start with and "Your
// call" ones not; a click on a row leaves it out or adds it. A large serif title
// shrinks as the list scrolls under it, and a bar at the bottom moves the chosen
// items after a confirmation. Rows are painted, never one widget each, so the
// list stays light with any number of items.
class SafeList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SafeList(AppModel& model, QWidget* parent = nullptr);
    ~SafeList() override;

    ListFilter filter() const { return filter_; }
    const std::vector<const Item*>& rows() const { return rows_; }
    const std::vector<const Item*>& chosen() const { return chosen_; }
    const QSet<QString>& skipped() const { return skipped_; }
    const QSet<QString>& picked() const { return picked_; }
    const std::optional<QString>& hovered() const { return hover_; }
    double scrollY() const;
    HeaderLayout header() const { return headerLayout(scrollY()); }
    QString title() const { return listTitle(filter_); }
    QString summary() const { return summary_; }
    QString emptyText() const;

    // A row's rectangle in the viewport (the area that takes hover and clicks).
    QRectF rowRect(size_t index) const;
    SafeListBar* bar() const { return bar_; }
    SegmentedBase* filterControl() const { return segmented_; }
    QWidget* accountMenu() const { return accountMenu_; }
    ConfirmDialog* confirmation() const { return question_.dialog(); }

    // How strongly the rows of the filter before still show: 1 - this at a
    // change of filter, 0 once it has settled.
    double oldRowsOpacity() const;
    // Paints the visible part as it stands (the benchmark's frame), on one
    // thread of the pool so the raster engine does not split its fills.
    void paintView(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void modelChanged(const Transaction& transaction);
    void choicesChanged();
    void updateScrollRange();
    void placeOverlays();
    void setHover(std::optional<QString> id);
    void tap(const Item& item);
    void askToMove();
    long long rowAtViewport(QPointF pos) const;
    double rowOn(const Item& item) const;
    // Paints those of `rows` that meet the view between `from` and `to` (view y).
    void paintRows(QPainter& painter, const std::vector<const Item*>& rows, double from, double to) const;
    void paintFrame(QPainter& painter) const;
    void rebuildAccountMenu(bool wanted);

    AppModel& m_;
    QSet<QString> skipped_;
    QSet<QString> picked_;
    std::optional<QString> hover_;
    std::optional<QString> hoverOld_;

    ListFilter filter_ = ListFilter::all;
    std::optional<ListFilter> oldFilter_;
    QList<Item> items_; // the model's, shared: the rows point into it
    std::vector<const Item*> rows_;
    // The rows of the filter before, fading out while the new ones fade in.
    QList<Item> oldItems_;
    std::vector<const Item*> oldRows_;
    double oldShown_ = 1; // their opacity when the change began
    std::vector<const Item*> chosen_;
    QString summary_;
    std::optional<QString> ownerName_;

    Animated hoverIn_;
    Animated hoverOut_;
    Animated filterFade_; // 0 at a filter change .. 1 settled
    std::map<QString, std::unique_ptr<Animated>> fades_; // rows turning on or off
    mutable RowTextCache texts_; // the rows in view, shaped once
    QWidget* filterRow_;
    SegmentedBase* segmented_;
    QWidget* accountMenu_ = nullptr;
    SafeListBar* bar_;
    RemoveQuestion question_;
    Observer observer_;
};

} // namespace nookly
