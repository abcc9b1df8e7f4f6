/*
 * Finds SDL_image's two calls once per run and hands out the same table from then on: looked up
 * with dlopen and dlsym on the desktop, linked directly under Emscripten.
 */
#include "engine/internal/ImageLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {
namespace internal {

const ImageLibrary* imageLibrary() {
    // The language runs this initialiser once even when threads race for it. A failure is kept
    // too, so loading is not tried again.
    static const ImageLibrary* loaded = []() -> const ImageLibrary* {
        static ImageLibrary calls;
#if !defined(__EMSCRIPTEN__)
        void* library = ::dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = ::dlerror();
            SDL_SetError("no picture library: %s", why != nullptr ? why : "not found");
            return nullptr;
        }
        calls.load = reinterpret_cast<decltype(calls.load)>(::dlsym(library, "IMG_Load_RW"));
        calls.savePng = reinterpret_cast<decltype(calls.savePng)>(::dlsym(library, "IMG_SavePNG"));
        if (calls.load == nullptr || calls.savePng == nullptr) {
            SDL_SetError("the picture library lacks a call");
            return nullptr;
        }
#else
        calls.load = IMG_Load_RW;
        calls.savePng = IMG_SavePNG;
#endif
        return &calls;
    }();
    // The initialiser does not run again, so later callers get their error text here.
    if (loaded == nullptr) SDL_SetError("no picture library");
    return loaded;
}

}  // namespace internal
}  // namespace engine
