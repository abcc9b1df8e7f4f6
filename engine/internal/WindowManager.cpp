#include "engine/internal/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(QUORVEL_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#endif

namespace engine::internal {

#if defined(QUORVEL_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)

namespace {

// A check window left behind by a window manager that has gone must not end the game.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The one window that property of `of` names, or 0.
Window windowProperty(Display* display, Window of, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return named;
}

bool listsAtom(Display* display, Window root, Atom list, Atom wanted) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, list, 0, 4096, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_ATOM && format == 32) {
            const unsigned long* atoms = reinterpret_cast<unsigned long*>(data);
            found = std::find(atoms, atoms + count, static_cast<unsigned long>(wanted)) !=
                    atoms + count;
        }
        XFree(data);
    }
    return found;
}

}  // namespace

bool windowManagerTakesFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return true;
    const Window root = attributes.root;
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
    // A window manager that keeps the desktop conventions names a check window on the root,
    // which names itself, and lists what it supports there.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window manager = windowProperty(display, root, check);
    const bool running = manager != 0 && windowProperty(display, manager, check) == manager;
    const bool takes =
        running && listsAtom(display, root, XInternAtom(display, "_NET_SUPPORTED", False),
                             XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    XSync(display, False);
    XSetErrorHandler(previous);
    return takes;
}

#else

bool windowManagerTakesFullscreen(SDL_Window*) {
    return true;
}

#endif

}  // namespace engine::internal
