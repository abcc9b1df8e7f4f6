// Where the platform services live for the running process. The desktop host
// installs its own; tests install fakes; without either, inert stand-ins
// answer (no video ready, never logged in, nothing shown).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/GameServicesPlugin.h"
#include "platform/SocialPlugin.h"
#include "platform/VideoPlugin.h"

class Plugins {
public:
    using LinkOpener = std::function<void(const std::string& url)>;

    // Install before the helper that listens to the service is first created:
    // the helper registers itself with the service it finds then.
    static void setVideo(std::unique_ptr<VideoPlugin> plugin);
    static void setSocial(std::unique_ptr<SocialPlugin> plugin);
    static void setGameServices(std::unique_ptr<GameServicesPlugin> plugin);
    static void setLinkOpener(LinkOpener opener);

    static VideoPlugin& video();
    static SocialPlugin& social();
    static GameServicesPlugin& gameServices();
    static void openLink(const std::string& url);

    // Back to the inert stand-ins.
    static void reset();
};
