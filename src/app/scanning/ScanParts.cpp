/*
 * Four pieces of the scanning screen. ProgressFigures draws the tabular percentage, the found text
 * and a spring-animated bar. PulseDot pulses its opacity from the shared frame clock while shown.
 * PathText shows the current path elided in the middle. StopButton is a fixed-size capsule
 * labelled Stop. Each widget only paints and sizes itself; callers push new values through set and
 * setText, which schedule repaints.
 */
#include "app/scanning/ScanParts.h"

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

// The bar's spring, plus the gap and height of the bar row below the figures.
constexpr Spring kBarSpring{0.5, 1.0};
constexpr double kBarGap = 14;
constexpr double kBarHeight = 3;

// Used by both sizeHint and paintEvent, so the fixed height matches the drawn text.
QFont percentFont()
{
    return uiFont(64, QFont::Light);
}

// Digits in equal cells with tracking between characters (none after the
// last), so the number neither jumps nor ends in empty space.
double drawTightTabular(QPainter& painter, QPointF baseline, const QString& text, double tracking)
{
    const QFontMetricsF m(painter.font());
    double cell = 0;
    for (char d = '0'; d <= '9'; ++d)
        cell = std::max(cell, m.horizontalAdvance(QChar(d)));
    double x = baseline.x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const double advance = c.isDigit() ? cell : m.horizontalAdvance(c);
        painter.drawText(QPointF(x + (advance - m.horizontalAdvance(c)) / 2, baseline.y()), QString(c));
        // No tracking is added after the last character. Example: "42" with cell 36 and tracking
        // -2.5 ends at 69.5.
        x += advance + (i + 1 < text.size() ? tracking : 0);
    }
    return x;
}

QFont monoFont()
{
    // The Monospace hint lets Qt fall back to another fixed-pitch family.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    return font;
}

} // namespace

ProgressFigures::ProgressFigures(QWidget* parent) : QWidget(parent)
{
    bar_.setOnFrame([this] { update(); });
    setFixedSize(sizeHint());
}

QSize ProgressFigures::sizeHint() const
{
    const QFontMetricsF m(percentFont());
    return {640, int(std::ceil(m.ascent() + m.descent() + kBarGap + kBarHeight))};
}

void ProgressFigures::set(double fraction, qint64 bytes, const QString& eta)
{
    // The first call always snaps, so the bar does not animate in from zero.
    if (fraction != fraction_ || first_) {
        fraction_ = fraction;
        // Uses the width at call time, with a floor of the bar height. Example: 640 × 0.25 = 160,
        // and a fraction of 0 gives 3.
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
    // The smaller percent sign starts 6.5 px after the last digit's cell.
    x += 2.5 + 4;
    painter.setFont(uiFont(26, QFont::Light));
    painter.setPen(Color::accent.resolve());
    painter.drawText(QPointF(x, baseline), QStringLiteral("%"));

    const QFont small = uiFont(14);
    painter.setFont(small);
    painter.setPen(Color::ink2.resolve());
    const QString found = foundText(bytes_, eta_);
    // The found text is right-aligned on the percentage's baseline.
    drawTabular(painter, {width() - tabularWidth(small, found), baseline}, found);

    const double y = bm.ascent() + bm.descent() + kBarGap;
    painter.fillPath(capsule(QRectF(0, y, width(), kBarHeight)), Color::fill.resolve());
    // Clamped so spring overshoot never draws past the track.
    painter.fillPath(capsule(QRectF(0, y, std::min(bar_.value(), double(width())), kBarHeight)),
                     Color::accent.resolve());
}

PulseDot::PulseDot(QWidget* parent) : QWidget(parent)
{
    setFixedSize(6, 6);
}

PulseDot::~PulseDot()
{
    if (frame_)
        FrameClock::shared().unsubscribe(frame_);
}

double PulseDot::opacity() const
{
    if (start_ < 0)
        return 1;
    // Ease in and out over 0.6 s towards 0.4, then back the same way.
    const double t = std::fmod(FrameClock::shared().now() - start_, 1.2);
    // Example: t = 0.9 is on the way back, with leg (1.2 - 0.9)/0.6 = 0.5, so the opacity is 0.7.
    const double leg = t < 0.6 ? t / 0.6 : (1.2 - t) / 0.6;
    const double eased = leg * leg * (3 - 2 * leg);
    return 1 - 0.6 * eased;
}

void PulseDot::showEvent(QShowEvent*)
{
    if (start_ < 0)
        start_ = FrameClock::shared().now();
    if (!frame_)
        frame_ = FrameClock::shared().subscribe([this](double) {
            update();
            return true;
        });
}

void PulseDot::hideEvent(QHideEvent*)
{
    if (frame_)
        FrameClock::shared().unsubscribe(frame_);
    // Cleared so a later show subscribes afresh.
    frame_ = 0;
}

void PulseDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::accent.resolve());
    painter.drawEllipse(QRectF(rect()));
}

PathText::PathText(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PathText::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

QString PathText::shownText() const
{
    // Elided to the current width. text() keeps the full string.
    return QFontMetricsF(monoFont()).elidedText(text_, Qt::ElideMiddle, width());
}

QSize PathText::sizeHint() const
{
    return {200, int(std::ceil(QFontMetricsF(monoFont()).height()))};
}

void PathText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = monoFont();
    const QFontMetricsF m(font);
    painter.setFont(font);
    painter.setPen(Color::ink3.resolve());
    // Baseline that centres ascent and descent. Example: height 16, ascent 12, descent 3 gives 8 +
    // 4.5 = 12.5.
    painter.drawText(QPointF(0, height() / 2.0 + (m.ascent() - m.descent()) / 2), shownText());
}

StopButton::StopButton(QWidget* parent) : QAbstractButton(parent)
{
    setText(QStringLiteral("Stop"));
    // With no focus, clicking does not take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

QSize StopButton::sizeHint() const
{
    const double w = QFontMetricsF(uiFont(13)).horizontalAdvance(text());
    // 14 px of padding on each side of the label. Example: a label 28 px wide gives 56×30.
    return {int(std::ceil(14 + w + 14)), 30};
}

void StopButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    painter.fillPath(capsule(r), Color::ink.opacity(0.06).resolve());
    // A faint fill with a slightly stronger 1 px outline drawn inside the edge.
    strokeCapsuleInside(painter, r, 1, Color::ink.opacity(0.12).resolve());
    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    painter.setFont(font);
    painter.setPen(Color::ink2.resolve());
    // The label sits at the left padding and is centred vertically.
    painter.drawText(QPointF(14, r.height() / 2 + (m.ascent() - m.descent()) / 2), text());
}

} // namespace nookly
