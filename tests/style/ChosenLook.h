#pragma once

#include "platform/desktop/Appearance.h"
#include "style/StockPalette.h"

namespace nookly {

// Chooses the light or the dark look as Settings does: the appearance and the
// stock widgets' palette with it.
inline void chooseLook(bool dark)
{
    Appearance::shared().setChoice(dark ? Appearance::Choice::dark : Appearance::Choice::light);
    applyStockPalette(dark);
}

} // namespace nookly
