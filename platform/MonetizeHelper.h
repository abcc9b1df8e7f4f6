// Front of the host's banner handling: screens ask that no host banner covers
// the game when they are left or open an overlay.
#pragma once

class MonetizeHelper {
public:
    static MonetizeHelper* sharedMonetizeHelper();
    // Host operation "hideBannerAds".
    static void HideBannerAds();

private:
    MonetizeHelper() = default;
    static MonetizeHelper* _instance;
};
