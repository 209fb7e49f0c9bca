/*
 * Lays out and paints the drawer's action tiles. lines wraps the title and optional note at a
 * width, textHeight measures those lines, and heightForWidth adds the insets, symbol and gaps so a
 * tile grows past 96 points only when its text needs it. face places the symbol at the top left
 * and stacks the text lines against the bottom inset; paintFace picks the colours by look and
 * draws exactly those positions inside the soft button style.
 */
#include "results/drawer/ActionTile.h"

#include "results/drawer/WrappedText.h"
#include "style/Color.h"
#include "style/InstantTip.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

constexpr double kInset = 14;
constexpr double kRadius = 16;
constexpr double kSymbol = 22;
constexpr double kTile = 96;  // the designed height
constexpr double kSpacing = 2; // between the face's parts
constexpr double kRoom = 8;    // the least space between the symbol and the title

QFont titleFont()
{
    return uiFont(13, QFont::Medium);
}

QFont noteFont()
{
    return uiFont(11);
}

} // namespace

ActionTile::ActionTile(Symbol symbol, const QString& title, Look look, std::optional<QString> note,
                       std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), look_(look), note_(std::move(note)), style_(this)
{
    setText(title);
    setAccessibleName(title);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::TabFocus);
    // Without an action, a click does nothing beyond the button's own signals.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    // An off tile is disabled, and its note, the reason, shows also as an instant tip.
    if (look_ == Look::off) {
        setEnabled(false);
        instantTip(this, note_);
    }
}

std::pair<QStringList, QStringList> ActionTile::lines(double width) const
{
    // Both wrap at the same width; a tile without a note gets an empty list, which takes no
    // height.
    return {wrapLines(text(), titleFont(), width), note_ ? wrapLines(*note_, noteFont(), width) : QStringList()};
}

double ActionTile::textHeight(const QStringList& title, const QStringList& note)
{
    const QFontMetricsF tm(titleFont()), nm(noteFont());
    const auto block = [](const QFontMetricsF& m, qsizetype n) {
        // A block of n lines spans one ascent plus descent and n-1 line spacings; for example, two
        // title lines take ascent + descent + one lineSpacing. The note adds kSpacing before it
        // only when it has lines.
        return n == 0 ? 0.0 : m.ascent() + m.descent() + double(n - 1) * m.lineSpacing();
    };
    return block(tm, title.size()) + (note.isEmpty() ? 0.0 : kSpacing + block(nm, note.size()));
}

int ActionTile::heightForWidth(int width) const
{
    const auto [title, note] = lines(width - 2 * kInset);
    // Insets at top and bottom, the symbol, two spacings, the least room and the text; if that
    // comes to 101.3, the tile is 102 high, and below 96 it stays 96.
    const double needed = 2 * kInset + symbolSide(kSymbol) + 2 * kSpacing + kRoom + textHeight(title, note);
    return int(std::ceil(std::max(kTile, needed)));
}

ActionTile::Face ActionTile::face(QSizeF size) const
{
    // The face's inner area, 14 points in from each side.
    const QRectF inner = QRectF(QPointF(0, 0), size).adjusted(kInset, kInset, -kInset, -kInset);
    const double side = symbolSide(kSymbol);
    Face parts;
    parts.symbol = QRectF(inner.left(), inner.top(), side, side);

    // The title and the note sit at the bottom, one after the other.
    const auto [title, note] = lines(inner.width());
    const QFontMetricsF tm(titleFont()), nm(noteFont());
    // The text starts textHeight above the inner bottom, so the last line's descent ends exactly
    // on it.
    double top = inner.bottom() - textHeight(title, note);
    const auto place = [&](const QStringList& texts, const QFontMetricsF& m, QList<TextLine>& into) {
        // The first baseline sits one ascent below the block's top.
        double baseline = top + m.ascent();
        for (const QString& text : texts) {
            into << TextLine{text, QRectF(inner.left(), baseline - m.ascent(), m.horizontalAdvance(text),
                                          m.ascent() + m.descent()),
                             baseline};
            baseline += m.lineSpacing();
        }
        // After a block, top moves to its last line's descent plus kSpacing, so the note starts
        // just under the title; an empty block leaves top unchanged, as textHeight counts it.
        if (!texts.isEmpty())
            top = baseline - m.lineSpacing() + m.descent() + kSpacing;
    };
    place(title, tm, parts.title);
    place(note, nm, parts.note);
    return parts;
}

void ActionTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    style_.paint(p, [this](QPainter& face) { paintFace(face); });
}

void ActionTile::paintFace(QPainter& p) const
{
    const QRectF tile(rect());
    const QPainterPath shape = continuousRect(tile, kRadius);
    QColor ink, noteInk, fill, edge;
    switch (look_) {
    case Look::off:
        ink = noteInk = Color::ink3;
        fill = Color::ink.opacity(0.035);
        edge = Color::ink.opacity(0.06);
        break;
    case Look::danger:
        ink = Color::dangerInk;
        noteInk = Color::dangerInk.opacity(0.75);
        fill = Color::dangerBG;
        edge = Color::dangerEdge;
        break;
    case Look::normal:
        ink = Color::ink;
        noteInk = Color::ink2;
        fill = Color::ink.opacity(0.06);
        edge = Color::ink.opacity(0.1);
        break;
    }
    p.fillPath(shape, fill);
    if (look_ == Look::off) {
        // A dashed 1 pt edge inside the shape: stroke 2 pt on it, clipped inside.
        p.save();
        p.setClipPath(shape);
        QPen pen(edge, 2.0);
        pen.setDashPattern({1.5, 1.5}); // 3 pt on, 3 pt off at this width
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        p.restore();
    } else {
        // The other looks get a solid 1-point edge inside the shape.
        strokeRectInside(p, tile, kRadius, 1, edge);
    }

    // The same layout heightForWidth sized the tile for, so text never runs into the symbol.
    const Face parts = face(tile.size());
    drawSymbol(p, parts.symbol, symbol_, kSymbol, ink, QFont::Light);
    p.setFont(titleFont());
    p.setPen(ink);
    for (const TextLine& line : parts.title)
        p.drawText(QPointF(line.box.left(), line.baseline), line.text);
    p.setFont(noteFont());
    p.setPen(noteInk);
    for (const TextLine& line : parts.note)
        p.drawText(QPointF(line.box.left(), line.baseline), line.text);
}

} // namespace nookly
