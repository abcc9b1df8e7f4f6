// A named region of a texture: the unit of sprite-frame atlases. No SDL.
#pragma once

#include <memory>

#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Texture.h"
#include "engine/Vec2.h"

namespace engine {

class SpriteFrame {
public:
    // rectInPixels: the frame's region in the texture, as the atlas states it (top-left
    // origin; width and height of the unrotated picture). rotated: the region is stored
    // turned 90° clockwise in the texture. offsetInPixels: how far the trimmed picture's
    // centre lies from the centre of the untrimmed one (y up). originalSizeInPixels: the
    // untrimmed size.
    SpriteFrame(std::shared_ptr<Texture> texture, const Rect& rectInPixels, bool rotated,
                const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    // The whole texture.
    explicit SpriteFrame(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& getTexture() const { return texture; }
    const Rect& getRectInPixels() const { return rect; }
    bool isRotated() const { return rotated; }
    const Vec2& getOffsetInPixels() const { return offset; }
    const Size& getOriginalSizeInPixels() const { return originalSize; }
    // In design points (pixels / content scale factor).
    Size getOriginalSize() const;
    Rect getRect() const;
    Vec2 getOffset() const;

private:
    std::shared_ptr<Texture> texture;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

}  // namespace engine
