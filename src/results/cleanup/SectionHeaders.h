#pragma once

#include "platform/desktop/Animated.h"

#include <QAbstractButton>
#include <QWidget>

#include <cstdint>

namespace nookly {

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

} // namespace nookly
