// What engine modules need from the director's backend (not for screens).
#pragma once

struct SDL_Renderer;

namespace engine {
namespace internal {

// The renderer of the open backend, or nullptr before init / after shutdown.
SDL_Renderer* currentRenderer();

}  // namespace internal
}  // namespace engine
