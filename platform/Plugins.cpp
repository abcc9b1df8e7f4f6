#include "platform/Plugins.h"

#include <utility>

namespace {

class NoVideo : public VideoPlugin {
public:
    void setListener(Listener*) override {}
    void initialise() override {}
    int zoneStatus(const std::string&) override { return 0; }
    void show(const std::string&) override {}
};

class NoSocial : public SocialPlugin {
public:
    void setListener(Listener*) override {}
    void initialise() override {}
    bool isLoggedIn() override { return false; }
    void login() override {}
    void share(const ShareInfo&) override {}
    void api(const std::string&, const std::string&, const std::map<std::string, std::string>&,
             const std::string&) override {}
};

class NoGameServices : public GameServicesPlugin {
public:
    void setListener(Listener*) override {}
    void initialise() override {}
    void connect() override {}
    void submitScore(const std::string&, long long) override {}
    void showLeaderboard(const std::string&) override {}
};

struct Installed {
    std::unique_ptr<VideoPlugin> video = std::make_unique<NoVideo>();
    std::unique_ptr<SocialPlugin> social = std::make_unique<NoSocial>();
    std::unique_ptr<GameServicesPlugin> gameServices = std::make_unique<NoGameServices>();
    Plugins::LinkOpener opener;
};

Installed& installed() {
    static Installed plugins;
    return plugins;
}

}  // namespace

void Plugins::setVideo(std::unique_ptr<VideoPlugin> plugin) {
    installed().video = plugin ? std::move(plugin) : std::make_unique<NoVideo>();
}

void Plugins::setSocial(std::unique_ptr<SocialPlugin> plugin) {
    installed().social = plugin ? std::move(plugin) : std::make_unique<NoSocial>();
}

void Plugins::setGameServices(std::unique_ptr<GameServicesPlugin> plugin) {
    installed().gameServices = plugin ? std::move(plugin) : std::make_unique<NoGameServices>();
}

void Plugins::setLinkOpener(LinkOpener opener) {
    installed().opener = std::move(opener);
}

VideoPlugin& Plugins::video() {
    return *installed().video;
}
SocialPlugin& Plugins::social() {
    return *installed().social;
}
GameServicesPlugin& Plugins::gameServices() {
    return *installed().gameServices;
}

void Plugins::openLink(const std::string& url) {
    if (installed().opener) installed().opener(url);
}

void Plugins::reset() {
    installed() = Installed();
}
