#include "ShellFixture.h"

#include "core/items/BuildItems.h"
#include "core/system/Paths.h"
#include "platform/desktop/Appearance.h"

#include "results/boxmap/BoxMap.h"
#include "results/cleanup/CleanupPanel.h"
#include "results/shell/Confirmations.h"
#include "style/ChosenLook.h"
#include "style/controls/ConfirmDialog.h"
#include "results/shell/MapHero.h"
#include "results/shell/MapScreen.h"
#include "results/toolbar/BackButton.h"
#include "results/toolbar/Controls.h"
#include "style/Color.h"
#include "style/StockPalette.h"
#include "style/TestImages.h"
#include "style/controls/FaceButton.h"

#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

MapScreen& mapOf(ShellHost& s)
{
    return *qobject_cast<MapScreen*>(s.shell->content());
}

} // namespace

TEST(MapHero, TheFreeSpaceFigure)
{
    const std::pair<double, const char*> cases[] = {
        {99.96, "100.0"}, {100.4, "100"}, {100.5, "101"}, {12.34, "12.3"}, {0, "0.0"}, {413.6, "414"}};
    for (const auto& [gb, text] : cases)
        EXPECT_EQ(freeFigure(gb), QString::fromLatin1(text)) << gb;
}

TEST(MapScreen, TheHeadlineShowsTheDisk)
{
    ShellScreen s;
    MapHero& hero = *mapOf(s).hero();
    EXPECT_EQ(hero.figure()->figure(), "414");
    EXPECT_EQ(hero.figure()->totalText(), "of 926 GB");
    // The column sits 32 pt in and 26 pt below the top of the screen.
    EXPECT_EQ(hero.geometry().topLeft(), QPoint(32, 26));

    s.m->disk = DiskInfo{926, 500, 99.96};
    s.settle();
    EXPECT_EQ(hero.figure()->figure(), "100.0");
}

TEST(MapScreen, CleanUpOffersWhatIsReady)
{
    struct Case {
        QList<Item> items;
        bool button;
        QString detail;
    };
    const Case cases[] = {
        {ShellScreen::sampleItems(), true, "20.5 GB ready"},
        // Only a removable "Your call" item: the button without a detail.
        {{ShellScreen::item("/home/me/Videos/a", "me", Kind::media, 3, Advice::review)}, true, {}},
        // Nothing the panel could propose: no button.
        {{ShellScreen::item("/home/me/Videos/a", "me", Kind::media, 3, Advice::review, false),
          ShellScreen::item("/home/me/Music", "me", Kind::media, 3, Advice::keep)},
         false, {}},
    };
    for (const Case& c : cases) {
        ShellScreen s(1.5, c.items);
        MapHero& hero = *mapOf(s).hero();
        EXPECT_EQ(hero.cleanUpButton()->isVisible(), c.button);
        EXPECT_EQ(hero.cleanUpButton()->detail(), c.detail);
        // The headline keeps its place either way.
        EXPECT_EQ(hero.figure()->x(), 0);
    }
}

TEST(MapScreen, CleanUpBringsThePanelAndAClickBesideItOnlyClosesIt)
{
    ShellScreen s;
    MapScreen& map = mapOf(s);
    AccentButton& button = *map.hero()->cleanUpButton();
    s.driver->click(button, QRectF(button.rect()).center());
    s.settle();
    EXPECT_TRUE(s.m->cleanup.peek());
    EXPECT_FALSE(map.hero()->cleanUpShown()); // faded out while the panel shows
    auto* panel = qobject_cast<CleanupPanel*>(map.cleanupPanel());
    ASSERT_NE(panel, nullptr);
    // At the trailing edge, 372 pt wide with 24 pt around it.
    EXPECT_EQ(panel->geometry(), QRect(1280 - 24 - 372, 24, 372, map.height() - 48));

    // A click on the map beside the panel closes it and neither opens nor selects.
    const QList<DiskLevel> stack = s.m->stack.peek();
    BoxMap& boxes = *map.boxMap();
    s.driver->click(boxes, QPointF(60, 60));
    s.settle();
    EXPECT_FALSE(s.m->cleanup.peek());
    EXPECT_EQ(s.m->stack.peek(), stack);
    EXPECT_FALSE(s.m->drawer.peek().has_value());
    EXPECT_TRUE(s.m->selection.peek().isEmpty());
    EXPECT_EQ(map.cleanupPanel(), nullptr); // gone once it has left
    EXPECT_TRUE(map.hero()->cleanUpShown());

    // The same click now reaches the map.
    s.driver->click(boxes, QPointF(60, 60));
    s.settle(2);
    EXPECT_TRUE(s.m->stack.peek() != stack || s.m->drawer.peek().has_value());
}

TEST(MapScreen, CleanUpStepsAsideWhileTheDrawerShows)
{
    ShellScreen s;
    MapScreen& map = mapOf(s);
    s.m->drawer = s.node("/home/me/Projects/app");
    s.settle();
    AccentButton& button = *map.hero()->cleanUpButton();
    EXPECT_FALSE(map.hero()->cleanUpShown());
    EXPECT_TRUE(button.testAttribute(Qt::WA_TransparentForMouseEvents));
    s.m->drawer = std::nullopt;
    s.settle();
    EXPECT_TRUE(map.hero()->cleanUpShown());
}

namespace {

constexpr qint64 MB = 1LL << 20;

// A home whose Downloads (1.2 GB) holds a 650 MB image beside files of 400 and
// 160 MB, on the real classifier's items.
struct DownloadsHome : ShellHost {
    ProfileScope profile{linuxAt(QStringLiteral("/home/me"))};
    FakeServices services;

    DownloadsHome()
    {
        RawScan scan{QStringLiteral("/home/me"), {}, {}, 20480 * MB};
        scan.sizes = {{QStringLiteral("/home/me"), 20480 * MB},
                      {QStringLiteral("/home/me/Downloads"), 1229 * MB},
                      {QStringLiteral("/home/me/Downloads/debian-12.iso"), 650 * MB},
                      {QStringLiteral("/home/me/Downloads/photos.tar"), 400 * MB},
                      {QStringLiteral("/home/me/Downloads/talk.mp4"), 160 * MB},
                      {QStringLiteral("/home/me/Videos"), 9000 * MB},
                      {QStringLiteral("/home/me/Projects"), 6000 * MB},
                      {QStringLiteral("/home/me/Music"), 4000 * MB}};
        services.lastScan = dir.filePath(QStringLiteral("last-scan.json"));
        open(services, buildItems(scan), scan);
    }
    ~DownloadsHome()
    {
        shell.reset();
        m.reset();
    }
};

// The window as drawn in both looks, saved for review under `name`.
void saveWindow(ShellHost& s, const QString& name)
{
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        QImage image(s.shell->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Color::canvas.resolve(dark));
        s.shell->render(&image, {}, {}, QWidget::DrawChildren);
        saveTestImage(image, name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
    }
}

} // namespace

// Open Downloads, move its image to the Trash, go Back with the Back button:
// the top level's Downloads box, in the model and as the map sizes and labels
// it, reads what is left. The move's work (which also measures the Trash) ends
// before the Back, during the zoom out, or after it.
TEST(MapScreen, AfterAMoveTheLevelAboveShowsTheNewSizes)
{
    enum class MoveEnds { beforeBack, duringZoom, afterZoom };
    const std::pair<MoveEnds, const char*> roads[] = {{MoveEnds::beforeBack, "map-after-move-back"},
                                                      {MoveEnds::duringZoom, "map-move-ends-in-zoom"},
                                                      {MoveEnds::afterZoom, "map-move-ends-after-back"}};
    for (const auto& [ends, image] : roads) {
        SCOPED_TRACE(image);
        DownloadsHome s;
        // A settle ends with the work it posted still queued (a zoom's end).
        const auto rest = [&s] {
            for (int i = 0; i < 3; ++i)
                s.settle();
        };
        MapScreen& screen = mapOf(s);
        BoxMap& boxes = *screen.boxMap();
        const MapAnim& a = boxes.anim();
        const QString downloads = QStringLiteral("f:/home/me/Downloads");
        const QString iso = QStringLiteral("f:/home/me/Downloads/debian-12.iso");
        ASSERT_FALSE(a.rectOf(downloads).isEmpty());
        // Its face, beside the previews of what it holds (a click there shows that file).
        s.driver->click(boxes, a.rectOf(downloads).topLeft() + QPointF(6, 6));
        rest();
        ASSERT_EQ(s.m->stack.peek().size(), 1);

        s.driver->move(boxes, a.rectOf(iso).center());
        rest();
        const QRectF trash = a.actions.value(iso).remove;
        ASSERT_FALSE(trash.isEmpty());
        s.driver->click(boxes, trash.center());
        rest();
        ConfirmDialog* dialog = s.shell->confirmations().nodeDialog();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        s.driver->leave();
        BackButton& back = *screen.controls()->backButton();

        if (ends == MoveEnds::beforeBack) {
            ASSERT_EQ(s.services.runBackground(), 1);
            rest();
            // The folder shows only what stayed in it.
            const int gone = a.lvl.indexOf(iso);
            EXPECT_TRUE(gone < 0 || a.val[size_t(gone)] == 0) << "the image's box";
            saveWindow(s, QStringLiteral("map-after-move"));
        }
        s.driver->click(back, QRectF(back.rect()).center());
        if (ends == MoveEnds::duringZoom) {
            s.clock.advance(0.3);
            ASSERT_TRUE(a.zoom.has_value());
            ASSERT_EQ(s.services.runBackground(), 1);
            s.clock.advance(0.4);
            QApplication::processEvents(); // the zoom's end
            ASSERT_TRUE(s.m->stack.peek().isEmpty());
            const int at = a.lvl.indexOf(downloads);
            ASSERT_GE(at, 0);
            EXPECT_GT(a.val[size_t(at)], 0) << "eases from the level the zoom drew";
        }
        rest();
        ASSERT_TRUE(s.m->stack.peek().isEmpty());
        if (ends == MoveEnds::afterZoom) {
            ASSERT_EQ(s.services.runBackground(), 1);
            rest();
        }
        ASSERT_FALSE(s.m->raw.peek()->sizes.contains(QStringLiteral("/home/me/Downloads/debian-12.iso")));

        const double left = double(579 * MB) / GiB;
        const QList<Node> top = s.m->rootNodes();
        const auto model = std::find_if(top.begin(), top.end(), [&](const Node& n) { return n.id == downloads; });
        ASSERT_NE(model, top.end());
        EXPECT_DOUBLE_EQ(model->gb, left);
        const int at = a.lvl.indexOf(downloads);
        ASSERT_GE(at, 0);
        ASSERT_NE(a.lvl.node(at), nullptr);
        EXPECT_DOUBLE_EQ(a.lvl.node(at)->gb, left) << "the box's label";
        EXPECT_DOUBLE_EQ(a.val[size_t(at)], left) << "the box's size";
        EXPECT_FALSE(boxes.running());
        saveWindow(s, QString::fromLatin1(image));
    }
}

namespace {

// What the screen shows of the window now: the frames painted into it so far.
QImage shownFrame(ShellHost& s)
{
    return s.shell->screen()->grabWindow(s.shell->winId()).toImage();
}

// How `area` (window points) of `frame` reads, on every third pixel each way:
// the share of it showing the bare screen (`bare`, the colour of the margin
// around the map) and the share of its most common colour, which a map with
// nothing drawn on it fills.
struct AreaLook {
    double bare = 1;
    double flat = 1;
};

AreaLook lookOf(const QImage& frame, const QRect& area, QColor bare)
{
    const qreal r = frame.devicePixelRatio();
    const QRect pixels =
        QRect((QPointF(area.topLeft()) * r).toPoint(), (QSizeF(area.size()) * r).toSize()).intersected(frame.rect());
    if (pixels.isEmpty())
        return {};
    const QImage image = frame.copy(pixels).convertToFormat(QImage::Format_RGB32);
    qint64 plain = 0, all = 0;
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); y += 3) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 3) {
            const QRgb c = line[x];
            ++counts[c];
            ++all;
            plain += std::abs(qRed(c) - bare.red()) + std::abs(qGreen(c) - bare.green()) +
                         std::abs(qBlue(c) - bare.blue()) <=
                     6;
        }
    }
    return {double(plain) / double(all), double(*std::max_element(counts.cbegin(), counts.cend())) / double(all)};
}

} // namespace

// Open Downloads and go Back, each with a real click, and read every frame the
// screen shows until well after each zoom has handed over to its level: boxes
// cover the map on every one. A paint that comes between a click and the next
// frame (an expose, say) finds boxes too.
TEST(MapScreen, EveryFrameOfAZoomInAndOutShowsBoxes)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        chooseLook(dark);
        Appearance::Scope look(dark);
        DownloadsHome s;
        MapScreen& screen = mapOf(s);
        BoxMap& boxes = *screen.boxMap();
        const MapAnim& a = boxes.anim();
        const QRect area(boxes.mapTo(s.shell.get(), QPoint(0, 0)), boxes.size());
        const QImage atRest = shownFrame(s);
        const QColor bare =
            atRest.pixelColor((QPointF(area.left() - 16, area.center().y()) * atRest.devicePixelRatio()).toPoint());
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        const auto showsBoxes = [&](const QImage& frame, const QString& when) {
            const AreaLook seen = lookOf(frame, area, bare);
            EXPECT_LT(seen.bare, 0.2) << qPrintable(when);
            EXPECT_LT(seen.flat, 0.85) << qPrintable(when);
        };
        showsBoxes(atRest, QStringLiteral("the top level at rest"));

        // Frame by frame through a zoom, until a dozen frames after it ended.
        const auto everyFrame = [&](const QString& zoom, qsizetype depthAfter) {
            ASSERT_TRUE(a.zoom);
            boxes.repaint();
            showsBoxes(shownFrame(s), zoom + QStringLiteral(", painted before its first frame"));
            int ended = -1;
            QImage last; // the zoom's last frame
            for (int frame = 0; frame < 120 && (ended < 0 || frame < ended + 12); ++frame) {
                s.clock.advance(1.0 / 60);
                QApplication::processEvents();
                const QImage shown = shownFrame(s);
                if (!a.zoom && ended < 0) {
                    ended = frame;
                    // The handover, as the eye sees it.
                    saveTestImage(last.copy(area), zoom + QStringLiteral("-last") + suffix);
                    saveTestImage(shown.copy(area), zoom + QStringLiteral("-handed-over") + suffix);
                }
                if (frame == 18)
                    saveTestImage(shown.copy(area), zoom + QStringLiteral("-midway") + suffix);
                if (a.zoom)
                    last = shown;
                showsBoxes(shown, zoom + QStringLiteral(", frame %1%2").arg(frame).arg(ended >= 0 ? " (ended)" : ""));
            }
            ASSERT_GE(ended, 0) << "the zoom ended";
            EXPECT_EQ(s.m->stack.peek().size(), depthAfter);
        };

        const QString downloads = QStringLiteral("f:/home/me/Downloads");
        ASSERT_FALSE(a.rectOf(downloads).isEmpty());
        s.driver->click(boxes, a.rectOf(downloads).topLeft() + QPointF(6, 6));
        everyFrame(QStringLiteral("map-zoom-in"), 1);
        s.driver->leave();
        s.settle();

        BackButton& back = *screen.controls()->backButton();
        s.driver->click(back, QRectF(back.rect()).center());
        everyFrame(QStringLiteral("map-zoom-out"), 0);
        EXPECT_GE(a.lvl.indexOf(downloads), 0);
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
    applyStockPalette(false);
}
