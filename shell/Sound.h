// The game's sound effects: one-shot, and only while the profile's sound is on.
#pragma once

#include <functional>
#include <string>

class Sound {
public:
    static constexpr const char* kClick = "sounds/button_click.wav";
    static constexpr const char* kBubble = "sounds/bubble.wav";
    static constexpr const char* kDailyBonus = "sounds/daily_bonus.wav";

    // Plays the effect once when Settings::IsSoundEnable is set.
    static void play(const std::string& effect);
    // Tests hear every effect that plays; an empty function stops it.
    static void setWatcher(std::function<void(const std::string& effect)> watcher);
};
