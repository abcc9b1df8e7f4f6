// The main menu's rating popup: rating with a network connection earns the
// 1M gift once; it always opens the review page.
#pragma once

#include "shell/OfferLayer.h"

class RateLayer : public OfferLayer {
public:
    RateLayer();

protected:
    void acceptOffer() override;
};
