#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Transaction.h"
#include "style/controls/HoverFollow.h"

#include <QAbstractButton>

#include <cstdint>
#include <functional>
#include <optional>

namespace nookly {

// A clickable row of a drop-down menu: its label with 9 pt on each side, 30 pt
// high, the whole rectangle taking clicks; under the pointer a rounded backdrop
// of `ink` at 0.07 fades in on a 0.12 s spring. The label's text takes the
// menu's 13 pt font.
class MenuRow : public QAbstractButton {
    Q_OBJECT
public:
    // `label` may be null for rows that paint their own content.
    MenuRow(std::function<void()> action, QWidget* label, QWidget* parent = nullptr);

    QWidget* label() const { return label_; }
    bool hovering() const { return hover_->hovering(); }
    double hover() const { return hover_->amount(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The rectangle inside the row's side spaces.
    QRectF labelRect() const;

private:
    QWidget* label_;
    HoverFollow* hover_;
};

// A menu row with an on/off indicator, a title and a size: an active row shows
// a solid dot (an 11 pt disc in its colour, or a 7 pt `ink` dot without one), an
// inactive row an empty ring; titles of inactive rows are dimmer when the row
// belongs to a choice of several (`many`). Changing the state inside an animated
// transaction fades and shrinks the dot with that spring.
class PickRow : public MenuRow {
    Q_OBJECT
public:
    PickRow(bool on, std::optional<std::uint32_t> color, const QString& title, double gb, bool many,
            std::function<void()> action, QWidget* parent = nullptr);

    void setOn(bool on, const Transaction& transaction = Transaction::current());
    void setTitle(const QString& title);
    void setGB(double gb);

    bool isOn() const { return on_; }
    const QString& title() const { return title_; }
    QString sizeText() const;
    // 0 off .. 1 on, as drawn now.
    double onAmount() const { return onAmount_.value(); }
    // The indicator's dot diameter and opacity, and the ring's opacity, as drawn now.
    double dotDiameter() const;
    double dotOpacity() const { return onAmount(); }
    double ringOpacity() const { return 1 - onAmount(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_;
    std::optional<std::uint32_t> color_;
    QString title_;
    double gb_;
    bool many_;
    Animated onAmount_;
};

} // namespace nookly
