#include "app/scanning/ProgressFigures.h"

#include "app/ScreenTexts.h"
#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

// Spring for the bar's accent part, so each new fraction glides there rather than jumping.
constexpr Spring kBarSpring{0.5, 1.0};

// Vertical gap between the percentage's descent and the bar.
constexpr double kBarGap = 14;

constexpr double kBarHeight = 3;

// The large percentage font, shared by sizeHint and paintEvent so the fixed height matches what is
// drawn.
QFont percentFont()
{
    return uiFont(64, QFont::Light);
}

// Digits in equal cells with tracking between characters (none after the
// last), so the number neither jumps nor ends in empty space.
double drawTightTabular(QPainter& painter, QPointF baseline, const QString& text, double tracking)
{
    // Returns the x just past the last cell. Example: "42" with cell 36 and tracking -2.5 gives 36
    // - 2.5 + 36 = 69.5.
    const QFontMetricsF m(painter.font());
    double cell = 0;
    for (char d = '0'; d <= '9'; ++d)
        cell = std::max(cell, m.horizontalAdvance(QChar(d)));
    double x = baseline.x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const double advance = c.isDigit() ? cell : m.horizontalAdvance(c);
        // A narrower glyph is centred in its cell.
        painter.drawText(QPointF(x + (advance - m.horizontalAdvance(c)) / 2, baseline.y()), QString(c));
        x += advance + (i + 1 < text.size() ? tracking : 0);
    }
    return x;
}

} // namespace

ProgressFigures::ProgressFigures(QWidget* parent) : QWidget(parent)
{
    // Each animation frame repaints, so the bar follows the spring's current value.
    bar_.setOnFrame([this] { update(); });
    setFixedSize(sizeHint());
}

QSize ProgressFigures::sizeHint() const
{
    const QFontMetricsF m(percentFont());
    // One line of the big font, then the gap and the bar. The width is fixed at 640.
    return {640, int(std::ceil(m.ascent() + m.descent() + kBarGap + kBarHeight))};
}

void ProgressFigures::set(double fraction, qint64 bytes, const QString& eta)
{
    // The first call always runs, even with a fraction of 0, so the bar starts in place.
    if (fraction != fraction_ || first_) {
        fraction_ = fraction;
        // Uses the width at call time. The minimum is the bar's height, so the capsule is never
        // narrower than it is tall. Example: 640 × 0.25 = 160, while 0 gives 3.
        const double target = std::max(width() * std::clamp(fraction, 0.0, 1.0), kBarHeight);
        if (first_)
            bar_.snap(target);
        else
            bar_.animate(target, kBarSpring);
        first_ = false;
    }
    bytes_ = bytes;
    eta_ = eta;
    update();
}

double ProgressFigures::barWidth() const
{
    return bar_.value();
}

void ProgressFigures::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont big = percentFont();
    const QFontMetricsF bm(big);
    const double baseline = bm.ascent();

    painter.setFont(big);
    painter.setPen(Color::ink.resolve());
    double x = drawTightTabular(painter, {0, baseline}, percentText(fraction_), -2.5);
    // Puts the smaller percent sign 6.5 px after the last digit's cell.
    x += 2.5 + 4;
    painter.setFont(uiFont(26, QFont::Light));
    painter.setPen(Color::accent.resolve());
    painter.drawText(QPointF(x, baseline), QStringLiteral("%"));

    const QFont small = uiFont(14);
    painter.setFont(small);
    painter.setPen(Color::ink2.resolve());
    const QString found = foundText(bytes_, eta_);
    // The found text is right-aligned on the same baseline as the percentage.
    drawTabular(painter, {width() - tabularWidth(small, found), baseline}, found);

    const double y = bm.ascent() + bm.descent() + kBarGap;
    painter.fillPath(capsule(QRectF(0, y, width(), kBarHeight)), Color::fill.resolve());
    // Clamped to the widget width, so any spring overshoot stays inside the track.
    painter.fillPath(capsule(QRectF(0, y, std::min(bar_.value(), double(width())), kBarHeight)),
                     Color::accent.resolve());
}

} // namespace nookly
