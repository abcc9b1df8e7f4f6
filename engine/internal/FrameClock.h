// Frame bookkeeping shared by nodes and the director (not for screens): which tick is
// running, and nodes kept alive until the frame ends after they removed themselves.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Node;
namespace internal {

class FrameClock {
public:
    static void beginTick();
    static void endTick();
    // The number of the tick in progress (from 1), or of the last one.
    static uint64_t currentTick();
    // The tick an action started now belongs to: the current one inside a tick, 0 outside.
    static uint64_t birthTick();
    static void keepUntilFrameEnd(std::shared_ptr<Node> node);
    // Lets the kept nodes go.
    static void releaseKept();
};

}  // namespace internal
}  // namespace engine
