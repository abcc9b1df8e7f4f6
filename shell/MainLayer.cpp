#include "shell/MainLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "cards/CardHelper.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"
#include "engine/store/Catalogue.h"
#include "engine/store/SharedRandom.h"
#include "platform/AdColonyHelper.h"
#include "platform/GameServicesHelper.h"
#include "platform/MonetizeHelper.h"
#include "platform/PlatformHelper.h"
#include "profile/MoneyHelper.h"
#include "profile/Settings.h"
#include "profile/Wallet.h"
#include "shell/AIAManager.h"
#include "shell/GameApplication.h"
#include "shell/LabelButton.h"
#include "shell/LanguageChoice.h"
#include "shell/LayerManager.h"
#include "shell/MenuScaleItem.h"
#include "shell/OptionsLayer.h"
#include "shell/RateLayer.h"
#include "shell/ShareLayer.h"
#include "shell/Sound.h"

namespace {

using engine::MenuItem;
using engine::Vec2;

std::shared_ptr<engine::Sprite> picture(const std::string& name) {
    return engine::Sprite::create(name);
}

// A popup honours its anchor, its centre, so it goes at the screen's centre
// to cover the screen.
void centre(engine::Node& popup) {
    popup.setIgnoreAnchorPointForPosition(false);
    const engine::Size size = popup.getContentSize();
    popup.setPosition(popup.getAnchorPoint().x * size.width,
                      popup.getAnchorPoint().y * size.height);
}

std::string record() {
    return std::to_string(Settings::TotalWins) + "/" + std::to_string(Settings::TotalHands);
}

}  // namespace

MainLayer::MainLayer() {
    setName("MainLayer");
    scheduleUpdate();
}

MainLayer::~MainLayer() = default;

void MainLayer::onEnter() {
    BaseGameLayer::onEnter();
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    const engine::Size slot = picture("mainscene/button-ch.chip.png")->getContentSize();
    const float S = 1.25f * slot.width;
    const float hb = slot.height;

    auto more = MenuScaleItem::create("more/more-button.png",
                                      [this](MenuItem* s) { moreButtonCallback(s); });
    more->setName("moreButton");
    const engine::Size moreSize = more->getContentSize();
    more->setPosition(W - moreSize.width / 2, H - moreSize.height / 2);

    auto play = MenuScaleItem::create("mainscene/button-play.png",
                                      [this](MenuItem* s) { playButtonCallback(s); });
    play->setName("playButton");
    play->setScaleFactor(0.25f);
    play->setPosition(W / 2, H / 2.25f);

    auto chipIcon = picture("playscene/chip-icon.png");
    chipIcon->setName("chipIcon");
    const engine::Size icon = chipIcon->getContentSize();
    chipIcon->setPosition(icon.width / 1.5f, icon.height / 1.5f);
    addChild(chipIcon, 1);

    chipLabel = engine::Label::createWithTTF(
        MoneyHelper::Amount(Settings::TotalChipsFloat),
        "fonts/arial.ttf", 32, engine::Size(), engine::TextHAlignment::Center,
        engine::TextVAlignment::Center);
    chipLabel->setName("chipLabel");
    chipLabel->setAnchorPoint(Vec2(0, 0.5f));
    chipLabel->setPosition(icon.width * 1.25f, icon.height / 1.5f);
    addChild(chipLabel, 1);

    auto characters = engine::MenuItemImage::create(
        "mainscene/button-nh.vat.png", "mainscene/button-nh.vat-pressed.png",
        [this](MenuItem* s) { charactersButtonCallback(s); });
    characters->setName("charactersButton");
    characters->setPosition(W - 3.5f * S, hb / 2);
    auto assets =
        engine::MenuItemImage::create("assetsscene/btn-assets.png", "assetsscene/btn-assets.png",
                                      [this](MenuItem* s) { assetsButtonCallback(s); });
    assets->setName("assetsButton");
    assets->setPosition(W - 2.5f * S, hb / 2);
    auto leaderboard = engine::MenuItemImage::create("mainscene/button-bxh.png",
                                                     "mainscene/button-bxh-pressed.png",
                                                     [this](MenuItem* s) { lbButtonCallback(s); });
    leaderboard->setName("leaderboardButton");
    leaderboard->setPosition(W - 1.5f * S, hb / 2);
    auto freeChips = engine::MenuItemImage::create(
        "mainscene/button-freechip.png", "mainscene/button-freechip-pressed.png",
        [this](MenuItem* s) { freeChipButtonCallback(s); });
    freeChips->setName("freeChipsButton");
    freeChips->setPosition(W - 0.5f * S, hb / 2);

    for (int i = 1; i <= 3; ++i) {
        auto separator = picture("mainscene/splash.png");
        separator->setPosition(W - i * S, hb / 2);
        addChild(separator, 1);
    }

    // The other language's name, in that language: a player who reads no
    // Vietnamese finds it without the options screen.
    const std::string other = LanguageChoice::next();
    const float turnBack = turnBackButton ? turnBackButton->getContentSize().width : 0;
    auto language = LanguageChoice::button(engine::Catalogue::nativeName(other), 96, 26,
                                           [other] { LanguageChoice::choose(other); });
    language->setName("languageButton");
    language->setPosition(turnBack + 16 + 48, H - 8 - 13);
    if (other == engine::Catalogue::language()) language->setVisible(false);

    // The rules, on the right facing the cross-promotion widget.
    auto rules = LabelButton::create(Tr("Luật chơi"),
                                    [this](MenuItem* s) { rulesButtonCallback(s); });
    rules->setName("rulesButton");
    rules->setScaleFactor(0.3f);
    rules->setPosition(W - 0.6f * rules->getContentSize().width, H / 2.25f);
    rulesButton = rules;

    mainMenu = engine::Menu::create(play, more, leaderboard, characters, assets, freeChips,
                                    language, rules);
    mainMenu->setName("mainMenu");
    mainMenu->setPosition(0, 0);
    addChild(mainMenu, 1);

    createLBLayer();
    const float panelHeight = leaderboardPanel->getContentSize().height;
    leaderboardPanel->setPosition(
        W - 1.5f * S, hb / 2 + panelHeight / 2 + leaderboard->getContentSize().height / 2);
    addChild(leaderboardPanel, 1);

    auto bar = picture("mainscene/buttonbar.png");
    bar->setName("buttonBar");
    const float barHeight = bar->getContentSize().height;
    bar->setPosition(W / 2, barHeight / 2);
    addChild(bar, 0);

    auto cup = picture("statistic/cup.png");
    cup->setPosition(chipIcon->getPositionX(), barHeight * 1.25f);
    addChild(cup, 1);
    auto recordLabel = engine::Label::createWithTTF(record(), "fonts/arial.ttf", 24);
    recordLabel->setName("recordLabel");
    recordLabel->setAnchorPoint(Vec2(0, 0.5f));
    recordLabel->setPosition(cup->getPositionX() + cup->getContentSize().width,
                             cup->getPositionY());
    addChild(recordLabel, 1);

    const int count = badgeCount();
    if (count > 0) {
        auto badge = picture("freechipscene/not-" + std::to_string(count) + ".png");
        if (badge->hasPicture()) {
            badge->setName("badge");
            const float x = W - 0.75f * S;
            const float bh = badge->getContentSize().height;
            badge->setPosition(x, barHeight / 2);
            addChild(badge, 1);
            engine::BezierConfig up{Vec2(x, barHeight), Vec2(x, barHeight + 0.75f * bh),
                                    Vec2(x, barHeight + bh)};
            badge->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::BezierTo::create(0.25f, up),
                                         engine::MoveBy::create(0.5f, Vec2(0, -1.5f * bh)))));
        }
    }

    auto title = picture("mainscene/mainscene-title.png");
    title->setName("title");
    title->setPosition(W / 2, H - title->getContentSize().height / 2);
    addChild(title, 1);

    auto widget = AIAManager::create();
    const engine::Size widgetSize = widget->getContentSize();
    const float widgetY = play->getPositionY() - widgetSize.height / 2;
    widget->setIgnoreAnchorPointForPosition(false);
    widget->setPosition(-0.25f * W, widgetY);
    addChild(widget, 1);
    // Built again for a new language, the menu stands still.
    if (LanguageChoice::rebuilding()) {
        widget->setPosition(0.25f * widgetSize.width, widgetY);
    } else {
        widget->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.25f),
            engine::MoveTo::create(0.5f, Vec2(0.25f * widgetSize.width, widgetY))));
    }

    createMoreLayer();
    const engine::Size panel = morePanel->getContentSize();
    morePanel->setAnchorPoint(Vec2(0.5f, 0.5f));
    morePanel->setIgnoreAnchorPointForPosition(false);
    morePanel->setPosition(W + panel.width / 2, H - moreSize.height - panel.height / 2);
    addChild(morePanel, 1);

    if (Settings::ShowBonus) {
        mainMenu->setEnabled(false);
        std::weak_ptr<engine::Node> weak = weak_from_this();
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::CallFunc::create([weak] {
                if (auto self = weak.lock())
                    static_cast<MainLayer*>(self.get())->showBonusCallback();
            })));
    } else if (!Settings::Rated && Settings::TotalHands > 7 && !LanguageChoice::rebuilding()) {
        if (engine::SharedRandom::uniform(0, kRateOdds - 1) == 0) showRateLayer();
    }
    MonetizeHelper::HideBannerAds();
}

int MainLayer::badgeCount() {
    int count = (Settings::Gift500k ? 1 : 0) + (Settings::Gift1M ? 1 : 0);
    if (Settings::LuckyGift) {
        count = std::min(count + 1, 2);
    } else if (count == 0) {
        count = Settings::VideoChipBonus && AdColonyHelper::sharedInstance()->isVideoAvailable(3)
                    ? 1
                    : 0;
    }
    return count;
}

void MainLayer::createMoreLayer() {
    const engine::Size top = picture("more/begin-button-background.png")->getContentSize();
    const float rh = picture("more/button-background.png")->getContentSize().height;
    const float bw = top.width;
    morePanel = engine::Layer::create();
    morePanel->setName("morePanel");
    morePanel->setContentSize(engine::Size(bw, 2 * rh + top.height));

    struct Row {
        const char* background;
        const char* button;
        const char* name;
        float y;
        void (MainLayer::*handler)(MenuItem*);
    } rows[] = {
        {"more/button-background.png", "more/more-share-btn.png", "shareButton", rh / 2,
         &MainLayer::beforeShareCallback},
        {"more/button-background.png", "more/more-rate-btn.png", "rateButton", rh + rh / 2,
         &MainLayer::beforeRateCallback},
        {"more/begin-button-background.png", "more/more-setting-btn.png", "settingsButton",
         2 * rh + top.height / 2, &MainLayer::settingsButtonCallback},
    };
    auto menu = engine::Menu::create();
    menu->setName("moreMenu");
    menu->setPosition(0, 0);
    for (const Row& row : rows) {
        auto background = picture(row.background);
        background->setPosition(bw / 2, row.y);
        morePanel->addChild(background, 1);
        auto handler = row.handler;
        auto button = MenuScaleItem::create(row.button,
                                            [this, handler](MenuItem* s) { (this->*handler)(s); });
        button->setName(row.name);
        button->setScaleFactor(0.1f);
        button->setPosition(bw / 2, row.y);
        menu->addItem(button);
    }
    for (float edge : {rh, 2 * rh}) {
        auto separator = picture("more/more-splash.png");
        separator->setPosition(bw / 2, edge);
        morePanel->addChild(separator, 2);
    }
    morePanel->addChild(menu, 2);
}

void MainLayer::createLBLayer() {
    auto background = picture("mainscene/background-bxh.png");
    const engine::Size size = background->getContentSize();
    leaderboardPanel = engine::Layer::create();
    leaderboardPanel->setName("leaderboardPanel");
    leaderboardPanel->setContentSize(size);
    background->setPosition(0, 0);
    leaderboardPanel->addChild(background, 0);

    const float hands = -0.25f * size.height;
    const float wins = 0.045f * size.height;
    const float chips = 0.35f * size.height;
    auto handsButton = engine::MenuItemImage::create("mainscene/button-bxh-hands.png",
                                                     "mainscene/button-bxh-hands-pressed.png",
                                                     [this](MenuItem* s) { lbHandCallback(s); });
    handsButton->setName("lbHandsButton");
    handsButton->setPosition(0, hands);
    auto winsButton = engine::MenuItemImage::create("mainscene/button-bxh-win.png",
                                                    "mainscene/button-bxh-win-pressed.png",
                                                    [this](MenuItem* s) { lbWinCallback(s); });
    winsButton->setName("lbWinButton");
    winsButton->setPosition(0, wins);
    auto chipsButton = engine::MenuItemImage::create("mainscene/button-bxh-chip.png",
                                                     "mainscene/button-bxh-chip-pressed.png",
                                                     [this](MenuItem* s) { lbChipCallback(s); });
    chipsButton->setName("lbChipButton");
    chipsButton->setPosition(0, chips);
    auto menu = engine::Menu::create(handsButton, winsButton, chipsButton);
    menu->setName("lbMenu");
    menu->setPosition(0, 0);
    leaderboardPanel->addChild(menu, 1);
    for (float y : {(wins + chips) / 2, (wins + hands) / 2}) {
        auto separator = picture("mainscene/splash-bxh.png");
        separator->setPosition(0, y);
        leaderboardPanel->addChild(separator, 1);
    }
    leaderboardPanel->setVisible(false);
}

void MainLayer::update(float dt) {
    BaseGameLayer::update(dt);
    closedPopup.reset();
    chipRefreshTime += dt;
    if (chipRefreshTime >= 1.0f) {
        chipRefreshTime = 0;
        refreshChipLabel();
    }
}

void MainLayer::refreshChipLabel() {
    if (chipLabel) {
        chipLabel->setString(
            MoneyHelper::Amount(Settings::TotalChipsFloat));
    }
}

void MainLayer::openScreen(const char* name, bool overMenu) {
    LayerManager* manager = LayerManager::sharedLayerManager();
    std::shared_ptr<BaseGameLayer> screen = ScreenDirectory::create(name);
    if (!manager || !screen) return;
    if (overMenu) {
        manager->AddLayer(screen, true);
    } else {
        manager->ReplaceLayer(screen);
    }
}

void MainLayer::playButtonCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    openScreen(ScreenDirectory::kBetLimit, false);
}

void MainLayer::moreButtonCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    const float W = visibleSize.width;
    const float halfWidth = morePanel->getContentSize().width / 2;
    const float y = morePanel->getPositionY();
    if (morePanel->getPositionX() > W) {
        if (rulesButton) rulesButton->setVisible(false);
        morePanel->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.1f, Vec2(W - halfWidth, y)), engine::FadeIn::create(0.1f)));
    } else {
        if (rulesButton) rulesButton->setVisible(true);
        morePanel->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.1f, Vec2(W + halfWidth, y)), engine::FadeOut::create(0.1f)));
    }
}

void MainLayer::charactersButtonCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    openScreen(ScreenDirectory::kCharacters, true);
}

void MainLayer::assetsButtonCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    openScreen(ScreenDirectory::kAssets, true);
}

void MainLayer::freeChipButtonCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    openScreen(ScreenDirectory::kFreeChips, false);
}

void MainLayer::lbButtonCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    if (!leaderboardPanel->isVisible()) {
        GameServicesHelper* services = GameServicesHelper::sharedInstance();
        services->connect();
        services->submitscore();
        leaderboardPanel->setVisible(true);
    } else {
        leaderboardPanel->setVisible(false);
    }
}

void MainLayer::lbChipCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    GameServicesHelper::sharedInstance()->showLeaderboard(GameServicesHelper::kChipBoard);
    leaderboardPanel->setVisible(false);
}

void MainLayer::lbHandCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    GameServicesHelper::sharedInstance()->showLeaderboard(GameServicesHelper::kHandsBoard);
    leaderboardPanel->setVisible(false);
}

void MainLayer::lbWinCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    GameServicesHelper::sharedInstance()->showLeaderboard(GameServicesHelper::kWinBoard);
    leaderboardPanel->setVisible(false);
}

void MainLayer::beforeShareCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    if (!shareLayer) {
        shareLayer = std::make_shared<ShareLayer>();
        centre(*shareLayer);
        addChild(shareLayer, 1);
    } else {
        shareLayer->setVisible(true);
    }
}

void MainLayer::beforeRateCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    showRateLayer();
}

void MainLayer::showRateLayer() {
    if (!rateLayer) {
        rateLayer = std::make_shared<RateLayer>();
        centre(*rateLayer);
        addChild(rateLayer, 1);
    } else {
        rateLayer->setVisible(true);
    }
}

void MainLayer::settingsButtonCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kBubble);
    if (LayerManager* manager = LayerManager::sharedLayerManager()) {
        manager->AddLayer(std::make_shared<OptionsLayer>(), true);
    }
}

void MainLayer::showBonusCallback() {
    Settings::ShowBonus = false;
    dailyBonus = ScreenDirectory::createBonus([this] { bonusOKCallback(nullptr); });
    if (!dailyBonus.layer) {
        // A build without the popup: nothing to wait for.
        mainMenu->setEnabled(true);
        return;
    }
    centre(*dailyBonus.layer);
    addChild(dailyBonus.layer, 1);
    if (dailyBonus.bonusChips && dailyBonus.bonusChips() > 0) {
        Sound::play(Sound::kDailyBonus);
        if (Settings::CheckGift1M) {
            Settings::Gift1M = true;
            Settings::CheckGift1M = false;
        }
        if (Settings::CheckGift500k) {
            Settings::CheckGift500k = false;
            Settings::Gift500k = true;
        }
    }
}

void MainLayer::rulesButtonCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    openScreen(ScreenDirectory::kRules, true);
}

void MainLayer::onKeyPressed(engine::KeyCode key) {
    // Tab and Enter walk the buttons as on every screen.
    BaseGameLayer::onKeyPressed(key);
    if (key != engine::KeyCode::F1 && key != engine::KeyCode::Question) return;
    if (popupShowing() || !mainMenu || !mainMenu->isEnabled()) return;
    openScreen(ScreenDirectory::kRules, true);
}

void MainLayer::offerGuide() {
    if (Settings::GuidedHandDone || Settings::TotalHands > 0 || guideOffer) return;
    if (!ScreenDirectory::has(ScreenDirectory::kGuidedHand)) return;
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    mainMenu->setEnabled(false);
    // The shade's own alpha would carry over to the panel: they are siblings.
    auto offer = engine::Node::create();
    offer->setName("guideOffer");
    offer->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), W, H), 0);
    // The panel stacks its title, text and two buttons from the top, as tall
    // as they need (a short phone screen has little height to spare).
    const float pw = 0.6f * W;
    auto title = engine::Label::createWithTTF(Tr("Lần đầu chơi?"), "fonts/arial.ttf", 22);
    title->setTextColor(engine::Color4B(255, 214, 110, 255));
    title->setAnchorPoint(Vec2(0.5f, 1));
    auto text = engine::Label::createWithTTF(
        Tr("Chơi một ván thử, có hướng dẫn từng bước: dẫn bài, chặn, bỏ lượt, đánh heo và chặt "
           "bom. Không tính chip."),
        "fonts/arial.ttf", 15, engine::Size(pw - 32, 0), engine::TextHAlignment::Center);
    text->setName("guideOfferText");
    text->setAnchorPoint(Vec2(0.5f, 1));
    auto start = LabelButton::create(Tr("Chơi thử có hướng dẫn"),
                                     [this](MenuItem* s) { guideStartCallback(s); }, 15,
                                     "buttons/button.png");
    start->setName("guideStartButton");
    start->setScaleFactor(0.3f);
    auto skip = LabelButton::create(Tr("Bỏ qua"), [this](MenuItem* s) { guideSkipCallback(s); },
                                    15, "buttons/button_small_dark.png");
    skip->setName("guideSkipButton");
    skip->setScaleFactor(0.3f);
    const float th = title->getContentSize().height;
    const float xh = text->getContentSize().height;
    const float sh = start->getContentSize().height;
    const float kh = skip->getContentSize().height;
    const float ph = std::min(H - 8, 12 + th + 10 + xh + 14 + sh + 8 + kh + 14);
    auto panel = engine::LayerColor::create(engine::Color4B(20, 45, 30, 245), pw, ph);
    panel->setPosition((W - pw) / 2, (H - ph) / 2);
    offer->addChild(panel, 1);
    title->setPosition(pw / 2, ph - 12);
    panel->addChild(title, 1);
    text->setPosition(pw / 2, ph - 12 - th - 10);
    panel->addChild(text, 1);
    skip->setPosition(pw / 2, 14 + kh / 2);
    start->setPosition(pw / 2, 14 + kh + 8 + sh / 2);
    auto menu = engine::Menu::create(start, skip);
    menu->setName("guideOfferMenu");
    menu->setPosition(0, 0);
    panel->addChild(menu, 2);
    guideOffer = offer;
    addChild(offer, 3);
    // Its first button opens a table.
    GameApplication::PrefetchTablePictures();
}

void MainLayer::guideStartCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    Settings::GuidedHandDone = true;
    openScreen(ScreenDirectory::kGuidedHand, false);
}

void MainLayer::guideSkipCallback(MenuItem* /*sender*/) {
    Sound::play(Sound::kClick);
    Settings::GuidedHandDone = true;
    Settings::Saved();
    if (guideOffer) {
        removeChild(guideOffer.get(), true);
        guideOffer.reset();
    }
    mainMenu->setEnabled(true);
}

void MainLayer::bonusOKCallback(MenuItem* /*sender*/) {
    mainMenu->setEnabled(true);
    if (!dailyBonus.layer) return;
    const double chips = dailyBonus.bonusChips ? dailyBonus.bonusChips() : 0;
    const double time = dailyBonus.bonusTime ? dailyBonus.bonusTime() : 0;
    removeChild(dailyBonus.layer.get(), true);
    closedPopup = std::move(dailyBonus.layer);
    dailyBonus = ScreenDirectory::BonusPopup();
    if (chips > 0) {
        Wallet::Credit(chips);
        Settings::LastBonusTime = time;
        Wallet::Save("the daily bonus");
    }
    refreshChipLabel();
    offerGuide();
}

bool MainLayer::popupShowing() const {
    auto showing = [](const BaseGameLayer* popup) { return popup && popup->isVisible(); };
    return dailyBonus.layer || showing(rateLayer.get()) || showing(shareLayer.get()) ||
           guideOffer != nullptr;
}

void MainLayer::onTurnBackButtonClicked() {
    BaseGameLayer::onTurnBackButtonClicked();
    PlatformHelper::exit();
}

void MainLayer::onBackButtonPressed() {
    // The guide's offer takes the back key as its skip.
    if (guideOffer) {
        guideSkipCallback(nullptr);
        return;
    }
    // The rating and sharing popups keep the back key; the daily bonus lets
    // it through, and it must close with its own button first.
    if (popupShowing()) return;
    // An open panel closes first; only then is leaving asked.
    if (leaderboardPanel && leaderboardPanel->isVisible()) {
        leaderboardPanel->setVisible(false);
        return;
    }
    if (morePanel && morePanel->getPositionX() <= visibleSize.width) {
        moreButtonCallback(nullptr);
        return;
    }
    if (quitAsked) return;
    quitAsked = true;
    engine::MessageBox::ask(Tr("Bạn có muốn thoát trò chơi không?"), Tr("THÔNG BÁO"), Tr("Thoát"),
                            Tr("Ở lại"), [this](bool leave) {
                                quitAsked = false;
                                if (leave) PlatformHelper::exit();
                            });
}
