#pragma once

#include <QWidget>

namespace nookly {

// The thin separator line between Settings' rows.
class Divider : public QWidget {
public:
    explicit Divider(double opacity, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double opacity_;
};

} // namespace nookly
