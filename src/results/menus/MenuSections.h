#pragma once

#include <QWidget>

namespace nookly {

// A section title of a drop-down menu: 11 pt medium `ink3`, 9 pt on each side,
// 6 above and 2 below.
class MenuHeader : public QWidget {
    Q_OBJECT
public:
    explicit MenuHeader(const QString& text, QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

// A thin rule across a menu: 0.5 pt of `ink` at 0.08, 5 pt above and below and
// 8 pt in from each side.
class MenuDivider : public QWidget {
    Q_OBJECT
public:
    explicit MenuDivider(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {16, 11}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nookly
