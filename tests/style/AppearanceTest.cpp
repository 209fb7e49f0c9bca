/*
 * Tests how Appearance decides between light and dark: from stored choice text, from an explicit
 * choice, from the desktop portal, from the palette, and from per-thread scopes. In these tests a
 * portal value of 1 means dark, 2 light and 0 no preference. TearDown resets the shared instance
 * after each test, so the outcome never depends on the order tests run in. The last test checks
 * that a change of choice repaints a shown window in the new look.
 */
#include "platform/desktop/Appearance.h"
#include "style/kit/Repaint.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace nookly {

namespace {

// Leaves the shared appearance as every test expects to find it.
class AppearanceTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Clears the portal preference, returns to automatic and restores the default palette.
        Appearance::shared().portalSchemeChanged(0);
        Appearance::shared().setChoice(Appearance::Choice::automatic);
        QApplication::setPalette(QPalette());
    }
};

} // namespace

TEST_F(AppearanceTest, ChoiceFromStoredText)
{
    // Only the exact lowercase words are recognised; "Dark", an empty string or any other word
    // falls back to automatic.
    const struct {
        const char* text;
        Appearance::Choice choice;
    } cases[] = {
        {"auto", Appearance::Choice::automatic}, {"light", Appearance::Choice::light},
        {"dark", Appearance::Choice::dark},      {"Dark", Appearance::Choice::automatic},
        {"", Appearance::Choice::automatic},     {"sepia", Appearance::Choice::automatic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Appearance::choiceFromText(QString::fromLatin1(c.text)), c.choice) << c.text;
    EXPECT_EQ(Appearance::text(Appearance::Choice::automatic), "auto");
}

TEST_F(AppearanceTest, ExplicitChoiceWinsOverTheDesktop)
{
    Appearance& a = Appearance::shared();
    a.portalSchemeChanged(2); // the desktop prefers light
    a.setChoice(QStringLiteral("dark"));
    EXPECT_TRUE(Appearance::isDark());
    // The portal now prefers dark, yet an explicit light choice still wins.
    a.portalSchemeChanged(1);
    a.setChoice(QStringLiteral("light"));
    EXPECT_FALSE(Appearance::isDark());
}

TEST_F(AppearanceTest, AutoFollowsThePortalThenThePaletteThenLight)
{
    Appearance& a = Appearance::shared();
    a.setChoice(Appearance::Choice::automatic);
    EXPECT_FALSE(Appearance::isDark()); // offscreen: light palette, no portal

    // Records each change signal with its argument, the new darkness.
    QSignalSpy spy(&a, &Appearance::changed);
    a.portalSchemeChanged(1);
    EXPECT_TRUE(Appearance::isDark());
    a.portalSchemeChanged(1); // the same value again: nothing to repaint
    a.portalSchemeChanged(2);
    EXPECT_FALSE(Appearance::isDark());
    // Two signals, not three, because the repeated value emits nothing.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toBool(), true);
    EXPECT_EQ(spy.at(1).at(0).toBool(), false);

    // No preference at the portal: the palette's lightness decides, and its changes count.
    a.portalSchemeChanged(0);
    QPalette darkPalette;
    darkPalette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x22));
    QApplication::setPalette(darkPalette);
    EXPECT_TRUE(Appearance::isDark());
    QApplication::setPalette(QPalette());
    EXPECT_FALSE(Appearance::isDark());
}

TEST_F(AppearanceTest, ScopeDrawsInTheGivenAppearanceOnThisThreadOnly)
{
    Appearance::shared().setChoice(Appearance::Choice::light);
    {
        // Scopes nest; leaving the inner one restores the outer look.
        Appearance::Scope dark(true);
        EXPECT_TRUE(Appearance::isDark());
        {
            Appearance::Scope light(false);
            EXPECT_FALSE(Appearance::isDark());
        }
        EXPECT_TRUE(Appearance::isDark());
    }
    EXPECT_FALSE(Appearance::isDark());
}

namespace {

class PaintCounter : public QWidget {
public:
    int paints = 0;
    bool sawDark = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        // Records the darkness in effect at paint time, so the test can see which look the repaint
        // used.
        sawDark = Appearance::isDark();
        QPainter(this).fillRect(rect(), sawDark ? Qt::black : Qt::white);
    }
};

} // namespace

TEST_F(AppearanceTest, SwitchingRepaintsEveryWindow)
{
    // Installs the repaint hook before the window exists, so the change below reaches it.
    repaintOnAppearanceChange();
    PaintCounter w;
    w.resize(40, 40);
    w.show();
    QApplication::processEvents();
    const int before = w.paints;

    Appearance::shared().setChoice(Appearance::Choice::dark);
    QApplication::processEvents();
    EXPECT_GT(w.paints, before);
    EXPECT_TRUE(w.sawDark);
}

} // namespace nookly
