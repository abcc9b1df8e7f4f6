/*
 * Plays effects through the audio engine, telling the watcher first; muted effects reach neither.
 */
#include "shell/Sound.h"

#include <utility>

#include "engine/Audio.h"
#include "profile/Settings.h"

namespace {

// A function-local static is built on first use, whatever the start-up order.
std::function<void(const std::string&)>& watcher() {
    static std::function<void(const std::string&)> current;
    return current;
}

}  // namespace

void Sound::play(const std::string& effect) {
    if (!Settings::IsSoundEnable) return;
    if (watcher()) watcher()(effect);
    engine::Audio::getInstance().playEffect(effect);
}

void Sound::setWatcher(std::function<void(const std::string&)> w) {
    watcher() = std::move(w);
}
