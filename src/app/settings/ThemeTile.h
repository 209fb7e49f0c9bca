#pragma once

#include "style/controls/FaceButton.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace nookly {

// One appearance choice: a miniature window (light, dark, or split for the
// desktop's choice) in an accent ring while chosen, over its label.
class ThemeTile : public FaceButton {
    Q_OBJECT
public:
    ThemeTile(const QString& label, std::optional<bool> preview, QWidget* parent = nullptr);
    void setChosen(bool chosen);
    bool chosen() const { return chosen_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintFace(QPainter& painter) override;

private:
    std::optional<bool> preview_;
    bool chosen_ = false;
};

} // namespace nookly
