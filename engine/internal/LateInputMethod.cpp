#include "engine/internal/LateInputMethod.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Log.h"

#if defined(QUORVEL_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>
#define QUORVEL_LATE_IM 1
#endif

namespace engine::internal {

LateInputMethod& LateInputMethod::get() {
    static LateInputMethod one;
    return one;
}

#ifdef QUORVEL_LATE_IM
namespace {
// No server of this name exists: Xlib's answer to it is "none" at once.
constexpr const char* kNoServer = "@im=quorvel-later";

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// SDL speaks to a desktop's input-method service over D-Bus beside Xlib's method when
// one may be there (asked for by name, or IBus's address files, which SDL looks for
// even unasked): its text and Xlib's would both claim the keys, so SDL keeps its own.
bool serviceMayAnswer() {
    if (set("SDL_IM_MODULE") || set("IBUS_ADDRESS")) return true;
    std::string config;
    if (set("XDG_CONFIG_HOME"))
        config = std::getenv("XDG_CONFIG_HOME");
    else if (set("HOME"))
        config = std::string(std::getenv("HOME")) + "/.config";
    else
        return false;
    return access((config + "/ibus/bus").c_str(), F_OK) == 0;
}
}  // namespace
#endif

void LateInputMethod::beforeSdlInit() {
#ifdef QUORVEL_LATE_IM
    const char* named = std::getenv("XMODIFIERS");
    if (named != nullptr && *named != '\0') return;
    if (serviceMayAnswer()) return;
    emptyBefore_ = named != nullptr;
    envChanged_ = setenv("XMODIFIERS", kNoServer, 1) == 0;
#endif
}

void LateInputMethod::afterSdlInit() {
#ifdef QUORVEL_LATE_IM
    if (!envChanged_) return;
    if (emptyBefore_)
        setenv("XMODIFIERS", "", 1);
    else
        unsetenv("XMODIFIERS");
#endif
}

void LateInputMethod::afterWindow(SDL_Window* window) {
#ifdef QUORVEL_LATE_IM
    if (!envChanged_ || window == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    // Without the keyboard extension's held-key detection SDL opens the input method
    // itself whatever the environment says ("@im=none"): nothing is left for later.
    Bool detectable = False;
    if (!XkbGetDetectableAutoRepeat(display, &detectable) || !detectable) return;
    display_ = display;
    xwindow_ = info.info.x11.window;
    windowId_ = SDL_GetWindowID(window);
    window_ = window;
    deferred_ = true;
#else
    (void)window;
#endif
}

#ifdef QUORVEL_LATE_IM
namespace {
// The class SDL gives the window and gave its input method: the environment's, else the
// program's file name.
std::string className() {
    if (const char* set = std::getenv("SDL_VIDEO_X11_WMCLASS")) return set;
    char link[1024];
    ssize_t n = readlink("/proc/self/exe", link, sizeof link - 1);
    if (n > 0) {
        link[n] = '\0';
        const char* slash = std::strrchr(link, '/');
        return slash != nullptr ? slash + 1 : link;
    }
    return "SDL_App";
}
}  // namespace
#endif

void LateInputMethod::openForText() {
#ifdef QUORVEL_LATE_IM
    if (!deferred_ || tried_) return;
    tried_ = true;
    Display* display = static_cast<Display*>(display_);
    // As SDL opens it: the environment's locale and modifiers for the opening only,
    // the locale put back first because the modifiers depend on it.
    // Only the character type: other threads run now, and numbers keep their format.
    std::string locale = std::setlocale(LC_CTYPE, nullptr) ? std::setlocale(LC_CTYPE, nullptr) : "C";
    const char* mods = XSetLocaleModifiers(nullptr);
    std::string modifiers = mods != nullptr ? mods : "";
    std::setlocale(LC_CTYPE, "");
    XSetLocaleModifiers("");
    std::string name = className();
    XIM im = XOpenIM(display, nullptr, name.data(), name.data());
    std::setlocale(LC_CTYPE, locale.c_str());
    XSetLocaleModifiers(modifiers.c_str());
    if (im == nullptr) {
        // As with SDL at its start: keys give their plain text only.
        Log::warn("input", "no input method: keys give their plain text only");
        deferred_ = false;
        return;
    }
    Window w = static_cast<Window>(xwindow_);
    XIC ic = XCreateIC(im, XNClientWindow, w, XNFocusWindow, w, XNInputStyle,
                       XIMPreeditNothing | XIMStatusNothing, nullptr);
    if (ic == nullptr) {
        XCloseIM(im);
        Log::warn("input", "no input context: keys give their plain text only");
        deferred_ = false;
        return;
    }
    // The events the method filters: SDL selected key presses and releases already.
    long filtered = 0;
    if (XGetICValues(ic, XNFilterEvents, &filtered, nullptr) == nullptr && filtered != 0) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, w, &attributes) &&
            (attributes.your_event_mask & filtered) != filtered)
            XSelectInput(display, w, attributes.your_event_mask | filtered);
    }
    // The window's focus came before the context: SDL would have given it then.
    if (SDL_GetKeyboardFocus() == window_) XSetICFocus(ic);
    im_ = im;
    ic_ = ic;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
}

bool LateInputMethod::textOf(const SDL_Event& e, std::string& text) {
#ifdef QUORVEL_LATE_IM
    if (ic_ == nullptr || e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr ||
        e.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    XEvent xe = e.syswm.msg->msg.x11.event;
    if (xe.xany.window != static_cast<Window>(xwindow_)) return false;
    XIC ic = static_cast<XIC>(ic_);
    switch (xe.type) {
        case FocusIn:
        case FocusOut:
            // SDL's own reading of focus changes: a grab's or a child's is no change.
            if (xe.xfocus.mode == NotifyGrab || xe.xfocus.mode == NotifyUngrab) return false;
            if (xe.type == FocusIn) {
                if (xe.xfocus.detail == NotifyInferior || xe.xfocus.detail == NotifyPointer)
                    return false;
                XSetICFocus(ic);
            } else {
                if (xe.xfocus.detail == NotifyInferior) return false;
                XUnsetICFocus(ic);
            }
            return false;
        case KeyPress: {
            // SDL filtered the event through the method before handing it on: a dead
            // key or a sequence's middle never comes here, a completed one comes as
            // its text.
            std::vector<char> buffer(64);
            KeySym keysym = NoSymbol;
            Status status = 0;
            int n = Xutf8LookupString(ic, &xe.xkey, buffer.data(), static_cast<int>(buffer.size()),
                                      &keysym, &status);
            if (status == XBufferOverflow) {
                buffer.resize(static_cast<size_t>(n) + 1);
                n = Xutf8LookupString(ic, &xe.xkey, buffer.data(),
                                      static_cast<int>(buffer.size()), &keysym, &status);
            }
            if ((status != XLookupChars && status != XLookupBoth) || n <= 0) return false;
            // As SDL posts it: no text for control characters (Return, Backspace).
            unsigned char first = static_cast<unsigned char>(buffer[0]);
            if (first < ' ' || first == 127) return false;
            if (SDL_GetEventState(SDL_TEXTINPUT) != SDL_ENABLE) return false;
            text.assign(buffer.data(), static_cast<size_t>(n));
            return true;
        }
        default:
            return false;
    }
#else
    (void)e;
    (void)text;
    return false;
#endif
}

bool LateInputMethod::replacesSdlText(const SDL_Event& e) const {
    return ic_ != nullptr && e.type == SDL_TEXTINPUT && e.text.windowID == windowId_;
}

void LateInputMethod::close() {
#ifdef QUORVEL_LATE_IM
    if (ic_ != nullptr) XDestroyIC(static_cast<XIC>(ic_));
    if (im_ != nullptr) XCloseIM(static_cast<XIM>(im_));
    if (ic_ != nullptr) SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
#endif
    ic_ = nullptr;
    im_ = nullptr;
    display_ = nullptr;
    window_ = nullptr;
    xwindow_ = 0;
    windowId_ = 0;
    deferred_ = false;
    tried_ = false;
    envChanged_ = false;
    emptyBefore_ = false;
}

}  // namespace engine::internal
