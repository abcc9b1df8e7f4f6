/*
 * Keeps the target pointer, which owns nothing and is null after stop.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* t) {
    target = t;
}

void Action::stop() {
    target = nullptr;
}

}  // namespace engine
