#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Observation.h"
#include "style/controls/RollingText.h"

#include <QWidget>

class QGraphicsOpacityEffect;

namespace nookly {

class AccentButton;
class AppModel;

// The free space as the headline writes it: whole GB from 100 on (halves away
// from zero), one decimal below.
QString freeFigure(double freeGB);

// The free space in very large tight figures with "GB free" on their baseline,
// and "of <total>" under them. A new figure rolls in: the old one slides up and
// fades while the new one rises into place.
class FreeSpaceFigure : public QWidget {
public:
    explicit FreeSpaceFigure(QWidget* parent = nullptr);

    void setDisk(double freeGB, double totalGB, const Spring* roll);
    const QString& figure() const { return figure_.text(); }
    const QString& totalText() const { return total_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RollingText figure_;
    QString total_;
};

// The map screen's headline: the free space on the left, and on the right the
// "Clean up" button (with what is ready to go) while there is anything the
// clean-up panel could propose. The button fades out while the panel or the
// drawer is shown and takes no clicks then.
class MapHero : public QWidget {
    Q_OBJECT
public:
    explicit MapHero(AppModel& model, QWidget* parent = nullptr);

    FreeSpaceFigure* figure() const { return figure_; }
    AccentButton* cleanUpButton() const { return cleanUp_; }
    // Whether the button is there and visible (not faded out).
    bool cleanUpShown() const;

private:
    void refresh(const Transaction& transaction);
    void fadeStep();

    AppModel& m_;
    FreeSpaceFigure* figure_;
    AccentButton* cleanUp_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    Animated shown_{1}; // the button's opacity
    bool first_ = true;
    Observer observer_;
};

} // namespace nookly
