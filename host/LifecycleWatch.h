// Going to the background on the desktop: the engine reports minimising and
// restoring the window; this also counts losing and regaining the keyboard
// focus, and passes each change to the application once.
#pragma once

#include "engine/Application.h"

class LifecycleWatch : public engine::Application {
public:
    // Watches the window's focus until destroyed; app must outlive it.
    explicit LifecycleWatch(engine::Application& app);
    ~LifecycleWatch() override;
    LifecycleWatch(const LifecycleWatch&) = delete;
    LifecycleWatch& operator=(const LifecycleWatch&) = delete;

    bool applicationDidFinishLaunching() override;
    // Forwarded only when the application is in the foreground.
    void applicationDidEnterBackground() override;
    // Forwarded only when the application is in the background.
    void applicationWillEnterForeground() override;

    bool isInBackground() const { return background; }

private:
    engine::Application& app;
    bool background = false;
    bool launched = false;
};
