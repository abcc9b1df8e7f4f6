#include "shell/GameApplication.h"

#include <syslog.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/store/Catalogue.h"
#include "engine/store/Store.h"
#include "platform/AdColonyHelper.h"
#include "platform/GameServicesHelper.h"
#include "platform/MonetizeHelper.h"
#include "platform/Notice.h"
#include "platform/PlatformHelper.h"
#include "platform/StoreHelper.h"
#include "profile/Settings.h"
#include "shell/LanguageChoice.h"
#include "shell/LayerManager.h"
#include "shell/MainLayer.h"
#include "table/PlayScene.h"

const tagResource GameApplication::designResolutionSize{engine::Size(800, 480), ""};
const tagResource GameApplication::smallResource{engine::Size(800, 480), "small"};
const tagResource GameApplication::mediumResource{engine::Size(1280, 768), "medium"};
const tagResource GameApplication::largeResource{engine::Size(1920, 1080), "large"};
const std::array<std::uint32_t, 4> GameApplication::kDefaultTextureKey = {0x51756f72u, 0x76656c20u,
                                                                          0x41746c61u, 0x73204b31u};

GameApplication::GameApplication(std::string tierName, std::string language)
    : forcedTier(std::move(tierName)), forcedLanguage(std::move(language)) {}

void GameApplication::nativeInit() {
    // A debug line for the system log, not for the terminal.
    ::openlog("main", LOG_PID, LOG_USER);
    ::syslog(LOG_DEBUG, "nativeInit");
    ::closelog();
}

const tagResource& GameApplication::chooseTier(float frameHeight) {
    if (frameHeight > mediumResource.size.height) return largeResource;
    if (frameHeight > smallResource.size.height) return mediumResource;
    return smallResource;
}

const tagResource* GameApplication::tierNamed(const std::string& name) {
    for (const tagResource* t : {&smallResource, &mediumResource, &largeResource}) {
        if (t->directory == name) return t;
    }
    return nullptr;
}

std::array<std::uint32_t, 4> GameApplication::textureKey() {
    const std::string text = engine::Store::shared().getString(kTextureKeyKey, "");
    if (text.empty()) return kDefaultTextureKey;
    std::string spaced = text;
    for (char& c : spaced) {
        if (c == ',') c = ' ';
    }
    std::istringstream in(spaced);
    std::array<std::uint32_t, 4> key{};
    for (std::uint32_t& word : key) {
        std::string part;
        if (!(in >> part) || part.size() > 10) return kDefaultTextureKey;
        char* end = nullptr;
        const unsigned long value = std::strtoul(part.c_str(), &end, 16);
        if (*end != '\0' || value > 0xffffffffUL) return kDefaultTextureKey;
        word = static_cast<std::uint32_t>(value);
    }
    std::string rest;
    if (in >> rest) return kDefaultTextureKey;
    return key;
}

std::string GameApplication::saveFailureText(int error) {
    std::string reason;
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            reason = Tr("ổ đĩa đã đầy");
            break;
        case EFBIG:
            reason = Tr("tệp vượt quá giới hạn kích thước");
            break;
        case EROFS:
            reason = Tr("ổ đĩa chỉ cho phép đọc");
            break;
        case EACCES:
        case EPERM:
            reason = Tr("không có quyền ghi vào thư mục dữ liệu");
            break;
        case ENOTDIR:
            reason = Tr("đường dẫn dữ liệu không phải là thư mục");
            break;
        case EIO:
            reason = Tr("lỗi đọc ghi ổ đĩa");
            break;
        default:
            reason = std::string(Tr("lỗi hệ thống: ")) + std::strerror(error);
            break;
    }
    std::vector<char> text(reason.size() + 512);
    std::snprintf(text.data(), text.size(),
                  Tr("Không lưu được dữ liệu (%s)! Tiến trình chơi vẫn được giữ và game sẽ thử "
                     "lưu lại ở lần sau."),
                  reason.c_str());
    return text.data();
}

void GameApplication::showSaveFailure() {
    engine::Store::Failure failure;
    if (engine::Store::shared().takeFailureToShow(failure))
        engine::MessageBox::show(saveFailureText(failure.error), Tr(kSaveFailureTitle));
}

namespace {

std::function<void(const HandRecord&)>& DealTaker() {
    static std::function<void(const HandRecord&)> taker;
    return taker;
}

}  // namespace

void GameApplication::setDealTaker(std::function<void(const HandRecord&)> taker) {
    DealTaker() = std::move(taker);
}

void GameApplication::takeDealCode() {
    if (dealCode.empty()) return;
    HandRecord record;
    const HandRecord::CodeError error = HandRecord::FromCode(dealCode, record);
    if (error == HandRecord::CodeError::None) {
        if (DealTaker()) DealTaker()(record);
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  error == HandRecord::CodeError::Foreign
                      ? Tr("Mã ván %s là một ván trò chơi này không chơi được.")
                      : Tr("\"%s\" không phải là mã ván."),
                  dealCode.substr(0, 64).c_str());
    std::fprintf(stderr, "quorvel: %s\n", text);
    engine::MessageBox::show(text, Tr("THÔNG BÁO"));
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    Notice::setPresenter([](const std::string& text, const std::string& title) {
        engine::MessageBox::show(text, title);
    });
    PlatformHelper::sharedPlatformHelper();
    PlatformHelper::setExitHandler([] { engine::Director::getInstance().end(); });
    MonetizeHelper::sharedMonetizeHelper();

    // 1. Services, in this order.
    AdColonyHelper::sharedInstance();
    StoreHelper::sharedStoreHelper();
    GameServicesHelper::sharedInstance();
    // 2, 3. The profile and the video bonus.
    Settings::Load();
    Settings::ApplyVideoBonusRule();
    // 4. The view.
    if (!director.isInitialized()) {
        engine::DirectorConfig config;
        config.title = "Quorvel";
        if (!director.init(config)) return false;
    }
    // 5, 6. Design resolution, tier, content scale, the one search path.
    director.setDesignResolutionSize(designResolutionSize.size.width,
                                     designResolutionSize.size.height,
                                     engine::ResolutionPolicy::FixedWidth);
    const tagResource* forced = tierNamed(forcedTier);
    tier = forced ? forced : &chooseTier(director.getFrameSize().height);
    director.setContentScaleFactor(tier->size.height / designResolutionSize.size.height);
    engine::FileUtils::getInstance().setSearchPaths({tier->directory});
    // The catalogues of the pack, and the profile's language (or --lang's).
    LanguageChoice::start(forcedLanguage);
    // 7. No statistics, 60 frames a second.
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    // 8. The texture key, before any atlas.
    engine::TextureCache::getInstance().setEncryptionKey(textureKey());
    // 9. The atlases.
    LoadAtlases();
    // A hand the platform ended without asking (a browser tab reloaded, closed or
    // discarded) comes back where it stood instead of costing its stake; nobody
    // escapes a losing hand that way. One that cannot be read is charged as before.
    std::shared_ptr<HandInPlay> resumed;
    if (PlatformHelper::handsResume() && !Settings::HandInPlay.empty()) {
        auto kept = std::make_shared<HandInPlay>();
        // Kept until the table has the hand again: a start cut short finds it still.
        if (HandInPlay::FromText(Settings::HandInPlay, *kept)) {
            resumed = kept;
            Settings::CheatChips = 0;
        } else {
            Settings::HandInPlay.clear();
        }
    }
    // 10-12. The quit penalty, the minimum balance, the lucky gift.
    const PenaltyNotice penalty = Settings::ApplyCheatPenalty();
    if (penalty.charged) engine::MessageBox::show(penalty.message, penalty.title);
    Settings::ApplyMinimumBalance();
    Settings::DrawLuckyGift();
    takeDealCode();
    // 13. The scene with the main menu.
    auto scene = LayerManager::getCustomScene();
    if (LayerManager* manager = LayerManager::sharedLayerManager()) {
        manager->AddLayer(std::make_shared<MainLayer>(), false);
    }
    scene->schedule([](float) { showSaveFailure(); }, 0.0f, "save-failure");
    if (resumed) {
        PlayScene::setResumeHand(resumed);
        if (LayerManager* manager = LayerManager::sharedLayerManager())
            manager->ReplaceLayer(std::make_shared<PlayScene>());
    }
    director.runWithScene(scene);
    // The sound library, the device and the effects come in on a thread of their own
    // once the menu is up: no frame waits for a first sound.
    director.whenFirstShown([] {
        if (Settings::IsSoundEnable) engine::Audio::getInstance().prepare("sounds");
    });
    return true;
}

void GameApplication::LoadAtlases() {
    // Each table's background has an atlas of its own: only the one shown is decoded.
    for (const char* atlas : {"emoticons.plist", "backgrounds.plist", "backgrounds-0.plist",
                              "backgrounds-1.plist", "backgrounds-2.plist", "backgrounds-3.plist",
                              "cards.plist", "characters.plist", "double-chip.plist"}) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    }
}

void GameApplication::PrefetchTablePictures() {
    // What the table shows as it opens, decoded while the screen before it is up (the
    // menu shows none of it): its atlases (the icons' one perhaps let go on the menu)
    // and its own picture files. The seats' name plates are left: the seats are drawn
    // only when the table is built.
    static const char* const kPictures[] = {"cards.png",
                                            "characters.png",
                                            "backgrounds.png",
                                            "double-chip.png",
                                            "emoticons.png",
                                            "playscene/player-background-size.png",
                                            "playscene/player-background.png",
                                            "playscene/player-light.png",
                                            "characterscene/circle-background.png",
                                            "characterscene/locked-avatar.png",
                                            "playscene/guide.png",
                                            "playscene/bet-background.png",
                                            "playscene/chip-icon.png",
                                            "result/result_lose.png",
                                            "result/plus_0.png",
                                            "playscene/continue_button.png",
                                            "buttons/button_play_normal.png",
                                            "buttons/button_play_disable.png",
                                            "buttons/button_pass_normal.png",
                                            "buttons/button_pass_disable.png",
                                            "playscene/button-bomb.png",
                                            "statistic/stat-button.png",
                                            "turn/turn_light.png",
                                            "playscene/star.png",
                                            "playscene/particle.png",
                                            "buttons/button_switch_on.png",
                                            "buttons/button_switch_off.png",
                                            "aids/hint.png",
                                            "aids/arrange.png",
                                            "aids/history.png",
                                            "aids/focus.png",
                                            "aids/guide-arrow.png",
                                            "buttons/button_small.png",
                                            "buttons/turnback-button.png"};
    for (const char* picture : kPictures) engine::TextureCache::getInstance().prefetch(picture);
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    Settings::ApplyVideoBonusRule();
    Settings::ShowBonus = true;
    Settings::Saved();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    Settings::Load();
}
