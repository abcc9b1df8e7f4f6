#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/TouchListener.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance().getVisibleSize());
}

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        removeTouchListener(touchListener.get());
        touchListener.reset();
        return;
    }
    touchListener = std::make_shared<TouchListener>();
    touchListener->setSwallowTouches(swallowsTouches);
    // The listener lives inside this layer, so a plain pointer back is safe.
    touchListener->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    touchListener->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
    touchListener->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
    touchListener->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
    addTouchListener(touchListener);
}

bool Layer::isTouchEnabled() const {
    return touchListener != nullptr;
}

void Layer::setSwallowsTouches(bool swallow) {
    swallowsTouches = swallow;
    if (touchListener) touchListener->setSwallowTouches(swallow);
}

bool Layer::isSwallowsTouches() const {
    return swallowsTouches;
}

bool Layer::onTouchBegan(Touch&) {
    return false;
}
void Layer::onTouchMoved(Touch&) {}
void Layer::onTouchEnded(Touch&) {}
void Layer::onTouchCancelled(Touch&) {}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    if (!enabled) {
        removeKeyListener(keyListener.get());
        keyListener.reset();
        return;
    }
    keyListener = std::make_shared<KeyListener>();
    keyListener->onKeyPressed = [this](KeyCode k) {
        onKeyPressed(k);
        return false;
    };
    keyListener->onKeyReleased = [this](KeyCode k) {
        onKeyReleased(k);
        return false;
    };
    addKeyListener(keyListener);
}

bool Layer::isKeyboardEnabled() const {
    return keyListener != nullptr;
}

void Layer::onKeyPressed(KeyCode) {}
void Layer::onKeyReleased(KeyCode) {}

}  // namespace engine
