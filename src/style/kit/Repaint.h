#pragma once

namespace nookly {

// Every window draws itself again when the appearance changes: colours resolve
// at paint time, so nothing needs rebuilding. Called once at start-up; calling
// it again does nothing.
void repaintOnAppearanceChange();

} // namespace nookly
