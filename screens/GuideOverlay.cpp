#include "screens/GuideOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/store/Catalogue.h"
#include "game/Game.h"
#include "profile/Settings.h"
#include "shell/LayerManager.h"
#include "shell/MainLayer.h"
#include "shell/MenuScaleItem.h"
#include "shell/Sound.h"
#include "shell/StateReport.h"
#include "shell/LabelButton.h"
#include "table/Card.h"
#include "table/PlayScene.h"
#include "table/TableLayer.h"

using engine::Vec2;

namespace {

const char* const kFont = "fonts/arial.ttf";

bool Same(std::vector<int> a, std::vector<int> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

}  // namespace

std::shared_ptr<PlayScene> GuideOverlay::CreateTable() {
    auto table = std::make_shared<PlayScene>();
    auto guide = std::make_shared<GuideOverlay>();
    table->setGuide(guide);
    table->addChild(guide, TableLayer::kPanelEffects + 2);
    return table;
}

GuideOverlay::GuideOverlay() {
    setName("guideOverlay");
}

GuideOverlay::~GuideOverlay() = default;

std::vector<int> GuideOverlay::Deck() const {
    return GuidedHand::Deck();
}

bool GuideOverlay::ComputerMove(const Game& game, std::vector<int>& cards) const {
    const GuidedHand::Step* step = GuidedHand::Next(game);
    if (!step || step->seat != game.GetCurrentPlayerTurn()) return false;
    cards = step->cards;
    return true;
}

bool GuideOverlay::AllowsPlay(const Game& game, const std::vector<int>& selection) const {
    const GuidedHand::Step* step = GuidedHand::Next(game);
    // Past the script the hand is his own.
    if (!step) return true;
    return step->seat == 3 && !step->cards.empty() && Same(selection, step->cards);
}

bool GuideOverlay::AllowsPass(const Game& game) const {
    const GuidedHand::Step* step = GuidedHand::Next(game);
    return !step || (step->seat == 3 && step->cards.empty());
}

void GuideOverlay::onEnter() {
    engine::Node::onEnter();
    build();
}

void GuideOverlay::build() {
    if (built) return;
    built = true;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float W = visible.width;
    const float H = visible.height;

    // The tip: the top right, under the chips, clear of the top seat.
    tipWidth = 0.35f * W;
    tipBack = engine::LayerColor::create(engine::Color4B(10, 20, 14, 225), tipWidth + 16, 10);
    tipBack->setName("guideTipBack");
    addChild(tipBack, 0);
    tipLabel = engine::Label::createWithTTF("", kFont, 13, engine::Size(tipWidth, 0),
                                            engine::TextHAlignment::Left);
    tipLabel->setName("guideTip");
    tipLabel->setTextColor(engine::Color4B(255, 240, 200, 255));
    tipLabel->setAnchorPoint(Vec2(0, 1));
    tipLabel->setPosition(W - tipWidth - 10, H - 42);
    addChild(tipLabel, 1);

    // The other seats' moves: one line at the top left, right of the bet.
    const float lineWidth = 0.27f * W;
    lineBack = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), lineWidth + 12, 10);
    lineBack->setName("guideLineBack");
    lineBack->setVisible(false);
    addChild(lineBack, 0);
    lineLabel = engine::Label::createWithTTF("", kFont, 13, engine::Size(lineWidth, 0),
                                             engine::TextHAlignment::Left);
    lineLabel->setName("guideLine");
    lineLabel->setTextColor(engine::Color4B(200, 240, 255, 255));
    lineLabel->setAnchorPoint(Vec2(0, 1));
    lineLabel->setPosition(0.155f * W, H - 8);
    addChild(lineLabel, 1);

    arrow = engine::Sprite::create("aids/guide-arrow.png");
    arrow->setName("guideArrow");
    arrow->setVisible(false);
    addChild(arrow, 2);

    leaveButton = LabelButton::create(
        Tr("Thoát hướng dẫn"),
        [this](engine::MenuItem*) {
            Sound::play(Sound::kClick);
            backToMenu();
        },
        14, "buttons/button_small_dark.png");
    leaveButton->setName("guideLeave");
    leaveButton->setScaleFactor(0.2f);
    const engine::Size leave = leaveButton->getContentSize();
    leaveButton->setPosition(0.155f * W + leave.width / 2, 0.72f * H);
    endButton = LabelButton::create(
        Tr("Về menu"),
        [this](engine::MenuItem*) {
            Sound::play(Sound::kClick);
            backToMenu();
        },
        16, "buttons/button.png");
    endButton->setName("guideEnd");
    endButton->setScaleFactor(0.3f);
    endButton->setPosition(W / 2, H / 2);
    endButton->setVisible(false);
    char at[48];
    std::snprintf(at, sizeof at, "%d %d", static_cast<int>(leaveButton->getPositionX() + 0.5f),
                  static_cast<int>(leaveButton->getPositionY() + 0.5f));
    StateReport::set("guide_leave_at", at);
    auto menu = engine::Menu::create(leaveButton, endButton);
    menu->setName("guideMenu");
    menu->setPosition(0, 0);
    addChild(menu, 3);

    showTip(Tr("Ván chơi thử: không tính chip. Mỗi lượt của bạn, hướng dẫn ở đây chỉ cho bạn "
               "chọn lá nào và bấm nút nào."));
}

void GuideOverlay::showTip(const std::string& text, bool warning) {
    tipLabel->setString(text);
    tipLabel->setTextColor(warning ? engine::Color4B(255, 190, 150, 255)
                                   : engine::Color4B(255, 240, 200, 255));
    const engine::Size size = tipLabel->getContentSize();
    tipBack->setContentSize(engine::Size(tipWidth + 16, size.height + 12));
    tipBack->setPosition(tipLabel->getPositionX() - 8, tipLabel->getPositionY() - size.height - 6);
    tipLabel->setVisible(!text.empty());
    tipBack->setVisible(!text.empty());
}

void GuideOverlay::say(const std::string& line) {
    lines.push_back(line);
    lineLabel->setString(line);
    const engine::Size size = lineLabel->getContentSize();
    lineBack->setContentSize(engine::Size(size.width + 12, size.height + 8));
    lineBack->setPosition(lineLabel->getPositionX() - 6,
                          lineLabel->getPositionY() - size.height - 4);
    lineBack->setVisible(true);
}

void GuideOverlay::report(const std::string& what, const engine::Vec2& tapAt) {
    char at[48];
    std::snprintf(at, sizeof at, "%d %d", static_cast<int>(tapAt.x + 0.5f),
                  static_cast<int>(tapAt.y + 0.5f));
    // A script waits for the first and then reads the others: one rewrite.
    StateReport::Together together;
    StateReport::set("guide", what.empty() ? "none" : what);
    StateReport::set("guide_at", at);
    StateReport::set("guide_step", ++reports);
}

void GuideOverlay::pointAt(const engine::Node* node, const std::string& what, float lift) {
    if (!node) {
        arrow->setVisible(false);
        pointing.clear();
        report("", engine::Vec2());
        return;
    }
    const engine::Rect box = node->getWorldBoundingBox();
    report(what, engine::Vec2(box.getMidX(), box.getMidY()));
    arrow->stopAllActions();
    arrow->setVisible(true);
    const float h = arrow->getContentSize().height;
    arrow->setPosition(box.getMidX(), box.getMaxY() + lift + h / 2 + 2);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.35f, Vec2(0, 6)), engine::MoveBy::create(0.35f, Vec2(0, -6)))));
    pointing = what;
}

void GuideOverlay::point(PlayScene& table) {
    pointedCard = -1;
    if (!waiting) {
        pointAt(nullptr, "", 0);
        return;
    }
    if (waiting->cards.empty()) {
        pointAt(table.getPassButton(), "pass", 0);
        return;
    }
    const std::vector<int>& selected = table.getSelectedCards();
    if (Same(selected, waiting->cards)) {
        pointAt(table.getPlayButton(), "play", 0);
        return;
    }
    // The bomb's own button picks all four at once.
    const bool bomb = waiting->cards.size() == 4 && table.getBombButton()->isVisible() &&
                      Same(table.GetBomb(), waiting->cards);
    if (bomb && selected.empty()) {
        pointAt(table.getBombButton(), "bomb", 0);
        return;
    }
    // A card selected that the tip does not ask for first, else the next one it asks for.
    int code = -1;
    for (int c : selected) {
        if (std::find(waiting->cards.begin(), waiting->cards.end(), c) == waiting->cards.end()) {
            code = c;
            break;
        }
    }
    if (code < 0) {
        for (int c : waiting->cards) {
            if (std::find(selected.begin(), selected.end(), c) == selected.end()) {
                code = c;
                break;
            }
        }
    }
    Card* card = table.getCardSprite(code);
    if (!card) {
        pointAt(nullptr, "", 0);
        return;
    }
    // The card is laid out around its centre.
    const engine::Size size = table.getCardSize();
    arrow->stopAllActions();
    arrow->setVisible(true);
    const float h = arrow->getContentSize().height;
    const float x = card->getPositionX() - size.width / 2 +
                    std::min(size.width, table.getCardSize().width * 0.5f) / 2;
    arrow->setPosition(x, card->getPositionY() + size.height / 2 + h / 2 + 2);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.35f, Vec2(0, 6)), engine::MoveBy::create(0.35f, Vec2(0, -6)))));
    pointing = "cards";
    pointedCard = code;
    // A tap on the card's visible strip, low on it, clear of the card to its right.
    const std::vector<int>& hand = table.getHumanCards();
    float strip = size.width;
    auto at = std::find(hand.begin(), hand.end(), code);
    if (at != hand.end() && at + 1 != hand.end()) {
        if (Card* next = table.getCardSprite(*(at + 1)))
            strip = std::min(strip, next->getPositionX() - card->getPositionX());
    }
    report("cards", engine::Vec2(card->getPositionX() - size.width / 2 + strip / 2,
                                 card->getPositionY() - 0.2f * size.height));
}

void GuideOverlay::HumanTurnBegins(PlayScene& table) {
    build();
    const GuidedHand::Step* step = GuidedHand::Next(table.getSession()->game());
    waiting = step && step->seat == 3 ? step : nullptr;
    if (waiting) {
        showTip(Tr(waiting->tip));
    } else {
        showTip(Tr("Bạn tự chơi tiếp nhé: chọn bài rồi bấm ĐÁNH, hoặc BỎ LƯỢT."));
    }
    point(table);
}

void GuideOverlay::SelectionChanged(PlayScene& table) {
    build();
    point(table);
}

void GuideOverlay::HumanTurnEnds(PlayScene& table) {
    build();
    waiting = nullptr;
    point(table);
    showTip(Tr("Tốt lắm! Giờ đến lượt các nhà khác."));
}

void GuideOverlay::PlayRefused(PlayScene& table, const std::string& why) {
    build();
    if (!waiting) return;
    std::string text;
    if (!why.empty()) {
        // The table's own reason first, then what to do.
        text = why + ". ";
    } else if (table.getSelectedCards().empty()) {
        text = std::string(Tr("Hãy chọn bài trước.")) + " ";
    } else {
        text = std::string(Tr("Nước này đánh được, nhưng ván thử đi theo hướng dẫn.")) + " ";
    }
    showTip(text + Tr(waiting->tip), true);
    point(table);
}

void GuideOverlay::PassRefused(PlayScene& table) {
    build();
    if (!waiting) return;
    showTip(std::string(Tr("Lượt này chưa cần bỏ.")) + " " + Tr(waiting->tip), true);
    point(table);
}

void GuideOverlay::Moved(PlayScene& /*table*/, int seat, const std::vector<int>& cards) {
    build();
    say(GuidedHand::Describe(seat, cards));
}

void GuideOverlay::Chopped(PlayScene& /*table*/, const TableSession::Settlement& chop) {
    build();
    int winner = -1;
    int loser = -1;
    for (int seat = 0; seat < 4; ++seat) {
        if (!chop.paid[seat]) continue;
        if (chop.units[seat] > 0) winner = seat;
        if (chop.units[seat] < 0) loser = seat;
    }
    if (winner < 0 || loser < 0) return;
    char line[256];
    std::snprintf(line, sizeof line,
                  Tr("%s chặt, %s trả %lld phần cược (ván thử không tính chip)."),
                  GuidedHand::SeatName(winner), GuidedHand::SeatName(loser),
                  static_cast<long long>(chop.units[winner]));
    say(line);
}

void GuideOverlay::HandEnded(PlayScene& table) {
    build();
    waiting = nullptr;
    point(table);
    const Game& game = table.getSession()->game();
    int place = 0;
    while (place < 4 && game.GetPlayerInResultPosition(place) != 3) ++place;
    static const char* const kPlaces[4] = {TrMark("nhất"), TrMark("nhì"), TrMark("ba"),
                                          TrMark("bét")};
    char text[400];
    std::snprintf(text, sizeof text,
                  Tr("Ván thử đã xong: bạn về %s. Ở ván thật, tiền thắng thua tính theo mức "
                     "cược bạn chọn. Xem lại luật bất cứ lúc nào ở nút Luật chơi."),
                  Tr(kPlaces[std::min(place, 3)]));
    showTip(text);
    leaveButton->setVisible(false);
    endButton->setVisible(true);
    pointAt(endButton.get(), "end", 0);
    Settings::GuidedHandDone = true;
    Settings::Saved();
}

void GuideOverlay::Leave(PlayScene& table) {
    (void)table;
    backToMenu();
}

void GuideOverlay::backToMenu() {
    Settings::GuidedHandDone = true;
    if (LayerManager* manager = LayerManager::sharedLayerManager()) {
        manager->ReplaceLayer(std::make_shared<MainLayer>());
    }
}
