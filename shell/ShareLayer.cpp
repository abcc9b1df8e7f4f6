/*
 * Dresses the offer popup with the sharing pictures and hands an accepted offer to StoreHelper.
 */
#include "shell/ShareLayer.h"

#include "platform/StoreHelper.h"

ShareLayer::ShareLayer()
    : OfferLayer("mainscene/share-facebook-background.png", "mainscene/btn-chiase.png") {
    setName("ShareLayer");
}

void ShareLayer::acceptOffer() {
    StoreHelper::sharedStoreHelper()->ShareAppToFacebook();
}
