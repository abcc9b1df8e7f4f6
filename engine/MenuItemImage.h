// A MenuItemSprite made from picture files or atlas frame names. No SDL.
#pragma once

#include <memory>
#include <string>

#include "engine/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    // From files found through the search paths; an empty name means none.
    static std::shared_ptr<MenuItemImage> create(const std::string& normalFile,
                                                 const std::string& selectedFile,
                                                 MenuCallback callback);
    static std::shared_ptr<MenuItemImage> create(const std::string& normalFile,
                                                 const std::string& selectedFile,
                                                 const std::string& disabledFile,
                                                 MenuCallback callback);
    // From frames of the loaded atlases.
    static std::shared_ptr<MenuItemImage> createWithFrameNames(const std::string& normalFrame,
                                                               const std::string& selectedFrame,
                                                               MenuCallback callback);
    explicit MenuItemImage(MenuCallback callback) : MenuItemSprite(std::move(callback)) {}
};

}  // namespace engine
