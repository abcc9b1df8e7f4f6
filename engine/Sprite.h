// A picture on screen: a whole texture or one atlas frame. No SDL.
//
// A missing file or frame never fails: the sprite is created empty (content size 0,
// draws nothing, one warning line), so a screen with a missing picture still works.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite.
    static std::shared_ptr<Sprite> create();
    // From a picture file found through the search paths.
    static std::shared_ptr<Sprite> create(const std::string& fileName);
    // From a frame of the loaded atlases.
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    Sprite();

    // Replaces the picture; the content size becomes the frame's untrimmed size.
    // nullptr makes the sprite empty.
    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    void setSpriteFrame(const std::string& frameName);
    void setTexture(const std::string& fileName);
    const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame; }
    // False for an empty sprite (a missing picture).
    bool hasPicture() const { return frame != nullptr; }

    void setFlippedX(bool flipped) { flipX = flipped; }
    void setFlippedY(bool flipped) { flipY = flipped; }
    bool isFlippedX() const { return flipX; }
    bool isFlippedY() const { return flipY; }
    // Additive blending (glows, sparkles); normal alpha blending otherwise.
    void setAdditiveBlending(bool additive) { additiveBlend = additive; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    std::shared_ptr<SpriteFrame> frame;
    bool flipX = false;
    bool flipY = false;
    bool additiveBlend = false;
};

}  // namespace engine
