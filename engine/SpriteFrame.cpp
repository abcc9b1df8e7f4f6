#include "engine/SpriteFrame.h"

#include "engine/Director.h"

namespace engine {

SpriteFrame::SpriteFrame(std::shared_ptr<Texture> t, const Rect& r, bool rot, const Vec2& off,
                         const Size& original)
    : texture(std::move(t)), rect(r), rotated(rot), offset(off), originalSize(original) {}

SpriteFrame::SpriteFrame(std::shared_ptr<Texture> t) : texture(std::move(t)), rotated(false) {
    if (texture) {
        float w = static_cast<float>(texture->getPixelsWide());
        float h = static_cast<float>(texture->getPixelsHigh());
        rect = Rect(0, 0, w, h);
        originalSize = Size(w, h);
    }
}

Size SpriteFrame::getOriginalSize() const {
    return originalSize / Director::getInstance().getContentScaleFactor();
}

Rect SpriteFrame::getRect() const {
    float s = Director::getInstance().getContentScaleFactor();
    return Rect(rect.origin / s, rect.size / s);
}

Vec2 SpriteFrame::getOffset() const {
    return offset / Director::getInstance().getContentScaleFactor();
}

}  // namespace engine
