#pragma once

#include "platform/state/Observation.h"
#include "style/controls/RollingText.h"

#include <QWidget>

#include <algorithm>

namespace nookly {

class AppModel;
class Backdrop;
class SoftDangerButton;
class TextButton;

// "<n> selected · <size>" in equal-width digits, the count in `ink2` and the
// size in `ink`. Changed under an animation, the figures roll: the old ones
// slide up and fade while the new ones rise into place.
class SelectionSummary : public QWidget {
public:
    explicit SelectionSummary(QWidget* parent = nullptr);
    // `roll` null: the figures change at once.
    void setFigures(qsizetype count, const QString& size, const Spring* roll = nullptr);
    QString text() const { return lead_.text() + size_.text(); }
    // 0 the old figures .. 1 the new ones, as drawn now.
    double rollProgress() const { return std::min(lead_.progress(), size_.progress()); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RollingText lead_;
    RollingText size_;
};

// The floating capsule that shows what is selected, with "Clear" and "Move to
// Trash". It only draws and calls the model; the shell places it and decides
// when it comes and goes. Its widget is larger than the capsule by the room
// the shadow takes.
class SelectionBar : public QWidget {
    Q_OBJECT
public:
    explicit SelectionBar(AppModel& model, QWidget* parent = nullptr);

    SelectionSummary* summary() const { return summary_; }
    TextButton* clearButton() const { return clear_; }
    SoftDangerButton* moveButton() const { return move_; }
    const Backdrop& backdrop() const { return *backdrop_; }
    // The capsule within the widget.
    QRectF capsuleRect() const;
    // Room around the capsule for its shadow.
    static constexpr int shadowRoom = 16;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh(const Transaction& transaction);

    AppModel& m_;
    Backdrop* backdrop_;
    SelectionSummary* summary_;
    TextButton* clear_;
    SoftDangerButton* move_;
    Observer observer_;
};

} // namespace nookly
