#include "platform/StoreHelper.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <vector>

#include "cards/CardHelper.h"
#include "engine/store/Store.h"
#include "platform/HostBridge.h"
#include "platform/Notice.h"
#include "platform/Plugins.h"
#include "profile/Settings.h"

namespace {

std::string counted(int count, const char* what) {
    return std::to_string(count) + " " + what;
}

}  // namespace

StoreHelper* StoreHelper::_instance = nullptr;

StoreHelper* StoreHelper::sharedStoreHelper() {
    if (!_instance) _instance = new StoreHelper();
    return _instance;
}

void StoreHelper::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

StoreHelper::StoreHelper() {
    Plugins::social().setListener(this);
    Plugins::social().initialise();
}

StoreHelper::~StoreHelper() {
    Plugins::social().setListener(nullptr);
}

SocialPlugin::ShareInfo StoreHelper::post(const std::string& title, const std::string& text) const {
    SocialPlugin::ShareInfo info;
    info.kind = SocialPlugin::kShareLink;
    info.link = engine::Store::shared().getString(kShareLinkKey, kDefaultShareLink);
    info.title = title;
    info.text = text;
    info.picture = engine::Store::shared().getString(kSharePictureKey, kDefaultSharePicture);
    return info;
}

void StoreHelper::ShareAppToFacebook() {
    SocialPlugin& social = Plugins::social();
    if (!social.isLoggedIn()) {
        social.login();
        return;
    }
    social.share(post("***** Quorvel Offline *****",
                      "So bài cùng người nổi tiếng bạn yêu thích, chơi offline không cần kết nối "
                      "mạng và hoàn toàn miễn phí! Vào fange chính thức để tránh tải nhằm game giả "
                      "mạo và để nhận được sự hỗ trợ tốt nhất nha các bạn. Chúc các bạn chơi game "
                      "vui vẻ!"));
}

void StoreHelper::ShareAssetsToFacebook() {
    shareRequested = true;
    SocialPlugin& social = Plugins::social();
    if (!social.isLoggedIn()) {
        social.login();
        return;
    }
    social.api("me", "GET", {{"fields", "name"}}, "me");
}

void StoreHelper::OpenStoreReview() {
    HostBridge::call("showReviewTask");
}

void StoreHelper::GALogScene(const std::string& name) {
    engine::Store& store = engine::Store::shared();
    store.setString("gaLogScreen", name);
    store.flush();
    HostBridge::call("gaLogScreen");
}

void StoreHelper::onLogin(bool success, const std::string& error) {
    if (success) {
        Notice::show(
            "Đăng nhập facebook thành công! Bây giờ bạn có thể chia sẻ và chứng nhận tài sản bình "
            "thường. Chúc bạn chơi game vui vẻ!",
            "THÔNG BÁO");
    } else {
        Notice::show(error, "ERROR");
    }
}

void StoreHelper::onAPI(const std::string& /*tag*/, const std::string& json) {
    if (!shareRequested) return;
    rapidjson::Document doc;
    // The answer holds the profile's name; no nesting may exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) return;
    shareRequested = false;
    if (!doc.IsObject()) return;
    auto name = doc.FindMember("name");
    if (name == doc.MemberEnd() || !name->value.IsString()) return;
    const std::string player(name->value.GetString(), name->value.GetStringLength());
    Plugins::social().share(post("***** Quorvel - Chứng nhận *****", certificateText(player)));
}

void StoreHelper::onSharedSuccess(const std::string& /*message*/) {
    Settings::CheckGift500k = true;
}

std::string StoreHelper::certificateText(const std::string& name) {
    std::vector<std::string> items;
    if (Settings::BoughtIsland > 0) items.push_back(counted(Settings::BoughtIsland, "hòn đảo"));
    if (Settings::BoughtHouse > 0) items.push_back(counted(Settings::BoughtHouse, "biệt thự"));
    if (Settings::BoughtPlane > 0) items.push_back(counted(Settings::BoughtPlane, "phi cơ"));
    if (Settings::BoughtYath > 0) items.push_back(counted(Settings::BoughtYath, "du thuyền"));
    if (Settings::BoughtCar > 0) items.push_back(counted(Settings::BoughtCar, "siêu xe"));
    const std::string balance =
        CardHelper::sharedCardHelper()->GetChipFormatString(Settings::TotalChipsFloat);
    const char* const ending = "! Thật không thể tin được! Thật là tuyệt vời!";
    if (items.empty()) {
        return "Số tiền trong tài khoản của " + name + " đã lên đến con số " + balance + " đô-la" +
               ending;
    }
    items.push_back(balance + " đô-la tiền mặt trong tài khoản");
    std::string text = name + " đã sở hữu ";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += (i + 1 == items.size()) ? " và hơn " : ", ";
        text += items[i];
    }
    return text + ending;
}
