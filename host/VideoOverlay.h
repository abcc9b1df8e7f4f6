// The desktop's rewarded "video": a short full-screen clip with the zone's
// name and a countdown, then done(watched). The back key skips it.
#pragma once

#include <functional>
#include <string>

#include "host/HostOverlay.h"

class VideoOverlay : public HostOverlay {
public:
    // seconds: the clip's length; skipAfter >= 0 ends it early as skipped.
    VideoOverlay(std::string zone, float seconds, float skipAfter,
                 std::function<void(bool watched)> done);

    void onEnter() override;
    void update(float dt) override;

    float getRemaining() const { return remaining; }

protected:
    void onBack() override { finish(false); }

private:
    void finish(bool watched);

    std::string zone;
    float length;
    float skipAfter;
    float elapsed = 0;
    float remaining;
    std::function<void(bool)> done;
    std::shared_ptr<engine::Label> countdown;
    std::shared_ptr<engine::LayerColor> progress;
};
