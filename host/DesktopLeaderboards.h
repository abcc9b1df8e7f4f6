// The desktop's leaderboards: sign-in is local and always succeeds, scores
// go to the book in the data folder under the display name, and showing a
// board opens the board view.
#pragma once

#include <string>

#include "host/LeaderboardBook.h"
#include "platform/GameServicesPlugin.h"

class DesktopLeaderboards : public GameServicesPlugin {
public:
    static constexpr const char* kFileName = "leaderboards.json";

    explicit DesktopLeaderboards(const std::string& dataFolder);

    void setListener(Listener* listener) override { this->listener = listener; }
    void initialise() override {}
    void connect() override;
    void submitScore(const std::string& board, long long score) override;
    void showLeaderboard(const std::string& board) override;

    const LeaderboardBook& getBook() const { return book; }

private:
    LeaderboardBook book;
    Listener* listener = nullptr;
};
