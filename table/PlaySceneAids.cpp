// The table's aids for the human: the hint, arranging the hand, what has been
// played, keyboard play, why a play is refused, the pace, automatic passing,
// reduced motion and the question before closing the window during a hand.
// Every aid decides from what the human can see.
#include <algorithm>
#include <cstdio>

#include "aids/HandGroups.h"
#include "aids/Hint.h"
#include "aids/TablePace.h"
#include "aids/TableView.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MessageBox.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "engine/store/Catalogue.h"
#include "game/Game.h"
#include "profile/MoneyHelper.h"
#include "profile/Settings.h"
#include "screens/CharacterChoice.h"
#include "shell/FocusFrame.h"
#include "shell/MenuScaleItem.h"
#include "shell/StateReport.h"
#include "table/Card.h"
#include "table/PlayScene.h"
#include "table/TableGuide.h"
#include "table/TableHelpers.h"
#include "table/TableLayer.h"
#include "table/VirtualPlayer.h"

using engine::Vec2;

namespace {

const char* const kFont = "fonts/arial.ttf";

// A card as players write it: rank then suit sign.
std::string CardText(int code) {
    // A code holds rank times 4 plus suit, so 0 is 3♠ and 51 is 2♥. Code 30 gives 30 / 4 = 7,
    // "10", and 30 % 4 = 2, "♦". The tables are indexed unchecked, so a code must lie in 0..51.
    static const char* const kRanks[13] = {"3",  "4", "5", "6", "7", "8", "9",
                                           "10", "J", "Q", "K", "A", "2"};
    static const char* const kSuits[4] = {"♠", "♣", "♦", "♥"};
    return std::string(kRanks[code / 4]) + kSuits[code % 4];
}

// Keeps the order given and puts one space between cards. No cards give an empty string, so
// callers that show a pass test for that case themselves.
std::string CardsText(const std::vector<int>& cards) {
    std::string text;
    for (int code : cards) {
        if (!text.empty()) text += " ";
        text += CardText(code);
    }
    return text;
}

// Moves the list of plays shows at once; Up and Down page through the rest.
constexpr size_t kHistoryPage = 9;

}  // namespace

engine::MenuItem* PlayScene::getHintButton() const {
    return hintButton.get();
}
engine::MenuItem* PlayScene::getArrangeButton() const {
    return arrangeButton.get();
}
engine::MenuItem* PlayScene::getHistoryButton() const {
    return historyButton.get();
}
engine::Node* PlayScene::getCardFocusFrame() const {
    return cardFocusFrame.get();
}

float PlayScene::paceScale() const {
    return TablePace::Scale(Settings::TablePace);
}

bool PlayScene::reducedMotion() const {
    return Settings::ReducedMotion;
}

// With reduced motion on and a pace factor of 1, a flight of 1 second takes 0.4 seconds. Both
// settings are read at each call, so a change applies to the next animation started.
float PlayScene::flightTime(float seconds) const {
    return seconds * paceScale() * (reducedMotion() ? 0.4f : 1.0f);
}

bool PlayScene::handInProgress() const {
    // The stake stands while a hand runs; the hand end clears it.
    return handStarted == 1 && !handEndHandled && Settings::CheatChips > 0;
}

void PlayScene::buildAids() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;

    hintButton = MenuScaleItem::create("aids/hint.png",
                                       [this](engine::MenuItem* i) { hintButtonCallback(i); });
    hintButton->setName("hintButton");
    arrangeButton = MenuScaleItem::create(
        "aids/arrange.png", [this](engine::MenuItem* i) { arrangeButtonCallback(i); });
    arrangeButton->setName("arrangeButton");
    historyButton = MenuScaleItem::create(
        "aids/history.png", [this](engine::MenuItem* i) { historyButtonCallback(i); });
    historyButton->setName("historyButton");
    // A small row in the bottom left corner, under the left seat, over the hand.
    const float size = hintButton->getContentSize().width;
    const float gap = 0.2f * size;
    const float y = 0.27f * H;
    float x = gap + size / 2;
    for (auto* icon : {hintButton.get(), arrangeButton.get(), historyButton.get()}) {
        icon->setPosition(x, y);
        x += size + gap;
    }
    aidMenu = engine::Menu::create(hintButton, arrangeButton, historyButton);
    aidMenu->setName("aidMenu");
    aidMenu->setPosition(0, 0);
    addChild(aidMenu, TableLayer::kButtons);

    // The feedback line sits between the play button and the raised cards.
    const float playHeight = playButton->getContentSize().height;
    feedbackBack = engine::LayerColor::create(engine::Color4B(0, 0, 0, 170), 10, 22);
    feedbackBack->setName("feedbackBack");
    feedbackBack->setIgnoreAnchorPointForPosition(false);
    feedbackBack->setAnchorPoint(Vec2(0.5f, 0.5f));
    feedbackBack->setVisible(false);
    addChild(feedbackBack, TableLayer::kBanners);
    feedbackLabel = engine::Label::createWithTTF("", kFont, 15);
    feedbackLabel->setName("feedbackLabel");
    feedbackLabel->setTextColor(engine::Color4B(255, 225, 120, 255));
    feedbackLabel->setVisible(false);
    // Under the play button where that leaves a raised card's rank in sight (a card's
    // top stands a card high when raised); on a wider screen, a phone's, there is no
    // room there, so above it.
    const float under = playButtonPosition.y - playHeight / 2 - 12;
    const float fy =
        under - 11 >= cardSize.height ? under : playButtonPosition.y + playHeight / 2 + 12;
    // Centred under the play button, but never off the screen's edge.
    feedbackLabel->setPosition(playButtonPosition.x, fy);
    feedbackBack->setPosition(playButtonPosition.x, fy);
    addChild(feedbackLabel, TableLayer::kBanners);

    // Any touch is the player's next action, whatever it lands on.
    auto watch = engine::Node::create();
    watch->setName("touchWatch");
    auto watcher = std::make_shared<engine::TouchListener>();
    watcher->onTouchBegan = [this](engine::Touch&) {
        noteAction();
        return false;
    };
    watch->addTouchListener(watcher);
    addChild(watch, TableLayer::kTouchWatch);

    focusMark = engine::Sprite::create("aids/focus.png");
    focusMark->setName("focusMark");
    focusMark->setRotation(180);
    // Big enough to find at a glance, with a frame round the card itself.
    focusMark->setScale(2.2f);
    focusMark->setVisible(false);
    addChild(focusMark, TableLayer::kButtons);
    cardFocusFrame = FocusFrame::create();
    cardFocusFrame->setName("cardFocusFrame");
    addChild(cardFocusFrame, TableLayer::kButtons);

    historyPanel =
        engine::LayerColor::create(engine::Color4B(8, 24, 16, 245), 0.62f * W, 0.78f * H);
    historyPanel->setName("historyPanel");
    historyPanel->setIgnoreAnchorPointForPosition(false);
    historyPanel->setAnchorPoint(Vec2(0.5f, 0.5f));
    historyPanel->setPosition(W / 2, 0.56f * H);
    historyPanel->setVisible(false);
    // The open panel takes the touches over it; a tap closes it.
    auto panelTouch = std::make_shared<engine::TouchListener>();
    panelTouch->setSwallowTouches(true);
    panelTouch->onTouchBegan = [this](engine::Touch& touch) {
        if (!historyPanel->isVisible()) return false;
        const engine::Rect box = historyPanel->getWorldBoundingBox();
        return box.containsPoint(touch.getLocation());
    };
    panelTouch->onTouchEnded = [this](engine::Touch& touch) {
        for (auto* arrow : {historyOlder.get(), historyNewer.get()}) {
            if (arrow && arrow->isVisible() &&
                arrow->getWorldBoundingBox().containsPoint(touch.getLocation())) {
                pageHistory(arrow == historyOlder.get() ? 1 : -1);
                return;
            }
        }
        historyPanel->setVisible(false);
    };
    historyPanel->addTouchListener(panelTouch);
    // Over the options panel and its effects.
    addChild(historyPanel, TableLayer::kPanelEffects + 1);
    const engine::Size P = historyPanel->getContentSize();
    historyText = engine::Label::createWithTTF("", kFont, 14, engine::Size(P.width - 24, 0),
                                               engine::TextHAlignment::Left);
    historyText->setName("historyText");
    historyText->setAnchorPoint(Vec2(0, 1));
    historyText->setPosition(12, P.height - 10);
    historyPanel->addChild(historyText, 1);
    // Paging arrows at the panel's right edge: older above, newer below.
    historyOlder = engine::Label::createWithTTF(Tr("▲ Cũ hơn"), kFont, 15);
    historyOlder->setName("historyOlder");
    historyOlder->setTextColor(engine::Color4B(255, 225, 120, 255));
    historyOlder->setAnchorPoint(Vec2(1, 1));
    historyOlder->setPosition(P.width - 12, P.height - 10);
    historyPanel->addChild(historyOlder, 1);
    historyNewer = engine::Label::createWithTTF(Tr("▼ Mới hơn"), kFont, 15);
    historyNewer->setName("historyNewer");
    historyNewer->setTextColor(engine::Color4B(255, 225, 120, 255));
    historyNewer->setAnchorPoint(Vec2(1, 0));
    historyNewer->setPosition(P.width - 12, 10);
    historyPanel->addChild(historyNewer, 1);

    // Beside each seat, toward the middle; the human's under the table's cards.
    for (int seat = 0; seat < 4; ++seat) {
        auto label = engine::Label::createWithTTF("", kFont, 15);
        label->setName(table::Formatted("seatPlay%d", seat));
        label->setTextColor(engine::Color4B(255, 235, 170, 255));
        label->setPosition(seat == 3 ? Vec2(W / 2, H / 2 - cardSize.height / 2 - 10)
                                     : resultPositions[seat]);
        label->setVisible(false);
        addChild(label, TableLayer::kBanners);
        seatPlayLabels[seat] = label;
    }
}

void PlayScene::refreshSeatPlays() {
    const bool shown = Settings::SeatPlays && handStarted == 1 && !handEndHandled;
    // Each seat's latest move of the turn: its cards, or that it passed.
    std::array<std::string, 4> latest;
    for (const PlayHistory::Move& m : history.Moves()) {
        if (m.turn != history.CurrentTurn()) continue;
        latest[m.seat] = m.cards.empty() ? std::string(Tr("Bỏ lượt")) : CardsText(m.cards);
    }
    for (int seat = 0; seat < 4; ++seat) {
        engine::Label* label = seatPlayLabels[seat].get();
        if (!label) continue;
        const std::string& text = latest[seat];
        label->setString(text);
        label->setVisible(shown && !text.empty());
        // The side seats' words stand beyond their backs, toward the table.
        if ((seat == 0 || seat == 2) && opponents[seat] && opponents[seat]->getCardBack()) {
            const engine::Rect back = opponents[seat]->getCardBack()->getWorldBoundingBox();
            const float gap = 8;
            label->setAnchorPoint(Vec2(seat == 0 ? 1.0f : 0.0f, 0.5f));
            label->setPosition(seat == 0 ? back.getMinX() - gap : back.getMaxX() + gap,
                               back.getMidY());
        }
    }
}

void PlayScene::installCloseGuard() {
    // Closing the window in a hand asks first: leaving costs the stake.
    engine::Director::getInstance().setCloseGuard([this] {
        if (!handInProgress() || closeAsked) return true;
        closeAsked = true;
        char text[256];
        std::snprintf(text, sizeof text,
                      Tr("Ván bài đang chơi dở. Nếu thoát bây giờ bạn sẽ bị phạt %s. Bạn "
                         "có muốn thoát không?"),
                      MoneyHelper::Amount(Settings::CheatChips).c_str());
        engine::MessageBox::ask(text, Tr("THÔNG BÁO"), Tr("Thoát"), Tr("Chơi tiếp"),
                                [this](bool leave) {
                                    closeAsked = false;
                                    if (leave) engine::Director::getInstance().end();
                                });
        return false;
    });
}

void PlayScene::onExit() {
    // The guard captures this scene, so it is taken back before the scene goes; otherwise the
    // Director would keep calling into a scene that has left.
    engine::Director::getInstance().setCloseGuard(nullptr);
    BaseGameLayer::onExit();
}

void PlayScene::noteAction() {
    if (!feedbackLabel || !feedbackLabel->isVisible()) return;
    feedbackActed = true;
    if (feedbackTimer <= 0) showFeedback("");
}

void PlayScene::showFeedback(const std::string& text, float seconds, bool staleOnTurn) {
    if (!feedbackLabel) return;
    feedbackLabel->setString(text);
    feedbackLabel->setVisible(!text.empty());
    feedbackBack->setVisible(!text.empty());
    feedbackTimer = text.empty() ? 0 : std::max(seconds, kFeedbackSeconds);
    feedbackActed = false;
    feedbackStaleOnTurn = staleOnTurn;
    if (text.empty()) return;
    const engine::Size size = feedbackLabel->getContentSize();
    feedbackBack->setContentSize(engine::Size(size.width + 16, size.height + 6));
    // Keep the line on the screen when the play button stands near an edge,
    // and clear of the aids' icons when it comes down to their row.
    const float half = size.width / 2 + 8;
    float left = half;
    if (aidMenu && aidMenu->isVisible() && historyButton) {
        const engine::Rect icons = historyButton->getWorldBoundingBox();
        const float y = feedbackBack->getPositionY();
        const float h = size.height / 2 + 3;
        if (y - h < icons.getMaxY() && y + h > icons.getMinY()) left = icons.getMaxX() + 6 + half;
    }
    const float x = std::min(std::max(playButtonPosition.x, left), visibleSize.width - half);
    feedbackLabel->setPositionX(x);
    feedbackBack->setPositionX(x);
}

std::string PlayScene::refusalText() const {
    if (!isHumanTurnActive() || selectedCards.empty() || playButtonEnabled) return "";
    TableView view = TableView::OfGame(game());
    // The play button answers what the table shows.
    view.table = lastTableCards;
    std::sort(view.table.begin(), view.table.end());
    switch (Hint::Refuse(selectedCards, view)) {
        case Hint::Refusal::NoCombination:
            return Tr("Các lá này không thành bộ");
        case Hint::Refusal::MissingStart:
            return Tr("Lượt đầu phải đánh kèm ") + CardText(view.startCard);
        case Hint::Refusal::OtherKind:
            return Tr("Phải đánh cùng loại bài trên bàn");
        case Hint::Refusal::NotHigher:
            return Tr("Bài này không lớn hơn bài trên bàn");
        case Hint::Refusal::OnlyFourPairs:
            return Tr("Đã bỏ lượt: chỉ bốn đôi thông được chặn");
        case Hint::Refusal::EndOnTwo:
            return Tr("Không được về bằng heo");
        default:
            return "";
    }
}

void PlayScene::explainRefusal() {
    if (!isHumanTurnActive()) return;
    const std::string why = refusalText();
    if (guide) {
        guide->PlayRefused(*this, why);
        return;
    }
    showFeedback(why.empty() ? Tr("Hãy chọn bài để đánh") : why);
    static long long refusals = 0;
    StateReport::set("refusals", ++refusals);
}

void PlayScene::hintButtonCallback(engine::MenuItem* item) {
    (void)item;
    playEffect("sounds/button_click.wav");
    if (!isHumanTurnActive()) {
        showFeedback(Tr("Chưa đến lượt bạn"), kFeedbackSeconds, true);
        return;
    }
    if (Settings::ExpertHint) {
        expertHintPressed();
        return;
    }
    TableView view = TableView::OfGame(game());
    view.table = lastTableCards;
    std::sort(view.table.begin(), view.table.end());
    // Scripts wait for the count and then read the hint: both go out at once,
    // after the hint's cards are selected.
    StateReport::Together together;
    std::vector<std::vector<int>> ranked = Hint::Ranked(view);
    // A new situation starts the list again; the same one moves on.
    if (ranked != hintPlays) {
        hintPlays = std::move(ranked);
        hintShown = -1;
    }
    hintShown = Hint::Next(hintPlays, hintShown);
    if (handHints == 0) Settings::HintedHands += 1;
    ++handHints;
    Settings::TotalHints += 1;
    StateReport::set("hints", Settings::TotalHints);
    if (hintShown < 0) {
        StateReport::set("hint", "none");
        showFeedback(Tr("Không có bài chặn được, hãy bỏ lượt"));
        return;
    }
    StateReport::set("hint",
                     std::to_string(hintShown + 1) + "/" + std::to_string(hintPlays.size()));
    showHintPlay();
}

void PlayScene::showHintPlay() {
    const std::vector<int> selected = selectedCards;
    for (int code : selected) UnSelectCard(code);
    for (int code : hintPlays[hintShown]) SelectCards(code);
    UpdatePlayButton();
    char count[64];
    std::snprintf(count, sizeof count, Tr("Gợi ý %d/%d"), hintShown + 1,
                  static_cast<int>(hintPlays.size()));
    showFeedback(count);
}

// Changes only the order, the selected indexes and the drawing order. The sprites do not move
// until UpdateHoleCards lays out the row, so a caller has to do that afterwards.
void PlayScene::arrangeHand() {
    std::vector<int> sorted = humanCards;
    // Ascending codes are rank order with the suits in order inside a rank. The groups are formed
    // from this sorted copy too, so the result does not depend on how the player had moved the
    // cards.
    std::sort(sorted.begin(), sorted.end());
    humanCards =
        Settings::HandArrangement == 1 ? HandGroups::Flatten(HandGroups::Of(sorted)) : sorted;
    // Positions changed: the selection follows its cards.
    selectedIndexes.clear();
    // selectedIndexes runs parallel to selectedCards: entry i is the place in humanCards of
    // selected card i. It must be rebuilt whenever humanCards changes order.
    for (int code : selectedCards) selectedIndexes.push_back(humanIndexOf(code));
    for (size_t i = 0; i < humanCards.size(); ++i) {
        if (Card* card = getCardSprite(humanCards[i])) {
            // The drawing order rises with the position, so a card lies over its neighbour on the
            // left.
            card->setLocalZOrder(TableLayer::kCards + static_cast<int>(i));
        }
    }
}

void PlayScene::arrangeButtonCallback(engine::MenuItem* item) {
    (void)item;
    playEffect("sounds/button_click.wav");
    Settings::HandArrangement = Settings::HandArrangement == 1 ? 0 : 1;
    Settings::Saved();
    const int focused = focusIndex >= 0 && focusIndex < static_cast<int>(humanCards.size())
                            ? humanCards[focusIndex]
                            : -1;
    arrangeHand();
    if (focused >= 0) focusIndex = humanIndexOf(focused);
    // Raised cards stay raised: lay the row out again at its resting height.
    UpdateHoleCards();
    for (int code : selectedCards) {
        Card* card = getCardSprite(code);
        card->setPositionY(card->getPositionY() + 0.15f * cardSize.height);
    }
    placeFocus();
    showFeedback(Settings::HandArrangement == 1 ? Tr("Xếp bài theo bộ")
                                                : Tr("Xếp bài theo thứ tự"));
}

void PlayScene::refreshHistoryPanel() {
    if (!historyText) return;
    std::string text = std::string(Tr("BÀI ĐÃ ĐÁNH")) + "\n\n" + Tr("Lượt này:");
    const std::vector<PlayHistory::Move> turn = history.CurrentTurnPlays();
    for (const PlayHistory::Move& m : turn) {
        text += std::string("  ") + seatName(m.seat) + ": " + CardsText(m.cards);
    }
    if (turn.empty()) text += std::string("  ") + Tr("chưa có");
    text += std::string("\n\n") + Tr("Còn chưa lộ:");
    // A rank and its count never part at a line's end.
    const std::string keep = "\u00a0";
    const std::array<int, 13> unseen = history.UnseenByRank();
    static const char* const kRanks[13] = {"3",  "4", "5", "6", "7", "8", "9",
                                           "10", "J", "Q", "K", "A", "2"};
    for (int rank : PlayHistory::PanelRanks()) {
        text += "  " + std::string(kRanks[rank]) + ":" + keep + std::to_string(unseen[rank]);
    }
    // A page of the hand's moves, oldest first: the latest page unless the
    // player paged back (Up/Down or the arrows).
    const std::vector<PlayHistory::Move>& moves = history.Moves();
    const size_t pages = moves.empty() ? 1 : (moves.size() + kHistoryPage - 1) / kHistoryPage;
    historyPage = std::min(historyPage, static_cast<int>(pages) - 1);
    const size_t page = pages - 1 - static_cast<size_t>(historyPage);
    const size_t from = page * kHistoryPage;
    const size_t to = std::min(moves.size(), from + kHistoryPage);
    text += std::string("\n\n") + Tr("Các nước đã đi:");
    if (!moves.empty()) {
        char range[64];
        std::snprintf(range, sizeof range, Tr(" %zu–%zu / %zu"), from + 1, to, moves.size());
        text += range;
    }
    if (moves.empty()) text += std::string("\n  ") + Tr("chưa có");
    for (size_t i = from; i < to; ++i) {
        const PlayHistory::Move& m = moves[i];
        char head[64];
        std::snprintf(head, sizeof head, "\n  %zu. %s: ", i + 1, seatName(m.seat).c_str());
        text += head + (m.cards.empty() ? std::string(Tr("bỏ lượt")) : CardsText(m.cards));
    }
    historyText->setString(text);
    if (historyOlder) historyOlder->setVisible(historyPage + 1 < static_cast<int>(pages));
    if (historyNewer) historyNewer->setVisible(historyPage > 0);
}

std::string PlayScene::seatName(int seat) const {
    // As the table names them: the opponents' characters, and him.
    if (seat == TableView::kHumanSeat) return Tr("Bạn");
    if (seat < 0 || seat > 2 || !opponents[seat]) return "";
    return CharacterChoice::Name(opponents[seat]->getCharacterID());
}

void PlayScene::pageHistory(int step) {
    historyPage = std::max(0, historyPage + step);
    refreshHistoryPanel();
}

void PlayScene::historyButtonCallback(engine::MenuItem* item) {
    (void)item;
    playEffect("sounds/button_click.wav");
    historyPage = 0;
    refreshHistoryPanel();
    historyPanel->setVisible(!historyPanel->isVisible());
}

// An empty card list stands for a pass. Cards from a seat that has already passed this turn are
// still recorded; only its further silence is dropped.
void PlayScene::recordMove(int seat, const std::vector<int>& cards) {
    // A seat out of the turn is only asked for four pairs; its silence is no pass.
    if (cards.empty() && history.PassedThisTurn(seat)) return;
    history.Record(seat, cards);
    if (historyPanel && historyPanel->isVisible()) refreshHistoryPanel();
    refreshSeatPlays();
}

void PlayScene::placeFocus() {
    if (!focusMark) return;
    if (focusIndex < 0 || humanCards.empty()) {
        focusMark->setVisible(false);
        cardFocusFrame->setVisible(false);
        return;
    }
    focusIndex = std::min(focusIndex, static_cast<int>(humanCards.size()) - 1);
    const Card* card = getCardSprite(humanCards[focusIndex]);
    const float markHeight = focusMark->getContentSize().height * focusMark->getScaleY();
    // A card's position is its centre; the frame holds the part in sight.
    const float bottom =
        std::max(card->getPositionY() - cardSize.height / 2, FocusFrame::kThickness);
    const float top = card->getPositionY() + cardSize.height / 2;
    const engine::Rect box(card->getPositionX() - cardSize.width / 2, bottom, cardSize.width,
                           top - bottom);
    focusMark->setPosition(box.getMidX(),
                           box.getMaxY() + FocusFrame::kThickness + markHeight / 2 + 2);
    focusMark->setVisible(true);
    cardFocusFrame->surround(box);
}

void PlayScene::moveFocus(int step) {
    if (humanCards.empty()) return;
    const int n = static_cast<int>(humanCards.size());
    // With no focus yet, a step right starts at the first card and a step left at the last. After
    // that the focus stops at the ends and does not wrap round.
    focusIndex = focusIndex < 0 ? (step > 0 ? 0 : n - 1) : std::clamp(focusIndex + step, 0, n - 1);
    placeFocus();
}

void PlayScene::toggleFocused(int mode) {
    if (humanCards.empty()) return;
    // With no card focused, the first press only brings up the mark on the first card and leaves
    // the selection alone.
    if (focusIndex < 0) {
        moveFocus(1);
        return;
    }
    const int code = humanCards[focusIndex];
    const bool selected =
        std::find(selectedCards.begin(), selectedCards.end(), code) != selectedCards.end();
    // Mode 0 passes both tests, so the card's state picks the branch. Mode 1 on a selected card
    // and mode -1 on an unselected one change nothing.
    if (mode >= 0 && !selected) {
        SelectCards(code);
    } else if (mode <= 0 && selected) {
        UnSelectCard(code);
    }
    UpdatePlayButton();
    placeFocus();
}

void PlayScene::onKeyPressed(engine::KeyCode key) {
    if (!built || !buttonMenu->isEnabled()) return;
    // The back key closes the line itself, on its release.
    if (key != engine::KeyCode::Back) noteAction();
    if (historyPanel->isVisible() && (key == engine::KeyCode::Up || key == engine::KeyCode::Down)) {
        pageHistory(key == engine::KeyCode::Up ? 1 : -1);
        return;
    }
    if (historyPanel->isVisible() && key != engine::KeyCode::Back) historyPanel->setVisible(false);
    const bool playing = session && !game().IsHandFinished() && handStarted == 1;
    switch (key) {
        case engine::KeyCode::F1:
        case engine::KeyCode::Question:
            rulesButtonCallback(nullptr);
            break;
        case engine::KeyCode::Left:
            if (playing) moveFocus(-1);
            break;
        case engine::KeyCode::Right:
            if (playing) moveFocus(1);
            break;
        case engine::KeyCode::Space:
            if (playing) toggleFocused(0);
            break;
        case engine::KeyCode::Up:
            if (playing) toggleFocused(1);
            break;
        case engine::KeyCode::Down:
            if (playing) toggleFocused(-1);
            break;
        case engine::KeyCode::Enter:
            if (continueButton->isVisible()) {
                continueButtonCallback(continueButton.get());
            } else if (isAutoPassPending() && isHumanTurnActive() && passButton->isVisible()) {
                // The table has said it passes for him: Enter is taken as that pass.
                autoPassTimer = -1;
                passButtonCallback(passButton.get());
            } else if (isHumanTurnActive() && playButtonEnabled) {
                playButtonCallback(playButton.get());
                placeFocus();
            } else if (isHumanTurnActive()) {
                explainRefusal();
            }
            break;
        case engine::KeyCode::P:
        case engine::KeyCode::Backspace:
            if (isHumanTurnActive() && passButton->isVisible())
                passButtonCallback(passButton.get());
            break;
        case engine::KeyCode::H:
            if (playing) hintButtonCallback(hintButton.get());
            break;
        case engine::KeyCode::A:
            if (playing) arrangeButtonCallback(arrangeButton.get());
            break;
        default:
            break;
    }
}

bool PlayScene::dragCard(const Vec2& p) {
    // No card was pressed, or the pressed one is no longer in the hand.
    if (dragCode < 0 || humanIndexOf(dragCode) < 0) return false;
    if (!dragging) {
        // Sliding along the row selects; pulling a card up out of it moves it.
        if (p.y - dragStart.y < 0.6f * cardSize.height) return false;
        dragging = true;
        // The press that started the pull selected or let go of the card: undone.
        const bool selected =
            std::find(selectedCards.begin(), selectedCards.end(), dragCode) != selectedCards.end();
        if (selected) {
            UnSelectCard(dragCode);
        } else {
            SelectCards(dragCode);
        }
        UpdatePlayButton();
        // Over the rest of the hand and the table's cards while it travels.
        getCardSprite(dragCode)->setLocalZOrder(TableLayer::kDealStack - 1);
    }
    getCardSprite(dragCode)->setPosition(p);
    return true;
}

void PlayScene::onTouchEnded(engine::Touch& touch) {
    // The drag state is copied and cleared before the early return, so a touch that moved no card
    // also leaves nothing behind for the next one.
    const bool moved = dragging && humanIndexOf(dragCode) >= 0;
    const int code = dragCode;
    dragCode = -1;
    dragging = false;
    if (!moved) return;
    // The card goes where the finger let go: after every card left of it.
    const float x = touch.getLocation().x;
    int to = 0;
    for (int other : humanCards) {
        // Counts the other cards left of the finger. With cards at 100, 140, 180 and 220, dropping
        // the first at 190 counts two, so it lands third. The dragged card is left out because its
        // sprite is under the finger.
        if (other != code && getCardSprite(other)->getPositionX() < x) ++to;
    }
    humanCards = HandGroups::Move(humanCards, humanIndexOf(code), to);
    selectedIndexes.clear();
    for (int c : selectedCards) selectedIndexes.push_back(humanIndexOf(c));
    for (size_t i = 0; i < humanCards.size(); ++i) {
        // Also brings the dragged card back down from the higher order it had while travelling.
        getCardSprite(humanCards[i])->setLocalZOrder(TableLayer::kCards + static_cast<int>(i));
    }
    // Puts the cards back at their resting places, the dropped one included, so the selected ones
    // have to be raised again below.
    UpdateHoleCards();
    for (int c : selectedCards) {
        Card* card = getCardSprite(c);
        card->setPositionY(card->getPositionY() + 0.15f * cardSize.height);
    }
    placeFocus();
}

void PlayScene::aidsOnHumanTurn() {
    // "Chưa đến lượt bạn" is no longer true once his turn has come.
    if (feedbackStaleOnTurn) showFeedback("");
    if (!Settings::AutoPass || autoPassTimer >= 0 || !isHumanTurnActive()) return;
    if (game().IsTurnFinished() || !passButton->isVisible()) return;
    TableView view = TableView::OfGame(game());
    view.table = lastTableCards;
    std::sort(view.table.begin(), view.table.end());
    if (!Hint::Ranked(view).empty()) return;
    autoPassTimer = TablePace::kAutoPassShowSeconds;
    showFeedback(Tr("Không có bài chặn được: tự bỏ lượt"), TablePace::kAutoPassShowSeconds + 0.5f);
}

void PlayScene::aidsTick(float dt) {
    // The hand's end shows its results where the plays stood.
    if (handEndHandled) {
        for (auto& label : seatPlayLabels) {
            if (label && label->isVisible()) {
                refreshSeatPlays();
                break;
            }
        }
    }
    if (feedbackTimer > 0) {
        feedbackTimer -= dt;
        // Its time has passed: it goes now if he acted meanwhile, else at his next action.
        if (feedbackTimer <= 0 && feedbackActed) showFeedback("");
    }
    if (autoPassTimer >= 0) {
        autoPassTimer -= dt;
        if (autoPassTimer < 0 && isHumanTurnActive() && passButton->isVisible()) {
            passButtonCallback(passButton.get());
        }
        if (!isHumanTurnActive()) autoPassTimer = -1;
    }
}
