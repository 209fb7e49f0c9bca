/*
 * Draws the floating selection capsule and its summary. SelectionBar lays out the summary, "Clear"
 * and "Move to Trash" in a fixed-size row, padded by `shadowRoom` on every side. Its refresh
 * tracks the selection and its size, so every change reaches SelectionSummary::setFigures, which
 * rolls the text when the transaction carries a spring. The summary keeps two RollingText parts,
 * each of which repaints the widget on its frames. The bar paints a shadow, a blurred backdrop and
 * a panel fill, all in the capsule's shape.
 */
#include "results/shell/SelectionBar.h"

#include "core/items/SizeText.h"
#include "model/AppModel.h"
#include "style/Color.h"
#include "style/controls/SoftDangerButton.h"
#include "style/controls/TextButton.h"
#include "style/kit/Backdrop.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

// Padding inside the capsule: 22 before the summary, 8 after the last button, 8 above and below,
// and 16 between items.
constexpr int kBefore = 22;
constexpr int kAfter = 8;
constexpr int kAboveBelow = 8;
constexpr int kGap = 16;

QFont summaryFont() { return uiFont(13); }

} // namespace

SelectionSummary::SelectionSummary(QWidget* parent)
    : QWidget(parent), lead_([this] { update(); }), size_([this] { update(); })
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SelectionSummary::setFigures(qsizetype count, const QString& size, const Spring* roll)
{
    // Example: a count of 3 gives "3 selected · ".
    const QString lead = QString::number(count) + QStringLiteral(" selected \u00B7 ");
    // When nothing changed, the geometry and the painting are left alone.
    if (lead == lead_.text() && size == size_.text())
        return;
    // Only the part that changed rolls; the other stands still.
    for (auto [text, part] : {std::pair{&lead, &lead_}, std::pair{&size, &size_}}) {
        if (*text == part->text())
            continue;
        // A part rolls only under a spring and only when it already shows text; the very first
        // fill snaps into place.
        if (roll && !part->text().isEmpty())
            part->set(*text, *roll);
        else
            part->snap(*text);
    }
    // The width can change with the text, so the layout is asked again.
    updateGeometry();
    update();
}

QSize SelectionSummary::sizeHint() const
{
    const QFontMetricsF m(summaryFont());
    return {int(std::ceil(tabularWidth(summaryFont(), text()))) + 1, int(std::ceil(m.height()))};
}

void SelectionSummary::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = summaryFont();
    const QFontMetricsF m(font);
    p.setFont(font);
    // This baseline centres the line between its ascent and descent.
    const double baseline = (height() + m.ascent() - m.descent()) / 2;
    p.setPen(Color::ink2.resolve());
    lead_.paint(p, QPointF(0, baseline));
    p.setPen(Color::ink.resolve());
    // The size starts at the lead's tabular width, which is the same measure sizeHint uses.
    size_.paint(p, QPointF(tabularWidth(font, lead_.text()), baseline));
}

SelectionBar::SelectionBar(AppModel& model, QWidget* parent)
    : QWidget(parent), m_(model), backdrop_(new Backdrop(this)), observer_([this](const Transaction& t) { refresh(t); })
{
    setAttribute(Qt::WA_NoSystemBackground);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(kGap);
    // Each margin is the shadow room plus the inner padding, so the row sits inside the capsule.
    row->setContentsMargins(shadowRoom + kBefore, shadowRoom + kAboveBelow, shadowRoom + kAfter,
                            shadowRoom + kAboveBelow);
    // The widget takes the layout's size; adjustSize in refresh applies a new one.
    row->setSizeConstraint(QLayout::SetFixedSize);
    summary_ = new SelectionSummary(this);
    clear_ = new TextButton(QStringLiteral("Clear"), std::nullopt, [this] { m_.clearSelection(); }, this);
    move_ = new SoftDangerButton("trash", QStringLiteral("Move to Trash"), std::nullopt,
                                 [this] { m_.confirmSelection = true; }, this);
    setObjectName(QStringLiteral("selectionBar"));
    clear_->setObjectName(QStringLiteral("clearSelection"));
    move_->setObjectName(QStringLiteral("moveSelectionToTrash"));
    row->addWidget(summary_, 0, Qt::AlignVCenter);
    row->addWidget(clear_, 0, Qt::AlignVCenter);
    row->addWidget(move_, 0, Qt::AlignVCenter);
    refresh(Transaction{});
}

void SelectionBar::refresh(const Transaction& transaction)
{
    observer_.clear();
    const Spring* roll = transaction.animation ? &*transaction.animation : nullptr;
    // Reading the selection and its size inside the tracker reruns refresh whenever either one
    // changes.
    observer_.track([&] { summary_->setFigures(m_.selection.get().size(), fmtGB(m_.selectionGB()), roll); });
    // Resize to fit a summary that has grown or shrunk.
    adjustSize();
}

QSize SelectionBar::sizeHint() const
{
    return layout()->sizeHint();
}

QRectF SelectionBar::capsuleRect() const
{
    return QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
}

void SelectionBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = capsuleRect();
    const QPainterPath shape = capsule(face);
    backdrop_->capture(p, shape);
    // The shadow is black at 0.1 opacity (lround(25.5) = 26) and offset 4 px down. The backdrop
    // and the fill come after it, so they lie over it inside the capsule.
    drawCapsuleShadow(p, face, QColor(0, 0, 0, int(std::lround(0.1 * 255))), 10, QPointF(0, 4));
    // The glass: what lies behind, blurred, under the panel fill.
    backdrop_->paint(p);
    fillPanel(p, shape);
}

} // namespace nookly
