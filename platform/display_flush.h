// Getting what was drawn to the display server while the thread stays blocked.
#pragma once

namespace quinzola {

// Sends the requests the window system connection has buffered. On X11 a repaint reaches the server at
// once; a Wayland client keeps its requests until the event loop waits, so an animation that blocks
// between frames would otherwise show only some of them. Handles no event.
void FlushDisplay();

}  // namespace quinzola
