#include "host/DesktopVideo.h"

#include <memory>

#include "engine/store/Store.h"
#include "host/VideoOverlay.h"

int DesktopVideo::zoneStatus(const std::string& zone) {
    const engine::Store& store = engine::Store::shared();
    const bool ready =
        store.getBool(std::string(kReadyKey) + "-" + zone, store.getBool(kReadyKey, true));
    return ready ? kZoneReady : 1;
}

void DesktopVideo::report(const std::string& zone, bool shown) {
    playing = false;
    if (listener) listener->onAdColonyFinished({zone, shown});
}

void DesktopVideo::show(const std::string& zone) {
    const engine::Store& store = engine::Store::shared();
    const std::string outcome = store.getString(kOutcomeKey, "watched");
    // One clip at a time; a zone that is not ready fails like a video that
    // did not load.
    if (playing || outcome == "failed" || zoneStatus(zone) != kZoneReady) {
        HostOverlay::later([this, zone] { report(zone, false); });
        return;
    }
    const float seconds = static_cast<float>(store.getDouble(kSecondsKey, 3.0));
    const float skipAfter = outcome == "skipped" ? 1.0f : -1.0f;
    auto overlay = std::make_shared<VideoOverlay>(
        zone, seconds, skipAfter, [this, zone](bool watched) { report(zone, watched); });
    playing = HostOverlay::present(overlay);
    if (!playing) HostOverlay::later([this, zone] { report(zone, false); });
}
