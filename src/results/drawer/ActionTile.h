#pragma once

#include "style/controls/SoftButtonStyle.h"
#include "style/kit/Symbol.h"

#include <QAbstractButton>
#include <QList>
#include <QRectF>

#include <functional>
#include <optional>
#include <utility>

namespace nookly {

// One of the drawer's action tiles: a rounded tile with a 22 pt symbol at the
// top and the title (and a note) at the bottom, in the soft button style.
// `danger` tiles are red; `off` tiles are disabled, grey and dashed, and show
// their note (the reason) also as an instant tip.
//
// A tile is 96 pt high where that holds its parts, and taller where it does
// not: 96 pt hold the symbol and a one-line title, but a reason under the
// title takes two lines in a row of two tiles and three in a row of three,
// and "Show in Folder" takes two lines there. So the tile grows as much as its
// title and whole note need, rather than letting them run into the symbol or
// cutting the reason short; its row makes its tiles as high as the tallest.
class ActionTile : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { normal, danger, off };

    ActionTile(Symbol symbol, const QString& title, Look look, std::optional<QString> note,
               std::function<void()> action, QWidget* parent = nullptr);

    Look look() const { return look_; }
    const std::optional<QString>& note() const { return note_; }
    const SoftButtonStyle& softStyle() const { return style_; }

    // Where the face's parts sit in a tile of `size`, in the tile's points: the
    // symbol's square, and each drawn line of the title and of the note with the
    // box its text takes. The painter draws exactly this.
    struct TextLine {
        QString text;
        QRectF box; // from the ascent to the descent, as wide as the text
        double baseline;
    };
    struct Face {
        QRectF symbol;
        QList<TextLine> title;
        QList<TextLine> note;
    };
    Face face(QSizeF size) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {96, heightForWidth(96)}; }
    QSize minimumSizeHint() const override { return {40, 96}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFace(QPainter& p) const;
    // The title's and the note's lines at a face `width` wide.
    std::pair<QStringList, QStringList> lines(double width) const;
    // From the top of the title to the bottom of the note, for these lines.
    static double textHeight(const QStringList& title, const QStringList& note);

    Symbol symbol_;
    Look look_;
    std::optional<QString> note_;
    SoftButtonStyle style_;
};

} // namespace nookly
