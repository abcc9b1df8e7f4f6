// The modal message boxes of the platform services ("CHÚC MỪNG", "VIDEO
// ERROR!", ...). The shell installs the engine's message box as the presenter;
// tests watch the notices. No engine types here.
#pragma once

#include <functional>
#include <string>

class Notice {
public:
    using Presenter = std::function<void(const std::string& text, const std::string& title)>;

    // Hands the notice to the presenter and to the watcher, when set. Without
    // a presenter the notice is not shown (a program without a window).
    static void show(const std::string& text, const std::string& title);
    // The shell's message box; an empty function removes it.
    static void setPresenter(Presenter presenter);
    // Every later notice is also handed to the watcher; an empty one stops it.
    static void setWatcher(Presenter watcher);
};
