// The root of what the director shows: a node the size of the visible area.
// No SDL.
#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    // A scene whose content size is the director's visible size, anchor ignored.
    static std::shared_ptr<Scene> create();
    Scene();
};

}  // namespace engine
