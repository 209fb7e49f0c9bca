#include "style/InstantTip.h"

#include "platform/desktop/Animated.h"
#include "style/Tooltip.h"

#include <QEvent>
#include <QList>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace nookly {

namespace {

constexpr Spring kFade{0.12, 1};
const QString kTipName = QStringLiteral("instantTip");

// The bubble, drawn in the view's window so that it may reach beyond the view.
class TipBubble : public QWidget {
public:
    TipBubble(QWidget* window, const QString& text) : QWidget(window), text_(text)
    {
        setObjectName(QStringLiteral("instantTipBubble"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        const QFontMetricsF m(Tip::font());
        bubble_ = QSizeF(std::ceil(m.horizontalAdvance(text_)) + 16, std::ceil(m.height()) + 8);
        resize(int(std::ceil(bubble_.width() + 2 * Tip::shadowMargin)) + 1,
               int(std::ceil(bubble_.height() + 2 * Tip::shadowMargin)) + 1);
        hide();
    }

    QSizeF bubbleSize() const { return bubble_; }
    // Puts the bubble's top-left corner at `at` (window coordinates), to the
    // fraction of a point: the widget sits on whole pixels, the bubble need not.
    void placeBubble(QPointF at)
    {
        const QPointF corner = at - QPointF(Tip::shadowMargin, Tip::shadowMargin);
        const QPoint whole(int(std::floor(corner.x())), int(std::floor(corner.y())));
        offset_ = corner - QPointF(whole) + QPointF(Tip::shadowMargin, Tip::shadowMargin);
        move(whole);
    }
    double opacity = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setOpacity(opacity);
        Tip::paint(p, QRectF(offset_, bubble_), text_, true);
    }

private:
    QString text_;
    QSizeF bubble_;
    QPointF offset_{Tip::shadowMargin, Tip::shadowMargin};
};

class InstantTip : public QObject {
public:
    InstantTip(QWidget* view, const QString& text) : QObject(view), view_(view), text_(text)
    {
        setObjectName(kTipName);
        fade_.setOnFrame([this] { frame(); });
        view->installEventFilter(this);
    }

    ~InstantTip() override { delete bubble_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != view_) {
            // A container between the view and its window moved (a scroll, a
            // layout, a sliding panel): the view moved with it.
            if (event->type() == QEvent::Move)
                place();
            return false;
        }
        switch (event->type()) {
        case QEvent::Enter: setOn(true); break;
        case QEvent::Leave:
        case QEvent::Hide: setOn(false); break;
        case QEvent::Move:
        case QEvent::Resize: place(); break;
        default: break;
        }
        return false;
    }

private:
    void setOn(bool on)
    {
        if (on == on_)
            return;
        on_ = on;
        if (on && !bubble_)
            bubble_ = new TipBubble(view_->window(), text_);
        watchContainers(on);
        fade_.animate(on ? 1 : 0, kFade);
    }

    // While the tip shows, the containers of the view are watched too: moving one
    // moves the view without telling it. (Fading out, each frame places the bubble.)
    void watchContainers(bool watch)
    {
        for (const QPointer<QWidget>& w : std::as_const(containers_))
            if (w)
                w->removeEventFilter(this);
        containers_.clear();
        if (!watch)
            return;
        for (QWidget* w = view_->parentWidget(); w && w != view_->window(); w = w->parentWidget()) {
            w->installEventFilter(this);
            containers_.append(w);
        }
    }

    void frame()
    {
        if (!bubble_)
            return;
        bubble_->opacity = fade_.value();
        if (!on_ && bubble_->opacity <= 0) {
            bubble_->hide();
            return;
        }
        place();
        if (bubble_->isHidden()) {
            bubble_->show();
            bubble_->raise();
        }
        bubble_->update();
    }

    // Centred on the view, the bubble's top 30 points above the view's top.
    void place()
    {
        if (!bubble_ || bubble_->parentWidget() != view_->window())
            return;
        const QPointF top = view_->mapTo(view_->window(), QPointF(view_->width() / 2.0, 0));
        bubble_->placeBubble(QPointF(top.x() - bubble_->bubbleSize().width() / 2, top.y() - 30));
    }

    QWidget* view_;
    QString text_;
    bool on_ = false;
    Animated fade_;
    QPointer<TipBubble> bubble_;
    QList<QPointer<QWidget>> containers_;
};

} // namespace

void instantTip(QWidget* view, const std::optional<QString>& text)
{
    if (!view)
        return;
    // A view has one tip: a new text replaces the old.
    delete view->findChild<QObject*>(kTipName, Qt::FindDirectChildrenOnly);
    if (text)
        new InstantTip(view, *text);
}

} // namespace nookly
