// The statistics screen over the play table: one column per seat, the player
// first, then the three computer opponents. Screens only.
#pragma once

#include <array>
#include <memory>

#include "shell/BaseGameLayer.h"

class StatisticPlayer;

class StatisticLayer : public BaseGameLayer {
public:
    // Keeps the four columns in the order given.
    StatisticLayer(std::shared_ptr<StatisticPlayer> human, std::shared_ptr<StatisticPlayer> a,
                   std::shared_ptr<StatisticPlayer> b, std::shared_ptr<StatisticPlayer> c);

    void onEnter() override;
    void onTurnBackButtonClicked() override;
    void onBackButtonPressed() override;

    StatisticPlayer* getColumn(int i) const { return columns[i].get(); }

private:
    std::array<std::shared_ptr<StatisticPlayer>, 4> columns;
    bool built = false;
};
