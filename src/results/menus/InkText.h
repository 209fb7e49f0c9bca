#pragma once

#include "style/Color.h"

#include <QFont>
#include <QWidget>

namespace nookly {

// One line of plain text in a palette colour resolved at paint time, so it
// follows the appearance without rebuilding. Never rich text: names of files
// and accounts show exactly as written. Its natural size is the text's; it may
// be stretched (then `alignment` places the text) and, when `elide` is set,
// squeezed with "…" at the end.
class InkText : public QWidget {
    Q_OBJECT
public:
    InkText(const QString& text, const QFont& font, Color color, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setColor(Color color);
    Color color() const { return color_; }
    void setAlignment(Qt::Alignment alignment);
    void setElide(bool elide);
    // Digits of equal width, so a changing number does not shift its neighbours.
    void setTabular(bool tabular);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString text_;
    Color color_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool elide_ = false;
    bool tabular_ = false;
};

} // namespace nookly
