#pragma once

class QInputEvent;

namespace nookly {

// Whether the click being handled is a Ctrl-click (the design's Command key):
// the event's own modifiers when given, else the modifier state of the event
// being dispatched, else the keyboard's live state.
bool cmdHeld(const QInputEvent* current = nullptr);

} // namespace nookly
