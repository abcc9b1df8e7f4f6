// The desktop's stand-ins for the phone's host and plug-ins, installed behind
// the platform interfaces: the video clip, the local social network, the
// leaderboards in the data folder, the browser for links and the review page,
// screen views kept in memory, and the network state.
#pragma once

#include <string>
#include <vector>

class DesktopHost {
public:
    static constexpr const char* kReviewUrlKey = "review-url";
    static constexpr const char* kDefaultReviewUrl = "https://quorvel.example.org/review";

    // Installs every service; dataFolder is where posts and boards are kept.
    // Call before the launch creates the service helpers.
    static void install(const std::string& dataFolder);
    // Stops the network thread and takes the services down.
    static void shutdown();

    // Screen views reported through "gaLogScreen", oldest first.
    static const std::vector<std::string>& screenViews();
    // Opens a link in the system browser; false when it cannot.
    static bool openUrl(const std::string& url);
};
