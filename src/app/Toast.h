#pragma once

#include "platform/desktop/Animated.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace nookly {

class Backdrop;

// The model's transient message at the bottom centre of the window: a line of
// text on a glass capsule that rises from the bottom edge while fading in, and
// sinks away the same way.
class Toast : public QWidget {
public:
    explicit Toast(QWidget* parent);
    void show(const std::optional<QString>& text, const Transaction& transaction);
    const QString& text() const { return text_; }
    bool showing() const { return shown_.target() > 0; }
    // Places it in its parent for the current progress.
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Backdrop* backdrop_;
    QString text_;
    Animated shown_; // 0 gone .. 1 in place
};

} // namespace nookly
