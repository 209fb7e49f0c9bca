/*
 * Draws an account's round picture, or its first letter on a disc when no picture is found,
 * through the static `paint`, so code without an `Avatar` widget can draw one into any square. The
 * widget fixes its own size to `size_` rounded up and paints into a square of exactly `size_`.
 */
#include "style/Avatar.h"

#include "style/Color.h"
#include "style/UserPictures.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>

#include <cmath>

namespace nookly {

namespace {

constexpr std::uint32_t kDisc = 0xDCDCE0;
constexpr std::uint32_t kLetter = 0x3A3A40;

// The picture scaled to cover the square, cut to its middle.
void paintPicture(QPainter& painter, const QRectF& square, const QImage& picture)
{
    // Scaling to device pixels keeps the picture sharp on high-density screens; without a device
    // the ratio is 1.
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QSize pixels(int(std::ceil(square.width() * dpr)), int(std::ceil(square.height() * dpr)));
    // Scales to cover, then keeps the middle: a 100 × 50 picture for a 26 pt square at ratio 2
    // becomes 104 × 52, and the 52 × 52 part from x = 26 is drawn.
    const QImage scaled = picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect middle((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2,
                       pixels.width(), pixels.height());
    painter.drawImage(square, scaled, middle);
}

} // namespace

Avatar::Avatar(const QString& user, double size, QWidget* parent) : QWidget(parent), user_(user), size_(size)
{
    setAccessibleName(user); // plain text, never markup
    setFixedSize(sizeHint());
}

QString Avatar::initial(const QString& user)
{
    // The first grapheme boundary keeps a letter built from several code points whole; an empty
    // name gives 0 and an empty result.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, user);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? user.left(end).toUpper() : QString();
}

void Avatar::paint(QPainter& painter, const QRectF& square, const QString& user)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(square);
    // Intersecting keeps any clip the caller already set while cutting the square to a circle.
    painter.setClipPath(circle, Qt::IntersectClip);
    if (const std::optional<QImage> picture = UserPictures::get(user)) {
        paintPicture(painter, square, *picture);
    } else {
        painter.fillRect(square, srgb(kDisc));
        // The letter is 46% of the square's width.
        painter.setFont(uiFont(0.46 * square.width(), QFont::Medium));
        painter.setPen(srgb(kLetter));
        painter.drawText(square, Qt::AlignCenter, initial(user));
    }
    // The circle clip is dropped before the ring, a 0.5 pt stroke of `ink` at 10% opacity.
    painter.restore();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    strokeEllipseInside(painter, square, 0.5, Color::ink.opacity(0.1));
    painter.restore();
}

QSize Avatar::sizeHint() const
{
    // A fractional size is rounded up to whole pixels.
    const int side = int(std::ceil(size_));
    return {side, side};
}

void Avatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QRectF(0, 0, size_, size_), user_);
}

} // namespace nookly
