#pragma once
// Whether a window manager carries out the window's fullscreen requests. On a bare X server
// (a kiosk, a virtual display) nobody does: SDL then reports the display's size while the
// window keeps its own, so the backend covers the display with the window itself.
struct SDL_Window;

namespace darts {

// False only on X11 with no EWMH window manager running; true wherever it cannot tell.
bool WindowManagerDoesFullscreen(SDL_Window* window);

}  // namespace darts
