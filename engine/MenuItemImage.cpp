#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {

namespace {
std::shared_ptr<Node> fromFile(const std::string& name) {
    if (name.empty()) return nullptr;
    return Sprite::create(name);
}
std::shared_ptr<Node> fromFrame(const std::string& name) {
    if (name.empty()) return nullptr;
    return Sprite::createWithSpriteFrameName(name);
}
}  // namespace

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                                     const std::string& selectedFile,
                                                     MenuCallback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                                     const std::string& selectedFile,
                                                     const std::string& disabledFile,
                                                     MenuCallback callback) {
    auto item = std::make_shared<MenuItemImage>(std::move(callback));
    item->setNormalImage(fromFile(normalFile));
    item->setSelectedImage(fromFile(selectedFile));
    item->setDisabledImage(fromFile(disabledFile));
    return item;
}

std::shared_ptr<MenuItemImage> MenuItemImage::createWithFrameNames(const std::string& normalFrame,
                                                                   const std::string& selectedFrame,
                                                                   MenuCallback callback) {
    auto item = std::make_shared<MenuItemImage>(std::move(callback));
    item->setNormalImage(fromFrame(normalFrame));
    item->setSelectedImage(fromFrame(selectedFrame));
    return item;
}

}  // namespace engine
