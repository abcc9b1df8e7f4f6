// The desktop's leaderboard view: the board's title and its best scores,
// closed with "ĐÓNG" or the back key.
#pragma once

#include <string>
#include <vector>

#include "host/HostOverlay.h"
#include "host/LeaderboardBook.h"

class BoardOverlay : public HostOverlay {
public:
    BoardOverlay(std::string title, std::vector<LeaderboardBook::Entry> entries);
    void onEnter() override;

    // The caption of a board name ("lb_chip" ...).
    static std::string titleOf(const std::string& board);

private:
    std::string title;
    std::vector<LeaderboardBook::Entry> entries;
};
