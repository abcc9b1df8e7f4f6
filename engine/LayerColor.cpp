#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor::LayerColor(const Color4B& c, float width, float height) {
    setContentSize(Size(width, height));
    setColor(Color3B(c.r, c.g, c.b));
    setOpacity(c.a);
}

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance().getVisibleSize();
    return std::make_shared<LayerColor>(color, s.width, s.height);
}

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    return std::make_shared<LayerColor>(color, width, height);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    if (drawOpacity == 0) return;
    Size s = getContentSize();
    Vec2 quad[4];
    Renderer::quadOf(Rect(0, 0, s.width, s.height), world, quad);
    renderer.fillQuad(quad, Color4B(drawColor.r, drawColor.g, drawColor.b, drawOpacity));
}

}  // namespace engine
