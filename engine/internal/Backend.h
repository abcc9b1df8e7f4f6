// What engine modules need from the director's backend (not for screens).
#pragma once

struct SDL_Renderer;

namespace engine {
namespace internal {

// The renderer of the open backend, or nullptr before init / after shutdown.
SDL_Renderer* currentRenderer();
// For drawing calls made every frame: a failure (rc < 0) logs one line the first time
// for each `what`, then stays quiet; the frame goes on without that piece.
void renderCheck(int rc, const char* what);

}  // namespace internal
}  // namespace engine
