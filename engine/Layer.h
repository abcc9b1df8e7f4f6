// A layer: a full-screen node with optional touch and key handling through virtual
// handlers, the base of every screen. No SDL.
#pragma once

#include <memory>

#include "engine/KeyListener.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class KeyListener;
class TouchListener;

class Layer : public Node {
public:
    // Content size = the visible size, placed by its bottom-left corner.
    static std::shared_ptr<Layer> create();
    Layer();

    // Touch handling through the virtual onTouch* handlers below (off at first).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;
    // Whether a claimed touch is hidden from what lies under the layer (default true).
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const;
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);

    // Key handling through onKeyPressed / onKeyReleased (off at first).
    virtual void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const;
    virtual void onKeyPressed(KeyCode key);
    virtual void onKeyReleased(KeyCode key);

private:
    std::shared_ptr<TouchListener> touchListener;
    std::shared_ptr<KeyListener> keyListener;
    bool swallowsTouches = true;
};

}  // namespace engine
