#pragma once

#include "app/start/StartButtons.h"
#include "platform/desktop/Animated.h"
#include "platform/state/Transaction.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace nookly {

class RowArrival;

// One account's chip: its picture and "You" or its name; filled with the
// selection colour while the account is included.
class AccountChip : public FaceButton {
    Q_OBJECT
public:
    AccountChip(const QString& user, bool mine, QWidget* parent = nullptr);
    void setOn(bool on, const Transaction& transaction);
    bool isOn() const { return on_; }
    bool mine() const { return mine_; }
    const QString& user() const { return user_; }
    QSize sizeHint() const override;
    // The chip's width with its name given at most `nameWidth`, cut with an
    // ellipsis when it is longer.
    int widthWithName(double nameWidth) const;
    // Gives the name at most `nameWidth` and takes the width that leaves.
    void fitName(double nameWidth);
    // The name as drawn: whole, or cut to the width the row could give it.
    const QString& shownText() const { return shown_; }
    double nameWidth() const { return nameWidth_; }

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintBehind(QPainter& painter) override;
    void paintFace(QPainter& painter) override;

private:
    QString user_;
    bool mine_;
    bool on_ = false;
    double nameWidth_ = 0; // the whole name's
    QString shown_;
    Animated fill_; // 0 off .. 1 on
};

// The start screen's row of account chips on a track capsule: the user's own
// first and always on, then every other account, which a click includes in a
// whole-computer scan or leaves out again. Where the row gets less than its
// width, the longest names are cut first; chips that would not fit even with
// their names cut to an ellipsis are left off the end (the Settings switch
// still includes every account).
class AccountChips : public QWidget {
    Q_OBJECT
public:
    AccountChips(const QStringList& users, const QString& me, std::function<void(const QString&)> toggle,
                 QWidget* parent = nullptr);
    void setIncluded(const QSet<QString>& included, const Transaction& transaction);
    // How far the row has come in, 0 gone .. 1 in place: it fades with this
    // and grows from 0.96 of its size about its leading edge.
    void setPresence(double presence);
    double opacity() const { return presence_; }
    double scale() const { return 0.96 + 0.04 * presence_; }
    const std::vector<AccountChip*>& chips() const { return chips_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // How many chips the row shows, from the first, and the most each name may take.
    struct Fit {
        size_t shown;
        double cap;
    };
    Fit fit() const;
    void place();
    // The right end of the last chip placed, where the track ends.
    int trackEnd_ = 0;
    std::vector<AccountChip*> chips_;
    double presence_ = 1;
    RowArrival* arrival_; // draws the row and its chips faded and scaled while it moves
};

} // namespace nookly
