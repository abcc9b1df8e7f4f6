// The leaderboard service as the game sees it: sign-in, scores by board name,
// showing a board, and the connection status report.
#pragma once

#include <string>

class GameServicesPlugin {
public:
    // Connection status of a signed-in player.
    static constexpr int kConnected = 1000;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onConnectionStatusChanged(int status) = 0;
        virtual void onScoreSubmitted(const std::string& /*board*/, long long /*score*/) {}
    };

    virtual ~GameServicesPlugin() = default;
    virtual void setListener(Listener* listener) = 0;
    virtual void initialise() = 0;
    virtual void connect() = 0;
    virtual void submitScore(const std::string& board, long long score) = 0;
    virtual void showLeaderboard(const std::string& board) = 0;
};
