#pragma once

#include "model/Node.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace nookly {

// The drawer's smaller pieces, each painting itself in palette colours.

// The other account a node belongs to: its 20 pt picture and its name on a
// faint capsule, 26 pt high.
class OwnerChip : public QWidget {
    Q_OBJECT
public:
    explicit OwnerChip(const QString& account, QWidget* parent = nullptr);
    const QString& account() const { return account_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString account_;
};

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

// The size in large digits and its unit beside them on one baseline: 84 pt
// for a folder, 104 pt otherwise, shrinking (to half at most) to fit.
class SizeLine : public QWidget {
    Q_OBJECT
public:
    SizeLine(double gb, bool folder, QWidget* parent = nullptr);
    const QString& number() const { return number_; }
    const QString& unit() const { return unit_; }
    // The number's point size as drawn at the current width.
    double numberSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double numberWidth(double size) const;

    QString number_;
    QString unit_;
    bool folder_;
};

// A short verdict on a faint capsule, 28 pt high.
class Pill : public QWidget {
    Q_OBJECT
public:
    explicit Pill(const QString& text, QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace nookly
