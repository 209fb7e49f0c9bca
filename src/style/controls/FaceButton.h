#pragma once

#include "style/controls/SoftButtonStyle.h"
#include "style/kit/Symbol.h"

#include <QAbstractButton>
#include <QString>

#include <optional>

namespace nookly {

// A button whose face paints itself through the soft style (hover brightening,
// press shrink); subclasses say what the face is and how big it is.
class FaceButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FaceButton(QWidget* parent = nullptr);
    const SoftButtonStyle& softStyle() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void paintFace(QPainter& painter) = 0;
    // Outside the face's painting, unaffected by hover and press.
    virtual void paintBehind(QPainter&) {}

private:
    SoftButtonStyle style_;
};

// The round Settings button: a gear in a 32 pt `track` circle with a hairline
// ring; the whole circle takes the click.
class GearButton : public FaceButton {
    Q_OBJECT
public:
    explicit GearButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {32, 32}; }

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintFace(QPainter& painter) override;
};

// The large call to action on an accent capsule, 56 pt high: an optional
// symbol, the title (17 pt medium), an optional detail (14 pt, faded) and an
// arrow in a white disc at the trailing end, 12 pt apart. `lead` is the space
// before the first part. The capsule takes the click.
class AccentButton : public FaceButton {
    Q_OBJECT
public:
    AccentButton(const QString& title, std::optional<Symbol> icon, double lead, QWidget* parent = nullptr);
    void setDetail(const QString& detail);
    const QString& detail() const { return detail_; }
    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintFace(QPainter& painter) override;

private:
    std::optional<Symbol> icon_;
    double lead_;
    QString detail_;
};

} // namespace nookly
