#include "host/LifecycleWatch.h"

#include <SDL.h>

namespace {

int watchFocus(void* data, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    auto* watch = static_cast<LifecycleWatch*>(data);
    if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        watch->applicationDidEnterBackground();
    } else if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        watch->applicationWillEnterForeground();
    }
    return 0;
}

}  // namespace

LifecycleWatch::LifecycleWatch(engine::Application& application) : app(application) {
    SDL_AddEventWatch(watchFocus, this);
}

LifecycleWatch::~LifecycleWatch() {
    SDL_DelEventWatch(watchFocus, this);
}

bool LifecycleWatch::applicationDidFinishLaunching() {
    launched = app.applicationDidFinishLaunching();
    return launched;
}

void LifecycleWatch::applicationDidEnterBackground() {
    if (!launched || background) return;
    background = true;
    app.applicationDidEnterBackground();
}

void LifecycleWatch::applicationWillEnterForeground() {
    if (!launched || !background) return;
    background = false;
    app.applicationWillEnterForeground();
}
