// The opponent characters: four pages of eight portraits, up to three chosen,
// stored under "aiplayer0".."aiplayer2" when the screen is left. Opened over
// the main menu.
#pragma once

#include <memory>

#include "screens/CharacterChoice.h"
#include "shell/BaseGameLayer.h"

namespace engine {
class MenuItem;
class MenuItemToggle;
class PageView;
}  // namespace engine

class CharactersLayer : public BaseGameLayer {
public:
    static constexpr int kPageCount = 4;
    static constexpr int kPerPage = 8;

    CharactersLayer();
    ~CharactersLayer() override;

    void onEnter() override;
    void prevPageCallback(engine::MenuItem* sender);
    void nextPageCallback(engine::MenuItem* sender);
    // The toggle under a portrait; its tag is the character number.
    void avatarSelectCallback(engine::MenuItem* sender);
    void onTurnBackButtonClicked() override;
    void onBackButtonPressed() override;

    // The stored slot keys, in order.
    static const char* slotKey(int slot);

    const CharacterChoice& getChoice() const { return choice; }
    engine::PageView* getPageView() const { return pageView.get(); }
    // The toggle of character n (0..31), or null before entering.
    engine::MenuItemToggle* getToggle(int n) const;

private:
    void leave();

    CharacterChoice choice;
    std::shared_ptr<engine::PageView> pageView;
    std::shared_ptr<engine::MenuItemToggle> toggles[kPageCount * kPerPage];
};
