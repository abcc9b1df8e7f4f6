// The table aids' choices as a small grid of labelled switches, shown on the
// options screen and in the table's options panel: the four-colour deck,
// reduced motion, automatic passing, the hand grouped by combination and the
// pace. Each press changes the profile field and saves it. Screens only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/MenuItem.h"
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
    // The game's on/off switch: state 0 reads on, state 1 off; a press moves to the
    // other state. The options screen uses it too.
    static std::shared_ptr<engine::MenuItemToggle> OnOffSwitch(engine::MenuCallback callback);

private:
    void build(float width, float height);

    std::function<void(const std::string&)> changed;
};
