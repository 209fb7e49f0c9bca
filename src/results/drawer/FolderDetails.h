#pragma once

#include "model/Node.h"

#include <QList>
#include <QWidget>

namespace nookly {

// "Biggest inside": the caption and one 26 pt row per child (kind dot, name cut
// at the end, size in equal-width digits).
class FolderDetails : public QWidget {
    Q_OBJECT
public:
    explicit FolderDetails(QList<Node> children, QWidget* parent = nullptr);
    const QList<Node>& children() const { return children_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Node> children_;
};

} // namespace nookly
