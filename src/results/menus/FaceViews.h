#pragma once

#include "results/menus/FilterFaces.h"

#include <QWidget>

namespace nookly {

// The content of the kinds menu's capsule: overlapping 10 pt dots in the kinds'
// colours, each ringed in `canvas`, then the text. Takes the capsule's font.
class KindsFaceView : public QWidget {
    Q_OBJECT
public:
    explicit KindsFaceView(QWidget* parent = nullptr);
    void setLook(const KindsFaceLook& look);
    const KindsFaceLook& look() const { return look_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double dotsWidth() const;
    KindsFaceLook look_;
};

// The content of the safety and account menu's capsule: a 9 pt dot in the
// option's colour or an 11 pt symbol in `ink2`, then the text.
class FilterFaceView : public QWidget {
    Q_OBJECT
public:
    explicit FilterFaceView(QWidget* parent = nullptr);
    void setLook(const FilterFaceLook& look);
    const FilterFaceLook& look() const { return look_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double iconWidth() const;
    FilterFaceLook look_;
};

} // namespace nookly
