#include "engine/Texture.h"

#include <SDL.h>

#include "engine/Director.h"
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

Texture::~Texture() {
    if (handle && generation == internal::rendererGeneration() &&
        internal::currentRenderer() != nullptr) {
        internal::forgetTexture(handle);
        SDL_DestroyTexture(handle);
    }
}

Size Texture::getContentSize() const {
    float s = Director::getInstance().getContentScaleFactor();
    return Size(width / s, height / s);
}

}  // namespace engine
