// One-shot sound effects by file name. No SDL in this header.
//
// The audio device opens on first use, or ahead on a thread of its own (prepare);
// when there is none, or it fails, one line is logged and every call is silently
// nothing from then on. The game decides whether sound is on (it calls nothing when
// off); setEnabled(false) also silences everything.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

class Audio {
public:
    static Audio& getInstance();

    // Plays the effect once (loaded and kept on first use). Returns false when nothing
    // plays: sound disabled, no device, or a file that is missing or unreadable (one
    // warning line per file). While prepare is under way the effect is queued and
    // plays once the device is open (true, unless sound is disabled).
    bool playEffect(const std::string& fileName);
    // Loads the effect now so its first play starts without delay.
    bool preloadEffect(const std::string& fileName);
    // Opens the device and loads every effect of folder (its .wav files, found through
    // the search paths) on a thread of its own at a low priority: neither the start
    // nor any frame waits for the sound library, the device or a first load. Nothing
    // where the build has no threads, when disabled, or once the device was tried.
    void prepare(const std::string& folder);
    // True while prepare's thread is still at work.
    bool isPreparing() const;
    void stopAllEffects();
    void setEnabled(bool enabled) { this->enabled = enabled; }
    bool isEnabled() const { return enabled; }
    // True when an audio device is open (after the first play, preload or prepare).
    bool isDeviceOpen() const;
    // How many effects have started, for tests.
    int getPlayCount() const;
    std::string getLastEffect() const;
    // Frees every effect and closes the device.
    void shutdown();

private:
    Audio() = default;
    // A program that ends without shutdown (an early exit) waits for prepare's thread
    // rather than ending with it still running.
    ~Audio();
    bool openDevice();
    Mix_Chunk* chunkFor(const std::string& fileName, const std::string& path);
    bool play(const std::string& fileName, Mix_Chunk* chunk);
    void joinWorker();

    bool enabled = true;
    // Guards everything below between the game's thread and prepare's.
    mutable std::mutex lock;
    bool deviceTried = false;
    bool deviceOpen = false;
    bool preparing = false;
    int playCount = 0;
    std::string lastEffect;
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, bool> failed;
    // Asked for while prepare was under way.
    std::vector<std::pair<std::string, std::string>> waiting;  // name, path
    std::thread worker;
};

}  // namespace engine
