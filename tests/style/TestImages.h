#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace nookly {

// Saves a rendering the test checked into $NOOKLY_TEST_IMAGES (when set), so the
// look can be reviewed by eye.
inline void saveTestImage(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("NOOKLY_TEST_IMAGES");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The colour that `grab` (a grab of `window`) shows at `at`, given in the
// points of `w`, a widget inside `window`.
inline QColor colourAt(const QImage& grab, const QWidget& window, const QWidget& w, QPointF at)
{
    const QPointF p = QPointF(w.mapTo(&window, QPoint(0, 0))) + at;
    return grab.pixelColor((p * grab.devicePixelRatio()).toPoint());
}

// How far in lightness (0 to 255) the strongest ink inside `area` (points) of
// `grab` stands from the area's first pixel, its background.
inline int inkContrast(const QImage& grab, const QRect& area)
{
    const qreal r = grab.devicePixelRatio();
    const QRect pixels = QRect((QPointF(area.topLeft()) * r).toPoint(), (QSizeF(area.size()) * r).toSize())
                             .intersected(grab.rect());
    if (pixels.isEmpty())
        return 0;
    const int ground = grab.pixelColor(pixels.topLeft()).lightness();
    int most = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            most = std::max(most, std::abs(grab.pixelColor(x, y).lightness() - ground));
    return most;
}

// Whether `grab` shows ink (text, a symbol) inside `area` (points).
inline bool hasInk(const QImage& grab, const QRect& area)
{
    return inkContrast(grab, area) > 80;
}

// `w`'s rectangle in the points of `window`, which holds it.
inline QRect rectIn(const QWidget& window, const QWidget& w)
{
    return QRect(w.mapTo(&window, QPoint(0, 0)), w.size());
}

// A transparent canvas of `w` x `h` points at pixel ratio `dpr`.
inline QImage canvas(int w, int h, qreal dpr = 2, QColor fill = Qt::transparent)
{
    QImage image(int(w * dpr), int(h * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(fill);
    return image;
}

} // namespace nookly
