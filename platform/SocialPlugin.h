// The social-network service as the game sees it: login, the share dialog, the
// "me" style requests with a JSON answer, and their reports.
#pragma once

#include <map>
#include <string>

class SocialPlugin {
public:
    // Share kind of a link share.
    static constexpr int kShareLink = 1;

    struct ShareInfo {
        int kind = kShareLink;
        std::string link;
        std::string title;
        std::string text;
        std::string picture;
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onLogin(bool success, const std::string& error) = 0;
        virtual void onAPI(const std::string& tag, const std::string& json) = 0;
        virtual void onSharedSuccess(const std::string& /*message*/) {}
        virtual void onSharedFailed(const std::string& /*message*/) {}
        virtual void onSharedCancel() {}
    };

    virtual ~SocialPlugin() = default;
    virtual void setListener(Listener* listener) = 0;
    virtual void initialise() = 0;
    virtual bool isLoggedIn() = 0;
    // Results arrive through the listener, never from inside these calls.
    virtual void login() = 0;
    virtual void share(const ShareInfo& info) = 0;
    virtual void api(const std::string& path, const std::string& method,
                     const std::map<std::string, std::string>& params, const std::string& tag) = 0;
};
