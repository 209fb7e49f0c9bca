#include "style/CmdHeld.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace nookly {

namespace {

// Asks on every press, as the box map and the arc view do.
class Clicked : public QWidget {
public:
    bool withEvent = false;
    bool withoutEvent = false;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        withEvent = cmdHeld(event);
        withoutEvent = cmdHeld();
    }
};

} // namespace

TEST(CmdHeld, ReadsTheClickBeingHandled)
{
    Clicked w;
    w.resize(20, 20);
    QTest::mouseClick(&w, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_TRUE(w.withEvent);
    EXPECT_TRUE(w.withoutEvent);

    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(w.withEvent);
    EXPECT_FALSE(w.withoutEvent);

    QTest::mouseClick(&w, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, QPoint(5, 5));
    EXPECT_FALSE(w.withEvent);
}

TEST(CmdHeld, TheEventWinsOverAReleasedKeyboard)
{
    // The Ctrl key may be up again by the time a queued handler asks.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    EXPECT_TRUE(cmdHeld(&press));
}

} // namespace nookly
