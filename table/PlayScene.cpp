#include "table/PlayScene.h"

#include <algorithm>
#include <cstdio>

#include "aids/TablePace.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemToggle.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/store/Catalogue.h"
#include "engine/store/Store.h"
#include "game/Game.h"
#include "platform/PlatformHelper.h"
#include "platform/StoreHelper.h"
#include "profile/Difficulty.h"
#include "profile/MoneyHelper.h"
#include "profile/Settings.h"
#include "profile/Wallet.h"
#include "score/ScoreItem.h"
#include "screens/HouseRulesPanel.h"
#include "session/TableSession.h"
#include "shell/LayerManager.h"
#include "shell/MainLayer.h"
#include "shell/MenuScaleItem.h"
#include "shell/Sound.h"
#include "table/Card.h"
#include "table/TableHelpers.h"
#include "table/TableLayer.h"
#include "table/TableGuide.h"
#include "table/TableLayout.h"
#include "table/VirtualPlayer.h"

using engine::Sprite;
using engine::Vec2;
using table::Formatted;
using table::Random;

namespace {

int ValidPlayers(int n) {
    return n >= 2 && n <= 4 ? n : 4;
}

}  // namespace

namespace {
std::shared_ptr<const HandInPlay>& ResumeHand() {
    static std::shared_ptr<const HandInPlay> hand;
    return hand;
}
}  // namespace

PlayScene::PlayScene() {
    setName("PlayScene");
    setTouchEnabled(true);
    scheduleUpdate();
}

PlayScene::~PlayScene() = default;

void PlayScene::setGuide(std::shared_ptr<TableGuide> tableGuide) {
    guide = std::move(tableGuide);
}

int PlayScene::tablePlayers() const {
    return guide ? 4 : ValidPlayers(Settings::NumOfPlayers);
}

bool PlayScene::IsLockedSeat(int seat, int numPlayers) {
    if (numPlayers == 3) return seat == 1;
    if (numPlayers == 2) return seat == 0 || seat == 2;
    return false;
}

bool PlayScene::isLocked(int seat) const {
    return seat >= 0 && seat <= 2 && opponents[seat] && opponents[seat]->isLockedState();
}

std::array<int, 3> PlayScene::ChooseCharacters(const std::array<int, 3>& stored,
                                               const std::function<int(int, int)>& random) {
    std::vector<int> ids;
    for (int id : stored) {
        // Only characters that have pictures; a repeat would show one face twice.
        if (id >= 0 && id < 32 && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    bool firstDraw = true;
    while (ids.size() < 3) {
        const int candidate = random(0, firstDraw ? 9 : 10);
        firstDraw = false;
        if (std::find(ids.begin(), ids.end(), candidate) == ids.end()) ids.push_back(candidate);
    }
    return {ids[0], ids[1], ids[2]};
}

Card* PlayScene::getCardSprite(int code) const {
    if (code < 0 || code >= static_cast<int>(cardSprites.size())) return nullptr;
    return cardSprites[code].get();
}

void PlayScene::playEffect(const std::string& file) {
    if (!Settings::IsSoundEnable) return;
    playedSounds.push_back(file);
    ++playedSoundCount;
    if (playedSounds.size() > 64) playedSounds.erase(playedSounds.begin());
    Sound::play(file);
}

void PlayScene::onTurnBackButtonClicked() {
    BaseGameLayer::onTurnBackButtonClicked();
    if (LayerManager* manager = LayerManager::sharedLayerManager()) {
        manager->ReplaceLayer(std::make_shared<MainLayer>());
    }
}

float PlayScene::betPlateShift() const {
    const float turnBack = turnBackButton ? turnBackButton->getContentSize().width : 0;
    return std::max(0.0f, turnBack - 4);
}

void PlayScene::onBackButtonPressed() {
    // What is open closes first, one thing a press: the list of plays, the
    // options panel, the line beside the play button; then the screen's back.
    if (historyPanel && historyPanel->isVisible()) {
        historyPanel->setVisible(false);
        return;
    }
    if (tableOptionsPanel &&
        tableOptionsPanel->getPositionY() > 1 - tableOptionsPanel->getContentSize().height / 2) {
        tableOptionCloseCallback(nullptr);
        return;
    }
    if (feedbackLabel && feedbackLabel->isVisible()) {
        showFeedback("");
        return;
    }
    // A guided hand can be left at any moment.
    if (guide && !canTurnBack()) {
        guide->Leave(*this);
        return;
    }
    if (!canTurnBack()) return;
    if (LayerManager* manager = LayerManager::sharedLayerManager()) {
        manager->ReplaceLayer(std::make_shared<MainLayer>());
    }
}

void PlayScene::onEnter() {
    BaseGameLayer::onEnter();
    installCloseGuard();
    if (built) return;
    built = true;
    buildTable();
    // What the screens before asked for ahead and the table does not draw as it opens
    // (a hand's end, a bomb, an offer) is let go as any other picture, not held all
    // game; a later moment decodes it when it shows.
    engine::TextureCache::getInstance().endWaitsAhead();
}

void PlayScene::InitDeckCards() {
    for (int code = 0; code < 52; ++code) {
        auto card = Card::createCard(code);
        addChild(card, TableLayer::kCards);
        card->setVisible(false);
        cardSprites.push_back(card);
    }
}

void PlayScene::buildTable() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    // A deal given by its code sits at its own number of players.
    // A guided hand deals its own; a pending deal waits for the next table.
    const std::shared_ptr<const HandRecord> firstDeal = guide ? nullptr : takePendingDeal();
    if (firstDeal) Settings::NumOfPlayers = firstDeal->players;
    resuming = std::move(ResumeHand());
    if (resuming) {
        Settings::NumOfPlayers = resuming->hand.players;
        Settings::BetLimit = resuming->bet;
        Settings::DoubleNextHand = resuming->doubleWin;
        Settings::Difficulty = resuming->hand.difficulty;
    }
    shownChanges = Wallet::Changes();
    sessionStartChips = Wallet::Balance();
    InitDeckCards();

    const engine::Size PB =
        Sprite::create("playscene/player-background-size.png")->getContentSize();
    const engine::Size TB = Sprite::create("buttons/turnback-button.png")->getContentSize();
    cardSize = Sprite::createWithSpriteFrameName("card_size.png")->getContentSize();
    cardBackSize = Sprite::createWithSpriteFrameName("card-back-size.png")->getContentSize();
    seatHalfWidth = PB.width / 2;

    const bool playOnLeft = engine::Store::shared().getBool("playbuttononleft", true);
    playButtonPosition = Vec2(playOnLeft ? 0.3f * W : 0.7f * W, 0.315f * H);
    passButtonPosition = Vec2(playOnLeft ? 0.7f * W : 0.3f * W, 0.315f * H);

    guideSprite = Sprite::create("playscene/guide.png");
    guideSprite->setVisible(false);
    addChild(guideSprite, TableLayer::kBanners);

    betBackground = Sprite::create("playscene/bet-background.png");
    const engine::Size plate = betBackground->getContentSize();
    betBackground->setPosition(TB.width + plate.width / 2, H - TB.height / 2);
    addChild(betBackground, TableLayer::kPlates);
    betLabel = engine::Label::createWithTTF(
        MoneyHelper::Amount(Settings::BetLimit),
        "fonts/arial.ttf", 18);
    betLabel->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    betLabel->setPosition(plate.width / 2, plate.height / 3);
    betBackground->addChild(betLabel, 1);
    char difficultyText[96];
    std::snprintf(difficultyText, sizeof difficultyText, Tr("Độ khó: %s"),
                  TrC("difficulty", Difficulty::Name(Settings::Difficulty)));
    difficultyLabel = engine::Label::createWithTTF(difficultyText, "fonts/arial.ttf", 14);
    difficultyLabel->setName("difficultyLabel");
    difficultyLabel->setTextColor(engine::Color4B(255, 226, 150, 255));
    difficultyLabel->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    // Centred under the plate; a text wider than the plate keeps its left
    // end inside the window once the plate has moved into the corner.
    const float plateLeft = TB.width - betPlateShift();
    auto under = [&](engine::Label& label) {
        const float half = label.getContentSize().width / 2;
        return std::max(plate.width / 2, half + 4 - plateLeft);
    };
    difficultyLabel->setPosition(under(*difficultyLabel), -0.22f * plate.height);
    betBackground->addChild(difficultyLabel, 1);
    // The rules in force, named only when they are not the standard game.
    const HouseRules rules = Settings::TableRules();
    if (!rules.IsStandard()) {
        char rulesText[96];
        std::snprintf(rulesText, sizeof rulesText, Tr("Luật: %s"),
                      HouseRulesPanel::PresetName(rules));
        rulesLabel = engine::Label::createWithTTF(rulesText, "fonts/arial.ttf", 13);
        rulesLabel->setName("rulesLabel");
        rulesLabel->setTextColor(engine::Color4B(255, 226, 150, 255));
        rulesLabel->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        rulesLabel->setPosition(under(*rulesLabel), -0.22f * plate.height - 16);
        betBackground->addChild(rulesLabel, 1);
    }

    moneyLabel = engine::Label::createWithTTF(
        MoneyHelper::Amount(Wallet::Balance(), true),
        "fonts/arial.ttf", static_cast<float>((Settings::AutoMoneyFont - 1) * 2));
    moneyLabel->setAnchorPoint(Vec2(0, 0.5f));
    chipIcon = Sprite::create("playscene/chip-icon.png");
    const engine::Size icon = chipIcon->getContentSize();
    moneyLabel->setPosition(W - moneyLabel->getContentSize().width - icon.width / 2,
                            H - icon.height / 2);
    addChild(moneyLabel, TableLayer::kPlates);
    chipIcon->setPosition(moneyLabel->getPositionX() - icon.width / 2, H - icon.height / 2);
    addChild(chipIcon, TableLayer::kButtons);

    TableLayout layout = TableLayout::Compute(visibleSize, PB);
    for (int s = 0; s < 4; ++s) {
        seatPositions[s] = layout.seatPositions[s];
        turnLightPositions[s] = layout.turnLightPositions[s];
        resultPositions[s] = layout.resultPositions[s];
        finisherPositions[s] = layout.resultPositions[s];
        scorePositions[s] = layout.scorePositions[s];
    }
    // His place and amount stand above the fan his left-over cards make at
    // the end (its highest corner about 1.43 card heights up), not on it:
    // the place just over it, the amount beside it.
    const engine::Size ribbon = Sprite::create("result/result_lose.png")->getContentSize();
    const float handTop = 1.45f * cardSize.height;
    resultPositions[3] = Vec2(W / 2, handTop + ribbon.height / 2 + 4);
    // The side seats' places stand under the fan of their left-over cards
    // (its lowest corner about 0.42 card heights under the seat's middle),
    // above their amounts, not on the cards.
    const float digit = Sprite::create("result/plus_0.png")->getContentSize().height;
    for (int s : {0, 2}) {
        resultPositions[s].y = seatPositions[s].y - 0.42f * cardSize.height - ribbon.height / 2 - 4;
        scorePositions[s].y = std::min(scorePositions[s].y,
                                       resultPositions[s].y - ribbon.height / 2 - 6 - digit / 2);
    }
    scorePositions[3] = Vec2(W / 2 + ribbon.width / 2 + 12, resultPositions[3].y);
    finisherPositions[3] = resultPositions[3];
    buildSeats();

    continueButton =
        MenuScaleItem::create("playscene/continue_button.png",
                              [this](engine::MenuItem* i) { continueButtonCallback(i); });
    continueButton->setName("continueButton");
    continueButton->setPosition(W / 2, H / 2);
    continueButton->setVisible(false);

    playButton = engine::MenuItemImage::create(
        "buttons/button_play_normal.png", "buttons/button_play_disable.png",
        [this](engine::MenuItem* i) { playButtonCallback(i); });
    playButton->setName("playButton");
    playButton->setPosition(playButtonPosition);
    playButton->setVisible(false);
    const engine::Size playSize = playButton->getContentSize();

    bombButton = MenuScaleItem::create("playscene/button-bomb.png",
                                       [this](engine::MenuItem* i) { bombButtonCallback(i); });
    bombButton->setName("bombButton");
    const engine::Size bombSize = bombButton->getContentSize();
    // Beside the play button, but clear of the left seat's plate.
    const float leftPlate = seatPositions[2].x + seatHalfWidth + 6 + bombSize.width / 2;
    bombButton->setPosition(
        std::max(playButtonPosition.x - playSize.width / 2 - bombSize.width / 4, leftPlate),
        playButtonPosition.y + playSize.height / 2 + bombSize.height / 4);
    bombButton->setVisible(false);

    const Vec2 turnBack = getTurnBackButton() ? getTurnBackButton()->getPosition()
                                              : Vec2(TB.width / 2, H - TB.height / 2);
    statisticButton = MenuScaleItem::create(
        "statistic/stat-button.png", [this](engine::MenuItem* i) { statisticButtonCallback(i); });
    statisticButton->setName("statisticButton");
    statisticButton->setPosition(turnBack.x,
                                 turnBack.y - 1.25f * statisticButton->getContentSize().width);
    statisticButton->setVisible(false);

    tableOptionsButton = MenuScaleItem::create(
        "btn-table-options.png", [this](engine::MenuItem* i) { tableOptionButtonCallback(i); });
    tableOptionsButton->setName("tableOptionsButton");
    tableOptionsButton->setScaleFactor(0.15f);
    tableOptionsButton->setPosition(turnBack.x, turnBack.x);
    tableOptionsButton->setVisible(false);

    // The grey button plays nothing; pressed, it says why.
    disabledPlayButton = engine::MenuItemImage::create(
        "buttons/button_play_disable.png", "buttons/button_play_disable.png",
        [this](engine::MenuItem*) { explainRefusal(); });
    disabledPlayButton->setName("disabledPlayButton");
    disabledPlayButton->setPosition(playButtonPosition);
    disabledPlayButton->setVisible(false);

    passButton = engine::MenuItemImage::create(
        "buttons/button_pass_normal.png", "buttons/button_pass_disable.png",
        [this](engine::MenuItem* i) { passButtonCallback(i); });
    passButton->setName("passButton");
    passButton->setPosition(passButtonPosition);
    passButton->setVisible(false);

    buttonMenu = engine::Menu::create(statisticButton, tableOptionsButton, passButton, playButton,
                                      disabledPlayButton, continueButton, bombButton);
    buttonMenu->setName("buttonMenu");
    addChild(buttonMenu, TableLayer::kButtons);

    turnLight = Sprite::create("turn/turn_light.png");
    turnLight->setPosition(W / 2, H / 2);
    addChild(turnLight, TableLayer::kPlates);

    session = std::make_unique<TableSession>(tablePlayers(),
                                             Difficulty::Level(Settings::Difficulty));
    if (guide) {
        // The guide's deal draws nothing from the deal's random source.
        session->DealDeck(guide->Deck());
    } else if (Difficulty::SeatsSearch(Settings::Difficulty)) {
        ExpertOptions options;
        options.playouts = kExpertPlayouts;
        options.timeCapMillis = kExpertThinkMillis;
        options.seed = static_cast<uint64_t>(Settings::TotalHands) + 1;
        session->LetSeatsSearch(options);
    }
    // The guided hand's script is the standard game's; it has been dealt.
    if (!guide) {
        session->SetRules(Settings::TableRules());
        // A deal given by its code is played by the rules it carries.
        if (resuming) {
            session->DealRecord(resuming->hand);
        } else if (firstDeal) {
            session->DealRecord(*firstDeal);
        } else {
            session->Deal();
        }
    }
    handStarted = 0;

    InitShuffleState();
    initBombEffect();
    buildOptionsPanel();
    buildDoubleOffers();
    buildReviewButton();
    buildAids();
    StoreHelper::sharedStoreHelper()->GALogScene("Android - Play Scene");
}

void PlayScene::buildSeats() {
    engine::Store& store = engine::Store::shared();
    const std::array<int, 3> stored = {store.getInt("aiplayer0", -1), store.getInt("aiplayer1", -1),
                                       store.getInt("aiplayer2", -1)};
    const std::array<int, 3> ids = ChooseCharacters(stored, Random);
    const int players = tablePlayers();
    for (int i = 0; i < 3; ++i) {
        opponents[i] = std::make_shared<VirtualPlayer>(ids[i], i);
        opponents[i]->setName(Formatted("seat%d", i));
        opponents[i]->setPosition(seatPositions[i]);
        addChild(opponents[i], TableLayer::kSeats);
        opponents[i]->getChips(Random(100, 200) * Settings::BetLimit, false);
    }
    for (int i = 0; i < 3; ++i) {
        if (IsLockedSeat(i, players)) opponents[i]->setLockedState();
    }
    for (int i = 0; i < 3; ++i) {
        const Vec2 target = seatPositions[i] + opponents[i]->getCardBackPosition();
        dealTargets[i].fill(target);
    }
    for (int k = 0; k < 13; ++k) {
        dealTargets[3][k] =
            Vec2(visibleSize.width / 2 - 1.5f * cardBackSize.width + k * 0.25f * cardBackSize.width,
                 cardBackSize.height / 2);
    }
}

void PlayScene::turnLightTo(int seat) {
    if (seat >= 0 && seat <= 3 && turnLight) turnLight->setPosition(turnLightPositions[seat]);
}

Card* PlayScene::getCard(int code) {
    Card* card = getCardSprite(code);
    if (!card) return nullptr;
    card->setVisible(true);
    card->setOpacity(255);
    card->setRotation(0);
    card->FadeToNormal();
    card->setLocalZOrder(TableLayer::kCards + code + 1);
    card->setScale(1);
    return card;
}

void PlayScene::deleteCard(int code) {
    if (Card* card = getCardSprite(code)) card->setVisible(false);
}

void PlayScene::ClearHumanRemainCards() {
    for (int code : humanCards) deleteCard(code);
    humanCards.clear();
}

void PlayScene::UpdateAIRemainCards(int seat, int count) {
    if (seat >= 0 && seat <= 2) opponents[seat]->UpdateRemainCards(count);
}

void PlayScene::AIPlayerPassTurn(int seat) {
    if (seat >= 0 && seat <= 2) opponents[seat]->passTurn(false);
}

void PlayScene::removeDeathIcons() {
    for (auto& icon : deathIcons) icon->removeFromParent();
    deathIcons.clear();
}

void PlayScene::clearTable() {
    if (!lastTableCards.empty()) {
        for (int code : tableCards) deleteCard(code);
        for (int code : previousTableCards) deleteCard(code);
        tableCards.clear();
        previousTableCards.clear();
    }
    lastTableCards.clear();
}

void PlayScene::InitShuffleState() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    ClearHumanRemainCards();
    for (int code : deathCards) deleteCard(code);
    deathCards.clear();
    removeDeathIcons();
    clearTable();

    dealTimer = 0;
    const int first = game().GetFirstWinPlayer();
    dealSeat = first >= 0 && first <= 3 ? first : 3;
    dealtCount = 0;
    turnLightTo(dealSeat);

    if (Settings::SelectedCardIndex > 6 || Settings::SelectedCardIndex < 0) {
        Settings::SelectedCardIndex = 0;
    }
    for (auto& sprite : dealSprites) sprite->removeFromParent();
    dealSprites.clear();
    const std::string back = Formatted("card-back-%d.png", Settings::SelectedCardIndex);
    for (int i = 0; i < 52; ++i) {
        auto sprite = Sprite::createWithSpriteFrameName(back);
        sprite->setPosition(W / 2, H / 2);
        addChild(sprite, TableLayer::kDealStack);
        sprite->setVisible(false);
        dealSprites.push_back(sprite);
    }
    for (int i = 0; i < 52; ++i) {
        // A slightly slanted stack in the middle.
        dealSprites[i]->setPosition(W / 2 + i * cardBackSize.width / 500,
                                    H / 2 + i * cardBackSize.height / 500);
        dealSprites[i]->setRotation(0);
        dealSprites[i]->setVisible(true);
    }
}

void PlayScene::StartNewHand() {
    for (auto& sprite : dealSprites) sprite->removeFromParent();
    dealSprites.clear();
    for (int code : deathCards) deleteCard(code);
    deathCards.clear();
    clearTable();
    removeDeathIcons();

    ClearHumanRemainCards();
    humanCards = game().GetHumanCards();
    arrangeHand();
    holeCardCount = static_cast<int>(humanCards.size());
    for (size_t i = 0; i < humanCards.size(); ++i) {
        getCard(humanCards[i])->setLocalZOrder(TableLayer::kCards + static_cast<int>(i));
    }
    UpdateHoleCards();
    HumanCardsStartingEffect();

    turnLightTo(game().GetCurrentPlayerTurn());
    hideTurnBackButton();
    // Into the turn-back button's corner, its edge a little inside the window's.
    betBackground->runAction(engine::MoveBy::create(0.5f, Vec2(-betPlateShift(), 0)));

    // Charged at the next launch if the hand is abandoned; a guided hand stakes nothing.
    if (!guide) {
        Settings::CheatChips = static_cast<int>(2 * Settings::BetLimit);
        Settings::Saved();
    }
    NewGame();
    history.Reset(humanCards);
    refreshSeatPlays();
    hintPlays.clear();
    hintShown = -1;
    handHints = 0;
    focusIndex = -1;
    placeFocus();
    settledTurns = 0;
    if (resuming) resumeHand();
    keepHandInPlay();
}

void PlayScene::setResumeHand(std::shared_ptr<const HandInPlay> hand) {
    ResumeHand() = std::move(hand);
}

void PlayScene::keepHandInPlay() {
    // The guided hand moves no chips and counts for nothing: nothing to bring back.
    if (!PlatformHelper::handsResume() || handEndHandled || guide) return;
    HandInPlay kept;
    kept.hand = session->Record(Settings::Difficulty);
    kept.bet = Settings::BetLimit;
    kept.doubleWin = Settings::DoubleNextHand;
    kept.settledTurns = settledTurns;
    Settings::HandInPlay = kept.ToText();
    Settings::Saved();
}

void PlayScene::resumeHand() {
    const std::shared_ptr<const HandInPlay> kept = std::move(resuming);
    resuming.reset();
    int lastSeat = -1;
    std::vector<int> lastPlay;
    kept->Replay(
        *session,
        [&](const Game::Move& move) {
            recordMove(move.seat, move.cards);
            if (!move.cards.empty()) {
                lastSeat = move.seat;
                lastPlay = move.cards;
            }
        },
        [&] {
            history.EndTurn();
            ++settledTurns;
            lastSeat = -1;
            lastPlay.clear();
        });
    // The table as the moves left it: his cards, the seats' counts, the turn's last
    // play and who passed on it.
    ClearHumanRemainCards();
    humanCards = game().GetHumanCards();
    arrangeHand();
    holeCardCount = static_cast<int>(humanCards.size());
    for (size_t i = 0; i < humanCards.size(); ++i) {
        getCard(humanCards[i])->setLocalZOrder(TableLayer::kCards + static_cast<int>(i));
    }
    UpdateHoleCards();
    for (int seat = 0; seat < 3; ++seat) {
        if (!isLocked(seat)) UpdateAIRemainCards(seat, game().GetPlayerCards(seat));
    }
    if (lastSeat >= 0) UpdateTableCards(lastSeat, lastPlay);
    for (int seat = 0; seat < 3; ++seat) {
        if (!isLocked(seat) && history.PassedThisTurn(seat)) AIPlayerPassTurn(seat);
    }
    refreshSeatPlays();
    turnLightTo(game().GetCurrentPlayerTurn());
    stepDelay = 1.25f * paceScale();
    stepTimer = 0;
}

void PlayScene::NewGame() {
    for (auto& seat : opponents) seat->UpdateRemainCards(13);
    handEndHandled = false;
    instantWinCards = session->TakeInstantWin();
    stepDelay = 2.5f * paceScale();
    // The first step comes a full 2.5 s after the hand starts.
    stepTimer = 0;
    selectedCards.clear();
    selectedIndexes.clear();
}

void PlayScene::HumanCardsStartingEffect() {
    playEffect("sounds/bridging_cards.wav");
    if (reducedMotion()) return;
    for (size_t i = 0; i < humanCards.size(); ++i) {
        Card* card = getCardSprite(humanCards[i]);
        card->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f * i),
            engine::MoveBy::create(0.1f, Vec2(0, 0.3f * cardSize.height)),
            engine::MoveBy::create(0.1f, Vec2(0, -0.3f * cardSize.height))));
    }
}

void PlayScene::update(float dt) {
    // A screen opened over the table (the rules) holds the hand still.
    if (!built || !isVisible()) return;
    aidsTick(dt);
    expertHintTick();
    if (Wallet::Changes() != shownChanges) {
        if (Wallet::Balance() > 50000) doubleTotalOffer->setVisible(false);
        UpdateHumanChips(0);
    }
    if (Settings::DoubleNextHand && doubleNextHandOffer->isVisible()) {
        doubleNextHandOffer->setVisible(false);
    }
    if (handStarted == 0) {
        dealStep(dt);
    } else if (session->IsComputerThinking()) {
        // A slice a frame; the step ends on the frame the move is chosen.
        TableSession::Move move;
        if (!session->ComputerStepInSlices(kExpertSliceNanos, move)) return;
        showComputerMove(move);
    } else {
        stepTimer += dt;
        if (!(stepTimer > stepDelay)) return;
        stepTimer = 0;
        stepDelay = 1.25f * paceScale();
        playStep();
    }
}

void PlayScene::dealStep(float dt) {
    dealTimer += dt;
    const int players = tablePlayers();
    const bool fast = Settings::TablePace == TablePace::kFast;
    auto dealOne = [&] {
        // Locked seats get no card.
        while (dealSeat != 3 && isLocked(dealSeat)) dealSeat = dealSeat == 3 ? 0 : dealSeat + 1;
        playEffect("sounds/shuffle.wav");
        if (dealSeat != 3) opponents[dealSeat]->getCard();
        auto& sprite = dealSprites[51 - dealtCount];
        sprite->runAction(engine::MoveTo::create(flightTime(0.225f),
                                                 dealTargets[dealSeat][dealtCount / players]));
        sprite->runAction(
            engine::RotateBy::create(flightTime(0.2f), dealSeat == 0 ? -360.0f : 360.0f));
        dealtCount += 1;
        dealSeat = dealSeat == 3 ? 0 : dealSeat + 1;
    };
    if (fast && dealtCount < players * 13) {
        // A card every kFastDealSeconds of game time, however long the
        // frames are: a slow frame deals several.
        while (dealTimer >= TablePace::kFastDealSeconds && dealtCount < players * 13) {
            dealTimer -= TablePace::kFastDealSeconds;
            dealOne();
        }
        if (dealtCount >= players * 13) dealTimer = 0;
        return;
    }
    if (dealTimer > 0.1f * paceScale() && dealtCount < players * 13) {
        if (dealSeat != 3 && isLocked(dealSeat)) {
            // A locked seat is skipped without waiting: the next frame deals.
            dealSeat = dealSeat == 3 ? 0 : dealSeat + 1;
            return;
        }
        dealTimer = 0;
        dealOne();
        return;
    }
    if (dealtCount >= players * 13 && dealTimer > 0.5f * (fast ? paceScale() : 1.0f)) {
        StartNewHand();
        handStarted = 1;
    }
}

void PlayScene::playStep() {
    if (!instantWinCards.empty()) {
        if (!tableCards.empty()) return;
        const int winner = game().GetFirstWinPlayer();
        turnLightTo(winner);
        UpdateTableCards(winner, instantWinCards);
        effectsCards(3);
        if (winner == 3) {
            // The winning cards now lie on the table; the hand closes around the rest.
            for (int code : instantWinCards) {
                auto at = std::find(humanCards.begin(), humanCards.end(), code);
                if (at != humanCards.end()) humanCards.erase(at);
            }
            holeCardCount = static_cast<int>(humanCards.size());
            UpdateHoleCards();
        }
        HandFinished();
        return;
    }
    if (game().IsHandFinished()) {
        addDeathIcons(1.15f);
        // The last play may have chopped; its turn ended with the hand.
        if (!handEndHandled) payChops();
        HandFinished();
        return;
    }
    if (game().IsTurnFinished()) settleTurnEnd();
    turnLightTo(game().GetCurrentPlayerTurn());
    if (game().IsHumanTurn()) {
        session->BeginHumanTurn();
        OnHumanTurn();
        return;
    }
    if (!computerStep()) return;
}

bool PlayScene::computerStep() {
    TableSession::Move move;
    std::vector<int> scripted;
    if (guide && guide->ComputerMove(game(), scripted)) {
        move = session->ComputerStepWith(scripted);
    } else if (!session->ComputerStepInSlices(kExpertSliceNanos, move)) {
        return false;
    }
    showComputerMove(move);
    return true;
}

void PlayScene::showComputerMove(const TableSession::Move& move) {
    const int seat = move.seat;
    const std::vector<int>& played = move.cards;
    recordMove(seat, played);
    if (!played.empty()) {
        UpdateAIRemainCards(seat, game().GetPlayerCards(seat));
        UpdateTableCards(seat, played);
        if (Random(0, 8) == 0 && seat != 3) opponents[seat]->showIcon(3);
    } else if (!game().IsHandFinished() && !session->IsHumanTurnOpen()) {
        AIPlayerPassTurn(seat);
    }
    addDeathIcons(1.0f);
    if (guide) guide->Moved(*this, seat, played);
    keepHandInPlay();
}

void PlayScene::settleTurnEnd() {
    for (auto& seat : opponents) seat->passTurn(true);
    payChops();
    clearTable();
    history.EndTurn();
    refreshSeatPlays();
    session->StartNewTurn();
    ++settledTurns;
    keepHandInPlay();
}

void PlayScene::payChops() {
    const TableSession::Settlement chop =
        session->SettleChops(Settings::BetLimit, Settings::DoubleNextHand);
    if (guide) {
        // Told, not paid.
        guide->Chopped(*this, chop);
        return;
    }
    int winner = -1;
    int loser = -1;
    for (int i = 0; i < 4; ++i) {
        if (!chop.paid[i]) continue;
        const int64_t chips = chop.chips[i];
        if (i == 3) UpdateHumanChips(chips);
        playEffect("sounds/score.wav");
        if (chop.units[i] > 0) {
            winner = i;
        } else {
            loser = i;
        }
        auto item = ScoreItem::create(chips);
        item->AutoFadeOut();
        placeScoreItem(i, item);
        if (i <= 2) opponents[i]->getChips(chop.amount[i], true);
    }
    if (winner >= 0 && loser >= 0) playerThrowObject(loser, winner, 1);
}

void PlayScene::placeScoreItem(int seat, const std::shared_ptr<ScoreItem>& item) {
    // The row is built when the item enters, so its width is known only then.
    addChild(item, TableLayer::kScores);
    const float width = item->getContentSize().width;
    switch (seat) {
        case 0: {
            // The dollar stands past the item's width: a short amount ("-0$")
            // would reach over the right edge, so the whole row is kept inside.
            float right = width;
            for (const auto& picture : item->getChildren())
                right = std::max(right, picture->getBoundingBox().getMaxX());
            const float x = std::min(visibleSize.width - 1.25f * width, visibleSize.width - right);
            item->setPosition(x, scorePositions[0].y);
            break;
        }
        case 3: {
            // Its row starts right of his place label.
            float left = 0;
            for (const auto& picture : item->getChildren())
                left = std::min(left, picture->getBoundingBox().getMinX());
            item->setPosition(scorePositions[3].x - left, scorePositions[3].y);
            break;
        }
        default:
            item->setPosition(scorePositions[seat]);
            break;
    }
    // A chop paid while the hand runs floats clear of the buttons: down into
    // the strip between them and his hand.
    if (!handEndHandled && playButton && passButton) {
        float low = 1e9f, high = -1e9f;
        bool covers = false;
        const engine::Rect row = item->getBoundingBox();
        for (engine::MenuItem* button : {playButton.get(), passButton.get(), disabledPlayButton.get(),
                                         static_cast<engine::MenuItem*>(bombButton.get())}) {
            const engine::Rect box = button->getBoundingBox();
            low = std::min(low, box.getMinY());
            high = std::max(high, box.getMaxY());
            for (const auto& picture : item->getChildren()) {
                engine::Rect p = picture->getBoundingBox();
                p.origin.x += row.getMinX();
                p.origin.y += row.getMinY();
                if (p.intersectsRect(box)) covers = true;
            }
        }
        if (covers) {
            const float half = item->getContentSize().height / 2;
            item->setPositionY(low - half - 4);
        }
    }
    scoreItems.push_back(item);
}

void PlayScene::addDeathIcons(float factor) {
    const std::vector<int> rips = game().GetRipPlayer();
    if (rips.empty() || !deathIcons.empty()) return;
    for (int seat : rips) {
        if (seat < 0 || seat > 3) continue;
        Vec2 p = turnLightPositions[seat];
        switch (seat) {
            case 0:
                p.x -= factor * cardBackSize.height;
                break;
            case 1:
                p.y -= factor * cardBackSize.height;
                break;
            case 2:
                p.x += factor * cardBackSize.height;
                break;
            default:
                p.y += cardSize.height / 2;
                break;
        }
        auto icon = Sprite::create("turn/death_icon.png");
        icon->setPosition(p);
        addChild(icon, TableLayer::kDeathIcons);
        deathIcons.push_back(icon);
    }
}
