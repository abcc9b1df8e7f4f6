// The desktop's social network: login asks nothing and logs in locally under
// the display name; the share dialog shows the post and records it in the
// data folder; the "me" request answers {"name": display name}. Every report
// arrives at a later frame.
#pragma once

#include <string>

#include "platform/SocialPlugin.h"

class DesktopSocial : public SocialPlugin {
public:
    static constexpr const char* kLoggedInKey = "host-social-logged-in";

    explicit DesktopSocial(std::string dataFolder);

    void setListener(Listener* listener) override { this->listener = listener; }
    void initialise() override {}
    bool isLoggedIn() override;
    void login() override;
    void share(const ShareInfo& info) override;
    void api(const std::string& path, const std::string& method,
             const std::map<std::string, std::string>& params, const std::string& tag) override;

    // The player's display name as the profile stores it.
    static std::string displayName();

private:
    std::string folder;
    Listener* listener = nullptr;
};
