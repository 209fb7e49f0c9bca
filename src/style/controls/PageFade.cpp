/*
 * Cross-fades one page into another. begin grabs the leaving page into a Picture widget over the
 * holder. enter gives the new page an opacity effect at 0 and shows the picture. step moves the
 * effect and repaints the picture, and finish drops both. Calls go in that order, and begin also
 * cancels a fade still running.
 */
#include "style/controls/PageFade.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace nookly {

namespace {

// The leaving page's picture; it takes no clicks.
class Picture : public QWidget {
public:
    Picture(const QPixmap& picture, std::function<double()> opacity, QWidget* parent)
        : QWidget(parent), picture_(picture), opacity_(std::move(opacity))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Opacity is asked of the caller at each paint, so the caller's function decides the
        // picture's fade, not step's value.
        p.setOpacity(std::clamp(opacity_(), 0.0, 1.0));
        p.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
    std::function<double()> opacity_;
};

} // namespace

void PageFade::begin(QWidget* leaving, QWidget& holder, const QRect& geometry, std::function<double()> leavingOpacity)
{
    // Deleting a null pointer does nothing; a picture from an earlier fade goes at once.
    delete picture_;
    // Only forgotten: the effect belongs to its page and goes with it.
    entering_ = nullptr;
    if (!leaving)
        return;
    // grab renders the leaving page as it is now, before it changes.
    picture_ = new Picture(leaving->grab(), std::move(leavingOpacity), &holder);
    picture_->setGeometry(geometry);
}

void PageFade::enter(QWidget& page)
{
    // The effect is parented to the page, and setGraphicsEffect hands it to the page as well.
    entering_ = new QGraphicsOpacityEffect(&page);
    entering_->setOpacity(0);
    page.setGraphicsEffect(entering_);
    if (picture_)
        picture_->show();
}

void PageFade::step(double opacity)
{
    if (entering_)
        entering_->setOpacity(std::clamp(opacity, 0.0, 1.0));
    if (picture_)
        picture_->update();
}

void PageFade::finish(QWidget* page)
{
    // Setting a null effect deletes the current one, so the page draws directly again.
    if (page && entering_)
        page->setGraphicsEffect(nullptr);
    entering_ = nullptr;
    // Hidden at once, deleted once the event that ended the fade is done.
    if (picture_) {
        picture_->hide();
        picture_->deleteLater();
        picture_ = nullptr;
    }
}

} // namespace nookly
