/*
 * Numbers the ticks and holds nodes that must survive until the frame ends. The counter rises
 * before a tick runs, so the first is 1 and 0 is free to mean "outside a tick".
 */
#include "engine/internal/FrameClock.h"

#include <vector>

#include "engine/Node.h"

namespace engine {
namespace internal {

namespace {
uint64_t tickCounter = 0;
bool inTick = false;
std::vector<std::shared_ptr<Node>>& kept() {
    static std::vector<std::shared_ptr<Node>> nodes;
    return nodes;
}
}  // namespace

void FrameClock::beginTick() {
    ++tickCounter;
    inTick = true;
}

void FrameClock::endTick() {
    inTick = false;
}

uint64_t FrameClock::currentTick() {
    return tickCounter;
}

// During tick 7 this gives 7; after endTick it gives 0.
uint64_t FrameClock::birthTick() {
    return inTick ? tickCounter : 0;
}

void FrameClock::keepUntilFrameEnd(std::shared_ptr<Node> node) {
    if (node) kept().push_back(std::move(node));
}

void FrameClock::releaseKept() {
    // Releasing may destroy nodes whose destructors remove others: swap first.
    std::vector<std::shared_ptr<Node>> old;
    old.swap(kept());
}

}  // namespace internal
}  // namespace engine
