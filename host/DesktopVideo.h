// The desktop's rewarded-video service: every zone is ready unless the store
// says otherwise, and showing plays the in-game clip. The store keys set
// readiness and the outcome for tests and demos:
//   "host-video-ready" (bool, true), "host-video-ready-<zone>" (bool),
//   "host-video-outcome" ("watched", "failed" or "skipped"; "watched"),
//   "host-video-seconds" (the clip's length, 3).
#pragma once

#include <string>

#include "platform/VideoPlugin.h"

class DesktopVideo : public VideoPlugin {
public:
    static constexpr const char* kReadyKey = "host-video-ready";
    static constexpr const char* kOutcomeKey = "host-video-outcome";
    static constexpr const char* kSecondsKey = "host-video-seconds";

    void setListener(Listener* listener) override { this->listener = listener; }
    void initialise() override {}
    // kZoneReady when ready, 1 (loading) when not.
    int zoneStatus(const std::string& zone) override;
    // "failed" reports at once (next frame) without a clip; "skipped" ends the
    // clip after a second; "watched" plays it to its end.
    void show(const std::string& zone) override;

private:
    void report(const std::string& zone, bool shown);

    Listener* listener = nullptr;
    bool playing = false;
};
