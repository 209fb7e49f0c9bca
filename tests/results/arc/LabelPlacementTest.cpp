#include "ArcTestNodes.h"

#include "results/arc/Annotations.h"
#include "results/arc/ArcSizeLine.h"
#include "results/arc/LabelPlacement.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace nookly;
using namespace nookly::test;

namespace {

Geo pointing(double ux, double uy, QPointF out)
{
    Geo g;
    g.ux = ux;
    g.uy = uy;
    g.out = out;
    return g;
}

ArcBlock block(const Node& n, double w = 1, double hv = 0)
{
    ArcBlock b;
    b.node = n;
    b.w = w;
    b.hv = hv;
    return b;
}

} // namespace

TEST(LabelPlacement, AnchorAndPushByDirectionKeptInsideTheCanvas)
{
    const QSizeF canvas(1000, 800), box(100, 60);
    struct Case {
        Geo g;
        QRectF expected;
    } cases[] = {
        {pointing(1, 0, {500, 400}), {504, 370, 100, 60}},    // leading, 4 right
        {pointing(-1, 0, {500, 400}), {396, 370, 100, 60}},   // trailing, 4 left
        {pointing(0, -1, {500, 400}), {450, 328, 100, 60}},   // bottom anchor, 12 up
        {pointing(0, 1, {500, 400}), {450, 416, 100, 60}},    // top anchor, 16 down
        {pointing(1, 0, {-50, 10}), {8, 4, 100, 60}},         // held 8 and 4 inside
        {pointing(1, 0, {990, 790}), {892, 736, 100, 60}},    // the far limits
    };
    for (const Case& c : cases)
        EXPECT_EQ(labelBox(c.g, box, canvas), c.expected) << c.g.ux << "," << c.g.uy;
    // When the box does not fit, the upper limits win.
    EXPECT_EQ(labelBox(pointing(1, 0, {0, 0}), QSizeF(1200, 900), canvas).topLeft(), QPointF(-208, -104));
}

TEST(LabelPlacement, CollisionKeepsSixPointsAcrossAndFourAbove)
{
    const QList<QRectF> placed{QRectF(100, 100, 50, 20)};
    struct Case {
        QRectF box;
        bool hits;
    } cases[] = {
        {{155, 100, 10, 10}, true},   // 5 points to the right: inside the 6-point margin
        {{157, 100, 10, 10}, false},  // 7 points away
        {{100, 123, 10, 10}, true},   // 3 points below
        {{100, 125, 10, 10}, false},  // 5 points below
        {{30, 100, 65, 10}, true},    // ends 5 short of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(collides(c.box, placed), c.hits) << c.box.x() << "," << c.box.y();
}

TEST(LabelPlacement, CandidatesHoveredFirstThenLargest)
{
    QList<Geo> geos(4);
    geos[0].b = block(folder(QStringLiteral("small"), 1));
    geos[1].b = block(folder(QStringLiteral("big"), 9));
    geos[2].b = block(folder(QStringLiteral("hovered"), 2), 1, 0.8);
    geos[3].b = block(bucket({file(QStringLiteral("x"), 50)}));
    EXPECT_EQ(labelOrder(geos), (QList<int>{2, 3, 1, 0}));
    EXPECT_EQ(sizeRanks(geos), (QList<int>{2, 0, 1, -1}));

    const ArcBlock plain = block(folder(QStringLiteral("p"), 1));
    // Fewer than 11 blocks: the ten largest; 11 or more: only g ≥ 0.35.
    EXPECT_TRUE(wantsLabel(plain, 1, 9, 10, 0.1));
    EXPECT_FALSE(wantsLabel(plain, 1, 10, 10, 0.9));
    EXPECT_FALSE(wantsLabel(plain, 1, 3, 11, 0.34));
    EXPECT_TRUE(wantsLabel(plain, 1, 3, 11, 0.35));
    // A bucket and a hovered block always, unless faded out.
    EXPECT_TRUE(wantsLabel(geos[3].b, 1, -1, 14, 0.3));
    EXPECT_TRUE(wantsLabel(block(folder(QStringLiteral("h"), 1), 1, 0.06), 1, 13, 14, 0.1));
    EXPECT_FALSE(wantsLabel(geos[3].b, 0.02, -1, 14, 0.3));

    // Others fade to 30 % while a block is hovered.
    EXPECT_DOUBLE_EQ(labelAlpha(plain, 0.5), 0.3);
    EXPECT_DOUBLE_EQ(labelAlpha(plain, 0.01), 1);
    EXPECT_DOUBLE_EQ(labelAlpha(block(plain.node, 0.1), 0), 0.30000000000000004);
}

TEST(LabelPlacement, TheBarFlipsAtTheCanvasEdges)
{
    const QSizeF canvas(1000, 800);
    const QSizeF sizeText(80, 40);
    struct Case {
        QRectF label;
        double ux;
        bool folder;
        double barX;
    } cases[] = {
        {{300, 300, 120, 60}, 1, true, 300 + 80 + 10},        // right of the size text
        {{300, 300, 120, 60}, -1, true, 300 + 120 - 80 - 98 - 10}, // trailing: to its left
        {{820, 300, 120, 60}, 1, true, 820 - 98 - 10},        // would pass 992: to the left
        {{10, 300, 120, 60}, -1, false, 10 + 120 + 10},       // left place below 8: to the right
        {{300, 300, 120, 60}, 0, false, 300 + 60 + 40 + 10},  // centred size text
    };
    for (const Case& c : cases) {
        const BarPlace p = placeBar(c.label, c.ux, sizeText, 330, c.folder, {350, 380}, canvas);
        EXPECT_DOUBLE_EQ(p.bar.x(), c.barX) << c.label.x() << " " << c.ux;
        EXPECT_EQ(p.bar.width(), c.folder ? 98 : 66);
        EXPECT_DOUBLE_EQ(p.bar.y(), 330 + 20 - 17);
        EXPECT_EQ(p.rects.finder, QRectF(c.barX + 3, 335, 30, 30));
        if (c.folder) {
            EXPECT_EQ(p.rects.info, QRectF(c.barX + 33, 335, 30, 30));
            EXPECT_EQ(p.rects.trash, QRectF(c.barX + 63, 335, 30, 30));
        } else {
            EXPECT_TRUE(p.rects.info.isNull());
            EXPECT_EQ(p.rects.trash, QRectF(c.barX + 33, 335, 30, 30));
        }
        // The zone holds label, bar and the leader's start, with 12 and 10 to spare.
        EXPECT_TRUE(p.rects.zone.contains(QPointF(350, 380)));
        EXPECT_LE(p.rects.zone.left(), std::min(c.label.left(), p.bar.left()) - 12);
    }
}

TEST(CentreTitle, NamesWhatIsFocused)
{
    EXPECT_EQ(centreTitle(bucket({file(QStringLiteral("a"), 1), file(QStringLiteral("b"), 1)})),
              QStringLiteral("Others · 2 files · click to open"));
    EXPECT_EQ(centreTitle(folder(QStringLiteral("Projects"), 4, 5)), QStringLiteral("Projects · 5 items · click to open"));
    EXPECT_EQ(centreTitle(file(QStringLiteral("movie.mkv"), 4)), QStringLiteral("movie.mkv"));
}

// A hovered block with a long name: its label is as tall as the wrapped name
// and its size, no wider than a line, and its bar's zone holds all of it.
TEST(ArcLabels, ALongNameWrapsAndTheLabelGrowsDownward)
{
    const QString name = QStringLiteral("org.freedesktop.Platform.GL.default 23.08 extra runtime and build cache");
    for (bool long_ : {false, true}) {
        SCOPED_TRACE(long_ ? "long name" : "short name");
        ArcState state;
        ArcFrame frame;
        Geo g = pointing(1, 0, {300, 300});
        g.end = {310, 300}; // inside the label: the zone holds only the label and the bar
        g.b = block(folder(long_ ? name : QStringLiteral("Videos"), 10), 1, 1);
        frame.geos = {g};
        frame.maxHv = 1;
        frame.maxGB = 10;
        frame.blockCount = 1;
        QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        TextCache texts;
        layoutAnnotations(painter, state, frame, ArcInfo{}, {1200, 800}, false, texts);
        ASSERT_TRUE(state.actions.contains(g.b.node.id));
        const QRectF zone = state.actions[g.b.node.id].zone.adjusted(12, 10, -12, -10);

        // The texts as the label sets them: hovered, the largest block.
        const TextCache::Laid nameText = texts.wrapped(g.b.node.name, 17, QFont::Medium, {400, 100}, Qt::AlignLeft);
        const double fs = 78;
        const ArcSizeLine size = sizeLine(texts, 10, fs, -1, 23);
        EXPECT_EQ(nameText.lines > 1, long_);
        EXPECT_LE(nameText.width, 400);
        const double bh = nameText.height + size.height() - 0.15 * fs;
        EXPECT_NEAR(zone.height(), bh, 1e-6);
        EXPECT_NEAR(zone.top(), 300 - bh / 2, 1e-6);
        EXPECT_NEAR(zone.left(), 304, 1e-6);
    }
}
