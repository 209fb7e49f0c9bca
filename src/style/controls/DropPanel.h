#pragma once

#include <QWidget>

namespace nookly {

// The wrapper of a drop-down menu's content: 13 pt interface font for all text
// inside and a 6 pt inset on every side. It draws nothing of its own; the pop-up
// that holds it gives it its background.
class DropPanel : public QWidget {
    Q_OBJECT
public:
    explicit DropPanel(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

private:
    QWidget* content_;
};

} // namespace nookly
