#pragma once

#include "platform/state/Observation.h"
#include "style/controls/CapsuleMenuLabel.h"

#include <QPointer>
#include <QString>

namespace nookly {

class AppModel;

// An account's display text: "shared" is "Shared & system", the user's own
// account (matched ignoring letter case) gains " (you)".
QString accountName(const QString& account);

// The list view's account menu: a capsule naming the account filter ("All
// accounts" without one) that opens, below itself, the accounts with their
// totals. Choosing one filters the model at once and leaves the menu open; a
// click outside closes it.
class AccountMenu : public CapsuleMenuLabel {
    Q_OBJECT
public:
    explicit AccountMenu(AppModel& model, QWidget* parent = nullptr);
    ~AccountMenu() override;

    QString faceText() const;
    // The open menu, none while closed.
    QWidget* menu() const { return popup_; }
    void setMenuOpen(bool open);

private:
    AppModel& m_;
    QPointer<QWidget> popup_;
};

} // namespace nookly
