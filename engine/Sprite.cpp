#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& fileName) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(fileName);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(frameName);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(std::move(frame));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->setSpriteFrame(std::make_shared<SpriteFrame>(std::move(texture)));
    return s;
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> f) {
    frame = std::move(f);
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

void Sprite::setTexture(const std::string& fileName) {
    std::shared_ptr<Texture> t = TextureCache::getInstance().addImageWhenDrawn(fileName);
    setSpriteFrame(t ? std::make_shared<SpriteFrame>(t) : nullptr);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!frame || !frame->getTexture() || drawOpacity == 0) return;
    Size original = frame->getOriginalSize();
    Rect inPoints = frame->getRect();
    Vec2 offset = frame->getOffset();
    // The trimmed picture sits centred in the untrimmed box, moved by the offset.
    float x = (original.width - inPoints.size.width) / 2 + offset.x;
    float y = (original.height - inPoints.size.height) / 2 + offset.y;
    if (flipX) x = original.width - x - inPoints.size.width;
    if (flipY) y = original.height - y - inPoints.size.height;
    Vec2 quad[4];
    Renderer::quadOf(Rect(x, y, inPoints.size.width, inPoints.size.height), world, quad);
    renderer.drawTexture(*frame->getTexture(), frame->getRectInPixels(), frame->isRotated(), quad,
                         Color4B(drawColor.r, drawColor.g, drawColor.b, drawOpacity), additiveBlend,
                         flipX, flipY);
}

}  // namespace engine
