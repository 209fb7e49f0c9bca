#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace nookly {

// Real pointer input for widget tests: events go in through the window, so Qt
// routes them to the child under the pointer and sends enter and leave events
// the way it does for a real mouse.
class WidgetDriver {
public:
    explicit WidgetDriver(QWidget& top) : top_(top)
    {
        top_.show();
        QApplication::processEvents();
    }

    QPoint at(const QWidget& widget, QPointF pos) const { return widget.mapTo(&top_, pos.toPoint()); }

    void move(const QWidget& widget, QPointF pos)
    {
        QTest::mouseMove(window(), at(widget, pos));
        QApplication::processEvents();
    }
    void press(const QWidget& widget, QPointF pos)
    {
        QTest::mousePress(window(), Qt::LeftButton, {}, at(widget, pos));
        QApplication::processEvents();
    }
    void release(const QWidget& widget, QPointF pos)
    {
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at(widget, pos));
        QApplication::processEvents();
    }
    void click(const QWidget& widget, QPointF pos)
    {
        move(widget, pos);
        press(widget, pos);
        release(widget, pos);
    }
    // Moves the pointer to the window's top-left corner, off every control.
    void leave()
    {
        QTest::mouseMove(window(), QPoint(1, 1));
        QApplication::processEvents();
    }

    QWindow* window() const { return top_.windowHandle(); }

private:
    QWidget& top_;
};

} // namespace nookly
