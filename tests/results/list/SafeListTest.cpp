/*
 * Drives the safe list widget through a model fixture, a manual clock and synthetic input,
 * checking both its state and its pixels. Each test builds a model of items, hosts the list in a
 * plain window and clicks or scrolls. It then calls settle to run out animations and pending
 * events before reading the rows, the selection bar, the header layout or a grab of the window.
 * Tests that set a light or dark appearance put it back to automatic at the end, since the choice
 * is shared.
 */
#include "core/ProfileScope.h"
#include "platform/desktop/Appearance.h"
#include "results/cleanup/PanelFixture.h"
#include "results/list/SafeList.h"
#include "results/menus/MenuButton.h"
#include "results/menus/MenuRow.h"
#include "results/menus/SafetyFilter.h"
#include "style/Color.h"
#include "style/ManualClock.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"
#include "style/controls/Segmented.h"

#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace nookly {
using namespace test;

namespace {

// Builds count items, largest first: item i has 0.1 + (count - i) × 0.37 GB. Every third item (i =
// 0, 3, …) is review and the rest safe; even ones are code and odd ones cache.
QList<Item> manyItems(int count)
{
    QList<Item> items;
    for (int i = 0; i < count; ++i)
        items << own(QStringLiteral("Item %1").arg(i), 0.1 + (count - i) * 0.37,
                     i % 3 == 0 ? Advice::review : Advice::safe, i % 2 ? Kind::cache : Kind::code);
    return items;
}

// The window owns the list through Qt's parenting, and the list fills the whole window.
struct ListHost {
    QWidget window;
    SafeList* list;
    explicit ListHost(AppModel& model, QSize size = {1000, 760})
    {
        window.resize(size);
        list = new SafeList(model, &window);
        list->setGeometry(QRect(QPoint(0, 0), size));
    }
};

// Moves the manual clock a full unit, past the filter fade that is still running at 0.12. It then
// processes events twice, so events posted during the first pass are handled too.
void settle(ManualClock& clock)
{
    clock.advance(1);
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace

TEST(SafeList, TapLeavesOutOrAddsAndTheBarFollows)
{
    ManualClock clock;
    ModelFixture f({own("a", 2, Advice::safe), own("b", 5, Advice::review), own("c", 1, Advice::safe),
                    own("k", 9, Advice::keep)});
    ListHost host(f.model);
    WidgetDriver driver(host.window);

    // The keep item never becomes a row, and the safe rows a (2) and c (1) come before the review
    // row b (5). Only the safe rows start chosen: 2 + 1 = 3.0 GB of the 8.0 total.
    ASSERT_EQ(host.list->rows().size(), 3u);
    EXPECT_EQ(host.list->rows()[2]->name, "b");
    EXPECT_EQ(host.list->summary(), "3 items · 8.0 GB");
    EXPECT_EQ(host.list->bar()->text(), "2 selected · 3.0 GB");

    QWidget* view = host.list->viewport();
    // Clicking a chosen row leaves it out, so only c's 1.0 GB remains.
    driver.click(*view, host.list->rowRect(0).center());
    EXPECT_TRUE(host.list->skipped().contains(own("a", 0).id));
    EXPECT_EQ(host.list->bar()->text(), "1 selected · 1.0 GB");
    // Clicking an unchosen review row adds it: c's 1 plus b's 5 gives 6.0 GB.
    driver.click(*view, host.list->rowRect(2).center());
    EXPECT_EQ(host.list->bar()->text(), "2 selected · 6.0 GB");
    // Taking b back out and leaving c out empties the selection, and the button turns off with it.
    driver.click(*view, host.list->rowRect(2).center());
    driver.click(*view, host.list->rowRect(1).center());
    EXPECT_EQ(host.list->bar()->text(), "0 selected · 0 MB");
    EXPECT_FALSE(host.list->bar()->button()->isEnabled());
    // Hovering names what a click would do.
    EXPECT_EQ(host.list->hovered(), own("c", 0).id);
}

TEST(SafeList, FilterSwitchKeepsChoicesAndKeepShowsAll)
{
    ManualClock clock;
    ModelFixture f({own("a", 2, Advice::safe), own("b", 5, Advice::review)});
    // keep has no segment of its own, so the list opens on All with the pill on the first segment.
    f.model.safety = QStringLiteral("keep");
    ListHost host(f.model);
    WidgetDriver driver(host.window);
    EXPECT_EQ(host.list->filter(), ListFilter::all);
    EXPECT_EQ(host.list->title(), "Can be deleted");
    auto* segmented = host.list->filterControl();
    ASSERT_TRUE(segmented->pill().has_value());
    EXPECT_EQ(segmented->pill()->x(), segmented->segmentFrame(0).x());

    driver.click(*host.list->viewport(), host.list->rowRect(0).center()); // skip "a"
    driver.click(*segmented, segmented->segmentRect(1).center());
    settle(clock);
    EXPECT_EQ(f.model.safety.peek(), "safe");
    EXPECT_EQ(host.list->title(), "Safe to delete");
    // a was the only safe row and it is skipped, so Safe shows nothing chosen.
    EXPECT_EQ(host.list->bar()->text(), "0 selected · 0 MB");

    driver.click(*segmented, segmented->segmentRect(2).center());
    settle(clock);
    EXPECT_EQ(f.model.safety.peek(), "call");
    EXPECT_EQ(host.list->rows().size(), 1u);
    EXPECT_FALSE(host.list->bar()->button()->isEnabled()); // nothing of "Your call" chosen yet

    driver.click(*segmented, segmented->segmentRect(0).center());
    settle(clock);
    EXPECT_EQ(f.model.safety.peek(), "all");
    // The skip made under All outlives the filter changes, and b is still unchosen, so nothing is
    // selected.
    EXPECT_TRUE(host.list->skipped().contains(own("a", 0).id));
    EXPECT_EQ(host.list->bar()->text(), "0 selected · 0 MB");
}

TEST(SafeList, EmptyTextNamesTheAccount)
{
    ManualClock clock;
    ModelFixture f({own("k", 9, Advice::keep)});
    ListHost host(f.model);
    WidgetDriver driver(host.window);
    // The only item is keep, so there are no rows for any owner.
    EXPECT_EQ(host.list->emptyText(), "Nothing to delete here.");
    f.model.owner = QStringLiteral("shared");
    settle(clock);
    // The shared owner is named by its account text, and the current user's name gets (you).
    EXPECT_EQ(host.list->emptyText(), "Nothing Shared & system can be deleted from here.");
    f.model.owner = userName();
    settle(clock);
    EXPECT_EQ(host.list->emptyText(), "Nothing " + userName() + " (you) can be deleted from here.");
    EXPECT_EQ(host.list->accountMenu(), nullptr); // fewer than two accounts
}

TEST(SafeList, TheAccountMenuComesWithASecondAccountAndFiltersTheRows)
{
    ManualClock clock;
    ModelFixture f({own("mine", 2, Advice::safe)});
    ListHost host(f.model);
    host.window.show();
    WidgetDriver driver(host.window);
    EXPECT_EQ(host.list->accountMenu(), nullptr);

    f.model.items = QList<Item>{own("mine", 2, Advice::safe), item("theirs", 3, Advice::safe, Kind::cache, "guest")};
    settle(clock);
    // An item of a second account brings the menu; with no owner set, both rows show.
    auto* menu = qobject_cast<MenuButton*>(host.list->accountMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(host.list->rows().size(), 2u);

    driver.click(*menu, QPointF(menu->rect().center()));
    ASSERT_TRUE(menu->popover()->isOpen());
    auto* accounts = menu->popover()->findChild<SafetyFilter*>();
    ASSERT_NE(accounts, nullptr);
    ASSERT_EQ(accounts->accountRows().size(), 3u); // "All accounts", guest, then the user
    WidgetDriver inside(*menu->popover());
    // Clicking the second account row sets the model's owner, and the list drops the other
    // account's row.
    inside.click(*accounts->accountRows()[1], {40, 15});
    settle(clock);
    EXPECT_EQ(f.model.owner.peek(), QString("guest"));
    ASSERT_EQ(host.list->rows().size(), 1u);
    EXPECT_EQ(host.list->rows()[0]->name, "theirs");
    EXPECT_EQ(host.list->summary(), "1 items · 3.0 GB");
}

TEST(SafeList, ScrollingCollapsesTheHeader)
{
    ManualClock clock;
    ModelFixture f(manyItems(200));
    ListHost host(f.model);
    WidgetDriver driver(host.window);
    EXPECT_EQ(host.list->header().scale, 1);

    QScrollBar* bar = host.list->verticalScrollBar();
    // The expected content height is 164 above the rows, 65 per row and 180 below: 164 + 13000 +
    // 180 = 13344, less the viewport height.
    EXPECT_EQ(bar->maximum(), int(std::ceil(164 + 200 * 65 + 180 - host.list->viewport()->height())));
    // Real wheel turns, as a mouse gives them.
    const QPoint at = driver.at(*host.list->viewport(), {500, 400});
    // Three notches of -120, one wheel step each, scroll past the 110 over which the header
    // collapses, so it ends fully collapsed.
    for (int i = 0; i < 3; ++i) {
        QWheelEvent wheel(QPointF(500, 400), QPointF(host.list->viewport()->mapToGlobal(QPoint(500, 400))), {},
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(host.list->viewport(), &wheel);
    }
    (void)at;
    EXPECT_GT(host.list->scrollY(), 110);
    const HeaderLayout h = host.list->header();
    EXPECT_DOUBLE_EQ(h.scale, 0.34375);
    EXPECT_DOUBLE_EQ(h.summaryOpacity, 0);
    // 14 is the header's top once collapsed, so the filter's holder sits at 14 plus filterTop,
    // rounded.
    EXPECT_EQ(host.list->filterControl()->parentWidget()->y(), int(std::lround(14 + h.filterTop)));

    // The row under the pointer is the one scrolled there.
    const QRectF r = host.list->rowRect(10);
    driver.move(*host.list->viewport(), r.center());
    EXPECT_EQ(host.list->hovered(), host.list->rows()[10]->id);
}

TEST(SafeList, MoveAsksAndCancelChangesNothing)
{
    ManualClock clock;
    ModelFixture f({own("a", 2, Advice::safe), own("b", 1.5, Advice::safe)});
    ListHost host(f.model);
    WidgetDriver driver(host.window);
    // Each way out of the dialog is tried in turn on the same list: its cancel button, Escape, and
    // closing it. The title counts 2 items, and the message adds 2 + 1.5 = 3.5 GB.
    for (int way = 0; way < 3; ++way) {
        driver.click(*host.list->bar()->button(), {20, 15});
        ConfirmDialog* dialog = host.list->confirmation();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), "Move 2 items to the Trash?");
        EXPECT_EQ(dialog->message(), "3.5 GB. They go to the Trash first.");
        if (way == 0)
            dialog->cancelButton()->click();
        else if (way == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        QApplication::processEvents();
        // The dialog is gone and both safe rows are still chosen, so cancelling neither moved nor
        // deselected anything.
        EXPECT_EQ(host.list->confirmation(), nullptr);
        EXPECT_EQ(host.list->chosen().size(), 2u);
    }
}

// A move inside a folder the list shows as one row: the row, the summary and
// the bar show what is left in it.
TEST(SafeList, AMoveInsideAFolderRowShowsWhatIsLeft)
{
    // The move's guard judges the rows' paths as the user's own: they must lie
    // in the profile's accounts folder, whatever the home the suite runs in.
    ProfileScope profile{linuxAt()};
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Appearance::shared().setChoice(dark ? Appearance::Choice::dark : Appearance::Choice::light);
        ManualClock clock;
        ModelFixture f({own("Downloads", 3, Advice::safe), own("b", 1.5, Advice::safe)});
        ListHost host(f.model, {1100, 400});
        // The window paints the canvas colour, so the grab shows the list on its usual background.
        QPalette p = host.window.palette();
        p.setColor(QPalette::Window, Color::canvas.resolve(dark));
        host.window.setPalette(p);
        host.window.setAutoFillBackground(true);
        settle(clock);
        ASSERT_EQ(host.list->summary(), "2 items · 4.5 GB");

        // Deletes a 1 GB file inside the Downloads row's path, with id f: plus its path. It runs
        // as one background job, and on failure the model's toast text is printed.
        const QString iso = host.list->rows()[0]->path + QStringLiteral("/debian-12.iso");
        f.model.deleteNode(Node(QStringLiteral("f:") + iso, QStringLiteral("debian-12.iso"), 1, Kind::media, iso));
        ASSERT_EQ(f.services.runBackground(), 1) << f.model.toast.peek().value_or(QString()).toStdString();
        settle(clock);
        ASSERT_EQ(host.list->rows().size(), 2u);
        EXPECT_EQ(host.list->rows()[0]->name, "Downloads");
        // The row keeps its name and drops from 3 to 2 GB, so the summary and the bar go from 4.5
        // to 3.5.
        EXPECT_DOUBLE_EQ(host.list->rows()[0]->gb, 2);
        EXPECT_EQ(host.list->summary(), "2 items · 3.5 GB");
        EXPECT_EQ(host.list->bar()->text(), "2 selected · 3.5 GB");
        saveTestImage(host.window.grab().toImage(),
                      dark ? "safe-list-after-inner-move-dark" : "safe-list-after-inner-move-light");
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
}

namespace {

// Reddish pixels of the Move to Trash button as drawn inside `image`.
int dangerPixels(const QImage& image, QRect button)
{
    // Counts pixels whose red exceeds both green and blue by more than 60; each test of a pixel
    // adds 1 or 0.
    int count = 0;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > c.green() + 60 && c.red() > c.blue() + 60;
        }
    return count;
}

} // namespace

// The results bring a screen in through an opacity effect of their own; the bar
// must still show its button then, dimmed while nothing is chosen, and take a
// real click once something is.
TEST(SafeList, TheBarShowsItsButtonInsideAFadingScreen)
{
    Appearance::shared().setChoice(Appearance::Choice::light);
    ManualClock clock;
    ModelFixture f({own("a", 2, Advice::review), own("b", 1, Advice::review)});
    ListHost host(f.model);
    auto* fade = new QGraphicsOpacityEffect(host.list);
    fade->setOpacity(0.9); // halfway in: the screen is drawn off-screen, then blended
    host.list->setGraphicsEffect(fade);
    WidgetDriver driver(host.window);
    SoftDangerButton* button = host.list->bar()->button();
    const QRect at(button->mapTo(&host.window, QPoint(0, 0)), button->size());

    EXPECT_FALSE(button->isEnabled());
    // Disabled while nothing is chosen, the button is drawn at 0.45 opacity but still drawn, so
    // some reddish pixels show through the effect.
    EXPECT_DOUBLE_EQ(button->opacity(), 0.45);
    const int dimmed = dangerPixels(host.window.grab().toImage(), at);
    EXPECT_GT(dimmed, 0);

    // Both rows are review and start unchosen, so this click adds a.
    driver.click(*host.list->viewport(), host.list->rowRect(0).center());
    settle(clock);
    EXPECT_EQ(host.list->bar()->text(), "1 selected · 2.0 GB");
    EXPECT_TRUE(button->isEnabled());
    const QImage shown = host.window.grab().toImage();
    const QRect now(button->mapTo(&host.window, QPoint(0, 0)), button->size());
    // Enabled, the button draws at full strength, giving more reddish pixels than when dimmed.
    EXPECT_GT(dangerPixels(shown, now), dimmed);
    saveTestImage(shown, "safe-list-fading-screen-light");

    driver.click(*button, QPointF(button->width() / 2.0, button->height() / 2.0));
    ConfirmDialog* dialog = host.list->confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Move 1 items to the Trash?");
    QTest::keyClick(dialog, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(host.list->confirmation(), nullptr);
    // Escape cancels, so both items are still in the model.
    EXPECT_EQ(f.model.items.peek().size(), 2);
    Appearance::shared().setChoice(Appearance::Choice::automatic);
}

TEST(SafeList, Renderings)
{
    for (bool dark : {false, true}) {
        Appearance::shared().setChoice(dark ? Appearance::Choice::dark : Appearance::Choice::light);
        ManualClock clock;
        ModelFixture f(manyItems(40));
        ListHost host(f.model, {1100, 760});
        QPalette p = host.window.palette();
        p.setColor(QPalette::Window, Color::canvas.resolve(dark));
        host.window.setPalette(p);
        host.window.setAutoFillBackground(true);
        WidgetDriver driver(host.window);
        // manyItems(40) puts safe items first, so rows 1 to 3 all start chosen. The click at row 2
        // leaves it out, then the pointer comes back to rest on row 1.
        driver.move(*host.list->viewport(), host.list->rowRect(1).center());
        driver.click(*host.list->viewport(), host.list->rowRect(2).center());
        driver.move(*host.list->viewport(), host.list->rowRect(1).center());
        settle(clock);
        const QImage top = host.window.grab().toImage();
        saveTestImage(top, dark ? "safe-list-top-dark" : "safe-list-top-light");

        // The hovered row stands on its fill, a resting one on the canvas; the
        // row kept back by the click is drawn fainter than the chosen ones.
        QWidget& rows = *host.list->viewport();
        const auto inWindow = [&](size_t row) {
            const QRect r = host.list->rowRect(row).toRect();
            return QRect(rows.mapTo(&host.window, r.topLeft()), r.size());
        };
        const auto middle = [&](size_t row) {
            const QRectF r = host.list->rowRect(row);
            // Reads the colour 100 to the left of the row's centre, with the point given in
            // viewport coordinates.
            return colourAt(top, host.window, rows, {r.center().x() - 100, r.center().y()}).rgb();
        };
        const auto ink = [&](const QImage& image, size_t row) { return inkContrast(image, inWindow(row)); };
        EXPECT_NE(middle(1), Color::canvas.resolve(dark).rgb());
        EXPECT_EQ(middle(3), Color::canvas.resolve(dark).rgb());
        // Row 2, left out, has less contrast between ink and fill than row 3, which is chosen and
        // resting.
        EXPECT_LT(ink(top, 2), ink(top, 3));

        // The grab is in device pixels, so the first row's window rectangle is scaled by the ratio
        // before copying.
        const qreal ratio = top.devicePixelRatio();
        const QRect firstRow = inWindow(0);
        const QRect firstRowPixels((QPointF(firstRow.topLeft()) * ratio).toPoint(),
                                   (QSizeF(firstRow.size()) * ratio).toSize());

        host.list->verticalScrollBar()->setValue(400);
        settle(clock);
        const QImage scrolled = host.window.grab().toImage();
        saveTestImage(scrolled, dark ? "safe-list-scrolled-dark" : "safe-list-scrolled-light");
        // Other rows have moved up to where the first one stood.
        EXPECT_NE(top.copy(firstRowPixels), scrolled.copy(firstRowPixels));
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
}

namespace {

// How much a region differs from the canvas: the summed channel difference.
long long inkIn(const QImage& image, QRect region, QColor canvas)
{
    // A region that matches the canvas exactly sums to 0.
    long long ink = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink += std::abs(c.red() - canvas.red()) + std::abs(c.green() - canvas.green()) +
                   std::abs(c.blue() - canvas.blue());
        }
    return ink;
}

} // namespace

// A change of filter replaces the list: the rows of the old filter fade out
// while the new ones fade in, instead of vanishing at once.
TEST(SafeList, AChangeOfFilterFadesTheOldRowsOutAsTheNewFadeIn)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Appearance::shared().setChoice(dark ? Appearance::Choice::dark : Appearance::Choice::light);
        ManualClock clock;
        ModelFixture f({own("Safe cache", 2, Advice::safe), own("Old downloads", 1, Advice::review),
                        own("Virtual machine images", 0.5, Advice::review)});
        ListHost host(f.model, {1000, 760});
        QPalette p = host.window.palette();
        const QColor canvas = Color::canvas.resolve(dark);
        p.setColor(QPalette::Window, canvas);
        host.window.setPalette(p);
        host.window.setAutoFillBackground(true);
        WidgetDriver driver(host.window);
        settle(clock);
        // Under "All" the second and third rows are "Your call"; under "Safe" nothing stands there.
        const QRect second = host.list->rowRect(1).toAlignedRect().adjusted(14, 4, -14, -4);
        const QRect first = host.list->rowRect(0).toAlignedRect().adjusted(14, 4, -14, -4);
        const QImage start = host.window.grab().toImage();
        saveTestImage(start, dark ? "safe-list-before-change-dark" : "safe-list-before-change-light");
        const long long before = inkIn(start, second, canvas);
        ASSERT_GT(before, 0);

        auto* segmented = host.list->filterControl();
        driver.click(*segmented, segmented->segmentRect(1).center());
        ASSERT_EQ(host.list->filter(), ListFilter::safe);
        ASSERT_EQ(host.list->rows().size(), 1u);
        EXPECT_DOUBLE_EQ(host.list->oldRowsOpacity(), 1); // the old list stands as it was

        // Part way through the fade, at 0.12 on the clock, the old rows are partly transparent.
        clock.advance(0.12);
        const double old = host.list->oldRowsOpacity();
        EXPECT_GT(old, 0.05);
        EXPECT_LT(old, 0.95);
        const QImage mid = host.window.grab().toImage();
        saveTestImage(mid, dark ? "safe-list-filter-change-dark" : "safe-list-filter-change-light");
        const long long fading = inkIn(mid, second, canvas);
        // The old second row still shows but fainter: more than a twentieth of its ink, and less
        // than all of it.
        EXPECT_GT(fading, before / 20);
        EXPECT_LT(fading, before);
        // The row shared by both lists shows through both fades.
        EXPECT_GT(inkIn(mid, first, canvas), 0);

        settle(clock);
        // After settling, the old rows are gone and the second row's place is pure canvas.
        EXPECT_EQ(host.list->oldRowsOpacity(), 0);
        EXPECT_EQ(inkIn(host.window.grab().toImage(), second, canvas), 0);
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
}

// A list opened while a filter is set shows it at once: nothing fades in, and
// no other title or empty text shows through on the first frame.
TEST(SafeList, AListOpenedUnderAFilterStartsSettled)
{
    Appearance::shared().setChoice(Appearance::Choice::light);
    ManualClock clock;
    ModelFixture f({own("Safe cache", 2, Advice::safe), own("Old downloads", 1, Advice::review)});
    f.model.safety = QStringLiteral("safe");
    ListHost host(f.model);
    QPalette p = host.window.palette();
    const QColor canvas = Color::canvas.resolve(false);
    p.setColor(QPalette::Window, canvas);
    host.window.setPalette(p);
    host.window.setAutoFillBackground(true);
    WidgetDriver driver(host.window);
    EXPECT_EQ(host.list->filter(), ListFilter::safe);
    // Opened under Safe, the list has no old rows to fade.
    EXPECT_EQ(host.list->oldRowsOpacity(), 0);
    const QRect row = host.list->rowRect(0).toAlignedRect();
    // The top 150, the resting backdrop height in headerLayout, covers the title and the summary.
    const QRect title(0, 0, host.list->width(), 150);
    const QImage first = host.window.grab().toImage();
    settle(clock);
    const QImage settled = host.window.grab().toImage();
    EXPECT_GT(inkIn(settled, row, canvas), 0);
    // Row and title read the same on the first frame as after settling, so nothing faded in.
    EXPECT_EQ(inkIn(first, row, canvas), inkIn(settled, row, canvas));
    EXPECT_EQ(inkIn(first, title, canvas), inkIn(settled, title, canvas));
    Appearance::shared().setChoice(Appearance::Choice::automatic);
}

} // namespace nookly
