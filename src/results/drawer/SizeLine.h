#pragma once

#include <QString>
#include <QWidget>

namespace nookly {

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

} // namespace nookly
