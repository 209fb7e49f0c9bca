/*
 * Tests of the application's screens: which page the root view shows for each phase, the start,
 * scanning and settings screens, and the shortcuts of the whole app. Each test builds a
 * ScreenFixture, so the model runs on fake services and a temporary settings file, and drives
 * widgets through a WidgetDriver. The usual order is to change a model field or click, then call
 * settle so observers deliver and frames run on the hand-driven clock, then check. Tests that set
 * the shared Appearance choice set it back to automatic at the end, because that state outlives
 * each test.
 */
#include "ScreenFixture.h"

#include "app/App.h"
#include "app/RootView.h"
#include "app/Toast.h"
#include "app/scanning/PathText.h"
#include "app/scanning/ProgressFigures.h"
#include "app/scanning/ScanView.h"
#include "app/scanning/StopButton.h"
#include "app/settings/AccessStatus.h"
#include "app/settings/SettingsView.h"
#include "app/settings/Switch.h"
#include "app/settings/ThemeTile.h"
#include "app/start/AccountChips.h"
#include "app/start/StartButtons.h"
#include "app/start/StartView.h"
#include "platform/desktop/Appearance.h"
#include "results/shell/ResultsShell.h"
#include "style/Color.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"
#include "support/HangGuard.h"

#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// Centre in the widget's own coordinates, the point given to driver.click; a 200 by 40 button
// gives (100, 20).
QPointF centre(const QWidget& w)
{
    return QRectF(w.rect()).center();
}

// Null when the root's current page is not a T, so ASSERT_TRUE or EXPECT_TRUE on it checks which
// screen is showing.
template <class T>
T* pageAs(const RootView& root)
{
    return dynamic_cast<T*>(root.page());
}

} // namespace

TEST(RootView, ThePageFollowsThePhaseAndTheToastStaysOnTop)
{
    ScreenFixture f;
    RootView root(*f.model, {});
    root.resize(1280, 880);
    WidgetDriver driver(root);
    ASSERT_TRUE(pageAs<StartView>(root));

    // The toast is raised before the phase changes, so the checks below show that it survives the
    // page swap.
    f.model->flash(QStringLiteral("Moved 3 items to the Trash"));
    f.settle();
    ASSERT_TRUE(root.toast()->isVisible());

    QWidget* before = root.page();
    f.model->phase = AppModel::Phase::scanning;
    f.settle();
    EXPECT_TRUE(pageAs<ScanView>(root));
    EXPECT_NE(root.page(), before);
    // The toast is still shown, above the new page.
    EXPECT_TRUE(root.toast()->isVisible());
    // Qt keeps children in stacking order, so the toast being the last child means it paints above
    // the new page.
    EXPECT_EQ(root.children().last(), root.toast());
    EXPECT_EQ(root.toast()->text(), QStringLiteral("Moved 3 items to the Trash"));

    f.model->phase = AppModel::Phase::results;
    f.settle();
    EXPECT_TRUE(pageAs<ResultsShell>(root));
    f.model->phase = AppModel::Phase::start;
    f.settle();
    EXPECT_TRUE(pageAs<StartView>(root));

    // The toast leaves 3 s after it came.
    f.services.advance(3);
    // The toast's 3 s runs on the fake services' time, not the frame clock; settle then lets its
    // hiding be delivered.
    f.settle();
    EXPECT_FALSE(root.toast()->isVisible());
}

TEST(RootView, APhaseChangeCrossFadesWithItsSpring)
{
    ScreenFixture f;
    RootView root(*f.model, {});
    root.resize(1280, 880);
    WidgetDriver driver(root);
    // The phase change is made inside withAnimation, so the swap runs as a cross-fade with this
    // spring rather than at once.
    withAnimation(Spring{0.5, 1}, [&] { f.model->phase = AppModel::Phase::results; });
    // Only events are processed and the clock is not advanced, so the fade has started but cannot
    // have finished.
    QApplication::processEvents();
    EXPECT_TRUE(root.fading());
    // 1.5 s of frame clock is enough for this spring to finish, after which the results page
    // stands alone.
    f.settle(1.5);
    EXPECT_FALSE(root.fading());
    EXPECT_TRUE(pageAs<ResultsShell>(root));
}

TEST(StartView, ScanButtonAndReturnStartAScan)
{
    // A fresh fixture and root for each way in, so the scan started by the first pass cannot
    // satisfy the second.
    for (bool useReturn : {false, true}) {
        ScreenFixture f;
        RootView root(*f.model, {});
        root.resize(1280, 880);
        WidgetDriver driver(root);
        // The window is activated so the Return key below reaches it.
        root.activateWindow();
        auto* start = pageAs<StartView>(root);
        ASSERT_TRUE(start);
        if (useReturn)
            QTest::keyClick(driver.window(), Qt::Key_Return);
        else
            driver.click(*start->scanButton(), centre(*start->scanButton()));
        // Streaming useReturn labels which of the two passes failed.
        EXPECT_EQ(f.model->phase.peek(), AppModel::Phase::scanning) << useReturn;
    }
}

TEST(ScanView, StopCancelsTheScan)
{
    ScreenFixture f;
    RootView root(*f.model, {});
    root.resize(1280, 880);
    WidgetDriver driver(root);
    // The scan is started on the model directly; settle lets the root switch to the scanning page.
    f.model->start();
    f.settle();
    auto* scan = pageAs<ScanView>(root);
    ASSERT_TRUE(scan);
    driver.click(*scan->stopButton(), centre(*scan->stopButton()));
    // The stop is not enough on its own: the fakes' queued background work must run and their time
    // move 1 s before the phase is expected back at start.
    f.services.runBackground();
    f.services.advance(1);
    f.settle();
    EXPECT_EQ(f.model->phase.peek(), AppModel::Phase::start);
    EXPECT_TRUE(pageAs<StartView>(root));
}

TEST(ScanView, ShowsTheModelsFigures)
{
    ScreenFixture f;
    ScanView view(*f.model);
    view.resize(1280, 880);
    WidgetDriver driver(view);
    // 0.999 is just short of done; the bytes are 1.5 GiB, 1610612736.
    f.model->fraction = 0.999;
    f.model->bytes = qint64(1.5 * (1LL << 30));
    // A path of over 300 characters is too long for the line, so the shown text must keep its head
    // and tail and put an ellipsis between them.
    f.model->current = QStringLiteral("~/Projects/") + QString(300, u'x') + QStringLiteral("/end");
    f.settle();
    const QString shown = view.pathText()->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("~/Projects/")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/end")));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    // At fraction 0 the bar's accent part is 3 wide, never less.
    f.model->fraction = 0;
    // settle(2) gives the bar time to move to the new fraction before its width is read.
    f.settle(2);
    EXPECT_NEAR(view.figures()->barWidth(), 3, 1e-6);
    // While sorting, the path line shows "Sorting results" in place of the path.
    f.model->sorting = true;
    f.settle();
    EXPECT_EQ(view.pathText()->text(), QStringLiteral("Sorting results"));
}

TEST(StartView, ChipsShowOnlyForTheWholeComputerWithTwoAccounts)
{
    {
        // With a single account there is no chip row at all.
        ScreenFixture f({QStringLiteral("me")});
        StartView view(*f.model, {});
        WidgetDriver driver(view);
        EXPECT_EQ(view.chips(), nullptr);
    }
    // The user's own account comes first, as "You"; "Bob" then precedes "amy", the order of their
    // character codes, where 'B' comes before 'a'.
    ScreenFixture f({QStringLiteral("amy"), QStringLiteral("Bob"), QStringLiteral("me")});
    StartView view(*f.model, {});
    view.resize(1280, 880);
    WidgetDriver driver(view);
    ASSERT_TRUE(view.chips());
    EXPECT_TRUE(view.chips()->isVisible());
    const auto& chips = view.chips()->chips();
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0]->text(), QStringLiteral("You"));
    EXPECT_EQ(chips[1]->text(), QStringLiteral("Bob"));
    EXPECT_EQ(chips[2]->text(), QStringLiteral("amy"));
    // The user's own chip is on from the start.
    EXPECT_TRUE(chips[0]->isOn());

    // A click includes Bob, a second leaves him out again; "You" ignores clicks.
    driver.click(*chips[1], centre(*chips[1]));
    EXPECT_EQ(f.model->extraUsers.peek(), QSet<QString>{QStringLiteral("Bob")});
    // A click on "You" leaves the chosen set as it was.
    driver.click(*chips[0], centre(*chips[0]));
    EXPECT_EQ(f.model->extraUsers.peek(), QSet<QString>{QStringLiteral("Bob")});
    // The chip's on state follows the model through an observer, so it is read only after settle.
    f.settle();
    EXPECT_TRUE(chips[1]->isOn());
    driver.click(*chips[1], centre(*chips[1]));
    EXPECT_TRUE(f.model->extraUsers.peek().isEmpty());

    // "Just me" hides the chips and keeps the accounts chosen.
    driver.click(*chips[2], centre(*chips[2]));
    // The second segment is "Just me", stored as "me" under the "scope" key.
    driver.click(*view.scopeControl(), view.scopeControl()->segmentRect(1).center());
    EXPECT_EQ(f.prefs->text(QStringLiteral("scope")), QStringLiteral("me"));
    f.settle(2);
    EXPECT_FALSE(view.chips()->isVisible());
    // amy, chosen before switching, stays chosen while the chips are hidden.
    EXPECT_EQ(f.model->extraUsers.peek(), QSet<QString>{QStringLiteral("amy")});
    // The first segment returns to the whole computer and brings the chips back.
    driver.click(*view.scopeControl(), view.scopeControl()->segmentRect(0).center());
    f.settle(2);
    EXPECT_TRUE(view.chips()->isVisible());
}

namespace {

// The first and last columns of `region` where `image` differs from `ground`.
std::pair<int, int> inkColumns(const QImage& image, QRect region, QColor ground)
{
    // Both stay -1 when no column differs from the ground.
    int first = -1, last = -1;
    for (int x = region.left(); x <= region.right(); ++x)
        for (int y = region.top(); y <= region.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // A column has ink when the summed difference of its red, green and blue from the
            // ground exceeds 6; smaller differences, such as 2 in each channel, are not counted.
            if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                    std::abs(c.blue() - ground.blue()) > 6) {
                if (first < 0)
                    first = x;
                last = x;
                // Ends only the inner loop: the first inked row settles this column, and the scan
                // goes on to the next.
                break;
            }
        }
    return {first, last};
}

} // namespace

// Back to the whole computer, the chips come in fading and growing from 0.96
// of their size about their leading edge, which stays where it is.
TEST(StartView, TheChipsFadeInFromASmallerScale)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The look is chosen before the fixture and views are built, so everything is made in that
        // look.
        Appearance::shared().setChoice(dark ? Appearance::Choice::dark : Appearance::Choice::light);
        ScreenFixture f({QStringLiteral("amy"), QStringLiteral("Bob"), QStringLiteral("me")});
        f.model->extraUsers = QSet<QString>{QStringLiteral("Bob")};
        RootView root(*f.model, {});
        root.resize(1280, 880);
        WidgetDriver driver(root);
        f.settle();
        auto* view = root.findChild<StartView*>();
        ASSERT_TRUE(view);
        AccountChips* chips = view->chips();
        ASSERT_TRUE(chips);
        const QColor ground = Color::canvas.resolve(dark);
        const auto region = [&] {
            // The row's rectangle in root coordinates, widened by 8 pixels on each side so ink
            // that moved past the row's edges would still be found.
            return QRect(chips->mapTo(&root, QPoint(0, 0)), chips->size()).adjusted(-8, 0, 8, 0);
        };
        const QRect at = region();
        // Columns of the fully shown row, the baseline for the checks during and after the
        // arrival.
        const auto [left, right] = inkColumns(root.grab().toImage(), at, ground);
        ASSERT_GE(left, 0);

        driver.click(*view->scopeControl(), view->scopeControl()->segmentRect(1).center());
        // settle(2) lets the chips finish leaving before they are brought back.
        f.settle(2);
        ASSERT_FALSE(chips->isVisible());
        driver.click(*view->scopeControl(), view->scopeControl()->segmentRect(0).center());
        // Only events are processed, with the clock unmoved, so the arrival sits at its very start
        // and the scale is exactly 0.96.
        QApplication::processEvents();
        ASSERT_TRUE(chips->isVisible());
        EXPECT_DOUBLE_EQ(chips->scale(), 0.96);
        // 0.06 s into the arrival, with the opacity strictly part way.
        f.clock.advance(0.06);
        const double shown = chips->opacity();
        EXPECT_GT(shown, 0.1);
        EXPECT_LT(shown, 0.9);
        // Scale and opacity move together: at opacity 0.5 the scale is 0.98.
        EXPECT_NEAR(chips->scale(), 0.96 + 0.04 * shown, 1e-9);
        ASSERT_EQ(region(), at); // the row has its place from the start

        const QImage mid = root.grab().toImage();
        saveTestImage(mid.copy(at.adjusted(-300, -60, 300, 60)),
                      dark ? "start-chips-arriving-dark" : "start-chips-arriving-light");
        {
            // At a high pixel ratio too, where the picture must stay sharp.
            QImage sharp(root.size() * 2, QImage::Format_ARGB32_Premultiplied);
            sharp.setDevicePixelRatio(2);
            sharp.fill(ground);
            root.render(&sharp);
            saveTestImage(sharp.copy(QRect(at.topLeft() * 2, at.size() * 2).adjusted(-40, -40, 40, 40)),
                          dark ? "start-chips-arriving-2x-dark" : "start-chips-arriving-2x-light");
        }
        const auto [midLeft, midRight] = inkColumns(mid, at, ground);
        // The leading edge stays within 1 pixel of where it was.
        EXPECT_NEAR(midLeft, left, 1);
        const double width = right - left;
        // The ink's width shrinks with the scale; a 400 wide row at 0.98 would measure 392, within
        // 2.
        EXPECT_NEAR(midRight - midLeft, width * chips->scale(), 2);
        // The trailing edge has moved in, by more than 2 pixels.
        EXPECT_LT(midRight, right - 2);

        f.settle(2);
        EXPECT_EQ(chips->opacity(), 1);
        // Once settled, the ink covers exactly the baseline columns again.
        EXPECT_EQ(inkColumns(root.grab().toImage(), at, ground), std::make_pair(left, right));
    }
    // The shared appearance is reset so later tests start from the desktop's choice.
    Appearance::shared().setChoice(Appearance::Choice::automatic);
}

// Many accounts in a row too short for them: the longest names are cut first,
// chips that would not fit even then are left off the end, and none overlaps.
TEST(StartView, ManyAccountsCutTheirNamesAndNeverOverlap)
{
    // Three short names, then 16 long ones numbered 01 to 16 by the zero-padded arg, making 19
    // accounts.
    QStringList users{QStringLiteral("me"), QStringLiteral("al"), QStringLiteral("bo")};
    for (int i = 1; i <= 16; ++i)
        users << QStringLiteral("user-with-a-rather-long-name-%1").arg(i, 2, 10, QChar(u'0'));
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Appearance::shared().setChoice(dark ? Appearance::Choice::dark : Appearance::Choice::light);
        ScreenFixture f(users);
        RootView root(*f.model, {});
        root.resize(1280, 880);
        WidgetDriver driver(root);
        f.settle();
        auto* view = root.findChild<StartView*>();
        ASSERT_TRUE(view);
        AccountChips* row = view->chips();
        ASSERT_TRUE(row);
        const auto& chips = row->chips();
        ASSERT_EQ(chips.size(), 19u);
        EXPECT_EQ(chips[0]->shownText(), QStringLiteral("You"));
        EXPECT_EQ(chips[1]->shownText(), QStringLiteral("al"));
        EXPECT_EQ(chips[2]->shownText(), QStringLiteral("bo"));
        int right = 0;
        size_t shown = 0;
        // Visible chips are counted in order; each must be chips[shown], so the shown chips are an
        // unbroken run from the start of the list.
        for (const AccountChip* chip : chips) {
            if (!chip->isVisible())
                continue;
            EXPECT_EQ(chip, chips[shown]) << "a chip left off stands before one shown";
            // right is the previous shown chip's right edge plus one, so an x at or past it means
            // no overlap.
            EXPECT_GE(chip->x(), right) << chip->user().toStdString();
            right = chip->geometry().right() + 1;
            // From the fourth chip on, the long names, each shown name ends in an ellipsis and the
            // chip is narrower than it asks for; the first three are left whole.
            if (shown >= 3) {
                EXPECT_TRUE(chip->shownText().endsWith(QChar(0x2026))) << chip->shownText().toStdString();
                EXPECT_LT(chip->width(), chip->sizeHint().width());
            }
            ++shown;
        }
        // At least six chips fit and at least one is left off.
        EXPECT_GE(shown, 6u);
        EXPECT_LT(shown, chips.size());
        EXPECT_LE(right, row->width());
        // The row must end at least 72 pixels before the window's right edge.
        EXPECT_LE(row->mapTo(&root, QPoint(row->width(), 0)).x(), root.width() - 72) << "the row runs past the column";

        const QImage image = root.grab().toImage();
        saveTestImage(image.copy(QRect(row->mapTo(&root, QPoint(0, 0)), row->size()).adjusted(-80, -20, 20, 20)),
                      dark ? "start-many-accounts-dark" : "start-many-accounts-light");

        // A cut chip still includes its own account.
        AccountChip* last = chips[shown - 1];
        // A click on the last shown chip, cut as it is, chooses exactly that account.
        driver.click(*last, centre(*last));
        EXPECT_EQ(f.model->extraUsers.peek(), QSet<QString>{last->user()});

        // Given room, every chip shows with its whole name.
        root.resize(row->sizeHint().width() + 600, 880);
        f.settle();
        for (const AccountChip* chip : chips) {
            EXPECT_TRUE(chip->isVisible()) << chip->user().toStdString();
            EXPECT_EQ(chip->shownText(), chip->text());
        }
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
}

TEST(StartView, TheAccessButtonShowsOnlyWithoutAccessAndThePollFollows)
{
    ScreenFixture f;
    // The fake denies access and the model is built again, so it starts from that answer.
    f.services.access = false;
    f.model = std::make_unique<AppModel>(f.services, *f.prefs);
    StartView view(*f.model, {});
    view.resize(1280, 880);
    WidgetDriver driver(view);
    EXPECT_TRUE(view.accessButton()->isVisible());
    // Access is granted only in the fake; the model learns of it only when its poll next runs.
    f.services.access = true;
    // The poll's own timer: a real 2 s, or more on a busy machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->access.peek(); }, kHangMs)) << "the poll never came";
    f.settle();
    EXPECT_FALSE(view.accessButton()->isVisible());
}

TEST(Settings, TilesChooseTheAppearanceAndTheSwitchFillsTheAccounts)
{
    // "Me" differs from the profile's user "me" only in case, so the account line below lists only
    // zoe and al.
    ScreenFixture f({QStringLiteral("Me"), QStringLiteral("zoe"), QStringLiteral("al")});
    SettingsView view(*f.model);
    WidgetDriver driver(view);
    EXPECT_TRUE(view.tile(0)->chosen()); // no "theme" stored: the desktop's choice
    // The third tile chooses dark and stores "dark" under "theme" at once.
    driver.click(*view.tile(2), centre(*view.tile(2)));
    EXPECT_EQ(f.prefs->text(QStringLiteral("theme")), QStringLiteral("dark"));
    f.settle();
    EXPECT_TRUE(view.tile(2)->chosen());
    EXPECT_FALSE(view.tile(0)->chosen());

    // Names differing from the user's only in case are the user's own.
    EXPECT_EQ(view.accountLineText(), QStringLiteral("zoe, al \u00B7 asks for your password"));
    // Turning the switch on chooses every other account and stores the "others" flag; turning it
    // off empties the set.
    driver.click(*view.othersSwitch(), centre(*view.othersSwitch()));
    EXPECT_EQ(f.model->extraUsers.peek(), (QSet<QString>{QStringLiteral("zoe"), QStringLiteral("al")}));
    EXPECT_TRUE(f.prefs->flag(QStringLiteral("others")));
    driver.click(*view.othersSwitch(), centre(*view.othersSwitch()));
    EXPECT_TRUE(f.model->extraUsers.peek().isEmpty());
    EXPECT_TRUE(view.accessStatus()->on());

    // A stored theme that no tile stands for leaves all three unchosen.
    f.prefs->set(QStringLiteral("theme"), QStringLiteral("sepia"));
    f.settle();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(view.tile(i)->chosen());
}

// The Settings window is 560 points wide whatever its content asks for; the
// three tiles share what the side insets leave.
TEST(Settings, TheWindowIsFixedAt560Wide)
{
    ScreenFixture f({QStringLiteral("me"), QStringLiteral("zoe")});
    NooklyApp app(*f.prefs, f.services);
    app.openSettings();
    QWidget& window = app.settingsWindow();
    QApplication::processEvents();
    auto* view = window.findChild<SettingsView*>();
    ASSERT_TRUE(view);
    // The view, the window, and its minimum and maximum widths are all 560.
    EXPECT_EQ(view->width(), 560);
    EXPECT_EQ(window.width(), 560);
    EXPECT_EQ(window.minimumWidth(), 560);
    EXPECT_EQ(window.maximumWidth(), 560);
    // Side insets of 32 on each side.
    EXPECT_EQ(view->tile(0)->x(), 32);
    EXPECT_NEAR(view->tile(2)->geometry().right() + 1, 560 - 32, 1);
    // Three tiles with two gaps of 18: (560 - 64 - 36) / 3 is about 153.3 each.
    EXPECT_NEAR(view->tile(0)->width(), (560 - 64 - 2 * 18) / 3.0, 1);
    window.close();
}

TEST(Settings, AccessIsReadWhenTheWindowOpensAndAFakeThatSaysNoShowsOff)
{
    ScreenFixture f;
    f.services.access = false;
    // Access is denied before the view is built, with the model unchanged, so the off state comes
    // from what the view reads when it opens.
    SettingsView view(*f.model);
    WidgetDriver driver(view);
    f.settle();
    EXPECT_FALSE(view.accessStatus()->on());
}

// Linux guards no folders behind a grant: the row says "On" in green and has no
// button to a list of grants; the macOS profile keeps its "Open…" button.
TEST(Settings, AccessRowOpensTheGrantsOnlyWhereThereAreAny)
{
    // The fixture's profile is Linux with the user "me".
    ScreenFixture f;
    {
        SettingsView view(*f.model);
        WidgetDriver driver(view);
        f.settle();
        EXPECT_TRUE(view.accessStatus()->on());
        EXPECT_EQ(view.openAccessButton(), nullptr);
        EXPECT_TRUE(view.findChildren<QPushButton*>().isEmpty());
        // A green dot, then "On" ending where the switch above ends.
        AccessStatus& status = *view.accessStatus();
        // Converted to ARGB32 so pixels compare as plain colours.
        const QImage image = status.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const int row = image.height() / 2;
        int firstInk = -1, lastInk = -1;
        // Columns holding any pixel that is neither transparent nor the colour of the top-left
        // pixel; firstInk is the dot's left edge and lastInk the end of "On".
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y).alpha() > 0 && image.pixelColor(x, y) != image.pixelColor(0, 0)) {
                    lastInk = x;
                    if (firstInk < 0)
                        firstInk = x;
                }
        ASSERT_GE(firstInk, 0);
        // Sampled 3 pixels into the dot on the middle row; green must exceed red by more than 60.
        const QColor dot = image.pixelColor(firstInk + 3, row);
        EXPECT_GT(dot.green(), dot.red() + 60) << dot.name().toStdString();
        // The text's last column, mapped into the view, ends within 1.5 pixels of the switch's
        // right edge.
        EXPECT_NEAR(status.mapTo(&view, QPoint(lastInk, 0)).x(), view.othersSwitch()->geometry().right(), 1.5);
    }
    // The macOS profile holds for the rest of the test.
    ProfileScope mac(macAt());
    // Access is denied so the macOS row shows off and offers its button.
    f.services.access = false;
    SettingsView view(*f.model);
    WidgetDriver driver(view);
    f.settle();
    EXPECT_FALSE(view.accessStatus()->on());
    saveTestImage(view.grab().toImage(), QStringLiteral("settings-mac-access-off"));
    ASSERT_NE(view.openAccessButton(), nullptr);
    EXPECT_EQ(view.openAccessButton()->text(), QStringLiteral("Open\u2026"));
    driver.click(*view.openAccessButton(), centre(*view.openAccessButton()));
    // The click asks the fake to open the access settings, once.
    EXPECT_EQ(f.services.accessSettingsOpened, 1);
}

TEST(Settings, ScopeFollowsTheStartScreen)
{
    ScreenFixture f({QStringLiteral("me"), QStringLiteral("other")});
    // Both views share one model, so a change made in Settings reaches the start screen.
    SettingsView settings(*f.model);
    StartView start(*f.model, {});
    WidgetDriver settingsDriver(settings);
    WidgetDriver startDriver(start);
    settingsDriver.click(*settings.scopeControl(), settings.scopeControl()->segmentRect(1).center());
    // One second lets the start screen's pill move under its second segment, within 1 pixel.
    f.settle(1);
    ASSERT_TRUE(start.scopeControl()->pill());
    EXPECT_NEAR(start.scopeControl()->pill()->center().x(), start.scopeControl()->segmentFrame(1).center().x(), 1);
}

TEST(App, CtrlRScansFromTheMainWindowAndFromSettingsAndDarkTurnsTheCanvasDark)
{
    ScreenFixture f;
    NooklyApp app(*f.prefs, f.services);
    QWidget& main = app.mainWindow();
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Nookly"));
    WidgetDriver driver(main);
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    // The test screen is smaller than the window: once framed, both sizes are
    // reduced to what the screen holds inside the frame.
    const QSize room = main.screen()->availableGeometry().size().shrunkBy(main.windowHandle()->frameMargins());
    // The designed minimum of 1120 by 760 and size of 1280 by 880, each clamped per side by
    // boundedTo.
    EXPECT_EQ(main.minimumSize(), QSize(1120, 760).boundedTo(room));
    EXPECT_EQ(main.size(), QSize(1280, 880).boundedTo(room));

    // Ctrl+R in the main window starts a scan.
    QTest::keyClick(driver.window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(app.model().phase.peek(), AppModel::Phase::scanning);
    // The scan is cancelled and run out, background work and 1 s of fake time included, so the
    // phase is back at start before the Settings window tries the same shortcut.
    app.model().cancel();
    f.services.runBackground();
    f.services.advance(1);
    f.settle();
    ASSERT_EQ(app.model().phase.peek(), AppModel::Phase::start);

    app.openSettings();
    QWidget& settings = app.settingsWindow();
    WidgetDriver settingsDriver(settings);
    // Settings is made active so the keys go to it.
    QApplication::setActiveWindow(&settings);
    QTest::keyClick(settingsDriver.window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(app.model().phase.peek(), AppModel::Phase::scanning);

    auto* view = settings.findChild<SettingsView*>();
    ASSERT_TRUE(view);
    // The dark tile turns the main window's canvas dark; the pixel read lies 5 pixels in from its
    // bottom-left corner.
    settingsDriver.click(*view->tile(2), centre(*view->tile(2)));
    f.settle();
    EXPECT_TRUE(Appearance::isDark());
    const QImage image = main.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, image.height() - 5), Color::canvas.resolve(true));
    // The light tile turns the look back to light.
    settingsDriver.click(*view->tile(1), centre(*view->tile(1)));
    f.settle();
    EXPECT_FALSE(Appearance::isDark());
    // Stores "auto" again before the test ends, as the other tests set the shared appearance back
    // to automatic when done.
    f.prefs->set(QStringLiteral("theme"), QStringLiteral("auto"));
}

// Ctrl+W and Escape close the Settings window as the desktop's own windows of
// that kind close; in the main window they do nothing of the sort, and the
// program goes on.
TEST(App, CtrlWAndEscapeCloseTheSettingsWindowAndNothingInTheMainWindow)
{
    ScreenFixture f;
    NooklyApp app(*f.prefs, f.services);
    QWidget& main = app.mainWindow();
    WidgetDriver driver(main);
    app.openSettings();
    QWidget& settings = app.settingsWindow();
    WidgetDriver settingsDriver(settings);

    // Both closers are tried in the same loop on the same two windows.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } closers[] = {{"Ctrl+W", Qt::Key_W, Qt::ControlModifier}, {"Escape", Qt::Key_Escape, Qt::NoModifier}};
    for (const auto& c : closers) {
        SCOPED_TRACE(c.name);
        // In the main window the key must leave both windows open.
        QApplication::setActiveWindow(&main);
        QTest::keyClick(driver.window(), c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(settings.isVisible());

        // In Settings the same key hides Settings and leaves the main window open.
        QApplication::setActiveWindow(&settings);
        QTest::keyClick(settingsDriver.window(), c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_FALSE(settings.isVisible());
        EXPECT_TRUE(main.isVisible());

        // Closed, not gone: Ctrl+, brings it back.
        QApplication::setActiveWindow(&main);
        // Ctrl+Comma shows Settings again, which also gives the next closer an open window to
        // close.
        QTest::keyClick(driver.window(), Qt::Key_Comma, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(settings.isVisible());
    }
}
