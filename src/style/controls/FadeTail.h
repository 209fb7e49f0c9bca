#pragma once

#include "style/controls/MaskFade.h"

namespace nookly {

// Fades a widget out toward its trailing edge: the first 82 % of its width shows
// unchanged, the last 18 % fades linearly to nothing. Apply with
// `widget->setGraphicsEffect(new FadeTail)`.
class FadeTail : public MaskFade {
public:
    explicit FadeTail(QObject* parent = nullptr) : MaskFade(parent) {}

protected:
    QLinearGradient mask(QSizeF size) const override;
};

} // namespace nookly
