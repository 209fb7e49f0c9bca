/*
 * Positions and draws the toast. show() keeps the last text and springs shown_ toward 1 or 0, and
 * each animation frame calls place(). place() slides the capsule up from below the parent's bottom
 * edge as shown_ rises. paintEvent blurs what lies behind the capsule and fades the glass and text
 * with that same progress.
 */
#include "app/Toast.h"

#include "style/Color.h"
#include "style/kit/Backdrop.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {
constexpr double kPadX = 18;
constexpr double kPadY = 10;
constexpr double kBottom = 26;
} // namespace

Toast::Toast(QWidget* parent) : QWidget(parent), backdrop_(new Backdrop(this))
{
    // Clicks pass through to the page beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    shown_.setOnFrame([this] { place(); });
    QWidget::hide();
}

void Toast::show(const std::optional<QString>& text, const Transaction& transaction)
{
    // Hiding keeps the old text, so it stays readable while the capsule sinks away.
    if (text)
        text_ = *text;
    shown_.set(text ? 1 : 0, transaction);
    place();
}

void Toast::place()
{
    const double p = shown_.value();
    // Becomes visible at once when the target is to show, and stays visible while sinking until
    // progress is almost 0.
    setVisible(p > 0.001 || shown_.target() > 0);
    if (!isVisible())
        return;
    const QFontMetricsF m(uiFont(13));
    const QSize size(int(std::ceil(m.horizontalAdvance(text_) + 2 * kPadX)), int(std::ceil(m.height() + 2 * kPadY)));
    const QWidget* host = parentWidget();
    const double restY = host->height() - kBottom - size.height();
    // At p = 0 the capsule's top sits on the parent's bottom edge; at p = 1 its bottom rests
    // kBottom above it.
    const double y = restY + (1 - p) * (kBottom + size.height());
    setGeometry(QRect(QPoint((host->width() - size.width()) / 2, int(std::lround(y))), size));
    update();
}

void Toast::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    const QPainterPath shape = capsule(r.adjusted(0.5, 0.5, -0.5, -0.5));
    backdrop_->capture(painter, shape);
    painter.setOpacity(std::clamp(shown_.value(), 0.0, 1.0));
    // The glass: what lies behind, blurred, under its fill.
    backdrop_->paint(painter);
    fillGlass(painter, shape);
    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    painter.setFont(font);
    painter.setPen(Color::ink.resolve());
    painter.drawText(QPointF(kPadX, centredBaseline(m, 0, r.height())), text_);
}

} // namespace nookly
