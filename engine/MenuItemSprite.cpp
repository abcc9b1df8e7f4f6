#include "engine/MenuItemSprite.h"

namespace engine {

MenuItemSprite::MenuItemSprite(MenuCallback callback) : MenuItem(std::move(callback)) {}

std::shared_ptr<MenuItemSprite> MenuItemSprite::create(std::shared_ptr<Node> normal,
                                                       std::shared_ptr<Node> selected,
                                                       std::shared_ptr<Node> disabled,
                                                       MenuCallback callback) {
    auto item = std::make_shared<MenuItemSprite>(std::move(callback));
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setDisabledImage(std::move(disabled));
    return item;
}

std::shared_ptr<MenuItemSprite> MenuItemSprite::create(std::shared_ptr<Node> normal,
                                                       std::shared_ptr<Node> selected,
                                                       MenuCallback callback) {
    return create(std::move(normal), std::move(selected), nullptr, std::move(callback));
}

void MenuItemSprite::replaceImage(std::shared_ptr<Node>& slot, std::shared_ptr<Node> image) {
    if (image == slot) return;
    if (slot) removeChild(slot.get(), true);
    slot = std::move(image);
    if (slot) {
        if (slot->getParent() != nullptr) slot->removeFromParent(false);
        // Pictures sit with their corner on the item's corner.
        slot->setAnchorPoint(Vec2(0, 0));
        slot->setPosition(0, 0);
        addChild(slot);
    }
}

void MenuItemSprite::setNormalImage(std::shared_ptr<Node> image) {
    replaceImage(normalImage, std::move(image));
    if (normalImage) setContentSize(normalImage->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(std::shared_ptr<Node> image) {
    replaceImage(selectedImage, std::move(image));
    updateImages();
}

void MenuItemSprite::setDisabledImage(std::shared_ptr<Node> image) {
    replaceImage(disabledImage, std::move(image));
    updateImages();
}

void MenuItemSprite::updateImages() {
    Node* shown = normalImage.get();
    if (!isEnabled() && disabledImage)
        shown = disabledImage.get();
    else if (isEnabled() && isSelected() && selectedImage)
        shown = selectedImage.get();
    for (Node* n : {normalImage.get(), selectedImage.get(), disabledImage.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

}  // namespace engine
