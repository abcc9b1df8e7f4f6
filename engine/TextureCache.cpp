/*
 * Turns file names into shared textures, keeping one per resolved path and remembering failures so
 * that each is logged once. Both ways of adding a picture look in the same maps; one decodes at
 * once, the other wraps the decode in a loader for the first use. The shared decode step reads the
 * file, decrypts it if marked, and uploads it to the current renderer.
 */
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
    // The search paths are part of the key, so a name missed under one set is looked for again
    // under another.
    for (const std::string& sp : FileUtils::getInstance().getSearchPaths()) missKey += "\n" + sp;
    if (!path.empty()) {
        auto found = textures.find(path);
        if (found != textures.end()) return found->second;
    }
    if (failed.count(path.empty() ? missKey : path)) return nullptr;
    // Uses the same key choice as the check above, or the failure would not be found next time.
    auto fail = [&](const std::string& why) -> std::shared_ptr<Texture> {
        failed[path.empty() ? missKey : path] = true;
        Log::warn("resources", why);
        return nullptr;
    };
    if (internal::currentRenderer() == nullptr) {
        // Not remembered: once the director is up the same picture may load.
        Log::warn("resources", "no renderer yet to load " + fileName + " into");
        return nullptr;
    }
    if (path.empty()) return fail("missing picture " + fileName);
    int w = 0, h = 0;
    std::string why;
    SDL_Texture* handle = decode(path, fileName, w, h, why);
    if (handle == nullptr) return fail(why);
    auto texture = std::make_shared<Texture>(handle, w, h, fileName);
    textures[path] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::addImageLater(const std::string& fileName, int w, int h) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    // Without a path, a usable size or a renderer there is nothing to defer, so addImage handles
    // the case and its warnings.
    if (path.empty() || w <= 0 || h <= 0 || internal::currentRenderer() == nullptr)
        return addImage(fileName);
    auto found = textures.find(path);
    if (found != textures.end()) return found->second;
    if (failed.count(path)) return nullptr;
    auto texture = std::make_shared<Texture>(
        [this, path, fileName](int& pw, int& ph) -> SDL_Texture* {
            std::string why;
            SDL_Texture* handle = decode(path, fileName, pw, ph, why);
            if (handle == nullptr) Log::warn("resources", why);
            return handle;
        },
        w, h, fileName);
    // Stored before decoding, so a later addImage returns this same texture, still undecoded.
    textures[path] = texture;
    return texture;
}

SDL_Texture* TextureCache::decode(const std::string& path, const std::string& fileName, int& w,
                                  int& h, std::string& why) const {
    SDL_Renderer* renderer = internal::currentRenderer();
    if (renderer == nullptr) {
        why = "no renderer to load " + fileName + " into";
        return nullptr;
    }
    std::string bytes;
    if (!FileUtils::readFile(path, bytes)) {
        why = "missing picture " + fileName;
        return nullptr;
    }
    // Uses the key set at decode time, which for a deferred picture is its first use. Plain files
    // skip decryption.
    if (internal::isEncryptedTexture(bytes) && !internal::decryptTexture(bytes, key)) {
        why = "cannot decrypt " + fileName;
        return nullptr;
    }
    // SDL reads straight from bytes without a copy, so bytes must stay unchanged until the surface
    // is loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        why = std::string("cannot read ") + fileName + ": " + SDL_GetError();
        return nullptr;
    }
    // The 1 makes SDL_image close rw, on failure too.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (surface == nullptr) {
        why = "cannot decode " + fileName + ": " + IMG_GetError();
        return nullptr;
    }
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
    // The size must be read before the surface is freed.
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    if (handle == nullptr) why = "cannot upload " + fileName + ": " + SDL_GetError();
    return handle;
}

void TextureCache::removeAllTextures() {
    // Textures still held elsewhere live on; clearing the failures lets those files be tried
    // again.
    textures.clear();
    failed.clear();
}

void TextureCache::setEncryptionKey(const std::array<uint32_t, 4>& k) {
    key = k;
}

}  // namespace engine
