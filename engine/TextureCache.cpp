#include "engine/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/internal/Backend.h"
#include "engine/internal/PictureDecode.h"
#include "engine/internal/TextureCrypt.h"

namespace engine {

struct TextureCache::Decoded {
    internal::DecodedPicture picture;
    // What failed: "missing picture", "cannot decrypt", "cannot decode" (with detail).
    std::string failure;
    std::string detail;
    bool ok = false;
};

namespace {

// The file's pixels; runs on any thread (the key is a copy). With a target, into it
// when the file is as its first chunks said.
std::shared_ptr<TextureCache::Decoded> decodeFile(const std::string& path,
                                                  const std::array<uint32_t, 4>& key,
                                                  const internal::PictureTarget* into = nullptr) {
    auto out = std::make_shared<TextureCache::Decoded>();
    FileBytes file;
    if (!file.open(path)) {
        out->failure = "missing picture";
        return out;
    }
    const unsigned char* data = file.data();
    size_t size = file.size();
    std::string plain;
    if (size >= 12 &&
        internal::isEncryptedTexture(std::string(reinterpret_cast<const char*>(data), 12))) {
        plain.assign(reinterpret_cast<const char*>(data), size);
        if (!internal::decryptTexture(plain, key)) {
            out->failure = "cannot decrypt";
            return out;
        }
        data = reinterpret_cast<const unsigned char*>(plain.data());
        size = plain.size();
    }
    std::string why;
    if (!internal::decodePicture(data, size, out->picture, why, into)) {
        out->failure = "cannot decode";
        out->detail = why;
        return out;
    }
    out->ok = true;
    return out;
}

// Decodes nobody waits for yet, one at a time on a thread of the lowest priority: it
// takes only what the frames leave of a core, and a frame's thread waking up takes the
// core back at once. One thread for all of them: a thread new to the scheduler runs a
// whole time slice before it can lower itself.
class Background {
public:
    using Result = std::shared_ptr<TextureCache::Decoded>;
    std::shared_future<Result> add(const std::string& path, const std::array<uint32_t, 4>& key) {
        std::promise<Result> promise;
        std::shared_future<Result> future = promise.get_future().share();
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(Job{path, key, std::move(promise)});
        if (!thread.joinable()) thread = std::thread([this] { run(); });
        wake.notify_one();
        return future;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.clear();
    }
    // Takes back a job not started yet; false once it has started (or was never asked).
    bool take(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = jobs.begin(); it != jobs.end(); ++it) {
            if (it->path != path) continue;
            jobs.erase(it);
            return true;
        }
        return false;
    }
    ~Background() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            jobs.clear();
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
    }

private:
    struct Job {
        std::string path;
        std::array<uint32_t, 4> key;
        std::promise<Result> promise;
    };
    void run() {
#ifdef __linux__
        sched_param param{};
        if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) != 0)
            setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job.promise.set_value(decodeFile(job.path, job.key));
            // SDL keeps an error text per thread; this thread is not one of SDL's, so
            // nothing would free it when it ends.
            SDL_TLSCleanup();
        }
    }
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread thread;
};

Background& background() {
    static Background worker;
    return worker;
}

}  // namespace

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
    // Decoded now, since its size comes from the file; let go like any other once
    // no screen shows it.
    texture->setReloader(loaderOf(path, fileName), starterOf(path));
    texture->setFile(path);
    textures[path] = texture;
    return texture;
}

Texture::Loader TextureCache::loaderOf(const std::string& path, const std::string& fileName) {
    return [this, path, fileName](int& pw, int& ph) -> SDL_Texture* {
        std::string why;
        SDL_Texture* handle = decode(path, fileName, pw, ph, why);
        if (handle == nullptr) Log::warn("resources", why);
        return handle;
    };
}

std::function<void()> TextureCache::starterOf(const std::string& path) {
    return [this, path]() { startDecode(path, startingAhead); };
}

std::shared_ptr<Texture> TextureCache::addImageLater(const std::string& fileName, int w, int h) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty() || w <= 0 || h <= 0 || internal::currentRenderer() == nullptr)
        return addImage(fileName);
    auto found = textures.find(path);
    if (found != textures.end()) return found->second;
    if (failed.count(path)) return nullptr;
    auto texture =
        std::make_shared<Texture>(loaderOf(path, fileName), starterOf(path), w, h, fileName);
    texture->setFile(path);
    textures[path] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::addImageWhenDrawn(const std::string& fileName) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty()) return addImage(fileName);
    auto found = textures.find(path);
    if (found != textures.end()) return found->second;
    unsigned char head[24];
    size_t got = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
    }
    int w = 0, h = 0;
    // An encrypted file states nothing before it is decrypted whole: decoded now.
    if (!internal::pictureSize(head, got, w, h)) return addImage(fileName);
    return addImageLater(fileName, w, h);
}

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif
bool threadsOn = kHasThreads;
}  // namespace

bool TextureCache::decodesAhead() {
    return threadsOn;
}

void TextureCache::setDecodesAhead(bool on) {
    threadsOn = on && kHasThreads;
}

void TextureCache::startDecode(const std::string& path, bool inBackground) {
    if (ahead.count(path) || std::find(queued.begin(), queued.end(), path) != queued.end()) return;
    if (!decodesAhead()) {
        queued.push_back(path);
        return;
    }
    if (inBackground) {
        ahead[path] = background().add(path, key);
        return;
    }
    const std::array<uint32_t, 4> k = key;
    // On the software renderer the texture's own pixels can take the decode: no second
    // picture-sized block filled and copied when it is collected.
    internal::PictureTarget target;
    if (SDL_Texture* made = makeTarget(path, target)) targets[path] = made;
    ahead[path] = std::async(std::launch::async, [path, k, target]() {
                      std::shared_ptr<Decoded> decoded =
                          decodeFile(path, k, target.pixels != nullptr ? &target : nullptr);
                      // SDL keeps an error text per thread; this thread is not
                      // one of SDL's, so nothing would free it when it ends.
                      SDL_TLSCleanup();
                      return decoded;
                  }).share();
}

SDL_Texture* TextureCache::makeTarget(const std::string& path, internal::PictureTarget& target) {
    SDL_Renderer* renderer = internal::currentRenderer();
    if (renderer == nullptr || internal::pictureAccess(renderer) != SDL_TEXTUREACCESS_STREAMING)
        return nullptr;
    FileBytes file;
    if (!file.open(path)) return nullptr;
    int w = 0, h = 0;
    bool opaque = false;
    if (!internal::pictureLayout(file.data(), file.size(), w, h, opaque)) return nullptr;
    SDL_Texture* made =
        SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_STREAMING, w, h);
    if (made == nullptr) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    target = internal::PictureTarget{pixels, pitch, w, h, opaque};
    return made;
}

int TextureCache::prefetch(const std::string& fileName) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty() || failed.count(path) || internal::currentRenderer() == nullptr) return 0;
    // Asked for again: it waits for its first draw as a new one would.
    waitsEnded.erase(path);
    auto found = textures.find(path);
    if (found == textures.end()) {
        // A picture file addImage will load: its decode waits for it there.
        if (ahead.count(path) || std::find(queued.begin(), queued.end(), path) != queued.end())
            return 0;
        aheadNames[path] = fileName;
        startDecode(path, true);
        return 1;
    }
    startingAhead = true;
    const bool started = found->second->prefetch();
    startingAhead = false;
    return started ? 1 : 0;
}

bool TextureCache::uploadReady() {
    for (auto it = ahead.begin(); it != ahead.end(); ++it) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        const std::string path = it->first;
        auto found = textures.find(path);
        if (found != textures.end()) {
            // Its own loader collects the pixels.
            if (found->second->isLoaded()) continue;
            if (found->second->getHandle() == nullptr) return true;
            uploadedAhead[path] = found->second->getLastDrawn();
            return true;
        }
        // A picture file: the texture addImage would make.
        int w = 0, h = 0;
        std::string why;
        auto named = aheadNames.find(path);
        const std::string name =
            named != aheadNames.end() ? named->second : path.substr(path.find_last_of('/') + 1);
        SDL_Texture* handle = decode(path, name, w, h, why);
        aheadNames.erase(path);
        if (handle == nullptr) {
            failed[path] = true;
            Log::warn("resources", why);
            return true;
        }
        auto texture = std::make_shared<Texture>(handle, w, h, name);
        texture->setReloader(loaderOf(path, name), starterOf(path));
        texture->setFile(path);
        textures[path] = texture;
        uploadedAhead[path] = texture->getLastDrawn();
        return true;
    }
    return false;
}

int TextureCache::releaseUnused(uint64_t frames) {
    const uint64_t now = Renderer::frameNumber();
    int released = 0;
    for (auto& [path, texture] : textures) {
        auto waiting = uploadedAhead.find(path);
        if (waiting != uploadedAhead.end()) {
            // Made ahead for a screen still to come: kept until it is drawn, or once
            // that screen is up, until it has not been drawn for frames frames there.
            auto ended = waitsEnded.find(path);
            const bool waits = ended == waitsEnded.end() || ended->second + frames >= now;
            if (texture->isLoaded() && texture->getLastDrawn() == waiting->second && waits)
                continue;
            uploadedAhead.erase(waiting);
            if (ended != waitsEnded.end()) waitsEnded.erase(ended);
        }
        if (!texture->wasLoaded()) continue;
        // Shown only through a kept picture since it was made: drawn into it, and on
        // screen in neither the frame before nor since (the window's pass over that
        // frame came one before the drawing).
        const uint64_t kept = texture->getKeptSince();
        const bool onlyKept = texture->getLastDrawn() + 1 < kept;
        if (texture->isLoaded() && (texture->getLastDrawn() + frames < now || onlyKept) &&
            texture->unload())
            ++released;
        // Its kept copies (stretched, turned) go by the same rule: a picture drawn
        // only from them lets its own pixels go and keeps them.
        uint64_t shownBefore = now > frames ? now - frames : 0;
        if (onlyKept) shownBefore = std::max(shownBefore, kept - 1);
        internal::forgetCopies(texture->getSerial(), shownBefore);
    }
    internal::releaseWorkingPictures(now > frames ? now - frames : 0);
    return released;
}

void TextureCache::endWaitsAhead() {
    const uint64_t now = Renderer::frameNumber();
    for (const auto& [path, drawn] : uploadedAhead) waitsEnded[path] = now;
    for (const auto& [path, decode] : ahead) waitsEnded[path] = now;
    for (const std::string& path : queued) waitsEnded[path] = now;
}

bool TextureCache::decodeQueued() {
    while (!queued.empty()) {
        const std::string path = queued.front();
        queued.erase(queued.begin());
        auto found = textures.find(path);
        // Drawn meanwhile (decoded then).
        if ((found != textures.end() && found->second->isLoaded()) || ahead.count(path)) continue;
        std::promise<std::shared_ptr<Decoded>> done;
        done.set_value(decodeFile(path, key));
        ahead[path] = done.get_future().share();
        return true;
    }
    return false;
}

bool TextureCache::decodeQueued(const std::string& path) {
    auto at = std::find(queued.begin(), queued.end(), path);
    if (at == queued.end()) return false;
    queued.erase(at);
    auto found = textures.find(path);
    if ((found != textures.end() && found->second->isLoaded()) || ahead.count(path)) return false;
    std::promise<std::shared_ptr<Decoded>> done;
    done.set_value(decodeFile(path, key));
    ahead[path] = done.get_future().share();
    return true;
}

SDL_Texture* TextureCache::decode(const std::string& path, const std::string& fileName, int& w,
                                  int& h, std::string& why) {
    std::shared_ptr<Decoded> pixels;
    auto started = ahead.find(path);
    if (started != ahead.end() &&
        (started->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready ||
         !background().take(path))) {
        pixels = started->second.get();
        ahead.erase(started);
    } else if (started != ahead.end()) {
        // Still waiting its turn behind other decodes ahead: decoded here and now.
        ahead.erase(started);
        pixels = decodeFile(path, key);
    } else {
        if (onDemand.size() >= 64) onDemand.erase(onDemand.begin());
        onDemand.push_back(fileName);
        pixels = decodeFile(path, key);
    }
    // Its decode has ended (collected above): the texture made for it is free to go.
    SDL_Texture* target = nullptr;
    if (auto made = targets.find(path); made != targets.end()) {
        target = made->second;
        targets.erase(made);
    }
    if (!pixels->ok || !pixels->picture.inTarget) {
        if (target != nullptr) SDL_DestroyTexture(target);
        target = nullptr;
    }
    if (!pixels->ok) {
        why = pixels->failure + " " + fileName;
        if (!pixels->detail.empty()) why += ": " + pixels->detail;
        return nullptr;
    }
    const internal::DecodedPicture& pic = pixels->picture;
    if (target != nullptr) {
        SDL_UnlockTexture(target);
        SDL_SetTextureBlendMode(target, pic.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        w = pic.w;
        h = pic.h;
        return target;
    }
    SDL_Renderer* renderer = internal::currentRenderer();
    if (renderer == nullptr) {
        why = "no renderer to load " + fileName + " into";
        return nullptr;
    }
    // A picture without transparency gets a texture without an alpha channel: copied,
    // not blended, wherever it is drawn at full opacity.
    SDL_Texture* handle =
        SDL_CreateTexture(renderer, pic.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          internal::pictureAccess(renderer), pic.w, pic.h);
    if (handle == nullptr) {
        why = "cannot upload " + fileName + ": " + SDL_GetError();
        return nullptr;
    }
    if (SDL_UpdateTexture(handle, nullptr, pic.pixels.get(), pic.w * 4) != 0) {
        why = "cannot upload " + fileName + ": " + SDL_GetError();
        SDL_DestroyTexture(handle);
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, pic.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    w = pic.w;
    h = pic.h;
    return handle;
}

void TextureCache::removeAllTextures() {
    // Waits for a decode in flight; its pixels are let go unused.
    background().clear();
    // Waits for the decodes on threads of their own, then lets their textures go.
    ahead.clear();
    for (const auto& [path, made] : targets) SDL_DestroyTexture(made);
    targets.clear();
    queued.clear();
    uploadedAhead.clear();
    waitsEnded.clear();
    onDemand.clear();
    aheadNames.clear();
    textures.clear();
    failed.clear();
}

void TextureCache::setEncryptionKey(const std::array<uint32_t, 4>& k) {
    key = k;
}

}  // namespace engine
