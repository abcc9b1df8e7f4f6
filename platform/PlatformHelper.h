// Leaving the application: the main menu's quit ends the engine's only scene.
#pragma once

#include <functional>

class PlatformHelper {
public:
    static PlatformHelper* sharedPlatformHelper();
    // Ends the running scene through the engine, which ends the application
    // after the current frame.
    static void exit();
    // Tests watch the quit instead of ending their director; an empty
    // function restores the engine's.
    static void setExitHandler(std::function<void()> handler);

private:
    PlatformHelper() = default;
    static PlatformHelper* _instance;
};
