// SDL_image's calls the engine makes: reading pictures other than PNG (the engine
// reads PNG itself) and writing screenshots. On the desktop the library, with the
// decoders it brings, is loaded the first time one is needed, not at start.
#pragma once

struct SDL_RWops;
struct SDL_Surface;

namespace engine {
namespace internal {

struct ImageLibrary {
    SDL_Surface* (*load)(SDL_RWops* source, int freeSource) = nullptr;
    int (*savePng)(SDL_Surface* surface, const char* file) = nullptr;
};

// The calls, or nullptr when the library cannot be loaded (SDL_GetError says why).
// Safe on any thread.
const ImageLibrary* imageLibrary();

}  // namespace internal
}  // namespace engine
