#pragma once

#include <QPointer>
#include <QRect>

#include <functional>

class QGraphicsOpacityEffect;
class QWidget;

namespace nookly {

// One page giving way to another: the leaving page's picture stays over the new
// page and fades out, while the new page, drawn through an opacity effect,
// fades in. The effect renders its page off-screen, so it is there only while
// the fade runs. The holder of the pages keeps the timing and tells the fade
// where the new page stands; the picture reads its own opacity as it paints.
class PageFade {
public:
    // Ends a fade still running at once, before the old page goes: its picture
    // is dropped and the old page's effect forgotten (it goes with its page).
    // With `leaving`, pictures that page as it is now, to stand over `holder`
    // at `geometry`, drawn at `leavingOpacity()` (clamped to 0..1).
    void begin(QWidget* leaving, QWidget& holder, const QRect& geometry, std::function<double()> leavingOpacity);
    // The new page starts unseen under the picture, which shows.
    void enter(QWidget& page);
    // The new page at `opacity`; the picture redrawn at its own.
    void step(double opacity);
    // The fade is over: the new page is drawn directly again, the picture goes.
    void finish(QWidget* page);

    // The leaving page's picture while the fade runs; null otherwise.
    QWidget* picture() const { return picture_; }

private:
    QPointer<QWidget> picture_;
    QGraphicsOpacityEffect* entering_ = nullptr;
};

} // namespace nookly
