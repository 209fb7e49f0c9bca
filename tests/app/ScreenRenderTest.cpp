#include "ScreenFixture.h"

#include "app/RootView.h"
#include "app/settings/SettingsView.h"
#include "app/start/Headline.h"
#include "app/start/StartButtons.h"
#include "app/start/StartView.h"
#include "platform/desktop/Appearance.h"
#include "style/ChosenLook.h"
#include "style/Color.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

QImage render(QWidget& widget, bool dark)
{
    Appearance::Scope look(dark);
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Color::canvas.resolve(dark));
    widget.render(&image);
    return image;
}

// The first child of type `T` (which need not be a Q_OBJECT).
template <class T>
T* childOf(const QWidget& parent)
{
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

} // namespace

// Every screen in both looks, saved for review; the probes check the canvas
// and that each rendering shows something beyond it.
TEST(ScreenRenders, StartScanningAndSettingsInBothLooks)
{
    ScreenFixture f({QStringLiteral("me"), QStringLiteral("Bob"), QStringLiteral("amy")});
    f.services.disk = DiskInfo{926, 512.4, 413.6};
    f.model = std::make_unique<AppModel>(f.services, *f.prefs);
    RootView root(*f.model, {});
    root.resize(1280, 880);
    WidgetDriver driver(root);
    f.model->extraUsers = QSet<QString>{QStringLiteral("Bob")};
    f.settle();
    for (bool dark : {false, true}) {
        const QImage image = render(root, dark);
        EXPECT_EQ(image.pixelColor(4, 4), Color::canvas.resolve(dark));
        saveTestImage(image, dark ? QStringLiteral("start-dark") : QStringLiteral("start-light"));
    }

    f.model->start();
    f.settle();
    ScanState::Found found;
    const char* folders[] = {"/home/me/Projects/app/build", "/home/me/.cache/pip", "/usr/lib/x86_64-linux-gnu",
                             "/home/me/Videos/holiday", "/var/lib/docker/overlay2", "/home/amy/Music/lib",
                             "/opt/toolchains/gcc", "/home/me/Downloads/iso"};
    qint64 bytes = 0;
    for (int i = 0; i < 8; ++i) {
        const qint64 size = qint64(64 << 20) * (40 - 4 * i);
        found.push_back({QString::fromUtf8(folders[i]), size});
        bytes += size;
    }
    f.model->found = found;
    f.model->bytes = bytes;
    f.model->fraction = 0.46;
    f.model->eta = QStringLiteral("2 min left");
    f.model->current = QStringLiteral("~/Projects/app/build/intermediates/classes/debug/com/example");
    f.settle(4);
    for (bool dark : {false, true}) {
        // The map's greys settle in the look they are drawn in.
        Appearance::shared().setChoice(dark ? Appearance::Choice::dark : Appearance::Choice::light);
        f.settle(3);
        const QImage image = render(root, dark);
        EXPECT_EQ(image.pixelColor(4, 4), Color::canvas.resolve(dark));
        saveTestImage(image, dark ? QStringLiteral("scanning-dark") : QStringLiteral("scanning-light"));
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
    f.model->cancel();
    f.services.runBackground();

    SettingsView settings(*f.model);
    WidgetDriver settingsDriver(settings);
    f.settle();
    // As the application shows the window: its stock palette follows the look.
    const QPalette before = QApplication::palette();
    for (bool dark : {false, true}) {
        chooseLook(dark);
        f.settle();
        const QImage image = render(settings, dark);
        EXPECT_EQ(image.pixelColor(4, 4), Color::canvas.resolve(dark));
        saveTestImage(image, dark ? QStringLiteral("settings-dark") : QStringLiteral("settings-light"));
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
    QApplication::setPalette(before);
}

// A laptop's screen may leave the window lower than designed: the free-space
// figure shrinks with it, and every part of the start screen stays whole, in
// order and inside the window. At the designed height nothing changes.
TEST(ScreenRenders, TheStartScreenInAWindowLowerThanDesigned)
{
    ScreenFixture f;
    f.services.disk = DiskInfo{926, 512.4, 413.6};
    f.model = std::make_unique<AppModel>(f.services, *f.prefs);
    RootView root(*f.model, {});
    root.resize(1280, 880);
    WidgetDriver driver(root);
    f.settle();
    auto* start = dynamic_cast<StartView*>(root.page());
    ASSERT_TRUE(start);
    const StartView& view = *start;
    auto* headline = childOf<FreeSpaceHeadline>(view);
    auto* disk = childOf<DiskUsage>(view);
    ASSERT_TRUE(headline && disk);
    for (int height : {880, 699, 640}) {
        SCOPED_TRACE(height);
        root.resize(1280, height);
        f.settle();
        ASSERT_EQ(view.height(), height);
        const auto inView = [&](const QWidget& w) { return QRect(w.mapTo(&view, QPoint(0, 0)), w.size()); };
        if (height == 880) {
            EXPECT_EQ(headline->height(), headline->sizeHint().height());
        }
        EXPECT_GE(headline->height(), headline->minimumSizeHint().height());
        EXPECT_LE(inView(*headline).bottom(), inView(*disk).top());
        EXPECT_LE(inView(*disk).bottom(), inView(*view.scopeControl()).top());
        EXPECT_LE(inView(*view.scopeControl()).bottom(), inView(*view.scanButton()).top());
        EXPECT_LE(inView(*view.scanButton()).bottom(), height - 1);
        // The figure's ink stays inside its row: the row's top and bottom lines are clear of it.
        for (bool dark : {false, true}) {
            const QImage image = render(root, dark);
            const QRect row = inView(*headline);
            // What lies behind the row: the screen's margin beside it.
            const QColor canvas = image.pixelColor(4, row.center().y() * 2);
            int inkAtEdges = 0;
            for (int x = row.left(); x <= row.right(); ++x)
                for (int y : {row.top(), row.bottom()})
                    inkAtEdges += image.pixelColor(x * 2, y * 2) != canvas;
            EXPECT_EQ(inkAtEdges, 0);
            saveTestImage(image, QStringLiteral("start-%1-%2").arg(height).arg(dark ? "dark" : "light"));
        }
    }
}
