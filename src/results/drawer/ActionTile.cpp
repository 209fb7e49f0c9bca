#include "results/drawer/ActionTile.h"

#include "style/Color.h"
#include "style/InstantTip.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace nookly {

namespace {

constexpr double kInset = 14;
constexpr double kRadius = 16;
constexpr double kSymbol = 22;

// `text` broken into at most `maxLines` lines of `width`, the last one ending
// in "…" when more would follow.
QStringList wrapped(const QString& text, const QFont& font, double width, int maxLines)
{
    QStringList lines;
    const QFontMetricsF m(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool more = line.textStart() + line.textLength() < text.size();
        QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        if (n == maxLines - 1 && more)
            part = m.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
        lines << part;
    }
    layout.endLayout();
    return lines;
}

} // namespace

ActionTile::ActionTile(Symbol symbol, const QString& title, Look look, std::optional<QString> note,
                       std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), look_(look), note_(std::move(note)), style_(this)
{
    setText(title);
    setAccessibleName(title);
    setFixedHeight(96);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    if (look_ == Look::off) {
        setEnabled(false);
        instantTip(this, note_);
    }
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
        strokeRectInside(p, tile, kRadius, 1, edge);
    }

    const QRectF inner = tile.adjusted(kInset, kInset, -kInset, -kInset);
    const double side = symbolSide(kSymbol);
    drawSymbol(p, QRectF(inner.left(), inner.top(), side, side), symbol_, kSymbol, ink, QFont::Light);

    // Title and note sit at the bottom, each wrapping (the note to two lines).
    const QFont titleFont = uiFont(13, QFont::Medium);
    const QFont noteFont = uiFont(11);
    const QStringList titleLines = wrapped(text(), titleFont, inner.width(), 2);
    const QStringList noteLines = note_ ? wrapped(*note_, noteFont, inner.width(), 2) : QStringList();
    const QFontMetricsF tm(titleFont), nm(noteFont);
    double bottom = inner.bottom();
    p.setFont(noteFont);
    p.setPen(noteInk);
    for (qsizetype i = noteLines.size() - 1; i >= 0; --i) {
        p.drawText(QPointF(inner.left(), bottom - nm.descent()), noteLines[i]);
        bottom -= nm.lineSpacing();
    }
    if (!noteLines.isEmpty())
        bottom -= 2;
    p.setFont(titleFont);
    p.setPen(ink);
    for (qsizetype i = titleLines.size() - 1; i >= 0; --i) {
        p.drawText(QPointF(inner.left(), bottom - tm.descent()), titleLines[i]);
        bottom -= tm.lineSpacing();
    }
}

} // namespace nookly
