#pragma once

#include "style/controls/RollingText.h"
#include "platform/desktop/Animated.h"
#include "style/controls/SoftButtonStyle.h"

#include <QAbstractButton>
#include <QWidget>

#include <cstdint>

namespace nookly {

// The pieces of the clean-up panel other than its rows.

// A section's title after a coloured dot.
class SectionHeader : public QWidget {
    Q_OBJECT
public:
    SectionHeader(const QString& title, std::uint32_t color, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::uint32_t color_;
};

// The "Your call" header: a button that folds the section, its chevron turning
// down while unfolded, and "<n> chosen" at the end while any item is added.
class CallHeader : public QAbstractButton {
    Q_OBJECT
public:
    explicit CallHeader(QWidget* parent = nullptr);

    void setUnfolded(bool unfolded, const Transaction& transaction = Transaction::current());
    void setAdded(int count);
    bool unfolded() const { return unfolded_; }
    QString chosenText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    bool unfolded_ = false;
    int added_ = 0;
    Animated turn_;
};

// The panel's large "Move to Trash" capsule with the total and the trash disc.
// Disabled while the total is not above 0, and then drawn at half opacity.
class MoveButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit MoveButton(QWidget* parent = nullptr);

    // The total rolls to its new digits inside an animated change.
    void setTotal(double gb, const Transaction& transaction = Transaction::current());
    QString totalText() const { return total_.text(); }
    const SoftButtonStyle& softStyle() const { return style_; }

    QSize sizeHint() const override { return {300, 56}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    RollingText total_;
    SoftButtonStyle style_;
};

} // namespace nookly
