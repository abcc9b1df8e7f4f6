// The image button of nearly every screen: its picture grows when pressed,
// shrinks and settles when released, and the handler runs only when the
// release animation has ended (0.25 s after the release). Screens only.
#pragma once

#include <memory>
#include <string>

#include "engine/MenuItem.h"

namespace engine {
class Sprite;
}

class MenuScaleItem : public engine::MenuItem {
public:
    // A new item showing image: the file of that name, else the atlas frame
    // of that name. The menu that holds it owns it.
    static std::shared_ptr<MenuScaleItem> create(const std::string& image,
                                                 engine::MenuCallback callback);
    MenuScaleItem() = default;

    // Loads image (file first, then atlas frame), initialises the item with
    // callback and takes the picture's size. Returns true.
    bool initWithNormalSprite(const std::string& image, engine::MenuCallback callback);
    // Makes image the item's picture (anchored at its centre, at the item's
    // centre) and takes its size; nothing when it already is.
    void setNormalImage(const std::shared_ptr<engine::Sprite>& image);
    engine::Sprite* getNormalImage() const { return normalImage.get(); }

    // How strongly the picture scales: 1.0 by default; 0 keeps it still.
    void setScaleFactor(float factor) { scaleFactor = factor; }
    float getScaleFactor() const { return scaleFactor; }

    // Menu item slots: press, leaving the item, release on the item.
    void selected() override;
    void unselected() override;
    void activate() override;

    // The plain menu item's activate(), selected() and unselected(), run at
    // the end of the animations.
    void activateAnimationCallback();
    void selectedAnimationCallback();
    void unSelectedAnimationCallback();

private:
    std::shared_ptr<engine::Sprite> normalImage;
    float scaleFactor = 1.0f;
};
