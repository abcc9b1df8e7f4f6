// The game's single listener of the rewarded-video service: which kinds are
// ready, showing one, and granting its reward when the video has been watched.
#pragma once

#include <string>

#include "platform/VideoPlugin.h"

class AdColonyHelper : public VideoPlugin::Listener {
public:
    // Video kinds, by what they reward.
    enum Kind { DoubleChips = 0, DoubleNextHand = 1, DailyBonus = 2, FreeChips = 3 };
    static constexpr int kNothingPending = -1;

    // Created at launch; registers with the installed video service and
    // initialises it.
    static AdColonyHelper* sharedInstance();
    // Drops the singleton so the next sharedInstance() registers anew (tests).
    static void destroyInstance();

    // The zone of a kind 0..3; empty for any other number.
    static std::string zoneName(int kind);

    // True when the service reports the kind's zone as ready; false for a kind
    // outside 0..3.
    bool isVideoAvailable(int kind);
    // Starts the kind's video; its reward is granted when the end report comes.
    // A second daily-bonus video in one run is refused with a message instead.
    // Other kind numbers do nothing.
    void showVideoAd(int kind);
    // Grants the pending kind's reward once, saves and congratulates; a video
    // that was not shown gives the "VIDEO ERROR!" message and nothing else.
    void onAdColonyFinished(const VideoPlugin::Report& report) override;

    int getPendingReward() const { return pendingReward; }

private:
    AdColonyHelper();
    ~AdColonyHelper() override;
    void grant(int kind);

    static AdColonyHelper* _instance;
    int pendingReward = kNothingPending;
};
