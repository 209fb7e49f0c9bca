#pragma once

#include "style/controls/SoftButtonStyle.h"

#include <QAbstractButton>
#include <QString>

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

// The round Settings button of the start screen's header.
class GearButton : public FaceButton {
    Q_OBJECT
public:
    explicit GearButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {32, 32}; }

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintFace(QPainter& painter) override;
};

// "Scan", the expected duration and an arrow disc on an accent capsule.
class ScanButton : public FaceButton {
    Q_OBJECT
public:
    explicit ScanButton(QWidget* parent = nullptr);
    void setEstimate(const QString& estimate);
    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintFace(QPainter& painter) override;

private:
    QString estimate_;
};

// A single line of text in `ink2` that acts as a link.
class LinkButton : public FaceButton {
    Q_OBJECT
public:
    explicit LinkButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintFace(QPainter& painter) override;
};

// "Allow Full Disk Access" with an open lock, on a glass capsule.
class AccessButton : public FaceButton {
    Q_OBJECT
public:
    explicit AccessButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintFace(QPainter& painter) override;
};

} // namespace nookly
