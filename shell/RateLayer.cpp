#include "shell/RateLayer.h"

#include "engine/store/Store.h"
#include "platform/StoreHelper.h"
#include "profile/Settings.h"

RateLayer::RateLayer() : OfferLayer("mainscene/rate-background.png", "mainscene/btn-danhgia.png") {
    setName("RateLayer");
}

void RateLayer::acceptOffer() {
    if (engine::Store::shared().getBool("network-available", false) && !Settings::Rated) {
        Settings::Rated = true;
        Settings::CheckGift1M = true;
    }
    StoreHelper::sharedStoreHelper()->OpenStoreReview();
}
