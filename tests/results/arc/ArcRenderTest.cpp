#include "ArcTestNodes.h"
#include "style/TestImages.h"

#include "platform/desktop/Appearance.h"
#include "results/arc/ArcRenderer.h"
#include "results/arc/Fabric.h"
#include "style/Color.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

using namespace nookly;
using namespace nookly::test;

namespace {

struct Scene {
    ArcState state;
    ArcRenderer renderer;
    QSet<QString> selected;
    QSizeF size{1280, 824};

    ArcInfo info() const
    {
        ArcInfo i;
        i.selected = [this](const QString& id) { return selected.contains(id); };
        i.deleteReason = [](const Node& n) -> std::optional<QString> {
            if (n.name == QStringLiteral("folder1"))
                return QStringLiteral("Part of the system or an app");
            return std::nullopt;
        };
        i.levelTitle = QStringLiteral("Total");
        i.levelGB = 321.4;
        i.freeGB = 88.2;
        return i;
    }

    // Runs `frames` frames, returning the last one's picture.
    QImage run(int frames, bool dark, qreal dpr = 2)
    {
        Appearance::Scope look(dark);
        // Frames on the way are drawn small: only the last one is looked at.
        QImage small = canvas(int(size.width()), int(size.height()), 0.25);
        for (int i = 0; i < frames - 1; ++i) {
            QPainter p(&small);
            renderer.frame(p, state, info(), size, 0.25, dark);
        }
        QImage image = canvas(int(size.width()), int(size.height()), dpr, Color::canvas.resolve(dark));
        QPainter p(&image);
        renderer.frame(p, state, info(), size, dpr, dark);
        return image;
    }
};

QList<Node> sample()
{
    QList<Node> nodes = folders(12, 60);
    nodes.append(file(QStringLiteral("movie.mkv"), 3.2));
    nodes.append(bucket({file(QStringLiteral("a"), 0.4), file(QStringLiteral("b"), 0.3)}));
    return nodes;
}

} // namespace

TEST(ArcRender, LooksInBothAppearances)
{
    for (bool dark : {false, true}) {
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        Scene s;
        s.state.nodes = sample();
        saveTestImage(s.run(12, dark), QStringLiteral("arc-entering-") + look);
        saveTestImage(s.run(110, dark), QStringLiteral("arc-rest-") + look);
        s.state.focus = s.state.nodes[0].id;
        s.state.pointer = QPointF(-100, -100);
        saveTestImage(s.run(40, dark), QStringLiteral("arc-hovered-") + look);
        EXPECT_TRUE(s.state.actions.contains(s.state.nodes[0].id));
        s.state.focus.reset();
        s.selected = {s.state.nodes[1].id, s.state.nodes[4].id};
        saveTestImage(s.run(40, dark), QStringLiteral("arc-selected-") + look);
    }
}

// Shadows never follow hover: hovering blurs nothing, and from the second frame
// of the same shadows on they are copied at the device's resolution, which
// must look as the scaled-up blur did.
TEST(ArcRender, ShadowsStayWhileOnlyHoverChanges)
{
    Scene s;
    s.state.nodes = sample();
    const QImage scaled = s.run(400, false); // at rest, the first frame at this ratio
    const QImage copied = s.run(1, false);
    int most = 0;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb p = scaled.pixel(x, y), q = copied.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    EXPECT_LE(most, 1);

    const long long blurs = s.renderer.shadows().blurs();
    s.state.focus = s.state.nodes[0].id;
    for (int f = 0; f < 30; ++f)
        s.run(1, false);
    EXPECT_EQ(s.renderer.shadows().blurs(), blurs);
}

// Long names as Linux keeps them, one hovered, the centre naming it in full:
// saved in both looks to be looked at.
TEST(ArcRender, LongNamesWrap)
{
    for (bool dark : {false, true}) {
        Scene s;
        s.state.nodes = {folder(QStringLiteral("org.gnome.Settings.SearchProvider.Extensions.Backgrounds"), 40),
                         folder(QStringLiteral("Photos from the long summer trip along the coast and the islands"), 34),
                         folder(QStringLiteral("build-x86_64-linux-gnu-RelWithDebInfo-intermediates-objects-cache-"
                                               "generated-sources-and-more-generated-sources-").repeated(4) +
                                    QStringLiteral("end"), 28),
                         folder(QStringLiteral("Music"), 20),
                         file(QStringLiteral("Holiday recording from the beach, full length, uncut.mkv"), 12)};
        s.run(110, dark);
        s.state.focus = s.state.nodes[1].id;
        s.state.pointer = QPointF(-100, -100);
        const QImage image = s.run(60, dark);
        EXPECT_TRUE(s.state.actions.contains(s.state.nodes[1].id));
        saveTestImage(image, dark ? QStringLiteral("arc-long-names-dark") : QStringLiteral("arc-long-names-light"));

        // Every block is labelled, its name on lines of at most 400 points, as
        // many as 100 points hold, inside the label's box and the box on the canvas.
        const QRectF canvas = QRectF(QPointF(0, 0), s.size).adjusted(8, 4, -8, -4);
        QHash<QString, int> lineCounts;
        for (const Node& n : s.state.nodes) {
            SCOPED_TRACE(n.name.toStdString());
            const auto label = std::find_if(s.renderer.labels().cbegin(), s.renderer.labels().cend(),
                                            [&](const ArcLabel& l) { return l.id == n.id; });
            ASSERT_NE(label, s.renderer.labels().cend());
            const TextCache::Laid& name = label->name;
            const QFontMetricsF m(name.font);
            const QStringList lines = name.text.text().split(QChar::LineSeparator);
            lineCounts[n.id] = int(lines.size());
            EXPECT_EQ(name.lines, lines.size());
            EXPECT_EQ(lines.size() > 1, m.horizontalAdvance(n.name) > 400);
            const double pitch = m.height() + std::max(0.0, m.leading());
            EXPECT_NEAR(name.height, pitch * (lines.size() - 1) + m.height(), 1e-9);
            EXPECT_LE(name.height, 100);
            double widest = 0;
            for (const QString& line : lines) {
                EXPECT_LE(m.horizontalAdvance(line), 400) << line.toStdString();
                widest = std::max(widest, m.horizontalAdvance(line));
            }
            EXPECT_DOUBLE_EQ(name.width, widest);
            // The lines are the name, broken; one that does not fit is cut at the end.
            QString shown = lines.join(QString());
            shown.remove(QChar(' '));
            QString whole = n.name;
            whole.remove(QChar(' '));
            if (shown.endsWith(QChar(0x2026)))
                EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
            else
                EXPECT_EQ(shown, whole);
            const QRectF drawn(label->nameTopLeft, QSizeF(name.width, name.height));
            EXPECT_TRUE(label->box.contains(drawn)) << label->box.width() << " wide";
            EXPECT_LE(label->box.width(), 400);
            EXPECT_TRUE(canvas.contains(label->box));
        }
        // The hovered sentence wraps; the build tree fills the box and is cut.
        EXPECT_GE(lineCounts.value(s.state.nodes[1].id), 2);
        EXPECT_GE(lineCounts.value(s.state.nodes[2].id), 4);
    }
}
