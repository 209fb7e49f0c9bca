/*
 * Two fixed-size widgets paint a filter menu's capsule face: an icon area (overlapping kind dots,
 * or one dot or symbol), then one line of text in the widget's font. Each setLook ignores an equal
 * look, so the model can push looks freely; a real change asks for new geometry and a repaint.
 * Each sizeHint is the icon width plus the text's advance in the current font, which is why a font
 * change also asks for new geometry. Both faces share drawFaceText, so their text sits on the same
 * baseline.
 */
#include "results/menus/FaceViews.h"

#include "style/Color.h"
#include "style/KindStyle.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QFontMetricsF>
#include <QEvent>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr double kDot = 10;
// Each dot after the first starts kDot - kOverlap = 7 points after the one before it.
constexpr double kOverlap = 3;
constexpr double kFaceGap = 7; // between the icon and the text
constexpr double kFilterDot = 9;
constexpr double kFilterSymbol = 11;
// The fixed height both faces report; the painting centres on the actual height.
constexpr int kHeight = 20;

// The baseline at (height + ascent - descent) / 2 centres the text's ink box: height 20, ascent
// 12, descent 3 give a baseline at 14.5.
void drawFaceText(QPainter& p, const QWidget& w, double x, const QString& text)
{
    const QFontMetricsF m(w.font());
    p.setFont(w.font());
    p.setPen(QColor(Color::ink));
    p.drawText(QPointF(x, (w.height() + m.ascent() - m.descent()) / 2), text);
}

} // namespace

KindsFaceView::KindsFaceView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KindsFaceView::setLook(const KindsFaceLook& look)
{
    // An equal look leaves the widget alone, so repeated refreshes cost no relayout.
    if (look == look_)
        return;
    look_ = look;
    updateGeometry();
    update();
}

double KindsFaceView::dotsWidth() const
{
    // Three dots take 3 * 10 - 2 * 3 + 7 = 31 points; with no dots there is no gap either, and the
    // text starts at 0.
    const auto n = double(look_.dots.size());
    return n == 0 ? 0 : n * kDot - (n - 1) * kOverlap + kFaceGap;
}

QSize KindsFaceView::sizeHint() const
{
    // Rounded up so a fractional text width is not cut short by the int size.
    return {int(std::ceil(dotsWidth() + QFontMetricsF(font()).horizontalAdvance(look_.text))), kHeight};
}

void KindsFaceView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cy = height() / 2.0;
    double x = 0;
    for (Kind kind : look_.dots) {
        const QRectF dot(x, cy - kDot / 2, kDot, kDot);
        p.setPen(QPen(QColor(Color::canvas), 1.5)); // centred on the edge: parts the overlapping dots
        p.setBrush(QColor(color(kind)));
        p.drawEllipse(dot);
        // Advance by 7, so the next dot covers the previous one's right edge.
        x += kDot - kOverlap;
    }
    drawFaceText(p, *this, dotsWidth(), look_.text);
}

FilterFaceView::FilterFaceView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FilterFaceView::setLook(const FilterFaceLook& look)
{
    if (look == look_)
        return;
    look_ = look;
    updateGeometry();
    update();
}

double FilterFaceView::iconWidth() const
{
    // Reserves the symbol's side whenever there is no dot, even if the look has no symbol either.
    return (look_.dot ? kFilterDot : symbolSide(kFilterSymbol)) + kFaceGap;
}

QSize FilterFaceView::sizeHint() const
{
    return {int(std::ceil(iconWidth() + QFontMetricsF(font()).horizontalAdvance(look_.text))), kHeight};
}

void FilterFaceView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cy = height() / 2.0;
    // A dot wins over a symbol when a look carries both.
    if (look_.dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(srgb(*look_.dot));
        p.drawEllipse(QRectF(0, cy - kFilterDot / 2, kFilterDot, kFilterDot));
    } else if (look_.symbol) {
        const double side = symbolSide(kFilterSymbol);
        drawSymbol(p, QRectF(0, cy - side / 2, side, side), *look_.symbol, kFilterSymbol, Color::ink2,
                   QFont::Medium);
    }
    drawFaceText(p, *this, iconWidth(), look_.text);
}

void KindsFaceView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry(); // the face takes its capsule's font after it was made
}

void FilterFaceView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry(); // the face takes its capsule's font after it was made
}

} // namespace nookly
