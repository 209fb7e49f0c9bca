/*
 * Shows a node's icon. At first `paintEvent` draws a folder or document symbol. On the first show,
 * `iconFor` runs on the global thread pool with copies of the node's fields. Its answer comes back
 * through a queued call on the application object, and `answer` stores it, turns it into a
 * `QIcon`, repaints and emits `looked`.
 */
#include "results/icons/FileIcon.h"

#include "style/Color.h"
#include "style/kit/Symbol.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>

namespace nookly {

FileIcon::FileIcon(QString path, QString name, Kind kind, bool folder, QWidget* parent, IconPlaces places)
    : QWidget(parent), path_(std::move(path)), name_(std::move(name)), kind_(kind), folder_(folder),
      places_(std::move(places))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FileIcon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The look-up starts only once, however often the widget is hidden and shown again.
    if (started_)
        return;
    started_ = true;
    QPointer<FileIcon> self(this);
    // The worker captures copies of the path, name, kind and places plus a guarded pointer, so it
    // never reads the widget's members from another thread.
    QThreadPool::globalInstance()->start([self, path = path_, name = name_, kind = kind_, places = places_] {
        IconSource found = iconFor(path, name, kind, places);
        // Back on the GUI thread: only there may the answer become an image.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, found = std::move(found)] {
                // If the widget has been destroyed before the answer arrives, the guarded pointer
                // is null and the answer is dropped.
                if (self)
                    self->answer(found);
            },
            Qt::QueuedConnection);
    });
}

void FileIcon::answer(const IconSource& source)
{
    source_ = source;
    icon_ = iconFrom(source);
    update();
    emit looked();
}

void FileIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    if (!icon_.isNull()) {
        const double side = std::min(box.width(), box.height());
        // The icon is drawn in the largest centred square that fits the widget.
        const QRectF square(box.center() - QPointF(side, side) / 2, QSizeF(side, side));
        // The pixmap is requested at the square's size and the screen's pixel ratio, so it is
        // sharp on high-density displays.
        const QPixmap pixmap = icon_.pixmap(QSize(int(side), int(side)), devicePixelRatioF());
        // Fit inside the square keeping the picture's aspect.
        QSizeF fitted = pixmap.deviceIndependentSize();
        fitted.scale(square.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRectF(square.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted), pixmap,
                     QRectF(pixmap.rect()));
        return;
    }
    // Until an icon is available, the widget draws a 30 pt light symbol: a folder for folders and
    // a document otherwise.
    drawSymbol(p, box, folder_ ? Symbol("folder") : Symbol("doc"), 30, Color::ink2, QFont::Light);
}

} // namespace nookly
