#include "host/DesktopSocial.h"

#include <memory>
#include <utility>

#include "engine/store/Clock.h"
#include "engine/store/Store.h"
#include "host/ShareLog.h"
#include "host/ShareOverlay.h"

DesktopSocial::DesktopSocial(std::string dataFolder) : folder(std::move(dataFolder)) {}

std::string DesktopSocial::displayName() {
    return engine::Store::shared().getString("bluetooth_displayname", "Joker");
}

bool DesktopSocial::isLoggedIn() {
    return engine::Store::shared().getBool(kLoggedInKey, false);
}

void DesktopSocial::login() {
    HostOverlay::later([this] {
        engine::Store& store = engine::Store::shared();
        store.setBool(kLoggedInKey, true);
        store.flush();
        if (listener) listener->onLogin(true, "");
    });
}

void DesktopSocial::share(const ShareInfo& info) {
    auto overlay = std::make_shared<ShareOverlay>(info, [this, info](bool posted) {
        if (!listener) return;
        if (!posted) {
            listener->onSharedCancel();
        } else if (ShareLog::append(folder, info, engine::Clock::now())) {
            listener->onSharedSuccess("");
        } else {
            listener->onSharedFailed("cannot record the post");
        }
    });
    if (!HostOverlay::present(overlay)) {
        HostOverlay::later([this] {
            if (listener) listener->onSharedFailed("no screen to show the dialog");
        });
    }
}

void DesktopSocial::api(const std::string& path, const std::string& /*method*/,
                        const std::map<std::string, std::string>& /*params*/,
                        const std::string& tag) {
    const std::string answer =
        path == "me" ? ShareLog::meAnswer(displayName()) : "{\"error\":\"unsupported request\"}";
    HostOverlay::later([this, tag, answer] {
        if (listener) listener->onAPI(tag, answer);
    });
}
