// One-shot sound effects by file name. No SDL in this header.
//
// The audio device opens on first use; when there is none, or it fails, one line is
// logged and every call is silently nothing from then on. The game decides whether
// sound is on (it calls nothing when off); setEnabled(false) also silences everything.
#pragma once

#include <map>
#include <string>

struct Mix_Chunk;

namespace engine {

class Audio {
public:
    static Audio& getInstance();

    // Plays the effect once (loaded and kept on first use). Returns false when nothing
    // plays: sound disabled, no device, or a file that is missing or unreadable (one
    // warning line per file).
    bool playEffect(const std::string& fileName);
    // Loads the effect now so its first play starts without delay.
    bool preloadEffect(const std::string& fileName);
    void stopAllEffects();
    void setEnabled(bool enabled) { this->enabled = enabled; }
    bool isEnabled() const { return enabled; }
    // True when an audio device is open (after the first play or preload).
    bool isDeviceOpen() const { return deviceOpen; }
    // How many effects have started, for tests.
    int getPlayCount() const { return playCount; }
    const std::string& getLastEffect() const { return lastEffect; }
    // Frees every effect and closes the device.
    void shutdown();

private:
    Audio() = default;
    bool openDevice();
    Mix_Chunk* chunkFor(const std::string& fileName);

    bool enabled = true;
    bool deviceTried = false;
    bool deviceOpen = false;
    int playCount = 0;
    std::string lastEffect;
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, bool> failed;
};

}  // namespace engine
