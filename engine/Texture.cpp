/*
 * Holds one SDL texture, either handed over ready-made or made on demand by a loader. load() uses
 * up the loader but keeps a copy, so unload() can destroy the pixels and arm the texture for
 * another load. The renderer generation noted with the handle decides whether it may still be
 * destroyed here.
 */
#include "engine/Texture.h"

#include <SDL.h>

#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/internal/Backend.h"

namespace engine {

namespace {
uint64_t nextSerial() {
    static uint64_t last = 0;
    return ++last;
}
}  // namespace

Texture::Texture(SDL_Texture* t, int w, int h, std::string p)
    : handle(t),
      generation(internal::rendererGeneration()),
      serial(nextSerial()),
      width(w),
      height(h),
      path(std::move(p)) {}

Texture::Texture(Loader load, int w, int h, std::string p)
    : handle(nullptr),
      loader(std::move(load)),
      generation(internal::rendererGeneration()),
      serial(nextSerial()),
      width(w),
      height(h),
      path(std::move(p)) {}

Texture::Texture(Loader load, std::function<void()> start, int w, int h, std::string p)
    : Texture(std::move(load), w, h, std::move(p)) {
    starter = start;
    restarter = std::move(start);
}

void Texture::load() const {
    Loader once = std::move(loader);
    loader = nullptr;
    starter = nullptr;
    if (!reloader) reloader = once;
    // Copies go to the loader, so a differing size only causes the warning; the size given at
    // construction stays.
    int w = width, h = height;
    handle = once(w, h);
    generation = internal::rendererGeneration();
    if (handle != nullptr && (w != width || h != height))
        Log::warn("resources", path + " is " + std::to_string(w) + "x" + std::to_string(h) +
                                   ", not the size its atlas gives");
}

bool Texture::unload() const {
    // A texture built from a ready handle has no reloader and could not be made again, so it is
    // kept.
    if (handle == nullptr || !reloader) return false;
    // Its kept copies stay: they may stand for it on screen (the cache lets them go).
    if (generation == internal::rendererGeneration() && internal::currentRenderer() != nullptr)
        SDL_DestroyTexture(handle);
    handle = nullptr;
    loader = reloader;
    starter = restarter;
    return true;
}

Texture::~Texture() {
    // SDL frees textures along with their renderer, so a handle from an earlier one must not be
    // destroyed again.
    if (generation != internal::rendererGeneration() || internal::currentRenderer() == nullptr)
        return;
    internal::forgetCopies(serial);
    if (handle) SDL_DestroyTexture(handle);
}

Size Texture::getContentSize() const {
    float s = Director::getInstance().getContentScaleFactor();
    return Size(width / s, height / s);
}

}  // namespace engine
