#include "style/BoxOutline.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <vector>

namespace {

std::vector<QPointF> corners(const QPainterPath& path)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    return points;
}

} // namespace

TEST(BoxOutline, PassesThroughTheDesignPoints)
{
    const std::vector<QPointF> design{{20, 20}, {390, 20}, {580, 132}, {580, 420}, {210, 420}, {20, 308}, {20, 20}};
    EXPECT_EQ(corners(BoxOutline::path(QRectF(0, 0, 600, 440))), design);

    // Stretched into any rectangle, each point keeps its place in proportion.
    const QRectF r(10, 20, 60, 88);
    std::vector<QPointF> scaled;
    for (const QPointF& p : design)
        scaled.emplace_back(r.left() + p.x() * r.width() / 600, r.top() + p.y() * r.height() / 440);
    const std::vector<QPointF> got = corners(BoxOutline::path(r));
    ASSERT_EQ(got.size(), scaled.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x(), scaled[i].x()) << i;
        EXPECT_DOUBLE_EQ(got[i].y(), scaled[i].y()) << i;
    }
}
