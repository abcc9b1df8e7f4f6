// The main menu's sharing popup: shares the game on the social network (a
// successful share earns the 500k gift, see StoreHelper).
#pragma once

#include "shell/OfferLayer.h"

class ShareLayer : public OfferLayer {
public:
    ShareLayer();

protected:
    void acceptOffer() override;
};
