#pragma once

#include "platform/desktop/Animated.h"

#include <QWidget>

namespace nookly {

// The large percentage and, on the same baseline at the right, what was found
// with the time left; under them the thin progress bar, whose accent part
// glides to each new fraction on a 0.5 s spring.
class ProgressFigures : public QWidget {
public:
    explicit ProgressFigures(QWidget* parent = nullptr);
    void set(double fraction, qint64 bytes, const QString& eta);
    QSize sizeHint() const override;
    // The accent part's width as drawn now.
    double barWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_ = 0;
    qint64 bytes_ = 0;
    QString eta_;
    Animated bar_;
    bool first_ = true;
};

} // namespace nookly
