#include "core/classify/Words.h"
#include "platform/desktop/Appearance.h"
#include "results/ResultsFixture.h"
#include "results/drawer/ActionTile.h"
#include "results/drawer/Drawer.h"
#include "results/drawer/DrawerPanel.h"
#include "results/drawer/FolderDetails.h"
#include "results/drawer/OwnerChip.h"
#include "results/drawer/Pill.h"
#include "style/Color.h"
#include "style/ManualClock.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// A screen with the drawer over it.
struct DrawerScreen : ResultsFixture {
    ManualClock clock;
    QWidget screen;
    Drawer* drawer;
    std::optional<WidgetDriver> driver;

    explicit DrawerScreen(bool dark = false)
    {
        fill();
        screen.setAutoFillBackground(true);
        QPalette p = screen.palette();
        p.setColor(QPalette::Window, Color::canvas.resolve(dark));
        screen.setPalette(p);
        screen.resize(900, 760);
        drawer = new Drawer(m, &screen);
        driver.emplace(screen);
    }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        clock.advance(1);
        QCoreApplication::processEvents();
    }
    DrawerPanel& show(const Node& node)
    {
        m.drawer = node;
        settle();
        return *drawer->panel();
    }
    static Node itemNode(const Item& item)
    {
        return Node("i:" + item.id, item.name, item.gb, item.kind, item.path, false, 1, item);
    }
};

// Checks one tile as laid and as drawn in `grab` (of `screen`): the symbol, the
// title's and the note's lines inside the tile's padding and clear of each
// other, every line whole (together they read the full title and note), and
// nothing drawn between the symbol and the title.
void expectWholeAndApart(const ActionTile& tile, const QImage& grab, const QWidget& screen, const std::string& what)
{
    SCOPED_TRACE(what + " / " + tile.text().toStdString());
    const ActionTile::Face face = tile.face(tile.size());
    const QRectF inside = QRectF(tile.rect()).adjusted(14, 14, -14, -14);
    std::vector<std::pair<QString, QRectF>> boxes{{"symbol", face.symbol}};
    const auto whole = [&](const QList<ActionTile::TextLine>& lines, const QString& text, const char* part) {
        QStringList read;
        for (const ActionTile::TextLine& line : lines) {
            read << line.text;
            boxes.emplace_back(QStringLiteral("%1 \"%2\"").arg(QLatin1String(part), line.text), line.box);
            EXPECT_FALSE(line.text.contains(u'…')) << line.text.toStdString();
        }
        EXPECT_EQ(read.join(u' ').toStdString(), text.toStdString()) << part;
    };
    whole(face.title, tile.text(), "title");
    whole(face.note, tile.note().value_or(QString()), "note");
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [name, box] = boxes[i];
        EXPECT_TRUE(inside.contains(box)) << name.toStdString() << " leaves the tile";
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(box.intersects(boxes[j].second))
                << name.toStdString() << " meets " << boxes[j].first.toStdString();
    }

    // As drawn: ink in every line, none in the space between symbol and title.
    const QPoint at = tile.mapTo(&screen, QPoint(0, 0));
    const auto onScreen = [&](const QRectF& r) { return r.translated(at).toAlignedRect(); };
    for (const auto& lines : {face.title, face.note}) {
        for (const ActionTile::TextLine& line : lines)
            EXPECT_GT(inkContrast(grab, onScreen(line.box)), 40) << line.text.toStdString();
    }
    ASSERT_FALSE(face.title.isEmpty());
    const QRectF gap(inside.left(), face.symbol.bottom() + 1, inside.width(),
                     face.title.first().box.top() - face.symbol.bottom() - 2);
    if (gap.height() >= 1) {
        EXPECT_LT(inkContrast(grab, onScreen(gap)), 20) << "ink between the symbol and the title";
    }
}

} // namespace

TEST(Drawer, AClickOutsideThePanelOnlyClosesIt)
{
    DrawerScreen d;
    int behind = 0;
    auto* button = new QPushButton("behind", &d.screen);
    button->setGeometry(10, 10, 100, 30);
    button->show();
    QObject::connect(button, &QPushButton::clicked, [&] { ++behind; });
    d.drawer->raise();
    DrawerPanel& p = d.show(Node("f:/x", "x", 1, Kind::media, "/x"));
    d.driver->click(p, QPointF(p.panelRect().center()));
    EXPECT_TRUE(d.m.drawer.peek());
    d.driver->click(*button, {50, 15});
    d.settle();
    EXPECT_FALSE(d.m.drawer.peek());
    EXPECT_EQ(behind, 0);
    EXPECT_FALSE(d.drawer->panel());
    // Closed: clicks reach the screen again.
    d.driver->click(*button, {50, 15});
    EXPECT_EQ(behind, 1);
}

TEST(Drawer, AnotherNodeSlidesTheOldPanelOut)
{
    DrawerScreen d;
    d.show(Node("f:/a", "a", 1, Kind::media, "/a"));
    DrawerPanel* first = d.drawer->panel();
    withAnimation(Spring{0.34, 1}, [&] { d.m.drawer = Node("f:/b", "b", 2, Kind::media, "/b"); });
    QCoreApplication::processEvents();
    d.clock.advance(0.1);
    EXPECT_EQ(d.drawer->leaving(), 1);
    EXPECT_NE(d.drawer->panel(), first);
    const int restX = d.drawer->panel()->x();
    d.settle();
    EXPECT_EQ(d.drawer->leaving(), 0);
    EXPECT_LT(d.drawer->panel()->x(), restX); // slid in from the trailing edge
}

TEST(Drawer, Renderings)
{
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        DrawerScreen d(dark);
        // A folder's drawer offers to open it, drawn in full ink.
        DrawerPanel& folder =
            d.show(Node("f:/home/me/Videos", "Videos", 12.4, Kind::media, "/home/me/Videos", true, 1834));
        const QImage open = d.screen.grab().toImage();
        saveTestImage(open, dark ? "drawer-folder-dark" : "drawer-folder-light");
        ASSERT_NE(folder.openTile(), nullptr);
        EXPECT_TRUE(hasInk(open, rectIn(d.screen, *folder.openTile())));

        // A locked item's delete tile is drawn faded beside the live one that
        // shows it; a file has nothing to open.
        Item locked = ResultsFixture::item("/usr/lib/x86_64-linux-gnu", "shared", Kind::system, 0.4, Advice::locked, false);
        DrawerPanel& panel = d.show(DrawerScreen::itemNode(locked));
        const QImage shut = d.screen.grab().toImage();
        saveTestImage(shut, dark ? "drawer-locked-dark" : "drawer-locked-light");
        ASSERT_NE(panel.deleteTile(), nullptr);
        ASSERT_NE(panel.showTile(), nullptr);
        EXPECT_EQ(panel.openTile(), nullptr);
        EXPECT_LT(inkContrast(shut, rectIn(d.screen, *panel.deleteTile())),
                  inkContrast(shut, rectIn(d.screen, *panel.showTile())));
    }
}

TEST(Drawer, TilesAndTextsFollowTheNode)
{
    DrawerScreen d;
    // A safe item of no other account: Show in Folder and a red Delete, no Open.
    const Item cache = ResultsFixture::item("/opt/cache/big", "shared", Kind::cache, 30, Advice::safe);
    DrawerPanel* p = &d.show(DrawerScreen::itemNode(cache));
    EXPECT_FALSE(p->openTile());
    EXPECT_TRUE(p->showTile()->isEnabled());
    EXPECT_EQ(p->showTile()->text(), "Show in Folder");
    EXPECT_EQ(p->deleteTile()->look(), ActionTile::Look::danger);
    EXPECT_FALSE(p->deleteTile()->note());
    EXPECT_EQ(static_cast<Pill*>(p->pill())->text(), "Safe to delete");
    ASSERT_TRUE(p->what());
    EXPECT_FALSE(p->owner());
    d.driver->click(*p->deleteTile(), p->deleteTile()->rect().center());
    ASSERT_TRUE(d.m.pendingDelete.peek());
    EXPECT_EQ(d.m.pendingDelete.peek()->id, "i:" + cache.id);
    EXPECT_TRUE(d.m.drawer.peek()); // Delete leaves the drawer open

    // A locked item: no pill, Delete off with the reason.
    Item locked = ResultsFixture::item("/usr/lib/x", "shared", Kind::system, 3, Advice::locked, false);
    p = &d.show(DrawerScreen::itemNode(locked));
    EXPECT_FALSE(p->pill());
    EXPECT_EQ(p->deleteTile()->look(), ActionTile::Look::off);
    EXPECT_FALSE(p->deleteTile()->isEnabled());
    EXPECT_EQ(p->deleteTile()->note(), QString("The system needs this"));

    // Another account's item: its owner chip; "Check before deleting".
    const Item bobs = ResultsFixture::item("/home/bob/Music/album", "bob", Kind::media, 8, Advice::review);
    p = &d.show(DrawerScreen::itemNode(bobs));
    ASSERT_TRUE(p->owner());
    EXPECT_EQ(static_cast<OwnerChip*>(p->owner())->account(), "bob");
    EXPECT_EQ(static_cast<Pill*>(p->pill())->text(), "Check before deleting");

    // A kind group: no Open, no path to show, Delete off.
    const Node group("g:media", "Media & games", 20, Kind::media, "", false, 2, std::nullopt, std::nullopt,
                     QList<Node>{DrawerScreen::itemNode(bobs)});
    p = &d.show(group);
    EXPECT_FALSE(p->openTile());
    EXPECT_FALSE(p->showTile()->isEnabled());
    EXPECT_EQ(p->showTile()->look(), ActionTile::Look::normal);
    EXPECT_EQ(p->deleteTile()->note(), QString("Open it to delete single items"));
    EXPECT_FALSE(p->pill());
    EXPECT_FALSE(p->what());
}

TEST(Drawer, AFolderShowsItsBiggestChildrenAndOpens)
{
    DrawerScreen d;
    const Node folder("f:/home/me/code", "code", 12, Kind::code, "/home/me/code", true, 1);
    DrawerPanel& p = d.show(folder);
    ASSERT_TRUE(p.openTile());
    EXPECT_EQ(static_cast<Pill*>(p.pill())->text(), "1 items");
    ASSERT_TRUE(p.details());
    const auto& children = static_cast<FolderDetails*>(p.details())->children();
    EXPECT_LE(children.size(), 4);
    EXPECT_FALSE(children.isEmpty());
    d.driver->click(*p.openTile(), p.openTile()->rect().center());
    EXPECT_FALSE(d.m.drawer.peek()); // Open closes the drawer and asks the map to open
    EXPECT_EQ(d.m.openRequest.peek()->id, folder.id);
}

// Every kind of tile the drawer shows, with every reason a Delete tile can give,
// in a row of two and of three: nothing in a tile overlaps and every note reads
// whole, in both looks and in both profiles' words.
TEST(Drawer, TilesHoldTheirSymbolTitleAndWholeNoteApart)
{
    struct Case {
        const char* what;
        std::function<Node(const QString& home, const QString& accounts)> node;
        std::optional<QString> (*reason)(); // the Delete tile's note, in the profile's words
        bool linuxOnly = false;
    };
    using Reason = std::optional<QString>;
    const std::vector<Case> cases{
        {"a protected folder", [](const QString& home, const QString&) {
             return Node("f:" + home + "/Music", "Music", 4.2, Kind::media, home + "/Music", true, 310);
         }, [] { return Reason(words().partOfSystemOrApp); }},
        {"a protected snap folder", [](const QString& home, const QString&) {
             return Node("f:" + home + "/snap", "snap", 2.1, Kind::apps, home + "/snap", true, 9000);
         }, [] { return Reason(words().partOfSystemOrApp); }, true},
        {"another account's protected folder", [](const QString&, const QString& accounts) {
             return Node("f:" + accounts + "/bob/Music", "Music", 8, Kind::media, accounts + "/bob/Music", true, 12);
         }, [] { return Reason(words().partOfSystemOrApp); }},
        {"a folder holding the vault", [](const QString& home, const QString&) {
             const QString vault = home + "/Documents/Vault";
             return Node("f:" + vault, "Vault", 0.3, Kind::appdata, vault, true, 40);
         }, [] { return Reason("Holds your Vault"); }},
        {"a locked item", [](const QString&, const QString&) {
             return DrawerScreen::itemNode(
                 ResultsFixture::item("/usr/lib/x86_64-linux-gnu", "shared", Kind::system, 0.4, Advice::locked, false));
         }, [] { return Reason(words().systemNeedsThis); }},
        {"loose files", [](const QString& home, const QString&) {
             return Node("r:" + home + "/Videos", "Other files", 0.2, Kind::media, home + "/Videos");
         }, [] { return Reason("Loose files, not one folder"); }},
        {"a kind group", [](const QString&, const QString&) {
             return Node("g:media", "Media & games", 20, Kind::media, "", false, 2, std::nullopt, std::nullopt,
                         QList<Node>{Node("f:/x", "x", 1, Kind::media, "/x")});
         }, [] { return Reason("Open it to delete single items"); }},
        {"a folder that may go", [](const QString& home, const QString&) {
             return Node("f:" + home + "/code/app", "app", 12, Kind::code, home + "/code/app", true, 1);
         }, [] { return Reason(); }},
        {"an item that may go", [](const QString& home, const QString&) {
             return DrawerScreen::itemNode(
                 ResultsFixture::item(home + "/.cache/big", "me", Kind::cache, 30, Advice::safe));
         }, [] { return Reason(); }},
    };
    struct Profile {
        const char* name;
        Platform paths;
    };
    for (const Profile& profile : {Profile{"linux", linuxAt()}, Profile{"mac", macAt()}})
        for (const bool dark : {false, true}) {
            Appearance::Scope look(dark);
            DrawerScreen d(dark);
            ProfileScope pinned(profile.paths);
            for (const Case& c : cases) {
                if (c.linuxOnly && std::string(profile.name) != "linux")
                    continue;
                const std::string what = std::string(profile.name) + (dark ? " dark: " : " light: ") + c.what;
                DrawerPanel& p = d.show(c.node(profile.paths.home, profile.paths.accounts));
                ASSERT_EQ(p.deleteTile()->note(), c.reason()) << what;
                const QImage grab = d.screen.grab().toImage();
                if (std::string(c.what) == "a protected folder")
                    saveTestImage(grab, QStringLiteral("drawer-protected-%1-%2")
                                            .arg(QLatin1String(profile.name), dark ? "dark" : "light"));
                std::vector<const ActionTile*> row;
                for (const ActionTile* tile : {p.openTile(), p.showTile(), p.deleteTile()})
                    if (tile) {
                        expectWholeAndApart(*tile, grab, d.screen, what);
                        row.push_back(tile);
                    }
                // The row stays tidy: its tiles are as high as each other, at
                // least the designed 96 points.
                for (const ActionTile* tile : row) {
                    EXPECT_EQ(tile->geometry().top(), row.front()->geometry().top()) << what;
                    EXPECT_EQ(tile->height(), row.front()->height()) << what;
                    EXPECT_GE(tile->height(), 96) << what;
                }
            }
        }
}

// The fullest drawer of a protected folder (another account's, with its chip
// and four entries inside) fits a window at its smallest on a laptop: a
// 1366x768 screen with a 32-point panel, or a 1280x720 one, leaves the results
// about 630 points below a title bar and the 56-point top bar. Nothing is
// pushed past the panel's bottom.
TEST(Drawer, TheFullestProtectedFolderFitsALaptopsWindow)
{
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        DrawerScreen d(dark);
        RawScan scan = *d.m.raw.peek();
        for (const char* child : {"a", "b", "c", "d", "e"})
            scan.sizes[QStringLiteral("/home/bob/Music/") + child] = 1LL << 30;
        d.m.raw = scan;
        d.screen.resize(1120, 620);
        const Node folder("f:/home/bob/Music", "Music", 8, Kind::media, "/home/bob/Music", true, 12);
        DrawerPanel& p = d.show(folder);
        saveTestImage(d.screen.grab().toImage(), dark ? "drawer-fullest-dark" : "drawer-fullest-light");
        ASSERT_TRUE(p.owner());
        ASSERT_TRUE(p.details());
        EXPECT_EQ(static_cast<FolderDetails*>(p.details())->children().size(), 4);
        ASSERT_EQ(p.deleteTile()->look(), ActionTile::Look::off);
        EXPECT_LE(p.layout()->totalHeightForWidth(p.rect().width()), p.height());
        const QRect tiles = p.deleteTile()->geometry();
        EXPECT_LE(tiles.bottom(), p.panelRect().bottom() - 24);
        EXPECT_GE(tiles.height(), p.deleteTile()->heightForWidth(tiles.width()));
    }
}
