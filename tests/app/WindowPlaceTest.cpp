#include "app/window/WindowFit.h"
#include "app/window/WindowPlace.h"
#include "platform/state/Prefs.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

#include <ostream>

// Rectangles in failures as "x,y wxh" (found by argument lookup: QRect is global).
static void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

using namespace nookly;

namespace {

// Sizes that fit the test screen, so that a place is kept as it was.
const QSize kWanted(600, 400);
const QSize kLeast(300, 200);

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(WindowPlace, OpensAtTheDesignedSizesReducedToTheScreen)
{
    QTemporaryDir dir;
    Prefs prefs(dir.filePath(QStringLiteral("settings.ini")));
    QWidget window;
    new WindowPlace(window, prefs, kMainWindowSize, kMainWindowMinimum);
    const QSize room = screenArea().size();
    ASSERT_LT(room.width(), kMainWindowSize.width()) << "the test screen is meant to be smaller than the window";
    EXPECT_EQ(window.size(), kMainWindowSize.boundedTo(room));
    EXPECT_EQ(window.minimumSize(), kMainWindowMinimum.boundedTo(room));
}

TEST(WindowPlace, ThePlaceAndTheMaximizedStateOfTheLastRunComeBackFromTheSettingsFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    const QRect place(screenArea().topLeft() + QPoint(50, 40), QSize(500, 300));
    {
        Prefs prefs(file);
        QWidget window;
        auto* kept = new WindowPlace(window, prefs, kWanted, kLeast);
        window.setGeometry(place);
        window.show();
        QApplication::processEvents();
        kept->remember();
    }
    {
        Prefs prefs(file); // read back from the file, as by the next run
        QWidget window;
        auto* kept = new WindowPlace(window, prefs, kWanted, kLeast);
        EXPECT_EQ(window.geometry(), place);
        EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
        // Maximized, the place under it is what is kept, with the state.
        window.showMaximized();
        QApplication::processEvents();
        kept->remember();
    }
    Prefs prefs(file);
    QWidget window;
    new WindowPlace(window, prefs, kWanted, kLeast);
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry(), place);
}

TEST(WindowPlace, AWindowReopenedMaximizedIsSizedForTheFrameOfTheLastRunAndKeepsThePlaceUnderIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    const QRect area = screenArea();
    // A frame that leaves less than the designed minimum's height, and the
    // place the desktop gave the window in it: the whole height.
    const int height = std::min(area.height(), kMainWindowMinimum.height()) - 20;
    const QMargins frame(1, 12, 1, area.height() - height - 12);
    const QRect place(area.topLeft() + QPoint(frame.left(), frame.top()), QSize(area.width() - 2, height));
    {
        Prefs prefs(file);
        prefs.set(QStringLiteral("window"), place);
        prefs.set(QStringLiteral("windowFrame"), place.marginsAdded(frame));
        prefs.set(QStringLiteral("windowMaximized"), true);
    }
    {
        Prefs prefs(file); // read back from the file, as by the next run
        QWidget window;
        auto* kept = new WindowPlace(window, prefs, kMainWindowSize, kMainWindowMinimum);
        EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(window.minimumHeight(), place.height());
        EXPECT_EQ(window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry(), place);
        // Quit before the desktop framed it, it keeps both for the next run.
        kept->remember();
    }
    Prefs prefs(file);
    EXPECT_EQ(prefs.value(QStringLiteral("window")).toRect(), place);
    EXPECT_EQ(prefs.value(QStringLiteral("windowFrame")).toRect(), place.marginsAdded(frame));
}

TEST(WindowPlace, AStoredPlaceThatIsNoRectangleIsIgnored)
{
    QTemporaryDir dir;
    Prefs prefs(dir.filePath(QStringLiteral("settings.ini")));
    for (const QVariant& junk : {QVariant(QStringLiteral("10 20 30 40")), QVariant(QRect(5, 5, -3, 0)), QVariant(7)}) {
        prefs.set(QStringLiteral("window"), junk);
        QWidget window;
        new WindowPlace(window, prefs, kWanted, kLeast);
        EXPECT_EQ(window.size(), kWanted) << junk.toString().toStdString();
    }
}
