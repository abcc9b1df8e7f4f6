#include "shell/MenuScaleItem.h"

#include <utility>

#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

// Runs member on the item at the end of an animation, unless the item is gone.
std::shared_ptr<engine::CallFunc> callBack(MenuScaleItem* item, void (MenuScaleItem::*member)()) {
    std::weak_ptr<engine::Node> weak = item->weak_from_this();
    return engine::CallFunc::create([weak, member] {
        // Held for the call: the handler may take the item's screen off the stack.
        if (auto self = weak.lock()) (static_cast<MenuScaleItem*>(self.get())->*member)();
    });
}

}  // namespace

std::shared_ptr<MenuScaleItem> MenuScaleItem::create(const std::string& image,
                                                     engine::MenuCallback callback) {
    auto item = std::make_shared<MenuScaleItem>();
    item->initWithNormalSprite(image, std::move(callback));
    return item;
}

bool MenuScaleItem::initWithNormalSprite(const std::string& image, engine::MenuCallback callback) {
    std::shared_ptr<engine::Sprite> picture;
    if (!image.empty() && engine::FileUtils::getInstance().isFileExist(image)) {
        picture = engine::Sprite::create(image);
    }
    if (!picture || !picture->hasPicture()) {
        picture = engine::SpriteFrameCache::getInstance().hasSpriteFrame(image)
                      ? engine::Sprite::createWithSpriteFrameName(image)
                      : engine::Sprite::create(image);
    }
    setCallback(std::move(callback));
    setNormalImage(picture);
    setContentSize(picture->getContentSize());
    return true;
}

void MenuScaleItem::setNormalImage(const std::shared_ptr<engine::Sprite>& image) {
    if (image == normalImage) return;
    if (image) {
        addChild(image, 0);
        image->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = image->getContentSize();
        image->setPosition(size.width / 2, size.height / 2);
    }
    if (normalImage) removeChild(normalImage.get(), true);
    normalImage = image;
    if (normalImage) setContentSize(normalImage->getContentSize());
}

void MenuScaleItem::selected() {
    if (!normalImage) return engine::MenuItem::selected();
    const float f = scaleFactor;
    normalImage->stopAllActions();
    normalImage->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 1.0f + 0.2f * f), engine::ScaleTo::create(0.1f, 1.0f),
        callBack(this, &MenuScaleItem::selectedAnimationCallback)));
}

void MenuScaleItem::unselected() {
    engine::MenuItem::unselected();
}

void MenuScaleItem::activate() {
    if (!normalImage) return engine::MenuItem::activate();
    const float f = scaleFactor;
    // Not stopping what runs: a release right after the press lets the press
    // settle too; a new press stops this release and its handler call.
    normalImage->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 1.0f - 0.25f * f), engine::ScaleTo::create(0.075f, 1.0f),
        engine::ScaleTo::create(0.05f, 1.0f + 0.075f * f), engine::ScaleTo::create(0.025f, 1.0f),
        callBack(this, &MenuScaleItem::activateAnimationCallback)));
}

void MenuScaleItem::activateAnimationCallback() {
    engine::MenuItem::activate();
}

void MenuScaleItem::selectedAnimationCallback() {
    engine::MenuItem::selected();
}

void MenuScaleItem::unSelectedAnimationCallback() {
    engine::MenuItem::unselected();
}
