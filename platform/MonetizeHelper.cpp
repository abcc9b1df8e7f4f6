#include "platform/MonetizeHelper.h"

#include "platform/HostBridge.h"

MonetizeHelper* MonetizeHelper::_instance = nullptr;

MonetizeHelper* MonetizeHelper::sharedMonetizeHelper() {
    if (!_instance) _instance = new MonetizeHelper();
    return _instance;
}

void MonetizeHelper::HideBannerAds() {
    HostBridge::call("hideBannerAds");
}
