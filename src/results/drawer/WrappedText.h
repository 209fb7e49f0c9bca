#pragma once

#include "style/Color.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <limits>

namespace nookly {

// `text` broken into lines of `width` at word boundaries (anywhere inside a
// word longer than a line), with no trailing space. With `maxLines`, at most
// that many: the last one then ends in "…" when more would follow.
QStringList wrapLines(const QString& text, const QFont& font, double width,
                      int maxLines = std::numeric_limits<int>::max());

// Plain text wrapped to the widget's width, at most `maxLines` lines (the last
// one ending in "…" when more would follow), in a palette colour resolved at
// paint time. Its height is always that of the lines it shows, so the layout
// gives it its full height and never cuts it shorter. Never rich text.
class WrappedText : public QWidget {
    Q_OBJECT
public:
    WrappedText(const QString& text, const QFont& font, Color color, int maxLines, double tracking = 0,
                QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // How many lines the text takes at `width`, at most `maxLines`.
    int linesAt(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        double y; // baseline
    };
    std::vector<Line> lay(double width) const;

    QString text_;
    Color color_;
    int maxLines_;
};

} // namespace nookly
