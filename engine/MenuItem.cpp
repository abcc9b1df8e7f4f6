#include "engine/MenuItem.h"

namespace engine {

MenuItem::MenuItem(MenuCallback cb) : callback(std::move(cb)) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

std::shared_ptr<MenuItem> MenuItem::create(MenuCallback callback) {
    return std::make_shared<MenuItem>(std::move(callback));
}

void MenuItem::activate() {
    if (!enabled || !callback) return;
    // The handler may remove this item (and its screen): call a copy, keep us alive.
    MenuCallback f = callback;
    std::shared_ptr<Node> keep = getShared();
    f(this);
}

void MenuItem::selected() {
    selectedState = true;
}
void MenuItem::unselected() {
    selectedState = false;
}
void MenuItem::setEnabled(bool e) {
    enabled = e;
}

Rect MenuItem::rect() const {
    return getBoundingBox();
}

}  // namespace engine
