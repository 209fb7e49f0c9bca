#pragma once

#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QRegion>

class QPainter;
class QWidget;

namespace nookly {

// The blurred copy of what lies behind a translucent panel, for its glass: the
// panel's fill goes over it, so nothing behind stays sharp enough to compete
// with the panel's text.
//
// It reads what the window already shows under the panel, so no view paints
// again for it: the pixels painted beneath a child panel in the same pass, or
// the last frame of the window under a pop-up. It keeps a sharp copy of them
// and blurs only when that copy changes: on a frame where nothing behind the
// panel moved it compares pixels and draws the blur it kept.
//
//   void Panel::paintEvent(QPaintEvent*) {
//       QPainter p(this);
//       backdrop_->capture(p, shape);       // first: it reads what lies behind
//       drawShadow(p, shape, ...);
//       backdrop_->paint(p);
//       fillPanel(p, shape);
//   }
class Backdrop : public QObject {
public:
    // The blur's deviation, in points: wide enough that a tile's edge or a
    // line of text behind the panel turns into a soft shade.
    static constexpr double sigma = 16;

    // For `panel`, a widget drawn over others in its own window.
    explicit Backdrop(QWidget* panel);
    // For a panel in a window of its own (a pop-up) over `behind`'s window:
    // what that window shows under the panel, followed as it repaints.
    void lookThrough(QWidget* behind);

    // Reads what lies behind `shape` (the painter's coordinates, the panel's)
    // now, and blurs it when it changed. Call it in the panel's paint event
    // before drawing anything, its shadow included.
    void capture(QPainter& painter, const QPainterPath& shape);
    // Fills the shape last captured with its blurred backdrop.
    void paint(QPainter& painter) const;

    // How many times this backdrop was blurred (tests, benchmarks).
    int blurs() const { return blurs_; }
    // How many backdrops were blurred in all.
    static long long totalBlurs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Pixels of `image` under the panel, and where they go.
    struct Source {
        const QImage* image = nullptr;
        QRect pixels;   // in the image
        QRegion fresh;  // what of `pixels` shows what lies behind now
        QPointF at;     // `pixels`' top-left, in the panel's coordinates
        qreal scale = 1; // image pixels per point
    };
    Source panelSource(QPainter& painter, const QRectF& area) const;
    Source windowSource(const QRectF& area) const;
    // Takes the source's pixels; whether they differ from those kept.
    bool take(const Source& source);
    void blur(qreal scale, const QPainterPath& shape);
    void cut(const QPainterPath& shape);
    void recheck();

    QWidget* panel_;
    QPointer<QWidget> behind_;
    QRectF area_;       // the shape's bounds at the last paint
    QImage sharp_;      // what lies behind, as last taken
    QRect taken_;       // where `sharp_` came from, in its image
    const QImage* from_ = nullptr;
    QImage soft_;       // `sharp_` blurred, small
    qreal softScale_ = 1;
    QImage blurred_;    // `soft_` at full size, cut to the shape, with its pixel ratio
    QPainterPath cutTo_;
    QPointF at_;        // where `blurred_` goes, in the panel's coordinates
    bool recheckDue_ = false;
    int blurs_ = 0;
};

} // namespace nookly
