/*
 * Lays out and paints the arc view's annotations. layoutAnnotations walks the frame's blocks in
 * label order and keeps those that want a label and do not collide. For each it records the
 * leader, name and size marks, and for a hovered block an action bar whose rectangles go into
 * state.actions. The centre's title, size and free space come last. paintBars is called afterwards
 * with those bars, and draws at most one button tip after every bar, so the tip lies above them
 * all.
 */
#include "results/arc/Annotations.h"

#include "results/arc/ArcSizeLine.h"
#include "results/arc/HitTest.h"
#include "results/arc/LabelPlacement.h"
#include "core/items/SizeText.h"
#include "model/AppModel.h"
#include "style/Color.h"
#include "style/Tooltip.h"
#include "style/kit/Blend.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

// The text of a hovered button's tip and the button rectangle it is anchored to.
struct ButtonTip {
    QString text;
    QRectF anchor;
};

// How the lines of a wrapped name align: with the side the label hangs from.
Qt::Alignment lineAlignment(Hang hang)
{
    switch (hang) {
    case Hang::left:
        return Qt::AlignLeft;
    case Hang::right:
        return Qt::AlignRight;
    case Hang::centre:
        break;
    }
    return Qt::AlignHCenter;
}

void paintBar(QPainter& painter, const ArcBar& bar, const std::optional<QPointF>& pointer, bool dark,
              std::optional<ButtonTip>& tip)
{
    const BarPlace& place = bar.place;
    const std::optional<QString>& reason = bar.reason;
    const ArcActions& r = place.rects;
    // A button counts as under the pointer inside its rectangle grown by grown's margin. A null
    // rectangle, such as a missing info button, is never under it.
    auto over = [&](const QRectF& rect) { return pointer && !rect.isNull() && holds(grown(rect, 2, 3), *pointer); };
    const bool onFinder = over(r.finder), onInfo = over(r.info), onTrash = over(r.trash);

    painter.save();
    // Opacity rises 1.4 times as fast as hover: hv 0.5 gives 0.7, and from hv ≈ 0.71 the bar is
    // fully opaque.
    painter.setOpacity(std::min(1.4 * bar.hv, 1.0));
    drawCapsuleShadow(painter, place.bar, QColor::fromRgbF(0, 0, 0, dark ? 0.45f : 0.14f), 8, QPointF(0, 3));
    const QPainterPath capsuleShape = continuousRect(place.bar, 17);
    painter.fillPath(capsuleShape, Color::panel.resolve(dark));
    painter.strokePath(capsuleShape, QPen(Color::ink.opacity(0.12).resolve(dark), 0.5));

    const QColor ink = Color::ink.resolve(dark);
    auto circle = [&](const QRectF& rect, const QColor& fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect.adjusted(1, 1, -1, -1));
    };
    if (onFinder)
        circle(r.finder, faded(ink, 0.09));
    drawSymbol(painter, r.finder, "folder", 14, faded(ink, 0.85));
    if (!r.info.isNull()) {
        if (onInfo)
            circle(r.info, faded(ink, 0.09));
        drawSymbol(painter, r.info, "info.circle", 14, faded(ink, 0.85));
    }
    // A trash button that has a reason is never highlighted and is drawn at 0.3. Hovering it still
    // sets a tip, which shows the reason.
    if (onTrash && !reason) {
        circle(r.trash, Color::dangerBG.resolve(dark));
        drawSymbol(painter, r.trash, "trash", 14, Color::dangerInk.resolve(dark));
    } else {
        drawSymbol(painter, r.trash, "trash", 14, faded(ink, reason ? 0.3 : 0.85));
    }
    painter.restore();

    // Each bar sets the tip only for its hovered button, so in paintBars a later bar's tip
    // replaces an earlier one.
    if (onFinder)
        tip = ButtonTip{QStringLiteral("Show in Folder"), r.finder};
    else if (onInfo)
        tip = ButtonTip{QStringLiteral("Details"), r.info};
    else if (onTrash)
        tip = ButtonTip{reason.value_or(QStringLiteral("Move to Trash")), r.trash};
}

void markCentre(ArcMarks& marks, const ArcState& state, const ArcFrame& frame, const ArcInfo& info, bool dark,
                TextCache& texts)
{
    // A focus that names a block no longer in state.blocks falls back to the level's title and
    // sum.
    const ArcBlock* focused = nullptr;
    if (state.focus) {
        auto it = state.blocks.constFind(*state.focus);
        if (it != state.blocks.cend())
            focused = &*it;
    }
    const QString title = focused ? centreTitle(focused->node) : info.levelTitle;
    const double value = focused ? AppModel::realSize(focused->node) : info.levelGB;
    const double x = frame.cam.x, y = frame.cam.y;

    // The title keeps one line however long: it stands in the ring's open middle.
    const TextCache::Laid t = texts.get(title, 15, QFont::Medium);
    marks.text(texts, t, {x - t.width / 2, y - 46 - t.height / 2 + t.ascent}, Color::ink2.resolve(dark));

    const ArcSizeLine line = sizeLine(texts, value, 72, -2, 20);
    line.mark(marks, texts, {x - line.width() / 2, y + 4 - line.height() / 2}, Color::ink.resolve(dark),
              Color::ink3.resolve(dark));

    const TextCache::Laid free = texts.get(fmtGB(info.freeGB) + QStringLiteral(" free"), 14, QFont::Normal);
    marks.text(texts, free, {x - free.width / 2, y + 48 - free.height / 2 + free.ascent},
               Color::accent.resolve(dark));
}

} // namespace

// For example, a folder "Music" with 12 items reads "Music · 12 items · click to open". The Others
// bucket shows its file count, and a file shows just its name.
QString centreTitle(const Node& n)
{
    if (n.others)
        return QStringLiteral("Others · %1 files · click to open").arg(n.count);
    if (n.isFolder)
        return n.name + QStringLiteral(" · %1 items · click to open").arg(n.count);
    return n.name;
}

ArcAnnotations layoutAnnotations(const QPainter& painter, ArcState& state, const ArcFrame& frame,
                                 const ArcInfo& info, QSizeF canvas, bool dark, TextCache& texts)
{
    ArcAnnotations laid{ArcMarks(painter), {}, {}};
    ArcMarks& marks = laid.marks;
    const QList<int> order = labelOrder(frame.geos);
    const QList<int> ranks = sizeRanks(frame.geos);
    QList<QRectF> placed;
    const QColor ink2 = Color::ink2.resolve(dark), ink = Color::ink.resolve(dark), ink3 = Color::ink3.resolve(dark);

    for (int i : order) {
        const Geo& g = frame.geos[i];
        const ArcBlock& b = g.b;
        const double alpha = labelAlpha(b, frame.maxHv);
        const double factor = labelFactor(b.node, frame.maxGB);
        // ranks[i] is block i's place by size, which wantsLabel weighs together with the block
        // count and the label's fade.
        if (!wantsLabel(b, alpha, ranks[i], frame.blockCount, factor))
            continue;

        const bool bucket = isBucket(b.node);
        const QString name = bucket ? QStringLiteral("Others · %1 files").arg(b.node.count) : b.node.name;
        // Long names (reverse-domain folders, build trees) wrap before they are cut.
        const Hang hang = hangOf(g.ux);
        const TextCache::Laid nameText =
            texts.wrapped(name, 12 + 3 * factor + 2 * b.hv, QFont::Medium, {400, 100}, lineAlignment(hang));
        // For example, factor 0.5 at rest gives 45, and at full hover 45 × 1.15 = 51.75, which
        // rounds to 52.
        const double fs = double(std::lround((22 + 46 * factor) * (1 + 0.15 * b.hv)));
        const ArcSizeLine size =
            sizeLine(texts, AppModel::realSize(b.node), fs, -1, std::max(double(std::lround(0.3 * fs)), 11.0));
        const double bw = std::max(nameText.width, size.width());
        // The size line is pulled up under the name by 0.15 fs, and sizeY below uses 0.12 fs.
        const double bh = nameText.height + size.height() - 0.15 * fs;
        const QRectF box = labelBox(g, {bw, bh}, canvas);
        // A block hovered at least halfway skips the collision test, so its label is placed even
        // over others.
        if (b.hv < 0.5 && collides(box, placed))
            continue;
        // Every placed box is added, including those that skipped the test, so later labels keep
        // clear of them.
        placed.append(box);

        marks.leader(QLineF(g.end, g.out), faded(ink2, alpha));
        const QPointF nameAt(lineStart(box, nameText.width, hang), box.y());
        marks.text(texts, nameText, {nameAt.x(), nameAt.y() + nameText.ascent}, faded(ink2, alpha));
        laid.labels.append({b.node.id, box, nameText, nameAt});
        const double sizeY = box.y() + nameText.height - 0.12 * fs;
        // The unit keeps its own colour at full strength.
        size.mark(marks, texts, {lineStart(box, size.width(), hang), sizeY}, faded(ink, alpha), ink3);

        // A bar is laid out only for a hovered block that is not the bucket and has a path.
        // Otherwise the block's old rectangles are removed, so state.actions holds no bar that is
        // no longer drawn.
        if (b.hv > 0.02 && !bucket && !b.node.path.isEmpty()) {
            const BarPlace bar = placeBar(box, g.ux, {size.width(), size.height()}, sizeY, b.node.isFolder, g.end,
                                          canvas);
            state.actions.insert(b.node.id, bar.rects);
            laid.bars.append({bar, b.hv, info.deleteReason ? info.deleteReason(b.node) : std::nullopt});
            // The bar's rectangle joins the placed boxes, so labels placed later avoid it.
            placed.append(bar.bar);
        } else {
            state.actions.remove(b.node.id);
        }
    }

    markCentre(marks, state, frame, info, dark, texts);
    return laid;
}

void paintBars(QPainter& painter, const QList<ArcBar>& bars, const std::optional<QPointF>& pointer, QSizeF canvas,
               bool dark)
{
    std::optional<ButtonTip> tip;
    for (const ArcBar& bar : bars)
        paintBar(painter, bar, pointer, dark, tip);
    if (tip)
        tooltipDraw(painter, tip->text, tip->anchor, canvas);
}

} // namespace nookly
