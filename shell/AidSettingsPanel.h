// The table aids' choices as a small grid of labelled switches, shown on the
// options screen and in the table's options panel: the four-colour deck,
// reduced motion, automatic passing, the hand grouped by combination and the
// pace. Each press changes the profile field and saves it. Screens only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {
class MenuItemToggle;
}

class AidSettingsPanel : public engine::Node {
public:
    // The grid fills width × height (two columns, three rows). onChanged runs
    // after every change with the name of the control pressed.
    static std::shared_ptr<AidSettingsPanel> create(
        float width, float height, std::function<void(const std::string&)> onChanged);

    // The controls by name: "fourColourSwitch", "reducedMotionSwitch",
    // "autoPassSwitch", "groupedSwitch", "seatPlaysSwitch" (state 0 on, 1 off) and
    // "paceToggle"
    // (state = Settings::TablePace).
    engine::MenuItemToggle* control(const std::string& name) const;
    // Shows the profile's values again (another screen may have changed them).
    void refresh();

    // The Vietnamese label of each pace, slowest first.
    static const char* PaceLabel(int pace);

private:
    void build(float width, float height);

    std::function<void(const std::string&)> changed;
};
