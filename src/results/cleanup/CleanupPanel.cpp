/*
 * The clean-up panel: a title with a close button, a scrolling list of CleanRows under section
 * headers, and a MoveButton with the chosen total. When the model's items change, itemsChanged
 * re-reads them, cleanupLists re-derives the proposal, rebuildRows recreates every row, and
 * choicesChanged recomputes the chosen items and total. The choices (safeOff_, added_, open_,
 * showCall_) belong to the panel, so they survive rebuilds. Rows report clicks through callbacks
 * that change that state inside withAnimation and push it back into the rows. Moving asks for
 * confirmation first and closes the panel when done.
 */
#include "results/cleanup/CleanupPanel.h"

#include "results/cleanup/CleanRow.h"
#include "results/cleanup/MoveButton.h"
#include "results/cleanup/Risk.h"
#include "results/cleanup/SectionHeaders.h"
#include "core/system/Paths.h"
#include "model/AppModel.h"
#include "model/Springs.h"
#include "platform/state/Transaction.h"
#include "style/Color.h"
#include "style/controls/CastShadow.h"
#include "style/controls/CloseButton.h"
#include "style/controls/ConfirmDialog.h"
#include "style/controls/MaskFade.h"
#include "style/kit/Backdrop.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace nookly {

namespace {

// Springs for opening a row, flipping a choice, and folding the review section.
constexpr Spring kOpen{0.22, 1.0};
constexpr Spring kFlip{0.2, 1.0};
constexpr Spring kFold{0.25, 1.0};
constexpr double kRadius = 30;

// "Clean up", drawn in the palette's ink of the moment.
class PanelTitle : public QWidget {
public:
    explicit PanelTitle(QWidget* parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF m(font());
        return {int(std::ceil(m.horizontalAdvance(text()))) + 2, int(std::ceil(m.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(font());
        p.setPen(QColor(Color::ink));
        p.drawText(QPointF(0, QFontMetricsF(font()).ascent()), text());
    }

private:
    static QString text() { return QStringLiteral("Clean up"); }
    QFont font() const { return uiFont(22, QFont::DemiBold, -0.3); }
};

// One shape serves both the painted glass and the cast shadow.
QPainterPath surface(QSizeF size)
{
    return continuousRect(QRectF(QPointF(0, 0), size), kRadius);
}

} // namespace

CleanupPanel::CleanupPanel(AppModel& model, QWidget* parent)
    : QWidget(parent), m_(model), backdrop_(new Backdrop(this)),
      observer_([this](const Transaction&) { itemsChanged(); })
{
    setAttribute(Qt::WA_NoSystemBackground);
    auto* outer = new QVBoxLayout(this);
    // The list reaches 8 points further out than the title and the button.
    outer->setContentsMargins(22 - 8, 24, 22 - 8, 22);
    outer->setSpacing(0);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(8, 0, 8, 0);
    titleRow->addWidget(new PanelTitle(this), 0, Qt::AlignVCenter);
    titleRow->addStretch();
    close_ = new CloseButton([this] { close(); }, this);
    titleRow->addWidget(close_, 0, Qt::AlignVCenter);
    outer->addLayout(titleRow);
    outer->addSpacing(4);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setGraphicsEffect(new EdgeFade(12, 24, scroll_));
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    rows_ = new QVBoxLayout(content);
    // The trailing stretch keeps the rows packed at the top, and rows are inserted before it.
    rows_->setContentsMargins(8, 14, 8, 24);
    rows_->setSpacing(2);
    rows_->addStretch();
    scroll_->setWidget(content);
    // The scroll area fills its content with the window colour; the panel's
    // glass must show through instead.
    content->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll_, 1);
    outer->addSpacing(6);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(8, 0, 8, 0);
    move_ = new MoveButton(this);
    connect(move_, &QAbstractButton::clicked, this, [this] { askToMove(); });
    buttonRow->addWidget(move_);
    outer->addLayout(buttonRow);

    // A shadow is cast only when there is a parent to draw it on.
    if (parent)
        new CastShadow(this, surface, QColor(0, 0, 0, int(0.22 * 255)), 30, {0, 16});
    itemsChanged();
}

CleanupPanel::~CleanupPanel() = default;

CleanRow* CleanupPanel::row(const QString& id) const
{
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void CleanupPanel::itemsChanged()
{
    // The observer is cleared before tracking, so it follows only the items read now.
    observer_.clear();
    items_ = observer_.track([&] { return m_.items.get(); });
    // items_ is assigned first because the lists point into it, and both are replaced together on
    // the next change.
    lists_ = cleanupLists(std::span<const Item>(items_.constData(), size_t(items_.size())));
    rebuildRows();
    // Choices are re-derived for the new lists, and each rebuilt row gets the on state that the
    // state sets give it.
    choicesChanged(Transaction{});
}

void CleanupPanel::addRow(const QString& id, CleanRow* row)
{
    // Inserted before the trailing stretch.
    rows_->insertWidget(rows_->count() - 1, row);
    byId_[id] = row;
    built_.push_back(row);
}

void CleanupPanel::rebuildRows()
{
    // Every row and header from the last build is deleted. callHeader_ is reset, so that without
    // review items choicesChanged and toggleCall skip it.
    for (QWidget* w : built_)
        delete w;
    built_.clear();
    byId_.clear();
    callHeader_ = nullptr;

    auto* content = scroll_->widget();
    if (!lists_.groups.empty()) {
        auto* header = new SectionHeader(QStringLiteral("Safe"), 0x7FCF9A, content);
        rows_->insertWidget(rows_->count() - 1, header);
        built_.push_back(header);
        for (const KindGroup& group : lists_.groups) {
            const QString id = kindRowId(group.kind);
            const Kind kind = group.kind;
            // Kind rows carry no owner, a risk of 1 and no reveal action, so they get no folder
            // button.
            addRow(id, new CleanRow({title(kind), group.gb, std::nullopt, kindWhy(group), 1},
                                    !safeOff_.contains(kind), open_ == id, [this, id] { toggleOpen(id); },
                                    [this, kind] { flipKind(kind); }, {}, content));
        }
    }
    if (!lists_.review.empty()) {
        callHeader_ = new CallHeader(content);
        callHeader_->setUnfolded(showCall_, Transaction{});
        connect(callHeader_, &QAbstractButton::clicked, this, [this] { toggleCall(); });
        rows_->insertWidget(rows_->count() - 1, callHeader_);
        built_.push_back(callHeader_);
        const QString me = userName();
        for (const Item* reviewed : lists_.review) {
            const Item& item = *reviewed;
            const QString id = item.id;
            const QString path = item.path;
            auto* row = new CleanRow({item.name, item.gb, ownerChip(item, me), item.what, riskOf(item, me)},
                                     added_.contains(id), open_ == id, [this, id] { toggleOpen(id); },
                                     [this, id] { flipItem(id); }, [this, path] { m_.reveal(path); }, content);
            // Review rows exist even while folded; they are only hidden.
            row->setVisible(showCall_);
            addRow(id, row);
        }
    }
}

void CleanupPanel::choicesChanged(const Transaction& transaction)
{
    // Each row's state is set afresh. setOn ignores unchanged values, so only the rows that
    // flipped animate.
    chosen_ = cleanupChosen(lists_, safeOff_, added_);
    total_ = totalGB(chosen_);
    for (const KindGroup& group : lists_.groups)
        if (CleanRow* r = row(kindRowId(group.kind)))
            r->setOn(!safeOff_.contains(group.kind), transaction);
    for (const Item* item : lists_.review)
        if (CleanRow* r = row(item->id))
            r->setOn(added_.contains(item->id), transaction);
    if (callHeader_)
        callHeader_->setAdded(int(added_.size()));
    move_->setTotal(total_, transaction);
}

void CleanupPanel::toggleOpen(const QString& id)
{
    withAnimation(kOpen, [&] {
        // At most one row is open: clicking the open row closes it, and clicking another moves the
        // opening there. The rows are set inside the withAnimation block.
        open_ = open_ == id ? std::nullopt : std::optional<QString>(id);
        for (const auto& [rowId, r] : byId_)
            r->setOpen(open_ == rowId);
    });
}

void CleanupPanel::flipKind(Kind kind)
{
    withAnimation(kFlip, [&] {
        // remove returns false when the kind was absent, so the kind is inserted instead; this
        // toggles it.
        if (!safeOff_.remove(kind))
            safeOff_.insert(kind);
        choicesChanged(Transaction::current());
    });
}

void CleanupPanel::flipItem(const QString& id)
{
    withAnimation(kFlip, [&] {
        if (!added_.remove(id))
            added_.insert(id);
        choicesChanged(Transaction::current());
    });
}

void CleanupPanel::toggleCall()
{
    withAnimation(kFold, [&] {
        showCall_ = !showCall_;
        if (callHeader_)
            callHeader_->setUnfolded(showCall_);
        for (const Item* item : lists_.review)
            if (CleanRow* r = row(item->id))
                r->setVisible(showCall_);
    });
}

void CleanupPanel::askToMove()
{
    // Nothing to move, or a question already showing, ignores the click.
    if (total_ <= 0 || question_.open())
        return;
    // The question receives the chosen items and, when answered, closes the panel.
    question_.ask(*this, m_, chosen_, cleanupConfirmTitle(total_), cleanupConfirmMessage(chosen_, userName()),
                  [this] { close(); });
}

void CleanupPanel::close()
{
    // Closing only sets the model's flag, inside an animation with closeCleanupSpring.
    withAnimation(closeCleanupSpring, [&] { m_.cleanup = false; });
}

void CleanupPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = surface(QSizeF(size()));
    // The glass: what lies behind, blurred, under the panel fill, tinted.
    backdrop_->capture(p, shape);
    backdrop_->paint(p);
    fillPanel(p, shape);
    fillPanelTint(p, shape);
}

} // namespace nookly
