#include "engine/internal/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>

#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Rect.h"
#include "engine/TextField.h"

// web/library.js: links in what the page's runtime needs.
extern "C" void quorvel_page_runtime();

namespace engine {
namespace internal {

namespace {
std::function<void(bool)>& visibilityHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

std::function<bool()>& frameHandler() {
    static std::function<bool()> handler;
    return handler;
}
}  // namespace

void pageEditText(TextField* field) {
    if (field == nullptr) {
        EM_ASM(if (Module["quorvelEditText"]) Module["quorvelEditText"](null));
        return;
    }
    // The box in frame pixels, top-left origin; the page divides by its pixel ratio.
    const Director& director = Director::getInstance();
    const Rect box = field->getWorldBoundingBox();
    const Vec2 topLeft = director.convertSceneToFrame(Vec2(box.getMinX(), box.getMaxY()));
    const Vec2 bottomRight = director.convertSceneToFrame(Vec2(box.getMaxX(), box.getMinY()));
    const std::string& text = field->getText();
    EM_ASM(
        {
            if (Module["quorvelEditText"])
                Module["quorvelEditText"]({
                    x : $0, y : $1, width : $2, height : $3,
                    text : UTF8ToString($4), limit : $5, placeholder : UTF8ToString($6)
                });
        },
        topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y, text.c_str(),
        field->getMaxLength(), field->getPlaceholder().c_str());
}

void pageWatchVisibility(std::function<void(bool hidden)> changed) {
    visibilityHandler() = std::move(changed);
    emscripten_set_visibilitychange_callback(
        nullptr, 0, [](int, const EmscriptenVisibilityChangeEvent* event, void*) -> EM_BOOL {
            if (visibilityHandler()) visibilityHandler()(event->hidden != 0);
            return 0;
        });
}

void pageRunFrames(std::function<bool()> frame) {
    frameHandler() = std::move(frame);
    quorvel_page_runtime();
    // 0 frames a second: the browser's own pace (its animation frames).
    emscripten_set_main_loop(
        [] {
            static bool first = true;
            const bool more = frameHandler()();
            if (first) {
                first = false;
                EM_ASM(Module["quorvelFirstFrame"] = performance.now());
            }
            if (!more) {
                emscripten_cancel_main_loop();
                EM_ASM(if (Module["quorvelEnded"]) Module["quorvelEnded"]());
            }
        },
        0, 1);
    __builtin_unreachable();
}

}  // namespace internal
}  // namespace engine

// What the page tells the game: the text box's text, its Return, its closing,
// and the phone's back gesture.
extern "C" {

EMSCRIPTEN_KEEPALIVE void quorvel_page_text(const char* utf8) {
    engine::TextField* field = engine::Director::getInstance().getTextInputTarget();
    if (field != nullptr && field->isEditing()) field->setText(utf8);
}

EMSCRIPTEN_KEEPALIVE void quorvel_page_return() {
    engine::TextField* field = engine::Director::getInstance().getTextInputTarget();
    if (field != nullptr && field->isEditing()) field->pressReturn();
}

EMSCRIPTEN_KEEPALIVE void quorvel_page_text_closed() {
    engine::TextField* field = engine::Director::getInstance().getTextInputTarget();
    if (field != nullptr && field->isEditing()) field->endEditing();
}

EMSCRIPTEN_KEEPALIVE void quorvel_page_back() {
    engine::Director& director = engine::Director::getInstance();
    director.pushKey(engine::KeyCode::Back, true);
    director.pushKey(engine::KeyCode::Back, false);
}
}
#endif
