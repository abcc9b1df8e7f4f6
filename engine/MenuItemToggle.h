// A menu item that cycles through sub-items (its states), showing one at a time.
// No SDL.
#pragma once

#include <memory>
#include <vector>

#include "engine/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    // State 0 is items[0]. The toggle takes the sub-items as children.
    static std::shared_ptr<MenuItemToggle> createWithCallback(
        MenuCallback callback, std::vector<std::shared_ptr<MenuItem>> items);
    explicit MenuItemToggle(MenuCallback callback);

    void addSubItem(std::shared_ptr<MenuItem> item);
    // Shows state index (ignored when out of range); does not call the callback.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex; }
    MenuItem* getSelectedItem() const;
    size_t getSubItemCount() const { return subItems.size(); }

    // Advances to the next state (after the last: the first), then the callback.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<std::shared_ptr<MenuItem>> subItems;
    unsigned selectedIndex = 0;
};

}  // namespace engine
