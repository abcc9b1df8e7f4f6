// Recording stand-ins for the platform services, installed by the tests.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameServicesPlugin.h"
#include "platform/SocialPlugin.h"
#include "platform/VideoPlugin.h"

// Plays no video: a test sets zone statuses beforehand, reads the zones asked for, and calls
// finish to act as the service reporting back.
class FakeVideo : public VideoPlugin {
public:
    void setListener(Listener* l) override { listener = l; }
    void initialise() override { ++initialised; }
    int zoneStatus(const std::string& zone) override {
        // Looked up with find, so that asking about an unlisted zone gives 0 without adding it to
        // the map.
        auto found = status.find(zone);
        return found == status.end() ? 0 : found->second;
    }
    void show(const std::string& zone) override { shown.push_back(zone); }

    // Reports on the latest zone shown, or an empty name if there is none. The zone stays in the
    // list, so a second call repeats the report. A listener must be registered first, since the
    // pointer is used unchecked.
    void finish(bool watched) {
        listener->onAdColonyFinished({shown.empty() ? "" : shown.back(), watched});
    }

    Listener* listener = nullptr;
    int initialised = 0;
    std::map<std::string, int> status;
    std::vector<std::string> shown;
};

// Answers nothing by itself. login only counts, so a test sets loggedIn by hand, and API answers
// are delivered by calling the helper's callback directly.
class FakeSocial : public SocialPlugin {
public:
    struct Request {
        std::string path, method;
        std::map<std::string, std::string> params;
        std::string tag;
    };
    void setListener(Listener* l) override { listener = l; }
    void initialise() override { ++initialised; }
    bool isLoggedIn() override { return loggedIn; }
    void login() override { ++logins; }
    void share(const ShareInfo& info) override { shares.push_back(info); }
    void api(const std::string& path, const std::string& method,
             const std::map<std::string, std::string>& params, const std::string& tag) override {
        requests.push_back({path, method, params, tag});
    }

    Listener* listener = nullptr;
    int initialised = 0;
    bool loggedIn = false;
    int logins = 0;
    std::vector<ShareInfo> shares;
    std::vector<Request> requests;
};

// Keeps one ordered list across connecting, submitting and showing, so tests can check the
// sequence; the submitted values go into a separate list.
class FakeGameServices : public GameServicesPlugin {
public:
    void setListener(Listener* l) override { listener = l; }
    void initialise() override { ++initialised; }
    void connect() override { calls.push_back("connect"); }
    void submitScore(const std::string& board, long long score) override {
        calls.push_back("submit " + board);
        scores.emplace_back(board, score);
    }
    void showLeaderboard(const std::string& board) override { calls.push_back("show " + board); }

    Listener* listener = nullptr;
    int initialised = 0;
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, long long>> scores;
};
