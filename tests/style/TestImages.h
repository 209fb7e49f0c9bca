#pragma once

#include <QDir>
#include <QImage>
#include <QString>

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

// A transparent canvas of `w` x `h` points at pixel ratio `dpr`.
inline QImage canvas(int w, int h, qreal dpr = 2, QColor fill = Qt::transparent)
{
    QImage image(int(w * dpr), int(h * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(fill);
    return image;
}

} // namespace nookly
