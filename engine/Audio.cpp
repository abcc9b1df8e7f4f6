#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

#if defined(__linux__)
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card the ALSA library writes its own errors to standard
// error while SDL probes it; the one line of openDevice() says it all. The
// library is the one SDL loads (same name), so its handler is ours; it stays
// loaded for that reason.
void quietSoundLibrary() {
#if defined(__linux__)
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(quietAlsaError);
#endif
}

}  // namespace

Audio& Audio::getInstance() {
    static Audio audio;
    return audio;
}

bool Audio::openDevice() {
    if (deviceTried) return deviceOpen;
    deviceTried = true;
    quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn("audio", std::string("no audio, sounds are off: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warn("audio", std::string("no audio device, sounds are off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    deviceOpen = true;
    return true;
}

Mix_Chunk* Audio::chunkFor(const std::string& fileName) {
    auto it = chunks.find(fileName);
    if (it != chunks.end()) return it->second;
    if (failed.count(fileName)) return nullptr;
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty()) {
        failed[fileName] = true;
        Log::warn("audio", "missing sound " + fileName);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        failed[fileName] = true;
        Log::warn("audio", "cannot load " + fileName + ": " + Mix_GetError());
        return nullptr;
    }
    chunks[fileName] = chunk;
    return chunk;
}

bool Audio::preloadEffect(const std::string& fileName) {
    if (!openDevice()) return false;
    return chunkFor(fileName) != nullptr;
}

bool Audio::playEffect(const std::string& fileName) {
    if (!enabled || !openDevice()) return false;
    Mix_Chunk* chunk = chunkFor(fileName);
    if (chunk == nullptr) return false;
    // All channels busy: the oldest effect gives way rather than this one being lost.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) Mix_HaltChannel(oldest);
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    if (channel < 0) return false;
    ++playCount;
    lastEffect = fileName;
    return true;
}

void Audio::stopAllEffects() {
    if (deviceOpen) Mix_HaltChannel(-1);
}

void Audio::shutdown() {
    if (deviceOpen) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    chunks.clear();
    failed.clear();
    deviceOpen = false;
    deviceTried = false;
    playCount = 0;
    lastEffect.clear();
}

}  // namespace engine
