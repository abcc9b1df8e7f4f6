#include "engine/MenuItemToggle.h"

namespace engine {

MenuItemToggle::MenuItemToggle(MenuCallback callback) : MenuItem(std::move(callback)) {}

std::shared_ptr<MenuItemToggle> MenuItemToggle::createWithCallback(
    MenuCallback callback, std::vector<std::shared_ptr<MenuItem>> items) {
    auto toggle = std::make_shared<MenuItemToggle>(std::move(callback));
    for (auto& item : items) toggle->addSubItem(std::move(item));
    toggle->setSelectedIndex(0);
    return toggle;
}

void MenuItemToggle::addSubItem(std::shared_ptr<MenuItem> item) {
    if (!item) return;
    subItems.push_back(item);
    if (subItems.size() == 1) setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems.size()) return;
    if (MenuItem* old = getSelectedItem()) {
        if (old->getParent() == this) removeChild(old, false);
    }
    selectedIndex = index;
    std::shared_ptr<MenuItem> shown = subItems[index];
    shown->setAnchorPoint(Vec2(0, 0));
    shown->setPosition(0, 0);
    addChild(shown);
    setContentSize(shown->getContentSize());
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex < subItems.size() ? subItems[selectedIndex].get() : nullptr;
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    if (!subItems.empty())
        setSelectedIndex(static_cast<unsigned>((selectedIndex + 1) % subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : subItems) item->setEnabled(enabled);
}

}  // namespace engine
