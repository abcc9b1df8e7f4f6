// A menu item: a node that a Menu presses. selected(), unselected() and activate() are
// virtual so a subclass (the scaling button) can animate them and then call the base.
// No SDL.
#pragma once

#include <functional>
#include <memory>

#include "engine/Node.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

class MenuItem : public Node {
public:
    static std::shared_ptr<MenuItem> create(MenuCallback callback = nullptr);
    explicit MenuItem(MenuCallback callback = nullptr);

    // The menu calls selected() when a touch starts on the item (or comes back onto
    // it), unselected() when the touch leaves it or ends, then activate() when the touch
    // ends on it. The base activate() calls the callback if the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selectedState; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    void setCallback(MenuCallback callback) { this->callback = std::move(callback); }

    // The touch area: the item's box in its parent's (the menu's) space.
    virtual Rect rect() const;

private:
    MenuCallback callback;
    bool enabled = true;
    bool selectedState = false;
};

}  // namespace engine
