// Xlib's input method, opened when a text field first wants text instead of at SDL's
// start: backend code only (SDL and the window system's own library).
#pragma once

#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine::internal {

// SDL opens Xlib's input method inside SDL_Init, and with it reads the locale's whole
// compose table (some 10 ms of every start), though most runs never type a letter.
// Call around SDL_Init: when the player names no input-method server (XMODIFIERS unset
// or empty) SDL is pointed at one that is not there, so it opens none, and the
// environment is put back at once. A player who names a server, or whose desktop may
// run an input-method service SDL would speak to, keeps SDL's own path.
class LateInputMethod {
public:
    static LateInputMethod& get();

    void beforeSdlInit();
    void afterSdlInit();
    // `window` is the game's window on the X driver (else nothing is left for later).
    void afterWindow(SDL_Window* window);

    bool deferred() const { return deferred_; }
    bool open() const { return ic_ != nullptr; }

    // Opens the input method and the window's input context as SDL would have at its
    // start, and asks SDL for the window system's events from then on. Once only.
    void openForText();

    // A window-system event, once open: focus goes to the input context, a key press
    // gives its text (dead keys and compose sequences completed). True with `text` set
    // when the key gave text.
    bool textOf(const SDL_Event& e, std::string& text);

    // SDL's own text from a key (Latin-1 only without an input context) is not the
    // player's once the input method here speaks for the window.
    bool replacesSdlText(const SDL_Event& e) const;

    void close();

private:
    bool deferred_ = false;
    bool envChanged_ = false;
    bool emptyBefore_ = false;
    SDL_Window* window_ = nullptr;
    void* display_ = nullptr;
    unsigned long xwindow_ = 0;
    unsigned int windowId_ = 0;
    void* im_ = nullptr;
    void* ic_ = nullptr;
    bool tried_ = false;
};

}  // namespace engine::internal
