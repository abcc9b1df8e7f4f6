// The daily-bonus popup: 100,000 chips once every 24 hours with a burst of
// chips, otherwise the time still to wait; when due and a video is ready, an
// extra 100,000 for watching it. It only decides and shows: the owner pays,
// stores the time and closes it from the handler it passes in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "screens/DailyBonusRules.h"
#include "shell/BaseGameLayer.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

class DailyBonusLayer : public BaseGameLayer {
public:
    using CloseCallback = std::function<void(engine::MenuItem* sender)>;

    // Stores the handler, bound to OK and skip, and decides the bonus from the
    // clock and Settings::LastBonusTime.
    explicit DailyBonusLayer(CloseCallback closeCallback);
    ~DailyBonusLayer() override;

    double getBonusChips() const { return bonusChips; }
    double getBonusTime() const { return bonusTime; }
    int getHoursLeft() const { return hoursLeft; }
    int getMinutesLeft() const { return minutesLeft; }

    // Builds the popup without the base screen's turn-back button.
    void onEnter() override;
    // One burst of totalParticles particles of picture at the screen's centre.
    void AddParticle(int totalParticles, const std::string& picture);
    void viewVideoAdsCallback(engine::MenuItem* sender);
    // The popup is closed only by its buttons.
    void onTurnBackButtonClicked() override {}
    void onBackButtonPressed() override {}

    // The label shown (countdown or amount), after entering.
    engine::Label* getLabel() const { return label.get(); }
    engine::Sprite* getGoldBox() const { return goldBox.get(); }

private:
    CloseCallback closeCallback;
    double bonusChips = 0.0;
    double bonusTime = 0.0;
    int hoursLeft = 0;
    int minutesLeft = 0;
    std::shared_ptr<engine::Label> label;
    std::shared_ptr<engine::Sprite> goldBox;
};
