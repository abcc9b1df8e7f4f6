// A menu item that shows one of three pictures: normal, selected (pressed) and disabled.
// No SDL.
#pragma once

#include <memory>
#include <string>

#include "engine/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // selected and disabled may be nullptr (the normal picture stands in). The item's
    // content size is the normal picture's.
    static std::shared_ptr<MenuItemSprite> create(std::shared_ptr<Node> normal,
                                                  std::shared_ptr<Node> selected,
                                                  std::shared_ptr<Node> disabled,
                                                  MenuCallback callback);
    static std::shared_ptr<MenuItemSprite> create(std::shared_ptr<Node> normal,
                                                  std::shared_ptr<Node> selected,
                                                  MenuCallback callback);
    MenuItemSprite(MenuCallback callback);

    void setNormalImage(std::shared_ptr<Node> image);
    void setSelectedImage(std::shared_ptr<Node> image);
    void setDisabledImage(std::shared_ptr<Node> image);
    Node* getNormalImage() const { return normalImage.get(); }
    Node* getSelectedImage() const { return selectedImage.get(); }
    Node* getDisabledImage() const { return disabledImage.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void updateImages();
    void replaceImage(std::shared_ptr<Node>& slot, std::shared_ptr<Node> image);

    std::shared_ptr<Node> normalImage;
    std::shared_ptr<Node> selectedImage;
    std::shared_ptr<Node> disabledImage;
};

}  // namespace engine
