// A layer filled with one colour (opacity from the colour's alpha). No SDL.
#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Of the visible size.
    static std::shared_ptr<LayerColor> create(const Color4B& color);
    static std::shared_ptr<LayerColor> create(const Color4B& color, float width, float height);
    LayerColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& world) override;
};

}  // namespace engine
