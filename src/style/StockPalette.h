#pragma once

namespace nookly {

// Gives stock widgets (push buttons, tooltips, dialogs) the Fusion style with a
// palette of the named colours in the given appearance, so none shows dark text
// on a dark panel.
void applyStockPalette(bool dark);

} // namespace nookly
