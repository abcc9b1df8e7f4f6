// One touch (a finger, or the mouse with its left button down), in design points.
// No SDL.
#pragma once

#include "engine/Vec2.h"

namespace engine {

class Touch {
public:
    Touch() = default;
    Touch(int id_, const Vec2& start)
        : id(id_), location(start), previous(start), startLocation(start) {}

    int getId() const { return id; }
    // Where the touch is now, in scene (design) points.
    Vec2 getLocation() const { return location; }
    // Where it was at the previous event of the same touch.
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previous; }

    void moveTo(const Vec2& p) {
        previous = location;
        location = p;
    }

private:
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 startLocation;
};

}  // namespace engine
