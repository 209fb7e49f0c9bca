#pragma once

#include "core/system/DiskInfo.h"

#include <QWidget>

namespace nookly {

// The free space as a very large figure followed by "GB free", on one
// baseline; the figure shrinks (down to half) when the row is too narrow or,
// in a window lower than designed, too low.
class FreeSpaceHeadline : public QWidget {
public:
    explicit FreeSpaceHeadline(QWidget* parent = nullptr);
    void setFree(double gb);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double free_ = 0;
};

// The disk's name beside a two-part bar of used (muted, left) and free
// (strong, right) space, and under it the used and total figures.
class DiskUsage : public QWidget {
public:
    DiskUsage(QString diskName, QWidget* parent = nullptr);
    void setDisk(const DiskInfo& disk);
    QSize sizeHint() const override;
    // The bar's rectangle, in the widget's coordinates.
    QRectF barRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    DiskInfo disk_;
};

} // namespace nookly
