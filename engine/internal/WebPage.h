// The director's side of the page it runs in, in a browser build (nothing
// elsewhere): the page's own text box over a field being edited, the page's
// visibility, and the frame loop handed to the browser.
#pragma once

#ifdef __EMSCRIPTEN__
#include <functional>

namespace engine {
class TextField;
namespace internal {

// Shows the page's text box over field (raising a phone's keyboard), or hides it.
void pageEditText(TextField* field);
// Calls changed(true) when the page is hidden and changed(false) when it shows
// again, at once: a hidden page gets no frames to read events in.
void pageWatchVisibility(std::function<void(bool hidden)> changed);
// Runs frame at each of the browser's frames until it returns false. Does not
// return: the caller's locals live on.
[[noreturn]] void pageRunFrames(std::function<bool()> frame);

}  // namespace internal
}  // namespace engine
#endif
