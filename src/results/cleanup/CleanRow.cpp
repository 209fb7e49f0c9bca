/*
 * Draws and drives one clean-up row: a summary line of height kLine, and below it a detail whose
 * height, opacity and offset follow the animated openAmount_. The row keeps no choices of its own.
 * setOn and setOpen take the panel's state and animate onAmount_ and openAmount_, while clicks go
 * back out through toggleOpen_, flip_ and reveal_. Two StandIn buttons take the tick and folder
 * clicks, and placeButtons must keep them over the spots the paint methods draw whenever the width
 * or openAmount_ changes. whyLines caches the wrapped explanation per width, and sizing, placing
 * and painting all read that cache.
 */
#include "results/cleanup/CleanRow.h"

#include "results/cleanup/Risk.h"
#include "core/classify/Words.h"
#include "core/items/SizeText.h"
#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace nookly {

namespace {

// Spring for the hover fade that HoverFollow animates and paintEvent and paintSummary read through
// hover_->amount().
constexpr Spring kHover{0.14, 1.0};
// Pixel layout: kSide is the summary line's outer margin and kTick the tick box's side. The
// kDetail values inset the detail, kDetailGap separates the explanation from the meter line, and
// kFolderSize is the folder symbol's size.
constexpr double kSide = 10;
constexpr double kTick = 22;
constexpr double kDetailLeft = 30;
constexpr double kDetailRight = 12;
constexpr double kDetailBottom = 12;
constexpr double kDetailGap = 10;
constexpr double kChipHeight = 22;
constexpr double kFolderSize = 13;

// A button that only takes the click and carries the tip; the row draws it, so
// that it fades and moves with the row's detail.
class StandIn : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override {}
    // Tests the pixel's centre against the rect grown by half a pixel on each side, so the
    // button's edge pixels take the click too.
    bool hitButton(const QPoint& pos) const override
    {
        return QRectF(rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(QPointF(pos) + QPointF(0.5, 0.5));
    }
};

QFont nameFont() { return uiFont(15); }
QFont sizeFont() { return uiFont(14); }
QFont whyFont() { return uiFont(13); }
QFont chipFont() { return uiFont(12); }

} // namespace

// Both Animated values start at the state handed in, so a freshly built row shows its state
// without animating into it.
CleanRow::CleanRow(Content content, bool on, bool open, std::function<void()> toggleOpen, std::function<void()> flip,
                   std::function<void()> reveal, QWidget* parent)
    : QWidget(parent), content_(std::move(content)), on_(on), open_(open), toggleOpen_(std::move(toggleOpen)),
      flip_(std::move(flip)), reveal_(std::move(reveal)), openAmount_(open ? 1 : 0), onAmount_(on ? 1 : 0)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    // Each frame of the opening changes the row's height and the folder button's place, so the
    // layout is told and the buttons are moved before the repaint. The on amount only changes
    // colours, so it just repaints.
    openAmount_.setOnFrame([this] {
        updateGeometry();
        placeButtons();
        update();
    });
    onAmount_.setOnFrame([this] { update(); });
    hover_ = new HoverFollow(*this, kHover, [this] { update(); });

    tick_ = new StandIn(this);
    tick_->setFocusPolicy(Qt::TabFocus);
    // The tip names what a click would do, so it reads the opposite of the current state.
    tick_->setToolTip(on_ ? QStringLiteral("Leave out") : QStringLiteral("Add to Clean up"));
    tick_->setAccessibleName(tick_->toolTip());
    connect(tick_, &QAbstractButton::clicked, this, [this] {
        if (flip_)
            flip_();
    });
    // A folder button exists only with a reveal action. Its visibility switches at once with
    // open_, while the drawn folder fades with the detail.
    if (reveal_) {
        folder_ = new StandIn(this);
        folder_->setFocusPolicy(Qt::TabFocus);
        folder_->setToolTip(words().showInFolder);
        folder_->setAccessibleName(folder_->toolTip());
        folder_->setVisible(open_);
        connect(folder_, &QAbstractButton::clicked, this, [this] { reveal_(); });
    }
    placeButtons();
}

// An unchanged value returns early, so the transaction does not restart the animation of a row
// that is already there.
void CleanRow::setOn(bool on, const Transaction& transaction)
{
    if (on == on_)
        return;
    on_ = on;
    tick_->setToolTip(on_ ? QStringLiteral("Leave out") : QStringLiteral("Add to Clean up"));
    tick_->setAccessibleName(tick_->toolTip());
    onAmount_.set(on ? 1 : 0, transaction);
    update();
}

// Only the folder button's visibility changes at once. The height and the drawing follow
// openAmount_, so the layout and the buttons are also refreshed per frame through the onFrame
// hook.
void CleanRow::setOpen(bool open, const Transaction& transaction)
{
    if (open == open_)
        return;
    open_ = open;
    if (folder_)
        folder_->setVisible(open_);
    openAmount_.set(open ? 1 : 0, transaction);
    updateGeometry();
    placeButtons();
    update();
}

// The cache is keyed on width alone, because content_.why is set only at construction. For
// example, a row 300 wide wraps at 300 - 30 - 12 = 258.
const QStringList& CleanRow::whyLines() const
{
    // At most two lines; what does not fit ends the second with an ellipsis.
    const double width = std::max(1.0, double(this->width()) - kDetailLeft - kDetailRight);
    if (width == linesWidth_)
        return lines_;
    const QFont font = whyFont();
    const QFontMetricsF m(font);
    QTextLayout layout(content_.why, font);
    layout.beginLayout();
    QStringList lines;
    int start = 0;
    int end = 0;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // `start` and `end` keep the range of the last line laid out, which the elision below
        // needs.
        line.setLineWidth(width);
        start = line.textStart();
        end = line.textStart() + line.textLength();
        lines << content_.why.mid(start, line.textLength()).trimmed();
    }
    layout.endLayout();
    // With two lines and text left over, the second line is rebuilt from its own start through the
    // end of the text, whitespace collapsed, and elided to the width. For example, a four-line
    // explanation shows line one, then lines two to four squeezed into one line ending in an
    // ellipsis.
    if (lines.size() == 2 && end < content_.why.size())
        lines[1] = m.elidedText(content_.why.mid(start).simplified(), Qt::ElideRight, width);
    // At least one line is kept, so the detail's height never collapses below one line of text.
    if (lines.isEmpty())
        lines << QString();
    linesWidth_ = width;
    lines_ = lines;
    return lines_;
}

// The meter line is as tall as the tallest of the text, the folder symbol and, when there is an
// owner, the chip, and never less than 4.
double CleanRow::detailLineHeight() const
{
    const double text = QFontMetricsF(whyFont()).height();
    double h = std::max({text, symbolSide(kFolderSize), 4.0});
    if (content_.owner)
        h = std::max(h, kChipHeight);
    return h;
}

double CleanRow::detailHeight() const
{
    const double lines = double(whyLines().size());
    return lines * QFontMetricsF(whyFont()).lineSpacing() + kDetailGap + detailLineHeight() + kDetailBottom;
}

QSize CleanRow::sizeHint() const
{
    // The detail's height scales with the opening. For example, with a detail 80 high at half
    // open, the height is 44 + 40 = 84. The 200 width is nominal; the layout decides the width.
    const double h = kLine + detailHeight() * openAmount_.value();
    return {200, int(std::ceil(h))};
}

void CleanRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateGeometry(); // the explanation wraps anew
    placeButtons();
}

// The tick's rect matches the one paintSummary draws.
void CleanRow::placeButtons()
{
    tick_->setGeometry(int(std::lround(width() - kSide - kTick)), int(std::lround((kLine - kTick) / 2)), int(kTick),
                       int(kTick));
    if (folder_) {
        // The folder button is 8 wider than the symbol and is shifted 4 right, so it pads the
        // symbol drawn at `right - side` by 4 on every side. Its top repeats paintDetail's y,
        // including the 4 px slide that the painter's translate applies while partly open.
        const double side = symbolSide(kFolderSize) + 8;
        const double top = kLine - 4 * (1 - openAmount_.value()) +
                           double(whyLines().size()) * QFontMetricsF(whyFont()).lineSpacing() + kDetailGap;
        const double y = top + (detailLineHeight() - side) / 2;
        folder_->setGeometry(int(std::lround(width() - kDetailRight - side + 4)), int(std::lround(y)), int(side),
                             int(side));
    }
}

void CleanRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double open = openAmount_.value();
    // Hover alone gives 0.04 and open alone gives 0.06. When open, hover adds nothing: 0.04 +
    // (0.06 - 0.04) * 1 = 0.06.
    const double fill = 0.04 * hover_->amount() + (0.06 - 0.04 * hover_->amount()) * open;
    if (fill > 0)
        p.fillPath(continuousRect(QRectF(rect()), 12), faded(Color::ink, fill));
    paintSummary(p);
    if (open > 0) {
        p.save();
        // The detail is clipped below the summary line, fades with the opening, and slides up to 4
        // px as it closes.
        p.setClipRect(QRectF(0, kLine, width(), height() - kLine));
        p.setOpacity(open);
        p.translate(0, -4 * (1 - open));
        paintDetail(p);
        p.restore();
    }
}

void CleanRow::paintSummary(QPainter& p) const
{
    // Text goes from ink2 to ink as the row turns on.
    const double on = onAmount_.value();
    const QColor text = mixed(Color::ink2, Color::ink, on);
    double x = kSide;

    // The chevron turns down while open.
    const double chevron = symbolSide(10);
    const QRectF chevronBox(x, (kLine - chevron) / 2, chevron, chevron);
    p.save();
    p.translate(chevronBox.center());
    p.rotate(90 * openAmount_.value());
    drawSymbol(p, chevronBox.translated(-chevronBox.center()), "chevron.right", 10, Color::ink3, QFont::DemiBold);
    p.restore();
    x += chevron + 10;

    // Laid out from the right: the tick at the edge, the size ending 10 before it, and the name
    // elided to stop 6 short of the size.
    const QRectF tick(width() - kSide - kTick, (kLine - kTick) / 2, kTick, kTick);
    const QString size = fmtGB(content_.gb);
    const QFont sf = sizeFont();
    const double sizeWidth = tabularWidth(sf, size);
    const double sizeX = tick.left() - 10 - sizeWidth;
    p.setFont(sf);
    p.setPen(text);
    drawTabular(p, QPointF(sizeX, centredBaseline(QFontMetricsF(sf), 0, kLine)), size);

    const QFont nf = nameFont();
    const QFontMetricsF nm(nf);
    const double nameWidth = std::max(0.0, sizeX - 6 - x);
    p.setFont(nf);
    p.drawText(QPointF(x, centredBaseline(nm, 0, kLine)), nm.elidedText(content_.name, Qt::ElideRight, nameWidth));

    // The tick box: accent disc and check while on, a ring while off.
    if (on > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(faded(Color::accent, on));
        p.drawEllipse(tick);
    }
    // While flipping, the ring fades out as the disc fades in, so both are drawn mid-way. Hover
    // strengthens the ring from 0.7 to 1 opacity.
    if (on < 1) {
        const double ringOpacity = (0.7 + 0.3 * hover_->amount()) * (1 - on);
        strokeEllipseInside(p, tick, 1.5, faded(Color::ink3, ringOpacity));
    }
    if (on > 0)
        drawSymbol(p, tick, "checkmark", 10, faded(Color::onAccent, on), QFont::Bold);
}

void CleanRow::paintDetail(QPainter& p) const
{
    const double right = width() - kDetailRight;
    const QFont wf = whyFont();
    const QFontMetricsF wm(wf);
    p.setFont(wf);
    p.setPen(QColor(Color::ink2));
    double y = kLine;
    for (const QString& line : whyLines()) {
        p.drawText(QPointF(kDetailLeft, y + wm.ascent()), line);
        y += wm.lineSpacing();
    }
    y += kDetailGap;
    const double lineH = detailLineHeight();
    const double mid = y + lineH / 2;

    // The risk meter and its label.
    double x = kDetailLeft;
    const QRectF meter(x, mid - 2, kRiskMeterWidth, 4);
    p.fillPath(capsule(meter), faded(Color::ink, 0.1));
    const double fillWidth = riskFill(content_.risk);
    // A zero fill width leaves only the grey track.
    if (fillWidth > 0)
        p.fillPath(capsule(QRectF(meter.left(), meter.top(), fillWidth, meter.height())),
                   srgb(riskColor(content_.risk)));
    x += kRiskMeterWidth + 8;
    p.setPen(QColor(Color::ink2));
    p.drawText(QPointF(x, centredBaseline(wm, y, lineH)), riskLabel(content_.risk));
    x += wm.horizontalAdvance(riskLabel(content_.risk)) + 8;

    if (content_.owner) {
        const QFont cf = chipFont();
        const QFontMetricsF cm(cf);
        const double icon = symbolSide(12);
        // The folder button's width is reserved so the owner's name stops before it. The 16, icon
        // and 4 are the chip's paddings and icon, taken off the room for text.
        const double space = folder_ ? folder_->width() + 8 : 0;
        const double maxText = std::max(0.0, right - space - x - 16 - icon - 4);
        const QString name = cm.elidedText(*content_.owner, Qt::ElideRight, maxText);
        const QRectF chip(x, mid - kChipHeight / 2, 8 + icon + 4 + cm.horizontalAdvance(name) + 8, kChipHeight);
        p.fillPath(capsule(chip), faded(Color::ink, 0.07));
        drawSymbol(p, QRectF(chip.left() + 8, mid - icon / 2, icon, icon), "person.crop.circle", 12, Color::ink2);
        p.setFont(cf);
        p.setPen(QColor(Color::ink2));
        p.drawText(QPointF(chip.left() + 8 + icon + 4, centredBaseline(cm, chip.top(), kChipHeight)), name);
    }

    if (folder_) {
        const double side = symbolSide(kFolderSize);
        drawSymbol(p, QRectF(right - side, mid - side / 2, side, side), "folder", kFolderSize, Color::ink2);
    }
}

void CleanRow::mouseReleaseEvent(QMouseEvent* event)
{
    // The summary line opens and closes; the detail takes no click of its own.
    if (event->button() == Qt::LeftButton && event->position().y() < kLine && rect().contains(event->pos()) &&
        toggleOpen_)
        toggleOpen_();
    QWidget::mouseReleaseEvent(event);
}

} // namespace nookly
