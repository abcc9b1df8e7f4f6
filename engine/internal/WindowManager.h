// What the desktop's window manager will do for a window: backend code only (SDL and the
// window system's own library); nothing above the director uses it.
#pragma once

struct SDL_Window;

namespace engine::internal {

// Whether asking SDL for full screen will be answered. False only on an X server with no
// window manager that takes windows full screen (a kiosk session, a bare server): SDL's
// request goes unheard there while SDL takes the window for the display's size. True on
// every other system.
bool windowManagerTakesFullscreen(SDL_Window* window);

}  // namespace engine::internal
