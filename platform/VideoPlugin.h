// The rewarded-video service as the game sees it: readiness and showing by zone
// name, one end-of-video report. The desktop host and tests implement it.
#pragma once

#include <string>

class VideoPlugin {
public:
    // Zone status code of a zone whose video can be shown now.
    static constexpr int kZoneReady = 3;

    struct Report {
        std::string zone;
        bool shown = false;  // false: failed to load, or skipped
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onAdColonyFinished(const Report& report) = 0;
        virtual void onAdColonyChange(const std::string& /*zone*/, bool /*available*/) {}
        virtual void onAdColonyReward(const std::string& /*zone*/, int /*amount*/) {}
        virtual void onAdColonyStarted(const std::string& /*zone*/) {}
    };

    virtual ~VideoPlugin() = default;
    // The listener stays registered until replaced; nullptr unregisters.
    virtual void setListener(Listener* listener) = 0;
    virtual void initialise() = 0;
    virtual int zoneStatus(const std::string& zone) = 0;
    // Plays the zone's video; its end is reported to the listener later, on
    // the main thread, never from inside this call.
    virtual void show(const std::string& zone) = 0;
};
