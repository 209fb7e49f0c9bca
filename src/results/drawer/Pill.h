#pragma once

#include <QString>
#include <QWidget>

namespace nookly {

// A short verdict on a faint capsule, 28 pt high.
class Pill : public QWidget {
    Q_OBJECT
public:
    explicit Pill(const QString& text, QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace nookly
