#pragma once

#include "style/Color.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace nookly {

// One line of text in runs that may differ in letter tracking, font and colour.
// Runs without a font or colour of their own take the ones given to the whole
// text (or the painter's when drawn), so a caller can build the text first and
// style it after, and join it to other texts.
class StyledText {
public:
    struct Run {
        QString text;
        double tracking = 0; // points added after each character, on top of the font's own
        std::optional<QFont> font;
        std::optional<Color> color;
    };

    StyledText() = default;
    explicit StyledText(const QString& text, double tracking = 0);

    // Gives every run without a font (colour) of its own this one.
    StyledText font(const QFont& font) const;
    StyledText color(const Color& color) const;
    StyledText operator+(const StyledText& other) const;

    const QList<Run>& runs() const { return runs_; }
    QString plain() const;

    // Width of the line and height of its tallest font; runs without a font use
    // `fallback`.
    QSizeF size(const QFont& fallback = QFont()) const;
    // Draws the line with its left end on `baseline` (x, baseline y).
    void draw(QPainter& painter, QPointF baseline) const;
    // Draws the line centred on `centre` (horizontally by advance, vertically by
    // ascent and descent).
    void drawCentred(QPainter& painter, QPointF centre) const;

private:
    QList<Run> runs_;
};

// A text with `tracking` on every character but the last (grapheme clusters,
// not code units), so its width ends at its last glyph: big figures and titles
// centre on what is drawn. With one character or none, no tracking at all.
StyledText tight(const QString& text, double tracking);

} // namespace nookly
