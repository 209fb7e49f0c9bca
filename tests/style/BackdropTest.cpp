#include "style/kit/Backdrop.h"
#include "style/kit/Shadow.h"

#include "style/TestImages.h"
#include "support/HangGuard.h"

#include <QApplication>
#include <QBackingStore>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace nookly;

namespace {

// Black and white stripes 20 points wide: a sharp edge every 20 points. The
// stripes move with `shift`; `corner` recolours only the top-left 40 points.
class Stripes : public QWidget {
public:
    int shift = 0;
    QColor corner = Qt::black;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        for (int x = shift % 40 - 40; x < width(); x += 40)
            p.fillRect(QRect(x, 0, 20, height()), Qt::black);
        p.fillRect(QRect(0, 0, 40, 40), corner);
    }
};

// A panel of nothing but its backdrop, the sharpest test of the blur.
class Glass : public QWidget {
public:
    explicit Glass(QWidget* parent) : QWidget(parent), backdrop(new Backdrop(this))
    {
        setAttribute(Qt::WA_NoSystemBackground);
    }
    Backdrop* backdrop;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        backdrop->capture(p, shape);
        backdrop->paint(p);
    }
};

int grey(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

// The largest step between neighbours along rows of `area` (in the image's pixels).
int largestStep(const QImage& image, const QRect& area)
{
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x)
            most = std::max(most, std::abs(grey(image, x + 1, y) - grey(image, x, y)));
    return most;
}

// What the window shows now, from the buffer it was painted into.
QImage shown(QWidget& window)
{
    QApplication::processEvents();
    QApplication::processEvents();
    const auto* image = static_cast<const QImage*>(window.backingStore()->paintDevice());
    return image->copy();
}

void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

struct Scene {
    Stripes window;
    Glass* glass;

    Scene()
    {
        window.resize(400, 300);
        glass = new Glass(&window);
        glass->setGeometry(120, 60, 200, 160);
        window.show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window, kHangMs);
        settle();
    }
    // The glass's inside, away from its rounded edge, in pixels of `image`.
    QRect inside(const QImage& image) const
    {
        const qreal r = image.devicePixelRatio();
        const QRect area = glass->geometry().adjusted(14, 14, -14, -14);
        return QRect(QPoint(int(area.left() * r), int(area.top() * r)), area.size() * r);
    }
};

} // namespace

TEST(Backdrop, NothingBehindThePanelStaysSharp)
{
    Scene scene;
    // As the window shows it, and as a grab renders it at twice the density.
    QImage image = shown(scene.window);
    QImage grabbed(scene.window.size() * 2, QImage::Format_ARGB32_Premultiplied);
    grabbed.setDevicePixelRatio(2);
    scene.window.render(&grabbed);
    saveTestImage(grabbed, QStringLiteral("backdrop-stripes"));
    for (const QImage& look : {image, grabbed}) {
        const QRect in = scene.inside(look);
        // Outside: black to white in one pixel. Inside: a soft shade.
        EXPECT_GE(largestStep(look, QRect(0, in.top(), in.left() - 1, in.height())), 250);
        EXPECT_LE(largestStep(look, in), 8);
        // The stripes, blurred, in the middle: their mean, the grey between.
        const int middle = in.width() / 4;
        for (int x = in.left() + middle; x <= in.right() - middle; x += 7)
            EXPECT_NEAR(grey(look, x, in.center().y()), 128, 12) << x;
        // Near its edges it is blurred from what is near them, not from
        // darkness: a grey neither black nor white.
        for (const QPoint p : {QPoint(in.left() - 10, in.center().y()), QPoint(in.right() + 10, in.center().y()),
                               QPoint(in.center().x(), in.top() - 10), QPoint(in.center().x(), in.bottom() + 10)}) {
            EXPECT_GT(grey(look, p.x(), p.y()), 40) << p.x() << "," << p.y();
            EXPECT_LT(grey(look, p.x(), p.y()), 215) << p.x() << "," << p.y();
        }
    }
}

TEST(Backdrop, BlursOnlyWhenWhatLiesBehindChanges)
{
    Scene scene;
    Backdrop& backdrop = *scene.glass->backdrop;
    EXPECT_EQ(backdrop.blurs(), 1);

    // Frames where nothing behind moved: the window again, the panel alone,
    // and a change away from the panel.
    scene.window.repaint();
    scene.glass->update();
    settle();
    scene.glass->update(QRect(10, 10, 30, 30));
    settle();
    scene.window.corner = Qt::red;
    scene.window.update(0, 0, 40, 40);
    settle();
    EXPECT_EQ(backdrop.blurs(), 1);

    // The stripes move behind it: once for the frame that moved them.
    const QImage before = shown(scene.window);
    scene.window.shift = 10;
    scene.window.update();
    settle();
    EXPECT_EQ(backdrop.blurs(), 2);
    const QImage after = shown(scene.window);
    const QRect in = scene.inside(after);
    EXPECT_NE(before.copy(in), after.copy(in));
    EXPECT_LE(largestStep(after, in), 8);
    scene.window.update();
    settle();
    EXPECT_EQ(backdrop.blurs(), 2);

    // Only part of the panel repainted while the stripes moved under that part:
    // the blur follows.
    scene.window.shift = 20;
    scene.window.update(scene.glass->geometry().adjusted(40, 40, -40, -40));
    settle();
    EXPECT_EQ(backdrop.blurs(), 3);
}

TEST(Backdrop, APanelFadingInALayerOfItsOwnStillBlursWhatIsBehind)
{
    Scene scene;
    auto* fade = new QGraphicsOpacityEffect(scene.glass);
    fade->setOpacity(0.999);
    scene.glass->setGraphicsEffect(fade);
    scene.window.shift = 10;
    scene.window.update();
    const QImage image = shown(scene.window);
    EXPECT_LE(largestStep(image, scene.inside(image)), 8);
    EXPECT_EQ(scene.glass->backdrop->blurs(), 2);
}

TEST(Backdrop, APopUpBlursTheWindowUnderItAndFollowsItsFrames)
{
    Scene scene;
    delete scene.glass;
    Glass popup(nullptr);
    popup.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    popup.backdrop->lookThrough(&scene.window);
    const QPoint at = scene.window.mapToGlobal(QPoint(120, 60));
    popup.setGeometry(QRect(at, QSize(200, 160)));
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup, kHangMs));
    settle();
    const int first = popup.backdrop->blurs();
    EXPECT_GE(first, 1);
    QImage image = shown(popup);
    const QRect in = QRect(QPoint(14, 14), popup.size() - QSize(28, 28));
    EXPECT_LE(largestStep(image, in), 8);

    // The window behind repaints the same: nothing to blur again.
    scene.window.update();
    settle();
    settle();
    EXPECT_EQ(popup.backdrop->blurs(), first);

    // It changes under the pop-up: the pop-up follows with one blur.
    const QImage before = shown(popup).copy(in);
    scene.window.shift = 10;
    scene.window.update();
    settle();
    settle();
    EXPECT_EQ(popup.backdrop->blurs(), first + 1);
    image = shown(popup);
    EXPECT_NE(image.copy(in), before);
    EXPECT_LE(largestStep(image, in), 8);
}

TEST(Backdrop, PicturesBlurChannelByChannel)
{
    // A red square on blue: the blur mixes them, each channel on its own, and
    // keeps the picture opaque, whatever way its buffer packs the channels
    // (a 30-bit display's among them).
    for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888,
                                  QImage::Format_A2RGB30_Premultiplied, QImage::Format_RGB30}) {
        SCOPED_TRACE(int(format));
        QImage padded(100, 100, format);
        padded.fill(Qt::blue);
        QPainter(&padded).fillRect(40, 40, 20, 20, Qt::red);
        blurPicture(padded, 4);
        const QColor middle = padded.pixelColor(50, 50);
        const QColor edge = padded.pixelColor(40, 50);
        const QColor far = padded.pixelColor(30, 30);
        EXPECT_GT(middle.red(), 200);
        EXPECT_LT(middle.blue(), 60);
        EXPECT_LT(middle.green(), 10);
        EXPECT_NEAR(edge.red(), 128, 20);
        EXPECT_NEAR(edge.blue(), 128, 20);
        EXPECT_EQ(far.blue(), 255);
        EXPECT_EQ(middle.alpha(), 255);
    }
    EXPECT_LE(blurReach(4), 15);
    EXPECT_GE(blurReach(4), 9);
}
