// The director's hook into the message-box queue (not for screens).
#pragma once

namespace engine {
namespace internal {

// Puts the next queued box on the overlay when none shows; called once a frame.
void pumpMessageBoxes();

}  // namespace internal
}  // namespace engine
