// The base of the desktop host's full-screen overlays (the video, the share
// dialog, a leaderboard): drawn above the running scene, taking every touch
// under it and the back key. Engine only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/LayerColor.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

class HostOverlay : public engine::LayerColor {
public:
    static constexpr int kZOrder = 10000;

    explicit HostOverlay(const engine::Color4B& color);

    // Adds the overlay to the running scene; false when there is none.
    static bool present(const std::shared_ptr<HostOverlay>& overlay);
    // Runs work at the next frame of the running scene (now, without one), so
    // a service never reports from inside the call that asked.
    static void later(std::function<void()> work);

    bool onTouchBegan(engine::Touch& touch) override;
    // Takes the overlay off the screen.
    void close();

protected:
    // The back key; closes by default.
    virtual void onBack() { close(); }

    // A text label in the pack's font.
    static std::shared_ptr<engine::Label> text(const std::string& s, float size,
                                               float wrapWidth = 0);
    // A button of a rounded-looking plate with a caption.
    static std::shared_ptr<engine::MenuItem> button(const std::string& caption,
                                                    std::function<void()> pressed);
};
