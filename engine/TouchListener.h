// A one-touch listener: began claims a touch, then moved / ended / cancelled follow.
// Attach it to a node with Node::addTouchListener. No SDL.
//
// Routing: a new touch is offered to the listeners of running, visible nodes, the
// topmost drawn first (children above their parent, higher z above lower, later
// siblings above earlier). Every listener whose onTouchBegan returns true receives the
// rest of that touch; a claiming listener that swallows hides the touch from all the
// listeners under it. A modal message box takes every touch while it shows.
#pragma once

#include <functional>

#include "engine/Touch.h"

namespace engine {

class TouchListener {
public:
    // Return true to claim the touch. A missing began handler never claims.
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    // The touch was taken away (the window lost it, or a page view began scrolling).
    std::function<void(Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallows = swallow; }
    bool isSwallowTouches() const { return swallows; }
    // A disabled listener is skipped; it keeps its place.
    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }

    // A scroller (the page view) also watches touches that its own descendants claimed:
    // it is offered began even when such a listener swallowed (not when something
    // outside it did), and may later take the touch over with Director::takeOverTouch.
    void setWatchesClaimedTouches(bool watch) { watches = watch; }
    bool isWatchingClaimedTouches() const { return watches; }

private:
    bool swallows = false;
    bool enabled = true;
    bool watches = false;
};

}  // namespace engine
