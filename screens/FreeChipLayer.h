// The free-chips screen: a card for each gift on offer (lucky chips, the
// 500,000 and 1,000,000 start-up gifts, a rewarded video), at most two, each
// claimed once with its button.
#pragma once

#include <memory>
#include <vector>

#include "engine/Vec2.h"
#include "shell/BaseGameLayer.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

class FreeChipLayer : public BaseGameLayer {
public:
    FreeChipLayer();
    ~FreeChipLayer() override;

    void onEnter() override;
    // Builds the card of kind 1..4 centred at position; nothing for another
    // kind, or for the video card while no free-chips video is ready.
    void createFreeChips(const engine::Vec2& position, int kind);

    void luckyChipsCallback(engine::MenuItem* sender);
    void gift500kCallback(engine::MenuItem* sender);
    void gift1MCallback(engine::MenuItem* sender);
    void videoGiftCallback(engine::MenuItem* sender);
    void onTurnBackButtonClicked() override;
    void onBackButtonPressed() override;

    engine::Sprite* getLuckyCard() const { return luckyCard.get(); }
    engine::Sprite* getGift500kCard() const { return gift500kCard.get(); }
    engine::Sprite* getGift1MCard() const { return gift1MCard.get(); }
    engine::Sprite* getVideoCard() const { return videoCard.get(); }

private:
    void leave();
    // Takes a claimed card off the screen; false when it was already gone, so
    // a second press in the same frame claims nothing.
    bool removeCard(std::shared_ptr<engine::Sprite>& card);

    std::shared_ptr<engine::Sprite> luckyCard;
    std::shared_ptr<engine::Sprite> gift500kCard;
    std::shared_ptr<engine::Sprite> gift1MCard;
    std::shared_ptr<engine::Sprite> videoCard;
    // Claimed cards live on until the screen goes: a card is removed from
    // inside its own button's handler.
    std::vector<std::shared_ptr<engine::Sprite>> claimed;
};
