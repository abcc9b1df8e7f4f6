// The table's aids on the headless backend: each control through the touch
// or key path a player uses.
#include <gtest/gtest.h>

#include "aids/HandGroups.h"
#include "aids/Hint.h"
#include "aids/TableView.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemToggle.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/store/Store.h"
#include "shell/AidSettingsPanel.h"
#include "shell/MainLayer.h"
#include "shell/StateReport.h"
#include "tests/testing/WatchedReport.h"
#include "table/VirtualPlayer.h"
#include "tests/table/TableFixture.h"

namespace {

class PlaySceneAidsTest : public TableFixture {
protected:
    void TearDown() override {
        engine::Director::getInstance().setCloseGuard(nullptr);
        TableFixture::TearDown();
    }

    // Seats 0..2 play their scripts (then pass when answering, lead their
    // lowest card), dealt the given hands; the deal is run through.
    void openScripted(const std::array<CardList, 4>& hands,
                      const std::array<std::deque<CardList>, 3>& scripts) {
        open(4);
        for (int seat = 0; seat < 3; ++seat) {
            auto player = std::make_unique<ScriptedPlayer>(scripts[seat]);
            player->Init("Player " + std::to_string(seat), static_cast<unsigned int>(seat));
            game().ReplacePlayer(seat, std::move(player));
        }
        rig(DeckFor(hands));
        dealt();
    }

    // The human leads the three of spades; the right seat answers with the
    // two of hearts, which the human, holding no bomb, cannot answer.
    void openWithoutAnswer() {
        openScripted(
            {Cards("2h"), CardList{}, CardList{}, Cards("3s 4c 5d 6h 8s 9c Tc Jd Qh Kc Ad 2s 5c")},
            {std::deque<CardList>{Cards("2h")}, std::deque<CardList>{}, std::deque<CardList>{}});
        EXPECT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
        select(Cards("3s"));
        press(table->getPlayButton());
    }

    std::vector<CardList> hints() {
        TableView view = TableView::OfGame(game());
        view.table = table->getLastTableCards();
        std::sort(view.table.begin(), view.table.end());
        return Hint::Ranked(view);
    }

    std::string feedback() {
        engine::Label* label = table->getFeedbackLabel();
        return label && label->isVisible() ? label->getString() : "";
    }

    void key(engine::KeyCode code) {
        app->key(code);
        app->step();
    }

    // Plays on, passing, until the hand has more moves than a page of the
    // list of plays; then pages back to its first move and forward again,
    // by the keys and by the arrows. The text fits the panel throughout.
    void pageThroughTheHistory() {
        openRigged();
        ASSERT_TRUE(playUntil(
                        [&] {
                            return table->getHistory().Moves().size() > 20 &&
                                   table->isHumanTurnActive();
                        },
                        true) >= 0);
        ASSERT_TRUE(table->isHumanTurnActive());
        press(table->getHistoryButton());
        auto* panel = table->getHistoryPanel();
        auto* text = panel->findByName<engine::Label>("historyText");
        const size_t moves = table->getHistory().Moves().size();
        auto fits = [&] {
            EXPECT_LE(text->getContentSize().height, panel->getContentSize().height - 10);
        };
        // The latest page: the last move, not the first.
        EXPECT_NE(text->getString().find("\n  " + std::to_string(moves) + ". "), std::string::npos);
        EXPECT_EQ(text->getString().find("\n  1. "), std::string::npos);
        fits();
        int presses = 0;
        while (text->getString().find("\n  1. ") == std::string::npos && presses < 10) {
            key(engine::KeyCode::Up);
            ++presses;
            ASSERT_TRUE(panel->isVisible());
            fits();
        }
        EXPECT_NE(text->getString().find("\n  1. "), std::string::npos);
        EXPECT_NE(text->getString().find(" 1–9 / " + std::to_string(moves)), std::string::npos);
        EXPECT_GE(presses, 2);
        EXPECT_FALSE(panel->findByName<engine::Label>("historyOlder")->isVisible());
        // The arrow goes newer again.
        auto* newer = panel->findByName<engine::Label>("historyNewer");
        ASSERT_TRUE(newer->isVisible());
        const engine::Rect box = newer->getWorldBoundingBox();
        app->tap(box.getMidX(), box.getMidY());
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(text->getString().find("\n  1. "), std::string::npos);
        while (newer->isVisible()) key(engine::KeyCode::Down);
        EXPECT_NE(text->getString().find("\n  " + std::to_string(moves) + ". "), std::string::npos);
        EXPECT_TRUE(shot("table-history-pages", {panel, "historyText"}));
    }

    engine::MenuItemToggle* tableAid(const std::string& name) {
        auto* panel =
            table->getTableOptionsPanel()->findByName<AidSettingsPanel>("tableAidSettings");
        return panel ? panel->control(name) : nullptr;
    }
};

}  // namespace

TEST_F(PlaySceneAidsTest, HintSelectsPlayablePlaysStrongestFirstAndCyclesThroughAll) {
    // He leads the hand, holding threes, a run and pairs.
    openScripted({Cards("3d 4s 5c 6h 7s 8d Ts Jc Qd Kh As 7h 8h"),
                  Cards("3h 4h 5s 6c 7c 8s 9s Tc Jd Qh Ks 2c 9h"),
                  Cards("4c 5d 6d 7d 8c Td Th Js Qc Kd Ac 2d 2h"),
                  Cards("3s 3c 4d 5h 6s 9c 9d Jh Qs Kc Ad Ah 2s")},
                 {});
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    const std::vector<CardList> ranked = hints();
    ASSERT_GT(ranked.size(), 2u);
    for (size_t press = 0; press <= ranked.size(); ++press) {
        SCOPED_TRACE(press);
        this->press(table->getHintButton());
        EXPECT_EQ(table->getSelectedCards(), ranked[press % ranked.size()]);
        EXPECT_TRUE(table->isPlayButtonEnabled());
        // The first play holds the three of spades.
        const CardList& s = table->getSelectedCards();
        EXPECT_NE(std::find(s.begin(), s.end(), Cards("3s")[0]), s.end());
    }
    EXPECT_EQ(table->getHandHints(), static_cast<int>(ranked.size()) + 1);
    EXPECT_EQ(Settings::TotalHints, static_cast<int>(ranked.size()) + 1);
    EXPECT_EQ(Settings::HintedHands, 1);
    EXPECT_TRUE(shot("table-hint", {table->getFeedbackLabel(), table->getPlayButton()}));
    press(table->getPlayButton());
    EXPECT_FALSE(table->isHumanTurnActive());
    // The hand's end saves the count with the profile.
    playHand();
    engine::Store stored(folder.string());
    EXPECT_EQ(stored.getInt("total_hints", 0), static_cast<int>(ranked.size()) + 1);
    EXPECT_EQ(stored.getInt("hinted_hands", 0), 1);
    // The statistics screen counts them.
    press(table->getStatisticButton());
    auto* record =
        engine::Director::getInstance().getRunningScene()->findByName<engine::Label>("hintRecord");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getString(),
              "Gợi ý đã dùng: " + std::to_string(ranked.size() + 1) + " lần trong 1 ván");
    EXPECT_TRUE(shot("statistics-hints", {"hintRecord"}));
}

// Scripts wait for the hint count to change and then read the hint: every
// report with a new count holds that press's hint, its cards already selected,
// even when the hint before chose a play and this one finds none.
TEST_F(PlaySceneAidsTest, TheReportedHintBelongsToTheReportedCount) {
    openScripted(
        {Cards("2h"), CardList{}, CardList{}, Cards("3s 4c 5d 6h 8s 9c Tc Jd Qh Kc Ad 2s 5c")},
        {std::deque<CardList>{Cards("2h")}, std::deque<CardList>{}, std::deque<CardList>{}});
    struct Report {
        std::string hints, hint;
        CardList selected;
        bool lit;
    };
    std::vector<Report> reports;
    WatchedReport watched([&](const StateReport::Facts& facts) {
        auto fact = [&](const char* key) { return WatchedReport::fact(facts, key); };
        reports.push_back(
            {fact("hints"), fact("hint"), table->getSelectedCards(), table->isPlayButtonEnabled()});
    });
    struct Case {
        std::string hints, hint;
        CardList selected;
        bool lit;
    };
    std::vector<Case> cases;
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    const std::vector<CardList> lead = hints();
    ASSERT_FALSE(lead.empty());
    key(engine::KeyCode::H);
    cases.push_back({std::to_string(Settings::TotalHints),
                     "1/" + std::to_string(lead.size()), lead[0], true});
    // The lead of the three; the two of hearts answers it, which he cannot.
    select(Cards("3s"));
    press(table->getPlayButton());
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    ASSERT_TRUE(hints().empty());
    key(engine::KeyCode::H);
    cases.push_back({std::to_string(Settings::TotalHints), "none", CardList{}, false});
    for (const Case& c : cases) {
        SCOPED_TRACE("hints " + c.hints);
        auto first = std::find_if(reports.begin(), reports.end(),
                                  [&](const Report& r) { return r.hints == c.hints; });
        ASSERT_NE(first, reports.end());
        EXPECT_EQ(first->selected, c.selected);
        EXPECT_EQ(first->lit, c.lit);
        // Later reports are of later moments, his own selections among them;
        // the hint stands until the next press.
        for (auto r = first; r != reports.end(); ++r) {
            if (r->hints == c.hints) {
                EXPECT_EQ(r->hint, c.hint);
            }
        }
    }
}

// Asked a moment before his turn, the hint says it is not his turn yet; the
// line must not stand on once the turn has come to him.
TEST_F(PlaySceneAidsTest, NotYourTurnYetGoesWhenTheTurnComes) {
    openWithoutAnswer();
    ASSERT_TRUE(runUntil(
        [&] { return game().GetCurrentPlayerTurn() == 3 && !table->isHumanTurnActive(); }, 10));
    press(table->getHintButton());
    EXPECT_EQ(feedback(), "Chưa đến lượt bạn");
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 2));
    EXPECT_EQ(feedback(), "");
}

TEST_F(PlaySceneAidsTest, WithoutAnAnswerTheHintSaysSoAndAutoPassPassesAfterAMoment) {
    openWithoutAnswer();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    ASSERT_TRUE(hints().empty());
    press(table->getHintButton());
    EXPECT_TRUE(table->getSelectedCards().empty());
    EXPECT_EQ(feedback(), "Không có bài chặn được, hãy bỏ lượt");
    // Off by default: the turn waits for him.
    app->advance(3.0f);
    EXPECT_TRUE(table->isHumanTurnActive());

    Settings::AutoPass = true;
    ASSERT_TRUE(runUntil([&] { return table->isAutoPassPending(); }, 3));
    EXPECT_EQ(feedback(), "Không có bài chặn được: tự bỏ lượt");
    EXPECT_TRUE(shot("table-auto-pass", {table->getFeedbackLabel()}));
    EXPECT_TRUE(table->isHumanTurnActive());
    ASSERT_TRUE(runUntil([&] { return !table->isHumanTurnActive(); }, 2));
    EXPECT_FALSE(game().IsHumanInCurrentTurn() && !game().IsTurnFinished());
    ASSERT_FALSE(table->getHistory().Moves().empty());
    const PlayHistory::Move& pass = table->getHistory().Moves().back();
    EXPECT_EQ(pass.seat, 3);
    EXPECT_TRUE(pass.cards.empty());
}

TEST_F(PlaySceneAidsTest, ArrangingGroupsTheHandWithGapsKeepsTheSelectionAndIsStored) {
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    select(Cards("3s"));
    CardList sorted = table->getHumanCards();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(table->getHumanCards(), sorted);

    press(table->getArrangeButton());
    EXPECT_EQ(Settings::HandArrangement, 1);
    EXPECT_EQ(engine::Store(folder.string()).getInt("aid_arrangement", 0), 1);
    const std::vector<CardList> groups = HandGroups::Of(sorted);
    EXPECT_EQ(table->getHumanCards(), HandGroups::Flatten(groups));
    int gaps = 0;
    for (float g : table->getHandGaps()) gaps += g > 0 ? 1 : 0;
    EXPECT_EQ(gaps, static_cast<int>(groups.size()) - 1);
    // The selection is the same card, still raised, still playable.
    EXPECT_EQ(table->getSelectedCards(), Cards("3s"));
    const int at = static_cast<int>(
        std::find(table->getHumanCards().begin(), table->getHumanCards().end(), Cards("3s")[0]) -
        table->getHumanCards().begin());
    EXPECT_EQ(table->getSelectedIndexes(), std::vector<int>{at});
    EXPECT_GT(table->getCardSprite(Cards("3s")[0])->getPositionY(),
              table->getCardSprite(table->getHumanCards()[at == 0 ? 1 : 0])->getPositionY());
    EXPECT_TRUE(table->isPlayButtonEnabled());
    // Every card still lies inside the screen, in order left to right.
    float last = -1;
    for (int code : table->getHumanCards()) {
        const float x = table->getCardSprite(code)->getPositionX();
        EXPECT_GT(x, last);
        last = x;
    }
    EXPECT_LT(last, 800);
    EXPECT_TRUE(shot("table-grouped", {table->getCardSprite(table->getHumanCards().front())}));
    // Played from the grouped hand, the rest is grouped again.
    press(table->getPlayButton());
    CardList rest = table->getHumanCards();
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(table->getHumanCards(), HandGroups::Flatten(HandGroups::Of(rest)));

    key(engine::KeyCode::A);
    EXPECT_EQ(Settings::HandArrangement, 0);
    EXPECT_EQ(table->getHumanCards(), rest);
    for (float g : table->getHandGaps()) EXPECT_EQ(g, 0.0f);
}

TEST_F(PlaySceneAidsTest, ARefusedSelectionSaysWhyBesideThePlayButton) {
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    struct Case {
        const char* cards;
        const char* why;
    };
    const Case cases[] = {
        {"Jh", "Lượt đầu phải đánh kèm 3♠"},
        {"3s Jh", "Các lá này không thành bộ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        select(Cards(c.cards));
        ASSERT_FALSE(table->isPlayButtonEnabled());
        press(table->getDisabledPlayButton());
        EXPECT_EQ(feedback(), c.why);
        key(engine::KeyCode::Enter);
        EXPECT_EQ(feedback(), c.why);
        EXPECT_TRUE(table->isHumanTurnActive());
    }
    EXPECT_TRUE(shot("table-refused", {table->getFeedbackLabel()}));
    // The right seat answers the three with the two of hearts.
    select(Cards("3s"));
    press(table->getPlayButton());
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    select(Cards("2s"));
    press(table->getDisabledPlayButton());
    EXPECT_EQ(feedback(), "Bài này không lớn hơn bài trên bàn");
    select(Cards("Ad Ah"));
    press(table->getDisabledPlayButton());
    EXPECT_EQ(feedback(), "Phải đánh cùng loại bài trên bàn");
}

TEST_F(PlaySceneAidsTest, TheKeyboardPlaysAWholeHand) {
    openRigged();
    int moves = 0;
    auto focusOn = [&](int code) {
        const auto& hand = table->getHumanCards();
        const int target =
            static_cast<int>(std::find(hand.begin(), hand.end(), code) - hand.begin());
        if (table->getFocusIndex() < 0) key(engine::KeyCode::Right);
        while (table->getFocusIndex() < target) key(engine::KeyCode::Right);
        while (table->getFocusIndex() > target) key(engine::KeyCode::Left);
    };
    const bool ended = runUntil(
        [&] {
            if (table->isHandEndHandled()) return true;
            if (!table->isHumanTurnActive()) return false;
            const CardList play = HumanPolicy::Choose(*table);
            if (play.empty()) {
                key(moves % 2 ? engine::KeyCode::P : engine::KeyCode::Backspace);
            } else {
                // Up selects, Down lets go, Space turns a card over.
                for (int code : table->getSelectedCards()) {
                    focusOn(code);
                    key(engine::KeyCode::Down);
                }
                for (int code : play) {
                    focusOn(code);
                    key(moves % 2 ? engine::KeyCode::Space : engine::KeyCode::Up);
                }
                EXPECT_TRUE(table->getFocusMark()->isVisible());
                EXPECT_EQ(table->getSelectedCards(), play);
                key(engine::KeyCode::Enter);
                EXPECT_FALSE(table->isHumanTurnActive());
            }
            ++moves;
            return false;
        },
        900);
    ASSERT_TRUE(ended);
    EXPECT_GT(moves, 1);
    // Enter deals the next hand.
    ASSERT_TRUE(runUntil([&] { return table->getContinueButton()->isVisible(); }, 5));
    app->advance(1.0f);
    key(engine::KeyCode::Enter);
    EXPECT_EQ(table->getHandStarted(), 0);
}

TEST_F(PlaySceneAidsTest, HistoryPanelListsThePlaysAndTheUnseenCardsOnly) {
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    select(Cards("3s"));
    press(table->getPlayButton());
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    press(table->getHistoryButton());
    ASSERT_TRUE(table->getHistoryPanel()->isVisible());
    const PlayHistory& history = table->getHistory();
    ASSERT_GE(history.Moves().size(), 2u);
    EXPECT_EQ(history.Moves()[0].seat, 3);
    EXPECT_EQ(history.Moves()[1].cards, Cards("2h"));
    // Unseen: exactly what the other seats still hold.
    std::array<int, 13> held{};
    for (int seat = 0; seat < 3; ++seat) {
        for (int code : game().GetPlayerCardsList(seat)) ++held[code / 4];
    }
    EXPECT_EQ(history.UnseenByRank(), held);
    auto* text = table->getHistoryPanel()->findByName<engine::Label>("historyText");
    ASSERT_NE(text, nullptr);
    // The right seat named as its plate names it (character 2 at this seed).
    ASSERT_EQ(table->getOpponent(0)->getCharacterID(), 2);
    EXPECT_NE(text->getString().find("Bác Hùng: 2♥"), std::string::npos);
    EXPECT_NE(text->getString().find("Bạn: 3♠"), std::string::npos);
    // 2h played, the rest his own; the rank and its count held together.
    EXPECT_NE(text->getString().find("2:\u00a00"), std::string::npos);
    EXPECT_TRUE(shot("table-history", {table->getHistoryPanel(), "historyText"}));
    // A tap on the panel closes it.
    const engine::Rect box = table->getHistoryPanel()->getWorldBoundingBox();
    app->tap(box.getMidX(), box.getMidY());
    EXPECT_FALSE(table->getHistoryPanel()->isVisible());
}

TEST_F(PlaySceneAidsTest, ClosingTheWindowInAHandAsksFirst) {
    openRigged();
    engine::Director& director = engine::Director::getInstance();
    ASSERT_GT(Settings::CheatChips, 0);
    director.pushClose();
    app->step();
    app->step();
    ASSERT_TRUE(engine::MessageBox::isShowing());
    EXPECT_EQ(engine::MessageBox::currentTitle(), "THÔNG BÁO");
    EXPECT_NE(engine::MessageBox::currentText().find("2.000"), std::string::npos);
    EXPECT_FALSE(director.isEnding());
    EXPECT_TRUE(shot("table-close-question", {"message-box-text"}));
    app->pressBack();  // stays
    EXPECT_FALSE(engine::MessageBox::isShowing());
    EXPECT_FALSE(director.isEnding());
    director.pushClose();
    app->step();
    app->step();
    ASSERT_TRUE(engine::MessageBox::isShowing());
    app->key(engine::KeyCode::Enter);  // leaves
    EXPECT_TRUE(director.isEnding());
    EXPECT_GT(Settings::CheatChips, 0);
}

TEST_F(PlaySceneAidsTest, BetweenHandsTheWindowClosesAtOnce) {
    openRigged();
    playHand();
    engine::Director& director = engine::Director::getInstance();
    director.pushClose();
    app->step();
    EXPECT_FALSE(engine::MessageBox::isShowing());
    EXPECT_TRUE(director.isEnding());
}

TEST_F(PlaySceneAidsTest, TheUsualPaceKeepsTheTablesSteps) {
    openRigged();
    EXPECT_FLOAT_EQ(table->getStepDelay(), 2.5f);
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    EXPECT_FLOAT_EQ(table->getStepDelay(), 1.25f);
}

TEST_F(PlaySceneAidsTest, TheFastPaceHalvesTheSteps) {
    Settings::TablePace = 2;
    openRigged();
    EXPECT_FLOAT_EQ(table->getStepDelay(), 1.25f);
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    EXPECT_FLOAT_EQ(table->getStepDelay(), 0.625f);
}

TEST_F(PlaySceneAidsTest, TheSlowPaceLengthensTheSteps) {
    Settings::TablePace = 0;
    openRigged();
    EXPECT_FLOAT_EQ(table->getStepDelay(), 3.75f);
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    EXPECT_FLOAT_EQ(table->getStepDelay(), 1.875f);
}

TEST_F(PlaySceneAidsTest, ReducedMotionDropsTheWaveTheHopsAndTheBursts) {
    Settings::ReducedMotion = true;
    openRigged();
    for (int code : table->getHumanCards()) {
        EXPECT_EQ(table->getCardSprite(code)->getNumberOfRunningActions(), 0u);
    }
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    select(Cards("3s"));
    press(table->getPlayButton());
    // The two of hearts comes; the bomb that chops it does not hop.
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    EXPECT_EQ(table->getBombButton()->getNumberOfRunningActions(), 0u);
    press(table->getBombButton());
    press(table->getPlayButton());
    // The banner shows, without its sparkles; the flight is short.
    app->advance(0.25f);
    ASSERT_NE(table->getShownBombLabel(), nullptr);
    for (int code : table->getTableCards()) {
        EXPECT_EQ(table->getCardSprite(code)->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(PlaySceneAidsTest, TheOptionsPanelTurnsOnTheFourColourDeckAtOnce) {
    open(3);
    dealt();
    playHand(true);
    press(table->getTableOptionsButton());
    app->advance(0.2f);
    ASSERT_NE(tableAid("fourColourSwitch"), nullptr);
    press(tableAid("fourColourSwitch"));
    EXPECT_TRUE(Settings::FourColourCards);
    EXPECT_TRUE(engine::Store(folder.string()).getBool("aid_four_colour", false));
    const int club = Cards("Qc")[0];
    EXPECT_EQ(table->getCardSprite(club)->getRankSprite()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("Q_green.png"));
    press(tableAid("paceToggle"));
    EXPECT_EQ(Settings::TablePace, 2);
    EXPECT_TRUE(shot("table-options-aids", {table->getTableOptionsPanel(), "tableAidSettings"}));
}

TEST_F(PlaySceneAidsTest, FourColourCardsAtTheTable) {
    Settings::FourColourCards = true;
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    EXPECT_TRUE(table->getCardSprite(Cards("7c")[0])->isFourColour());
    EXPECT_TRUE(shot("table-four-colour", {table->getCardSprite(Cards("7c")[0])}));
}

namespace {

// The same aids on a 1920 × 1080 frame with the large pictures.
class PlaySceneAidsLargeTierTest : public PlaySceneAidsTest {
protected:
    const char* tier() const override { return "large"; }
    int frameWidth() const override { return 1920; }
    int frameHeight() const override { return 1080; }
};

}  // namespace

TEST_F(PlaySceneAidsLargeTierTest, EveryAidShowsInsideTheView) {
    Settings::FourColourCards = true;
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    for (engine::MenuItem* icon :
         {table->getHintButton(), table->getArrangeButton(), table->getHistoryButton()}) {
        const engine::Rect box = icon->getWorldBoundingBox();
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxY(), visible.height);
    }
    press(table->getHintButton());
    EXPECT_TRUE(table->isPlayButtonEnabled());
    EXPECT_TRUE(shot("table-hint", {table->getFeedbackLabel(), table->getPlayButton()}));
    key(engine::KeyCode::A);
    key(engine::KeyCode::Right);
    EXPECT_TRUE(table->getFocusMark()->isVisible());
    EXPECT_TRUE(shot("table-grouped", {table->getCardSprite(table->getHumanCards().front())}));
    select(Cards("Jh"));
    press(table->getDisabledPlayButton());
    EXPECT_EQ(feedback(), "Lượt đầu phải đánh kèm 3♠");
    EXPECT_TRUE(shot("table-refused", {table->getFeedbackLabel()}));
    press(table->getHistoryButton());
    EXPECT_TRUE(shot("table-history", {table->getHistoryPanel(), "historyText"}));
    press(table->getHistoryButton());
    engine::Director::getInstance().pushClose();
    app->step();
    app->step();
    EXPECT_TRUE(shot("table-close-question", {"message-box-text"}));
    app->pressBack();
    playHand();
    press(table->getTableOptionsButton());
    app->advance(0.2f);
    EXPECT_TRUE(shot("table-options-aids", {table->getTableOptionsPanel(), "tableAidSettings"}));
}

TEST_F(PlaySceneAidsTest, ACardPulledUpMovesWithinTheHandAndTheSelectionStays) {
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    select(Cards("3s"));
    const CardList before = table->getHumanCards();
    const int moved = before[1];
    Card* card = table->getCardSprite(moved);
    const float h = table->getCardSize().height;
    const float x = card->getPositionX() - table->getCardSize().width / 2 + 5;
    // Up out of the row, then along it past the last card, and let go.
    app->press(x, 0.3f * h);
    app->move(x, 0.3f * h + 0.4f * h);
    app->move(x, 0.3f * h + 0.8f * h);
    EXPECT_FLOAT_EQ(card->getPositionY(), 0.3f * h + 0.8f * h);
    for (float to = x; to < 790; to += 60) app->move(to, 1.1f * h);
    app->release(790, 1.1f * h);
    CardList expected = before;
    expected.erase(expected.begin() + 1);
    expected.push_back(moved);
    EXPECT_EQ(table->getHumanCards(), expected);
    // The pull neither selected nor dropped a card; 3s is still raised and playable.
    EXPECT_EQ(table->getSelectedCards(), Cards("3s"));
    EXPECT_EQ(table->getSelectedIndexes(), std::vector<int>{0});
    EXPECT_TRUE(table->isPlayButtonEnabled());
    EXPECT_FLOAT_EQ(card->getPositionY(), 0.35f * h);
    EXPECT_GT(card->getPositionX(), table->getCardSprite(before.back())->getPositionX());
    // The moved hand plays as before.
    press(table->getPlayButton());
    EXPECT_FALSE(table->isHumanTurnActive());
}

TEST_F(PlaySceneAidsTest, SeatPlaysShowEachSeatsLastPlayOfTheTurnWhenAskedFor) {
    auto shown = [&](int seat) {
        engine::Label* label = table->getSeatPlayLabel(seat);
        return label && label->isVisible() ? label->getString() : std::string();
    };
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    select(Cards("3s"));
    press(table->getPlayButton());
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    // Off by default: the table as it always was.
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(shown(seat), "");

    Settings::SeatPlays = true;
    press(table->getPassButton());
    ASSERT_TRUE(runUntil([&] { return table->getHistory().Moves().size() >= 5; }, 5));
    EXPECT_EQ(shown(3), "Bỏ lượt");
    EXPECT_EQ(shown(0), "2♥");
    EXPECT_EQ(shown(1), "Bỏ lượt");
    EXPECT_EQ(shown(2), "Bỏ lượt");
    EXPECT_TRUE(shot("table-seat-plays", {table->getSeatPlayLabel(0), table->getSeatPlayLabel(1)}));
    // The turn ends; the next one starts with no word of the last.
    ASSERT_TRUE(runUntil([&] { return table->getHistory().Moves().back().turn == 1; }, 5));
    EXPECT_EQ(shown(3), "");
    EXPECT_EQ(shown(2), "");
}

// A line beside the play button stands at least 2.5 s and then until the
// player's next touch or key, whatever that lands on.
TEST_F(PlaySceneAidsTest, AMessageStaysUntilTheNextActionAndAtLeastItsTime) {
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    press(table->getHintButton());
    const std::string hint = feedback();
    ASSERT_EQ(hint.rfind("Gợi ý 1/", 0), 0u) << hint;
    // No action: it stands on.
    app->advance(8.0f);
    EXPECT_EQ(feedback(), hint);
    // A tap on the bare felt is an action: it goes.
    const engine::Size view = engine::Director::getInstance().getVisibleSize();
    app->tap(0.5f * view.width, 0.62f * view.height);
    app->step();
    EXPECT_EQ(feedback(), "");

    // An action sooner than 2.5 s leaves it its time, and then it goes.
    key(engine::KeyCode::A);
    const std::string why = feedback();
    ASSERT_FALSE(why.empty());
    app->advance(1.0f);
    app->tap(0.5f * view.width, 0.62f * view.height);
    app->advance(1.2f);
    EXPECT_EQ(feedback(), why);
    app->advance(0.5f);
    EXPECT_EQ(feedback(), "");
}

// While the table is about to pass for him, Enter is that pass, not "choose
// cards" for a turn the table is already giving up.
TEST_F(PlaySceneAidsTest, EnterDuringAnAutomaticPassIsThePass) {
    Settings::AutoPass = true;
    openWithoutAnswer();
    ASSERT_TRUE(runUntil([&] { return table->isAutoPassPending(); }, 10));
    key(engine::KeyCode::Enter);
    EXPECT_FALSE(table->isHumanTurnActive());
    EXPECT_NE(feedback(), "Hãy chọn bài để đánh");
    ASSERT_FALSE(table->getHistory().Moves().empty());
    EXPECT_EQ(table->getHistory().Moves().back().seat, 3);
    EXPECT_TRUE(table->getHistory().Moves().back().cards.empty());
}

// The bomb button offers the bomb only when it may be played: on the hand's
// first lead four sevens without the three of spades would be refused.
TEST_F(PlaySceneAidsTest, TheBombButtonWaitsForATurnItMayBePlayedIn) {
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    ASSERT_TRUE(game().IsFirstTurn());
    EXPECT_FALSE(table->getBombButton()->isVisible());
    select(Cards("3s"));
    press(table->getPlayButton());
    // The two of hearts comes: now the bomb chops it.
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    ASSERT_TRUE(table->getBombButton()->isVisible());
    press(table->getBombButton());
    EXPECT_TRUE(table->isPlayButtonEnabled());
}

// At "Nhanh" the deal takes under two seconds of game time even when frames
// come slowly (a slow frame deals several cards); "Vừa" keeps its pace.
TEST_F(PlaySceneAidsTest, TheFastPaceDealsQuicklyAtAnyFrameRate) {
    struct Case {
        int pace;
        float frame;
        float atLeast, atMost;
    };
    const Case cases[] = {
        {2, 1.0f / 60, 0.5f, 2.0f}, {2, 1.0f / 20, 0.5f, 2.0f}, {1, 1.0f / 60, 5.5f, 7.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pace " << c.pace << ", frame " << c.frame);
        Settings::TablePace = c.pace;
        open(4);
        float seconds = 0;
        while (table->getHandStarted() != 1 && seconds < 30) {
            engine::Director::getInstance().tick(c.frame);
            seconds += c.frame;
        }
        EXPECT_EQ(table->getDealtCount(), 52);
        EXPECT_GE(seconds, c.atLeast);
        EXPECT_LE(seconds, c.atMost);
        manager().GoBack();
        app->step();
    }
}

// Escape closes what is open first, one thing a press (the list of plays,
// the line beside the play button, the options panel), and only then leaves
// the table as its back key does between hands.
TEST_F(PlaySceneAidsTest, EscapeClosesWhatIsOpenBeforeLeaving) {
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    press(table->getHistoryButton());
    ASSERT_TRUE(table->getHistoryPanel()->isVisible());
    press(table->getHintButton());
    ASSERT_FALSE(feedback().empty());
    app->pressBack();
    EXPECT_FALSE(table->getHistoryPanel()->isVisible());
    EXPECT_FALSE(feedback().empty());
    app->pressBack();
    EXPECT_EQ(feedback(), "");
    playHand();
    continueToNextHandShown();
    press(table->getTableOptionsButton());
    app->advance(0.3f);
    const float closed = -table->getTableOptionsPanel()->getContentSize().height / 2;
    ASSERT_GT(table->getTableOptionsPanel()->getPositionY(), closed + 1);
    app->pressBack();
    app->advance(0.3f);
    EXPECT_NEAR(table->getTableOptionsPanel()->getPositionY(), closed, 0.5f);
    ASSERT_EQ(manager().getLayers().back().get(), table);
    app->pressBack();
    app->advance(0.1f);
    EXPECT_NE(dynamic_cast<MainLayer*>(manager().getLayers().back().get()), nullptr);
    table = nullptr;
}

// "Số lá bài": each opponent's backs carry the number of cards he holds,
// updated with each play; off by default, never on a locked seat.
TEST_F(PlaySceneAidsTest, CardCountsShowOnEachOpponentsBacksWhenAskedFor) {
    auto count = [&](int seat) {
        engine::Label* label = table->getOpponent(seat)->getCardCountLabel();
        return label && label->isVisible() ? label->getString() : std::string();
    };
    openRigged();
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(count(seat), "");
    EXPECT_FALSE(engine::Store(folder.string()).getBool("aid_card_counts", true));
    Settings::CardCounts = true;
    for (int seat = 0; seat < 3; ++seat) table->getOpponent(seat)->refreshCardCount();
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(count(seat), "13");
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    select(Cards("3s"));
    press(table->getPlayButton());
    // The right seat answers with its two: one card fewer on its backs.
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    EXPECT_EQ(count(0), "12");
    EXPECT_EQ(count(1), "13");
    const engine::Rect backs = table->getOpponent(0)->getCardBack()->getWorldBoundingBox();
    const engine::Rect label = table->getOpponent(0)->getCardCountLabel()->getWorldBoundingBox();
    EXPECT_TRUE(backs.containsPoint(engine::Vec2(label.getMidX(), label.getMidY())));
    EXPECT_TRUE(shot("table-card-counts", {table->getOpponent(0)->getCardCountLabel()}));
}

TEST_F(PlaySceneAidsTest, CardCountsSkipTheLockedSeat) {
    Settings::CardCounts = true;
    open(3);
    dealt();
    int shown = 0;
    for (int seat = 0; seat < 3; ++seat) {
        VirtualPlayer* p = table->getOpponent(seat);
        engine::Label* label = p->getCardCountLabel();
        if (p->isLockedState()) {
            EXPECT_FALSE(label && label->isVisible());
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(label->getString(), "13");
            ++shown;
        }
    }
    EXPECT_EQ(shown, 2);
}

// The keyboard's focus is plain to see: a frame round the whole focused
// card, and the mark above it, both moving with the focus.
TEST_F(PlaySceneAidsTest, TheKeyboardFocusFramesTheFocusedCard) {
    openRigged();
    ASSERT_TRUE(runUntil([&] { return table->isHumanTurnActive(); }, 10));
    EXPECT_FALSE(table->getCardFocusFrame()->isVisible());
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        key(engine::KeyCode::Right);
        const int code = table->getHumanCards()[table->getFocusIndex()];
        // A card's position is its centre.
        const Card* sprite = table->getCardSprite(code);
        const engine::Size size = table->getCardSize();
        const engine::Rect card(sprite->getPositionX() - size.width / 2,
                                sprite->getPositionY() - size.height / 2, size.width, size.height);
        engine::Node* frame = table->getCardFocusFrame();
        ASSERT_TRUE(frame->isVisible());
        const engine::Rect around = frame->getWorldBoundingBox();
        // The card's part in sight, its corners inside the frame.
        EXPECT_TRUE(
            around.containsPoint(engine::Vec2(card.getMinX(), std::max(card.getMinY(), 3.0f))));
        EXPECT_TRUE(around.containsPoint(engine::Vec2(card.getMaxX(), card.getMaxY())));
        EXPECT_LT(around.size.width, 1.2f * card.size.width);
        const engine::Rect mark = table->getFocusMark()->getWorldBoundingBox();
        EXPECT_GE(mark.getMinY(), card.getMaxY() - 1);
        EXPECT_GE(mark.size.height, 0.2f * card.size.height);
    }
    EXPECT_TRUE(shot("table-keyboard-focus", {table->getCardFocusFrame(), table->getFocusMark()}));
}

TEST_F(PlaySceneAidsTest, TheListOfPlaysPagesBackToTheHandsFirstMove) {
    pageThroughTheHistory();
}

TEST_F(PlaySceneAidsLargeTierTest, TheListOfPlaysPagesBackToTheHandsFirstMove) {
    pageThroughTheHistory();
}
