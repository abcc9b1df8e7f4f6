#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <type_traits>
#include <utility>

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

// The mixer's calls. On the desktop the library (and the dozens of decoders it brings)
// is loaded when sound is first wanted, not when the program starts.
struct Mixer {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannel = nullptr;
    decltype(&Mix_GroupOldest) groupOldest = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
};

// The mixer, or nullptr when it cannot be loaded (then one line says why).
const Mixer* mixer() {
    static const Mixer* loaded = []() -> const Mixer* {
        static Mixer m;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        void* library = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = ::dlerror();
            Log::warn("audio", std::string("no sound library, sounds are off: ") +
                                   (why != nullptr ? why : "not found"));
            return nullptr;
        }
        bool all = true;
        auto find = [library, &all](auto& call, const char* name) {
            call =
                reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, name));
            all = all && call != nullptr;
        };
        find(m.openAudio, "Mix_OpenAudio");
        find(m.allocateChannels, "Mix_AllocateChannels");
        find(m.loadWav, "Mix_LoadWAV_RW");
        find(m.playChannel, "Mix_PlayChannelTimed");
        find(m.groupOldest, "Mix_GroupOldest");
        find(m.haltChannel, "Mix_HaltChannel");
        find(m.freeChunk, "Mix_FreeChunk");
        find(m.closeAudio, "Mix_CloseAudio");
        if (!all) {
            Log::warn("audio", "the sound library lacks a call, sounds are off");
            return nullptr;
        }
#else
        m = Mixer{Mix_OpenAudio,   Mix_AllocateChannels, Mix_LoadWAV_RW, Mix_PlayChannelTimed,
                  Mix_GroupOldest, Mix_HaltChannel,      Mix_FreeChunk,  Mix_CloseAudio};
#endif
        return &m;
    }();
    return loaded;
}

Mix_Chunk* loadChunk(const Mixer& m, const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    return file != nullptr ? m.loadWav(file, 1) : nullptr;
}

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

// The device, or false with one line saying why; touches no state, so that prepare's
// thread can call it.
bool openMixerDevice() {
    const Mixer* m = mixer();
    if (m == nullptr) return false;
    quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn("audio", std::string("no audio, sounds are off: ") + SDL_GetError());
        return false;
    }
    // The effects' own rate and channels (22050 Hz mono, as the pack makes them): each
    // is kept as its file holds it; at 44100 Hz stereo each was converted into buffers
    // several times its size (0.7 MB of effects held about 9.5 MiB). 512 samples are
    // the same 23 ms as 1024 at 44100. A device that cannot take it opens at what it
    // can, as before.
    if (m->openAudio(22050, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
        Log::warn("audio", std::string("no audio device, sounds are off: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m->allocateChannels(16);
    return true;
}

}  // namespace

Audio& Audio::getInstance() {
    static Audio audio;
    return audio;
}

bool Audio::openDevice() {
    if (deviceTried) return deviceOpen;
    deviceTried = true;
    deviceOpen = openMixerDevice();
    return deviceOpen;
}

Mix_Chunk* Audio::chunkFor(const std::string& fileName, const std::string& path) {
    auto it = chunks.find(fileName);
    if (it != chunks.end()) return it->second;
    if (failed.count(fileName)) return nullptr;
    if (path.empty()) {
        failed[fileName] = true;
        Log::warn("audio", "missing sound " + fileName);
        return nullptr;
    }
    Mix_Chunk* chunk = loadChunk(*mixer(), path);
    if (chunk == nullptr) {
        failed[fileName] = true;
        Log::warn("audio", "cannot load " + fileName + ": " + SDL_GetError());
        return nullptr;
    }
    chunks[fileName] = chunk;
    return chunk;
}

bool Audio::play(const std::string& fileName, Mix_Chunk* chunk) {
    const Mixer& m = *mixer();
    // All channels busy: the oldest effect gives way rather than this one being lost.
    int channel = m.playChannel(-1, chunk, 0, -1);
    if (channel < 0) {
        int oldest = m.groupOldest(-1);
        if (oldest >= 0) m.haltChannel(oldest);
        channel = m.playChannel(-1, chunk, 0, -1);
    }
    if (channel < 0) return false;
    ++playCount;
    lastEffect = fileName;
    return true;
}

void Audio::prepare(const std::string& folder) {
    std::lock_guard<std::mutex> hold(lock);
    if (!kHasThreads || !enabled || deviceTried || preparing) return;
    // Found here: the search paths belong to the game's thread.
    std::vector<std::pair<std::string, std::string>> effects;
    for (const std::string& name : FileUtils::getInstance().listFolder(folder)) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".wav") != 0) continue;
        const std::string fileName = folder + "/" + name;
        effects.emplace_back(fileName, FileUtils::getInstance().fullPathForFilename(fileName));
    }
    preparing = true;
    worker = std::thread([this, effects = std::move(effects)]() {
        // Nothing of the game's state is touched until the end: the game's plays wait in
        // the queue meanwhile.
        const bool open = openMixerDevice();
        std::map<std::string, Mix_Chunk*> loaded;
        std::vector<std::pair<std::string, std::string>> unreadable;  // name, why
        if (open)
            for (const auto& [fileName, path] : effects) {
                if (Mix_Chunk* chunk = loadChunk(*mixer(), path))
                    loaded[fileName] = chunk;
                else
                    unreadable.emplace_back(fileName, SDL_GetError());
            }
        std::lock_guard<std::mutex> done(lock);
        deviceTried = true;
        deviceOpen = open;
        chunks.insert(loaded.begin(), loaded.end());
        for (const auto& [fileName, why] : unreadable) {
            failed[fileName] = true;
            Log::warn("audio", "cannot load " + fileName + ": " + why);
        }
        preparing = false;
        if (open)
            for (const auto& [fileName, path] : waiting)
                if (Mix_Chunk* chunk = chunkFor(fileName, path)) play(fileName, chunk);
        waiting.clear();
        // SDL keeps an error text per thread; this thread is not one of SDL's.
        SDL_TLSCleanup();
    });
}

bool Audio::isPreparing() const {
    std::lock_guard<std::mutex> hold(lock);
    return preparing;
}

Audio::~Audio() {
    joinWorker();
}

void Audio::joinWorker() {
    if (worker.joinable()) worker.join();
}

bool Audio::preloadEffect(const std::string& fileName) {
    joinWorker();
    std::lock_guard<std::mutex> hold(lock);
    if (!openDevice()) return false;
    return chunkFor(fileName, FileUtils::getInstance().fullPathForFilename(fileName)) != nullptr;
}

bool Audio::playEffect(const std::string& fileName) {
    if (!enabled) return false;
    std::lock_guard<std::mutex> hold(lock);
    if (preparing) {
        waiting.emplace_back(fileName, FileUtils::getInstance().fullPathForFilename(fileName));
        return true;
    }
    if (!openDevice()) return false;
    Mix_Chunk* chunk = chunkFor(fileName, FileUtils::getInstance().fullPathForFilename(fileName));
    return chunk != nullptr && play(fileName, chunk);
}

void Audio::stopAllEffects() {
    std::lock_guard<std::mutex> hold(lock);
    waiting.clear();
    if (deviceOpen && !preparing) mixer()->haltChannel(-1);
}

bool Audio::isDeviceOpen() const {
    std::lock_guard<std::mutex> hold(lock);
    return deviceOpen && !preparing;
}

int Audio::getPlayCount() const {
    std::lock_guard<std::mutex> hold(lock);
    return playCount;
}

std::string Audio::getLastEffect() const {
    std::lock_guard<std::mutex> hold(lock);
    return lastEffect;
}

void Audio::shutdown() {
    joinWorker();
    std::lock_guard<std::mutex> hold(lock);
    if (deviceOpen) {
        const Mixer& m = *mixer();
        m.haltChannel(-1);
        for (auto& [name, chunk] : chunks) m.freeChunk(chunk);
        m.closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    chunks.clear();
    failed.clear();
    waiting.clear();
    deviceOpen = false;
    deviceTried = false;
    playCount = 0;
    lastEffect.clear();
}

}  // namespace engine
