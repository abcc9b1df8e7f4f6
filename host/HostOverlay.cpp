#include "host/HostOverlay.h"

#include <atomic>

#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"

HostOverlay::HostOverlay(const engine::Color4B& color)
    : engine::LayerColor(color, engine::Director::getInstance().getVisibleSize().width,
                         engine::Director::getInstance().getVisibleSize().height) {
    setTouchEnabled(true);
    // The dim veil's own alpha must not fade the card drawn on it.
    setCascadeOpacityEnabled(false);
    auto keys = std::make_shared<engine::KeyListener>();
    keys->onKeyPressed = [](engine::KeyCode key) { return key == engine::KeyCode::Back; };
    keys->onKeyReleased = [this](engine::KeyCode key) {
        if (key != engine::KeyCode::Back) return false;
        onBack();
        return true;
    };
    addKeyListener(keys);
}

bool HostOverlay::present(const std::shared_ptr<HostOverlay>& overlay) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || !overlay) return false;
    overlay->setPosition(engine::Director::getInstance().getVisibleOrigin());
    scene->addChild(overlay, kZOrder);
    return true;
}

void HostOverlay::later(std::function<void()> work) {
    static std::atomic<unsigned> counter{0};
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) {
        work();
        return;
    }
    scene->scheduleOnce([work](float) { work(); }, 0,
                        "host-later-" + std::to_string(counter.fetch_add(1)));
}

bool HostOverlay::onTouchBegan(engine::Touch& /*touch*/) {
    return isVisibleInTree();
}

void HostOverlay::close() {
    if (getParent()) removeFromParent(true);
}

std::shared_ptr<engine::Label> HostOverlay::text(const std::string& s, float size,
                                                 float wrapWidth) {
    return engine::Label::createWithTTF(s, "fonts/arial.ttf", size, engine::Size(wrapWidth, 0),
                                        engine::TextHAlignment::Center);
}

std::shared_ptr<engine::MenuItem> HostOverlay::button(const std::string& caption,
                                                      std::function<void()> pressed) {
    auto plate = [&caption](const engine::Color4B& colour) {
        auto label = text(caption, 20);
        const engine::Size size(label->getContentSize().width + 36, 40);
        auto back = engine::LayerColor::create(colour, size.width, size.height);
        label->setPosition(size.width / 2, size.height / 2);
        back->addChild(label);
        return back;
    };
    return engine::MenuItemSprite::create(plate(engine::Color4B(176, 128, 32, 255)),
                                          plate(engine::Color4B(120, 84, 16, 255)),
                                          [pressed](engine::MenuItem*) {
                                              if (pressed) pressed();
                                          });
}
