#pragma once

#include "app/start/StartButtons.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <optional>

namespace nookly {

// One appearance choice: a miniature window (light, dark, or split for the
// desktop's choice) in an accent ring while chosen, over its label.
class ThemeTile : public FaceButton {
    Q_OBJECT
public:
    ThemeTile(const QString& label, std::optional<bool> preview, QWidget* parent = nullptr);
    void setChosen(bool chosen);
    bool chosen() const { return chosen_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintFace(QPainter& painter) override;

private:
    std::optional<bool> preview_;
    bool chosen_ = false;
};

// An on/off switch: a capsule track with a round knob.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {38, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The thin separator line between Settings' rows.
class Divider : public QWidget {
public:
    explicit Divider(double opacity, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double opacity_;
};

// The access state: a green dot and "On", or an accent dot and "Off".
class AccessStatus : public QWidget {
public:
    explicit AccessStatus(QWidget* parent = nullptr);
    void setOn(bool on);
    bool on() const { return on_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_ = false;
};

} // namespace nookly
