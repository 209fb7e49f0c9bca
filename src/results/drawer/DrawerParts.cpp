/*
 * Four small self-painting widgets for the drawer: the owner chip, the list of a folder's biggest
 * children, the large size line and the verdict pill. Each constructor computes its size from font
 * metrics through `sizeHint` and fixes it, either width and height or only height, so layouts
 * cannot squeeze the contents. `paintEvent` then redraws from the strings or nodes stored at
 * construction. The shared helpers give every part its fonts and a baseline that centres a line of
 * text in a band.
 */
#include "results/drawer/DrawerParts.h"

#include "core/items/SizeText.h"
#include "style/Avatar.h"
#include "style/Color.h"
#include "style/KindStyle.h"
#include "style/StyledText.h"
#include "style/TextFormat.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

// Every row and chip band is 26 pt high, and the avatar is 20 pt square, which leaves 3 pt above
// and below it in the chip.
constexpr double kChipHeight = 26;
constexpr double kAvatar = 20;
constexpr double kRowHeight = 26;
// This is the horizontal space between the end of the size number and its unit.
constexpr double kUnitGap = 6;

QFont chipFont() { return uiFont(12, QFont::Medium); }
QFont captionFont() { return uiFont(11, QFont::Medium); }
QFont rowFont() { return uiFont(13); }
QFont unitFont() { return uiFont(26, QFont::Medium); }
QFont pillFont() { return uiFont(12, QFont::Medium); }

// Returns the baseline that centres the glyph box, from ascent above to descent below, inside the
// band. For a band from 0 to 26 with ascent 12 and descent 3, the baseline is (26 + 12 − 3) / 2 =
// 17.5, so the box spans 5.5 to 20.5.
double baselineIn(double top, double height, const QFontMetricsF& m)
{
    return top + (height + m.ascent() - m.descent()) / 2;
}

} // namespace

OwnerChip::OwnerChip(const QString& account, QWidget* parent) : QWidget(parent), account_(account)
{
    // The chip never stretches, so its capsule hugs the account name.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

QSize OwnerChip::sizeHint() const
{
    // The width is 3 pt padding, the avatar, a 7 pt gap, the name and 10 pt right padding. A 60 pt
    // name gives 100 pt.
    return {int(std::ceil(3 + kAvatar + 7 + QFontMetricsF(chipFont()).horizontalAdvance(account_) + 10)),
            int(kChipHeight)};
}

void OwnerChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(capsule(QRectF(rect())), QColor(Color::ink.opacity(0.07)));
    Avatar::paint(p, QRectF(3, (kChipHeight - kAvatar) / 2, kAvatar, kAvatar), account_);
    const QFontMetricsF m(chipFont());
    p.setFont(chipFont());
    p.setPen(QColor(Color::ink));
    // The text starts just past the avatar and its gap, matching the width counted in `sizeHint`.
    p.drawText(QPointF(3 + kAvatar + 7, baselineIn(0, kChipHeight, m)), account_);
}

FolderDetails::FolderDetails(QList<Node> children, QWidget* parent)
    : QWidget(parent), children_(std::move(children))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Only the height is fixed. The width follows the drawer, and the name column absorbs it.
    setFixedHeight(sizeHint().height());
}

QSize FolderDetails::sizeHint() const
{
    const QFontMetricsF m(captionFont());
    // The height is the caption, a 6 pt gap and 26 pt per child. With a 14 pt caption and 3
    // children it is 14 + 6 + 78 = 98. With no children only the caption shows.
    return {200, int(std::ceil(m.height() + 6 + kRowHeight * double(children_.size())))};
}

void FolderDetails::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF cm(captionFont());
    p.setFont(captionFont());
    p.setPen(QColor(Color::ink3));
    p.drawText(QPointF(0, cm.ascent()), QStringLiteral("Biggest inside"));
    double top = cm.height() + 6;
    const QFont font = rowFont();
    const QFontMetricsF m(font);
    p.setFont(font);
    for (const Node& child : children_) {
        const double cy = top + kRowHeight / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(color(child.kind)));
        p.drawEllipse(QRectF(0, cy - 3.5, 7, 7));
        const QString size = fmtGB(child.gb);
        const double sizeWidth = tabularWidth(font, size);
        const double baseline = baselineIn(top, kRowHeight, m);
        p.setPen(QColor(Color::ink2));
        // The size is right-aligned against the widget edge, measured with the same tabular font
        // used to draw it.
        drawTabular(p, QPointF(width() - sizeWidth, baseline), size);
        const double nameLeft = 7 + 8;
        // The name gets what is left between the 15 pt dot column and the size, less 16 pt of
        // spacing. At width 300 with a 50 pt size that is 219 pt. A negative room is clamped to 0
        // before eliding.
        const double room = width() - sizeWidth - 8 - 8 - nameLeft;
        p.setPen(QColor(Color::ink));
        p.drawText(QPointF(nameLeft, baseline), m.elidedText(child.name, Qt::ElideRight, std::max(0.0, room)));
        top += kRowHeight;
    }
}

SizeLine::SizeLine(double gb, bool folder, QWidget* parent) : QWidget(parent), folder_(folder)
{
    const SizeText parts = splitSize(gb);
    number_ = parts.number;
    unit_ = parts.unit;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height is fixed from the full point size, so shrinking the number to fit never changes
    // the row height.
    setFixedHeight(sizeHint().height());
}

double SizeLine::numberWidth(double size) const
{
    // Measures with the same tight spacing and font that `paintEvent` uses, so the fitted size
    // matches what is drawn.
    return tight(number_, folder_ ? -4 : -6).font(uiFont(size, QFont::Medium)).size().width();
}

double SizeLine::numberSize() const
{
    const double full = folder_ ? 84 : 104;
    const double room = width() - kUnitGap - QFontMetricsF(unitFont()).horizontalAdvance(unit_);
    const double natural = numberWidth(full);
    // The number keeps full size when it fits beside the unit. An empty number, with width 0, also
    // returns full size instead of dividing by zero.
    if (natural <= room || natural <= 0)
        return full;
    // The size shrinks in proportion to the overflow but never below half. At 104 pt, a 260 pt
    // number in 200 pt of room drops to 80 pt, while 500 pt in 200 pt would give 41.6 and is held
    // at 52.
    return std::max(full / 2, full * room / natural);
}

QSize SizeLine::sizeHint() const
{
    const double full = folder_ ? 84 : 104;
    const QFontMetricsF m(uiFont(full, QFont::Medium));
    // Figures have no descenders: the line ends a little below the baseline.
    return {int(std::ceil(numberWidth(full) + kUnitGap + QFontMetricsF(unitFont()).horizontalAdvance(unit_))),
            int(std::ceil(m.ascent() * 0.8 + m.descent() * 0.5))};
}

void SizeLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double full = folder_ ? 84 : 104;
    const double size = numberSize();
    const QFontMetricsF fullMetrics(uiFont(full, QFont::Medium));
    // The baseline comes from the full-size metrics even when the number is smaller, so the number
    // and unit always sit on the same line the height was fixed for.
    const double baseline = fullMetrics.ascent() * 0.8;
    const StyledText number = tight(number_, folder_ ? -4 : -6).font(uiFont(size, QFont::Medium)).color(Color::ink);
    number.draw(p, QPointF(0, baseline));
    p.setFont(unitFont());
    p.setPen(QColor(Color::ink2));
    // The unit follows the number's width as actually drawn at the shrunk size.
    p.drawText(QPointF(number.size().width() + kUnitGap, baseline), unit_);
}

Pill::Pill(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

QSize Pill::sizeHint() const
{
    // There are 11 pt of padding on each side of the text, which starts at x = 11 in `paintEvent`.
    // The height is a fixed 28 pt.
    return {int(std::ceil(QFontMetricsF(pillFont()).horizontalAdvance(text_) + 22)), 28};
}

void Pill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(rect());
    p.fillPath(capsule(face), QColor(Color::ink.opacity(0.08)));
    strokeCapsuleInside(p, face, 0.5, Color::ink.opacity(0.1));
    const QFontMetricsF m(pillFont());
    p.setFont(pillFont());
    p.setPen(QColor(Color::ink));
    p.drawText(QPointF(11, baselineIn(0, 28, m)), text_);
}

} // namespace nookly
