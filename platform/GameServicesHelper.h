// The game's listener of the leaderboard service: sign-in, the three boards'
// scores from the profile, and showing a board.
#pragma once

#include <string>

#include "platform/GameServicesPlugin.h"

class GameServicesHelper : public GameServicesPlugin::Listener {
public:
    static constexpr const char* kWinBoard = "lb_win";
    static constexpr const char* kHandsBoard = "lb_hands";
    static constexpr const char* kChipBoard = "lb_chip";

    // Created at launch; registers with the installed service and
    // initialises it.
    static GameServicesHelper* sharedInstance();
    static void destroyInstance();

    // The balance in thousands of chips as a board score: cut toward zero and
    // held to the signed 32-bit range, so a huge balance never wraps around.
    static int chipScore(double chips);

    // Asks the service to sign the player in.
    void connect();
    // Submits "lb_win", "lb_hands" and "lb_chip", in that order.
    void submitscore();
    // Shows the board when connected; otherwise tells the player to check the
    // network.
    void showLeaderboard(const std::string& board);
    void onConnectionStatusChanged(int status) override;

    int getConnectionStatus() const { return connectionStatus; }

private:
    GameServicesHelper();
    ~GameServicesHelper() override;

    static GameServicesHelper* _instance;
    // The start value counts as connected.
    int connectionStatus = GameServicesPlugin::kConnected;
};
