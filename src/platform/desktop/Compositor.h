#pragma once

namespace nookly {

// Whether the desktop blends translucent windows with what lies behind them.
// Wayland always does; an X server does only while a compositing manager owns
// the screen's _NET_WM_CM selection; other platforms (offscreen, a VNC server)
// do not. Without it a translucent pop-up shows black where it should be clear,
// so pop-ups paint themselves opaque there. GUI thread only; asks each time.
bool desktopComposites();

} // namespace nookly
