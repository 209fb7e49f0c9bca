/*
 * Shows the model's removable items as painted rows, tracks which of them are chosen, and animates
 * each change. An observer re-reads the model's safety filter, owner and items whenever one of
 * them changes, rebuilds `rows_` with `listRows`, then recomputes the summary, `chosen_`, the
 * scroll range and where the overlays sit. A click toggles an item in `skipped_` (safe items) or
 * `picked_` (review items), starts a per-row fade and refreshes `chosen_` for the bar. A filter
 * change keeps the previous items and rows so both sets can cross-fade under `filterFade_`.
 * `paintView` draws the rows, a melt band at the bottom, the empty text, the collapsing header and
 * the bar's shadow.
 */
#include "results/list/SafeList.h"

#include "results/list/SafeListPaint.h"
#include "core/system/Paths.h"
#include "model/AppModel.h"
#include "model/ItemFilters.h"
#include "results/cleanup/CleanupLists.h"
#include "results/menus/AccountMenu.h"
#include "style/Color.h"
#include "style/controls/Segmented.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/OneThreadPaint.h"
#include "style/kit/Shadow.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

// Springs for the hover highlight, for a row's on/off fade after a click, and for the filter
// cross-fade. Each is passed to `Animated::animate`.
constexpr Spring kHover{0.16, 1.0};
constexpr Spring kTap{0.2, 1.0};
constexpr Spring kFilter{0.35, 1.0};
// Gap in widget pixels between the bottom bar and the widget's bottom edge, used by
// `placeOverlays`.
constexpr double kBarBottom = 26;

// Views the list's storage as a span without copying. The span stays valid only while that QList
// is unchanged, which is why `items_` is kept as a member.
std::span<const Item> spanOf(const QList<Item>& items)
{
    return {items.constData(), size_t(items.size())};
}

} // namespace

// Every Animated repaints the viewport on each step. Hovers start at 0 and the filter fade at 1,
// so a new list shows at full opacity. The observer calls `modelChanged` whenever a value it
// tracked changes.
SafeList::SafeList(AppModel& model, QWidget* parent)
    : QAbstractScrollArea(parent), m_(model),
      hoverIn_(0, [this] { viewport()->update(); }),
      hoverOut_(0, [this] { viewport()->update(); }), filterFade_(1, [this] { viewport()->update(); }),
      observer_([this](const Transaction& t) { modelChanged(t); })
{
    setFrameShape(QFrame::NoFrame);
    // Both scroll bars are hidden. The vertical bar still holds the scroll offset, which `scrollY`
    // reads and the wheel moves in steps of 24.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking sends MouseMove to `viewportEvent` with no button held, which is what drives hover.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);

    filterRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(filterRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The control is bound both ways to the model's safety string. Reads go through `listFilter`
    // and writes through `safetyKey`, so the model keeps a string while the view works in
    // ListFilter.
    segmented_ = new Segmented<ListFilter>(
        {{ListFilter::all, filterTitle(ListFilter::all)},
         {ListFilter::safe, filterTitle(ListFilter::safe)},
         {ListFilter::call, filterTitle(ListFilter::call)}},
        Binding<ListFilter>{[this] { return listFilter(m_.safety.get()); },
                            [this](const ListFilter& f) { m_.setSafety(safetyKey(f)); }},
        false, false, {}, filterRow_);
    row->addWidget(segmented_);

    // The bar's button calls `askToMove`.
    bar_ = new SafeListBar([this] { askToMove(); }, this);
    // A new list starts settled on the model's filter: only later changes fade.
    filter_ = listFilter(m_.safety.peek());
    // The first pass runs inside the tracker. It fills `rows_` and subscribes the observer; the
    // empty Transaction is not read.
    modelChanged(Transaction{});
}

SafeList::~SafeList() = default;

double SafeList::scrollY() const
{
    return verticalScrollBar()->value();
}

QString SafeList::emptyText() const
{
    return listEmptyText(ownerName_);
}

// Clears the old subscriptions and tracks again, so only the values read in this pass trigger the
// next call.
void SafeList::modelChanged(const Transaction&)
{
    observer_.clear();
    observer_.track([&] {
        const ListFilter filter = listFilter(m_.safety.get());
        if (filter != filter_) {
            oldFilter_ = filter_;
            filter_ = filter;
            // The old rows stay as they were drawn, in the items they point into.
            oldItems_ = items_;
            oldRows_ = rows_;
            // If a change arrives while the previous fade is at 0.4, the outgoing rows start from
            // 0.4 rather than jumping to 1.
            oldShown_ = filterFade_.value(); // mid-change, from where they stood
            // The list and the title change together, whatever moved the filter.
            filterFade_.snap(0);
            filterFade_.animate(1, kFilter);
        }
        const std::optional<QString> owner = m_.owner.get();
        // The owner id becomes its display text, which the empty message uses. No owner means
        // every account.
        ownerName_ = owner ? std::optional<QString>(accountText(*owner, userName())) : std::nullopt;
        items_ = m_.items.get();
        // The cached row texts belong to the replaced items, so they are dropped.
        texts_.clear();
        rows_ = listRows(spanOf(items_), owner, filter_);
        // The menu appears or goes away as the results come to hold two accounts or fewer.
        rebuildAccountMenu(m_.owners().size() >= 2);
    });
    // This and the steps below run outside tracking, on what the pass just stored.
    summary_ = listSummary(rows_);
    // A hovered row that is no longer listed loses its hover, so `hoverOld_` does not point at a
    // missing id.
    if (hover_ && std::none_of(rows_.begin(), rows_.end(), [&](const Item* i) { return i->id == *hover_; }))
        setHover(std::nullopt);
    choicesChanged();
    updateScrollRange();
    placeOverlays();
    viewport()->update();
}

void SafeList::choicesChanged()
{
    // `chosen_` is computed from `rows_` only. An item hidden by the filter is not chosen, yet its
    // entry in `skipped_` or `picked_` stays for when it shows again.
    chosen_ = listChosen(rows_, skipped_, picked_);
    bar_->setChosen(chosen_.size(), totalGB(chosen_));
    placeOverlays();
    viewport()->update();
}

void SafeList::rebuildAccountMenu(bool wanted)
{
    // Nothing happens when the menu's presence already matches.
    if (wanted == (accountMenu_ != nullptr))
        return;
    if (wanted) {
        // Shown while the results hold two accounts or more.
        accountMenu_ = makeAccountMenu(m_, filterRow_);
        // Index 0 places the menu to the left of the filter control.
        static_cast<QHBoxLayout*>(filterRow_->layout())->insertWidget(0, accountMenu_);
    } else {
        delete accountMenu_;
        accountMenu_ = nullptr;
    }
    // The row is resized to its new contents; `placeOverlays` right-aligns it using this width.
    filterRow_->adjustSize();
}

void SafeList::updateScrollRange()
{
    const double content = listContentHeight(rows_.size());
    QScrollBar* bar = verticalScrollBar();
    // With content 1000 high and a viewport 600 high the range is 0..400. Content that fits gives
    // 0..0.
    bar->setRange(0, std::max(0, int(std::ceil(content - viewport()->height()))));
    bar->setPageStep(viewport()->height());
}

void SafeList::placeOverlays()
{
    const ListColumn column = listColumn(viewport()->width());
    const HeaderLayout h = header();
    filterRow_->adjustSize();
    // The filter row is right-aligned to the column and follows the header's `top + filterTop`,
    // which moves as the list scrolls.
    filterRow_->move(int(std::lround(column.left + column.width - filterRow_->width())),
                     int(std::lround(h.top + h.filterTop)));
    filterRow_->raise();
    // The bar is centred in the widget, not the viewport, with its bottom `kBarBottom` above the
    // widget's bottom edge.
    bar_->move(int(std::lround((width() - bar_->width()) / 2.0)),
               int(std::lround(height() - kBarBottom - bar_->height())));
    bar_->raise();
}

void SafeList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    placeOverlays();
}

// Nothing is moved by scrolling itself. The whole view repaints from `scrollY`, and the overlays
// move with the header.
void SafeList::scrollContentsBy(int, int)
{
    placeOverlays();
    viewport()->update();
}

QRectF SafeList::rowRect(size_t index) const
{
    const ListColumn column = listColumn(viewport()->width());
    // The rectangle reaches 14 past the column on each side, matching both the hit range in
    // `rowAtViewport` and the highlight in `paintListRow`.
    return {column.left - 14, listRowTop(index) - scrollY(), column.width + 28, kListRowHeight};
}

long long SafeList::rowAtViewport(QPointF pos) const
{
    const ListColumn column = listColumn(viewport()->width());
    // Outside that widened band the result is -1. Otherwise `listRowAt` gives -1 above the list,
    // below it or on a rule.
    if (pos.x() < column.left - 14 || pos.x() >= column.left + column.width + 14)
        return -1;
    return listRowAt(pos.y() + scrollY(), rows_.size());
}

void SafeList::setHover(std::optional<QString> id)
{
    // Re-hovering the same row leaves its animation running.
    if (id == hover_)
        return;
    if (hover_) {
        hoverOld_ = hover_;
        // The old row fades out from wherever its fade-in had reached, so a quick move across rows
        // causes no jump.
        hoverOut_.snap(hoverIn_.value());
        hoverOut_.animate(0, kHover);
    }
    hover_ = std::move(id);
    hoverIn_.snap(0);
    if (hover_)
        hoverIn_.animate(1, kHover);
    viewport()->update();
}

double SafeList::rowOn(const Item& item) const
{
    const auto it = fades_.find(item.id);
    // While a click fade runs, its value is used. Otherwise the settled choice gives 1 or 0.
    if (it != fades_.end() && it->second->moving())
        return it->second->value();
    return listChosen(item, skipped_, picked_) ? 1 : 0;
}

void SafeList::tap(const Item& item)
{
    const bool wasOn = listChosen(item, skipped_, picked_);
    // A safe item is on unless skipped; a review item is on only once picked. Toggling a choice
    // therefore edits the set that belongs to the item's advice.
    if (item.advice == Advice::safe) {
        if (wasOn)
            skipped_.insert(item.id);
        else
            skipped_.remove(item.id);
    } else if (item.advice == Advice::review) {
        if (wasOn)
            picked_.remove(item.id);
        else
            picked_.insert(item.id);
    }
    // Finished fades are dropped as new ones start, so the map stays small.
    for (auto it = fades_.begin(); it != fades_.end();)
        it = it->second->moving() ? std::next(it) : fades_.erase(it);
    auto& fade = fades_[item.id];
    // Any running fade for this row is replaced, starting again from the settled old state.
    fade = std::make_unique<Animated>(wasOn ? 1 : 0, [this] { viewport()->update(); });
    fade->animate(wasOn ? 0 : 1, kTap);
    choicesChanged();
}

bool SafeList::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const long long index = rowAtViewport(static_cast<QMouseEvent*>(event)->position());
        // `rowAtViewport` returns only -1 or an index below `rows_.size()`, so the index is in
        // range here.
        setHover(index < 0 ? std::nullopt : std::optional<QString>(rows_[size_t(index)]->id));
        break;
    }
    case QEvent::Leave:
        setHover(std::nullopt);
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The left button's release alone toggles a row; where the press happened is not checked.
        if (mouse->button() == Qt::LeftButton) {
            const long long index = rowAtViewport(mouse->position());
            if (index >= 0)
                tap(*rows_[size_t(index)]);
        }
        break;
    }
    default:
        break;
    }
    // Every event also goes on to the base class, so scrolling and default handling still run.
    return QAbstractScrollArea::viewportEvent(event);
}

void SafeList::askToMove()
{
    // Nothing is asked while nothing is chosen or while a confirmation is already open.
    if (chosen_.empty() || question_.open())
        return;
    question_.ask(*this, m_, chosen_, listConfirmTitle(chosen_.size()), listConfirmMessage(totalGB(chosen_)));
}

void SafeList::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    paintView(painter);
}

double SafeList::oldRowsOpacity() const
{
    // With `oldShown_` at 1 and the fade at 0.25, the old rows paint at 0.75. They paint at 0 when
    // there are none.
    return oldRows_.empty() ? 0 : oldShown_ * (1 - filterFade_.value());
}

void SafeList::paintRows(QPainter& painter, const std::vector<const Item*>& rows, double from, double to) const
{
    const double y = scrollY();
    const ListColumn column = listColumn(viewport()->width());
    const double stride = kListRowHeight + kListRuleHeight;
    // The first row that may show is computed rather than searched for. It is clamped at 0 while
    // the list's top margin is in view.
    const long long first = std::max(0LL, (long long)std::floor((y + from - kListTop) / stride));
    for (size_t i = size_t(first); i < rows.size(); ++i) {
        const double top = listRowTop(i) - y;
        // Rows are in order, so the first one starting past `to` ends the loop.
        if (top >= to)
            break;
        const Item& item = *rows[i];
        double hover = 0;
        // Only the current and the previous hovered row animate; every other row draws with no
        // highlight.
        if (hover_ == item.id)
            hover = hoverIn_.value();
        else if (hoverOld_ == item.id)
            hover = hoverOut_.value();
        const QRectF row(column.left, top, column.width, kListRowHeight);
        // `rowOn` dims the row, and the plain choice picks which hint text appears on hover.
        paintListRow(painter, row, texts_.fonts(), texts_.texts(item, listRowTextWidth(row)), rowOn(item), hover,
                     listChosen(item, skipped_, picked_));
    }
}

void SafeList::paintView(QPainter& painter)
{
    // The frame is drawn through `paintOnOneThread`, as the header explains.
    paintOnOneThread([&] { paintFrame(painter); });
}

void SafeList::paintFrame(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF view = viewport()->size();
    const double y = scrollY();
    const ListColumn column = listColumn(view.width());
    const double fade = filterFade_.value();

    // The rows melt away over the last 18 % of the view. The list lies on the
    // canvas, so a band of canvas growing opaque over them looks the same as
    // masking them, at one blend instead of a layer filled, masked and drawn.
    const double band = std::floor(view.height() * 0.82);
    // A change of filter replaces the whole list: the old rows fade out as
    // the new ones fade in.
    const double old = oldRowsOpacity();
    painter.save();
    // The old rows are drawn first, under the new ones.
    if (old > 0) {
        painter.setOpacity(old);
        paintRows(painter, oldRows_, 0, view.height());
    }
    painter.setOpacity(fade);
    paintRows(painter, rows_, 0, view.height());
    painter.restore();
    // Called once both row sets have drawn from the cache in this frame.
    texts_.endFrame();
    if (band < view.height()) {
        QLinearGradient melt(0, band, 0, view.height());
        melt.setColorAt(0, faded(Color::canvas, 0));
        melt.setColorAt(1, faded(Color::canvas, 1));
        painter.fillRect(QRectF(0, band, view.width(), view.height() - band), melt);
    }

    // The empty text stays while the list is empty on both sides of a change.
    const bool wasEmpty = oldFilter_ && fade < 1 && oldRows_.empty();
    // New list empty and old not, at fade 0.3: the text shows at 0.3. Old empty and new not: 1 -
    // fade. Both empty: a steady 1.
    const double empty = rows_.empty() ? (wasEmpty ? 1 : fade) : (wasEmpty ? 1 - fade : 0);
    if (empty > 0) {
        const QFont font = uiFont(14);
        const QFontMetricsF m(font);
        const QString text = emptyText();
        painter.setOpacity(empty);
        painter.setFont(font);
        painter.setPen(QColor(Color::ink2));
        painter.drawText(QPointF((view.width() - m.horizontalAdvance(text)) / 2,
                                 centredBaseline(m, 0, view.height())),
                         text);
        painter.setOpacity(1);
    }

    // The header is drawn after the rows, so its backdrop covers them as they scroll beneath.
    const HeaderLayout h = headerLayout(y);
    paintHeaderBackdrop(painter, view.width(), h);
    if (oldFilter_ && fade < 1)
        paintHeaderTexts(painter, column, h, listTitle(*oldFilter_), 1 - fade, {});
    // Before the first filter change there is no old title, so the current one draws at full
    // opacity.
    paintHeaderTexts(painter, column, h, listTitle(filter_), oldFilter_ ? fade : 1.0, summary_);

    // The bar's geometry is in widget coordinates and is shifted into the viewport's. The shadow
    // then lies under the bar, which is a child widget drawn on top.
    const QRectF barRect = QRectF(bar_->geometry()).translated(-viewport()->pos());
    drawCapsuleShadow(painter, barRect, QColor(0, 0, 0, int(std::lround(0.1 * 255))), 10, {0, 4});
}

} // namespace nookly
