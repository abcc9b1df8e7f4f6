#include "platform/PromotedApps.h"

#include "engine/store/Store.h"

std::string PromotedApps::icon(int index) {
    return "appads/app-icon-" + std::to_string(index) + ".png";
}

std::string PromotedApps::linkKey(int index) {
    return "promo-link-" + std::to_string(index);
}

std::string PromotedApps::link(int index) {
    return engine::Store::shared().getString(
        linkKey(index), "https://quorvel.example.org/apps/" + std::to_string(index));
}
