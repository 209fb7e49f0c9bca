#pragma once

#include <QString>
#include <QWidget>

namespace nookly {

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

} // namespace nookly
