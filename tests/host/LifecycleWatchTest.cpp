/*
 * Tests that window events and application callbacks together produce a single background or
 * foreground call per change, and that installing the desktop host provides the bridge methods
 * until shutdown. The first test wraps a recording application in a LifecycleWatch and compares
 * the recorded calls; the second goes through StoreHelper to the host's list of screen views.
 */
#include "host/LifecycleWatch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/testing/HeadlessApp.h"
#include "host/DesktopHost.h"
#include "platform/HostBridge.h"
#include "platform/StoreHelper.h"
#include "tests/platform/ServiceFixture.h"

namespace {

// Stands in for the game behind the watch and keeps the order of the calls it receives.
struct Recorder : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// The tests never poll after this push, so the watch has to react while the event is being pushed.
void windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

TEST(LifecycleWatchTest, FocusAndMinimiseEachChangeTheStateOnce) {
    engine::testing::HeadlessApp headless;
    Recorder app;
    LifecycleWatch watch(app);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(app.calls.empty()) << "nothing before the launch";
    ASSERT_TRUE(watch.applicationDidFinishLaunching());

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The lost focus has already moved the state to background, so this call and the event after
    // it must add nothing.
    watch.applicationDidEnterBackground();  // the window is then minimised
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(app.calls, std::vector<std::string>{"background"});
    EXPECT_TRUE(watch.isInBackground());

    watch.applicationWillEnterForeground();  // restored
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // A second round trip adds one call each way: 2 + 2 = 4.
    EXPECT_EQ(app.calls.size(), 4u);
    // The pushed events are still queued, and later tests in the process would otherwise receive
    // them.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

class DesktopHostTest : public ServiceFixture {};

TEST_F(DesktopHostTest, ProvidesTheBridgeAndRecordsScreenViews) {
    DesktopHost::install(folder.string());
    for (const char* method : {"showReviewTask", "hideBannerAds", "gaLogScreen"}) {
        EXPECT_TRUE(HostBridge::provides(method)) << method;
    }
    // The list may already hold views, so the check is for growth by one.
    const size_t before = DesktopHost::screenViews().size();
    StoreHelper::sharedStoreHelper()->GALogScene("Android - Play Scene");
    ASSERT_EQ(DesktopHost::screenViews().size(), before + 1);
    EXPECT_EQ(DesktopHost::screenViews().back(), "Android - Play Scene");
    EXPECT_TRUE(engine::Store::shared().has("network-available"));
    // Only web addresses leave the game.
    EXPECT_FALSE(DesktopHost::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(DesktopHost::openUrl("javascript:alert(1)"));
    StoreHelper::destroyInstance();
    DesktopHost::shutdown();
    EXPECT_FALSE(HostBridge::provides("gaLogScreen"));
}

}  // namespace
