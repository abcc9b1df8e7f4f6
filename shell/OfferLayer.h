// The main menu's small two-button popups (rate the game, share it): a dim
// veil, a picture, cancel on the left and the offer on the right. The popup
// takes the touches under it while it shows; cancel, the turn-back button and
// the back key hide it.
#pragma once

#include <memory>
#include <string>

#include "shell/BaseGameLayer.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

class OfferLayer : public BaseGameLayer {
public:
    void onEnter() override;
    void onTurnBackButtonClicked() override;
    void onBackButtonPressed() override;
    bool onTouchBegan(engine::Touch& touch) override;

    void cancelButtonCallback(engine::MenuItem* sender);
    void offerButtonCallback(engine::MenuItem* sender);
    void hide();

protected:
    OfferLayer(std::string background, std::string offerButton);
    // What the right-hand button does, before the popup hides.
    virtual void acceptOffer() = 0;

private:
    std::string backgroundName;
    std::string offerButtonName;
};
