#include "style/kit/Symbol.h"

#include <QCache>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

// Q_INIT_RESOURCE declares the generated function where it stands, so it must
// stand outside the namespace.
static void loadSymbolResources()
{
    // The generated resources live in a static library: pull them in by name.
    Q_INIT_RESOURCE(symbols);
}

namespace nookly {

namespace {

// Outline thickness for a font weight, in the icons' 24-unit grid (2 is theirs).
double strokeFor(QFont::Weight weight)
{
    if (weight <= QFont::Light)
        return 1.5;
    if (weight <= QFont::Normal)
        return 2.0;
    if (weight <= QFont::Medium)
        return 2.25;
    if (weight <= QFont::DemiBold)
        return 2.5;
    return 2.75;
}

QByteArray svgFor(Symbol symbol, QFont::Weight weight)
{
    static const bool loaded = (loadSymbolResources(), true);
    (void)loaded;
    QFile file(QStringLiteral(":/symbols/%1.svg").arg(QLatin1String(symbol.name())));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    svg.replace("stroke-width=\"2\"", "stroke-width=\"" + QByteArray::number(strokeFor(weight)) + "\"");
    return svg;
}

} // namespace

std::optional<Symbol> Symbol::named(QStringView name)
{
    for (int i = 0; i < int(std::size(symbolTable)); ++i)
        if (name == QLatin1String(symbolTable[i].name))
            return Symbol(i, 0);
    return std::nullopt;
}

double symbolSide(double size)
{
    // The icons leave a twelfth of their grid empty on each side; this makes
    // their drawn part about as tall as the font's capitals and digits.
    return size * 1.2;
}

QPixmap symbolPixmap(Symbol symbol, double size, const QColor& color, QFont::Weight weight, qreal dpr)
{
    static QCache<QString, QPixmap> cache(256);
    const int side = std::max(1, int(std::ceil(symbolSide(size) * dpr)));
    const QString key = QStringLiteral("%1/%2/%3/%4")
                            .arg(QLatin1String(symbol.name()))
                            .arg(side)
                            .arg(int(weight))
                            .arg(color.rgba(), 8, 16);
    if (const QPixmap* hit = cache.object(key))
        return *hit;

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(svgFor(symbol, weight)).render(&p, QRectF(0, 0, side, side));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    auto* pixmap = new QPixmap(QPixmap::fromImage(std::move(image)));
    pixmap->setDevicePixelRatio(dpr);
    cache.insert(key, pixmap);
    return *pixmap;
}

void drawSymbol(QPainter& painter, const QRectF& box, Symbol symbol, double size, const QColor& color,
                QFont::Weight weight)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = symbolPixmap(symbol, size, color, weight, dpr);
    const double side = double(pixmap.width()) / dpr;
    painter.drawPixmap(QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side), pixmap,
                       QRectF(pixmap.rect()));
}

} // namespace nookly
