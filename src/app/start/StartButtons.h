#pragma once

#include "style/controls/FaceButton.h"

#include <QString>

namespace nookly {

// "Scan" with the expected duration beside it.
class ScanButton : public AccentButton {
    Q_OBJECT
public:
    explicit ScanButton(QWidget* parent = nullptr);
    void setEstimate(const QString& estimate) { setDetail(estimate); }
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
