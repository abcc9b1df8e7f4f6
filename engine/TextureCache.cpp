#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/internal/Backend.h"
#include "engine/internal/TextureCrypt.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

bool TextureCache::hasImageFile(const std::string& fileName) const {
    return FileUtils::getInstance().isFileExist(fileName);
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
    // Cached by the file found, so a change of search paths (a new tier) finds new files;
    // a miss is remembered with the search paths it was looked for in.
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    std::string missKey = fileName;
    for (const std::string& sp : FileUtils::getInstance().getSearchPaths()) missKey += "\n" + sp;
    if (!path.empty()) {
        auto found = textures.find(path);
        if (found != textures.end()) return found->second;
    }
    if (failed.count(path.empty() ? missKey : path)) return nullptr;
    auto fail = [&](const std::string& why) -> std::shared_ptr<Texture> {
        failed[path.empty() ? missKey : path] = true;
        Log::warn("resources", why);
        return nullptr;
    };
    SDL_Renderer* renderer = internal::currentRenderer();
    if (renderer == nullptr) {
        // Not remembered: once the director is up the same picture may load.
        Log::warn("resources", "no renderer yet to load " + fileName + " into");
        return nullptr;
    }
    std::string bytes;
    if (path.empty() || !FileUtils::readFile(path, bytes))
        return fail("missing picture " + fileName);
    if (internal::isEncryptedTexture(bytes) && !internal::decryptTexture(bytes, key))
        return fail("cannot decrypt " + fileName);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return fail(std::string("cannot read ") + fileName + ": " + SDL_GetError());
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (surface == nullptr) return fail("cannot decode " + fileName + ": " + IMG_GetError());
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (handle == nullptr) return fail("cannot upload " + fileName + ": " + SDL_GetError());
    auto texture = std::make_shared<Texture>(handle, w, h, fileName);
    textures[path] = texture;
    return texture;
}

void TextureCache::removeAllTextures() {
    textures.clear();
    failed.clear();
}

void TextureCache::setEncryptionKey(const std::array<uint32_t, 4>& k) {
    key = k;
}

}  // namespace engine
