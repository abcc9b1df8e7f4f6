// The program's side of the frame loop: the director calls these when launching has
// finished and when the window goes to the background (minimised) and comes back.
// No SDL.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // Builds and runs the first scene; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
