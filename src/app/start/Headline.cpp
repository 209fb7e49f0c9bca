/*
 * Paints the start screen's free-space headline and disk bar. FreeSpaceHeadline draws the free
 * figure large with "GB free" after it. It scales the figure between half and full size when the
 * widget is narrower or lower than its natural size. DiskUsage draws the disk's name, a bar split
 * by usedShare into used and free capsules, and the used and total figures below the bar. setDisk
 * also updates the accessible name.
 */
#include "app/start/Headline.h"

#include "app/ScreenTexts.h"
#include "core/items/SizeText.h"
#include "style/Color.h"
#include "style/StyledText.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

constexpr double kFigureSize = 220;
constexpr double kFigureGap = 10 + 16; // the figure's right inset, then the row's spacing

QFont figureFont(double scale)
{
    return uiFont(kFigureSize * scale, QFont::Medium);
}

StyledText figure(const QString& text, double scale)
{
    return tight(text, -10 * scale).font(figureFont(scale));
}

StyledText unitText()
{
    return StyledText(QStringLiteral("GB free"), -1.2).font(uiFont(48, QFont::Medium)).color(Color::ink3);
}

constexpr double kBarRowHeight = 16;
constexpr double kFiguresGap = 12;
constexpr double kFiguresLeft = 104;

} // namespace

FreeSpaceHeadline::FreeSpaceHeadline(QWidget* parent) : QWidget(parent)
{
    // Lower than its figure only when the window is lower than designed.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void FreeSpaceHeadline::setFree(double gb)
{
    // An exact compare: an unchanged value does nothing. A change calls updateGeometry, because
    // the hint's width depends on the figure's text.
    if (gb == free_)
        return;
    free_ = gb;
    updateGeometry();
    update();
}

QSize FreeSpaceHeadline::sizeHint() const
{
    const QFontMetricsF m(figureFont(1));
    const double w = figure(freeSpaceText(free_), 1).size().width() + kFigureGap + unitText().size().width();
    // Ascent plus descent, without leading, is the figure's own height.
    return {int(std::ceil(w)), int(std::ceil(m.ascent() + m.descent()))};
}

QSize FreeSpaceHeadline::minimumSizeHint() const
{
    // Half in each direction, matching the 0.5 floor on the scale in paintEvent.
    return {sizeHint().width() / 2, sizeHint().height() / 2};
}

void FreeSpaceHeadline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QString text = freeSpaceText(free_);
    const StyledText unit = unitText();
    // The width left for the figure once the unit and its gap are placed.
    const double room = width() - kFigureGap - unit.size().width();
    const double natural = figure(text, 1).size().width();
    const QFontMetricsF full(figureFont(1));
    // Shrinks, never below half, when the row is narrower or lower than the figure.
    const double low = std::clamp(height() / (full.ascent() + full.descent()), 0.5, 1.0);
    // The smaller of the width ratio and the height ratio, clamped. A natural width of 400 in 300
    // of room gives 0.75, whatever the height ratio above that. max(natural, 1) keeps the division
    // away from zero.
    const double scale = std::clamp(std::min(room / std::max(natural, 1.0), low), 0.5, 1.0);
    const StyledText big = figure(text, scale);
    // The baseline follows the height ratio, so the figure and the unit share one baseline that
    // fits the widget's height.
    const double baseline = full.ascent() * low;
    painter.setPen(Color::ink.resolve());
    big.draw(painter, {0, baseline});
    // The unit follows the scaled figure, so it moves in when the figure shrinks.
    unit.draw(painter, {big.size().width() + kFigureGap, baseline});
}

DiskUsage::DiskUsage(QString diskName, QWidget* parent) : QWidget(parent), name_(std::move(diskName))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DiskUsage::setDisk(const DiskInfo& disk)
{
    // Skips a disk equal to the current one, leaving the accessible name and the painting as they
    // are.
    if (disk == disk_)
        return;
    disk_ = disk;
    setAccessibleName(fmtGB(disk.used) + QStringLiteral(" used, ") + fmtGB(disk.free) + QStringLiteral(" free"));
    update();
}

QSize DiskUsage::sizeHint() const
{
    const QFontMetricsF m(uiFont(14));
    return {400, int(std::ceil(kBarRowHeight + kFiguresGap + m.height()))};
}

QRectF DiskUsage::barRect() const
{
    const double labelWidth = QFontMetricsF(uiFont(13)).horizontalAdvance(name_);
    const double x = labelWidth + 14;
    // 14 px high and centred in the 16 px row, starting 14 px after the disk's name. The width
    // never goes below 0.
    return {x, (kBarRowHeight - 14) / 2, std::max(0.0, width() - x), 14};
}

void DiskUsage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont label = uiFont(13);
    const QFontMetricsF lm(label);
    painter.setFont(label);
    painter.setPen(Color::ink2.resolve());
    painter.drawText(QPointF(0, centredBaseline(lm, 0, kBarRowHeight)), name_);

    const QRectF bar = barRect();
    const double W = bar.width();
    // 3 px is set aside for the gap before the free part. With W = 203 and half used, the used
    // part is 100 and the free part starts at 103 and is 100 wide.
    const double usedWidth = std::max(usedShare(disk_) * (W - 3), 0.0);
    const QRectF used(bar.x(), bar.y(), std::min(usedWidth, W), bar.height());
    const QRectF freePart(used.right() + 3, bar.y(), std::max(0.0, bar.right() - used.right() - 3), bar.height());
    // Empty parts are skipped, so no zero-width capsule is drawn.
    if (used.width() > 0)
        painter.fillPath(capsule(used), Color::usedBar.resolve());
    if (freePart.width() > 0)
        painter.fillPath(capsule(freePart), Color::selected.resolve());

    const QFont figures = uiFont(14);
    const QFontMetricsF fm(figures);
    painter.setFont(figures);
    const double baseline = kBarRowHeight + kFiguresGap + fm.ascent();
    // The used figure starts at 104 px, while the total is aligned to the right edge.
    painter.drawText(QPointF(kFiguresLeft, baseline), fmtGB(disk_.used) + QStringLiteral(" used"));
    const QString total = fmtGB(disk_.total);
    painter.drawText(QPointF(width() - fm.horizontalAdvance(total), baseline), total);
}

} // namespace nookly
