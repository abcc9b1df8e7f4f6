// A menu: holds menu items and routes one touch at a time to them. No SDL.
//
// A touch that begins on an enabled, visible item selects it and is swallowed; moving
// off unselects it, moving onto another item selects that one; ending on the item
// selected unselects and activates it (once). A touch that ends elsewhere activates
// nothing. A touch that begins outside every item passes to what lies below.
#pragma once

#include <memory>
#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

class TouchListener;

class Menu : public Layer {
public:
    // A menu at (0, 0) of the visible size, placed by its corner, so the items'
    // positions are the screen's.
    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> createWithArray(std::vector<std::shared_ptr<MenuItem>> items);
    template <class... I>
    static std::shared_ptr<Menu> create(const std::shared_ptr<I>&... items) {
        return createWithArray(std::vector<std::shared_ptr<MenuItem>>{items...});
    }
    Menu();

    void addItem(std::shared_ptr<MenuItem> item, int z = 0);
    // A disabled menu ignores touches (its items keep their look).
    void setEnabled(bool enabled) { enabledState = enabled; }
    bool isEnabled() const { return enabledState; }

    // Lays the items out in a row or column, spaced by padding, centred on the menu's origin.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onExit() override;

private:
    MenuItem* itemForTouch(const Touch& touch) const;

    bool enabledState = true;
    bool tracking = false;
    std::weak_ptr<Node> selectedItem;
};

}  // namespace engine
