#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "score/ScoreItem.h"
#include "shell/StateReport.h"
#include "tests/testing/WatchedReport.h"
#include "table/VirtualPlayer.h"
#include "tests/table/TableFixture.h"

namespace {

// The human leads the three of spades; the right seat answers with the two
// of hearts, the others pass, and the human holds four sevens to chop it.
class PlaySceneTurnTest : public TableFixture {
protected:
    bool humanPrompted() {
        return runUntil([&] { return table->isHumanTurnActive(); }, 10);
    }

    bool playable(const std::vector<int>& cards) {
        select(cards);
        return table->isPlayButtonEnabled() && table->getPlayButton()->isVisible() &&
               !table->getDisabledPlayButton()->isVisible();
    }
};

}  // namespace

TEST_F(PlaySceneTurnTest, PlayButtonFollowsTheRulesOfEachSituation) {
    openRigged();
    ASSERT_TRUE(humanPrompted());
    // First play of the hand: it must hold the three of spades.
    EXPECT_FALSE(table->getPassButton()->isVisible());
    // Four sevens without the three of spades may not lead: no bomb button.
    EXPECT_FALSE(table->getBombButton()->isVisible());
    EXPECT_FALSE(playable(Cards("7s")));
    EXPECT_FALSE(playable(Cards("3s 7s")));
    EXPECT_FALSE(playable({}));
    EXPECT_TRUE(playable(Cards("3s")));
    press(table->getPlayButton());
    EXPECT_EQ(table->getTableCards(), Cards("3s"));
    EXPECT_EQ(table->getHumanCards().size(), 12u);

    // Answering the two of hearts: a lower two does not beat it, the bomb does,
    // and the bomb button hops with the guide on the play button.
    ASSERT_TRUE(humanPrompted());
    EXPECT_EQ(table->getTableCards(), Cards("2h"));
    EXPECT_TRUE(table->getPassButton()->isVisible());
    EXPECT_GT(table->getBombButton()->getNumberOfRunningActions(), 0u);
    EXPECT_GT(table->getCardSprite(Cards("7s")[0])->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(table->getGuideSprite()->isVisible());
    EXPECT_NEAR(table->getGuideSprite()->getPositionX(), 0.3f * 800, 0.01);
    EXPECT_FALSE(playable(Cards("2s")));
    EXPECT_FALSE(playable(Cards("Ad Ah")));

    // The bomb button selects the bomb, and clears it when pressed again.
    select({});
    press(table->getBombButton());
    EXPECT_EQ(table->getSelectedCards(), Cards("7s 7c 7d 7h"));
    EXPECT_TRUE(table->isPlayButtonEnabled());
    press(table->getBombButton());
    EXPECT_TRUE(table->getSelectedCards().empty());
    EXPECT_FALSE(table->isPlayButtonEnabled());
    press(table->getBombButton());

    // The chop: banner and bomb sound, the two pushed up and darkened.
    press(table->getPlayButton());
    EXPECT_EQ(table->getTableCards(), Cards("7s 7c 7d 7h"));
    EXPECT_EQ(table->getPreviousTableCards(), Cards("2h"));
    EXPECT_EQ(table->getShownBombLabel(), table->getBombLabel(2));
    const auto& sounds = table->getPlayedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sounds/bomb.wav"), sounds.end());
    EXPECT_TRUE(table->getCardSprite(Cards("2h")[0])->getBlackShade()->isVisible());
    app->advance(0.6f);
    EXPECT_TRUE(shot("table-bomb-banner", {table->getShownBombLabel()}));

    // Leading the next turn: any valid combination.
    ASSERT_TRUE(humanPrompted());
    EXPECT_FALSE(table->getPassButton()->isVisible());
    EXPECT_TRUE(playable(Cards("Jh Qs Kc")));
    EXPECT_FALSE(playable(Cards("Jh Kc")));
    EXPECT_TRUE(playable(Cards("2s 2c")));
}

TEST_F(PlaySceneTurnTest, TurnEndSettlementIsPaidAtOnceAndDoubledForTheHuman) {
    struct Case {
        const char* name;
        bool doubleNextHand;
    };
    for (const Case c : {Case{"plain", false}, Case{"doubled", true}}) {
        SCOPED_TRACE(c.name);
        Settings::TotalChipsFloat = 100000;
        Settings::DoubleNextHand = c.doubleNextHand;
        openRigged();
        ASSERT_TRUE(humanPrompted());
        select(Cards("3s"));
        press(table->getPlayButton());
        ASSERT_TRUE(humanPrompted());
        press(table->getBombButton());
        press(table->getPlayButton());
        const double before = Settings::TotalChipsFloat;
        const double rightSeatBefore = table->getOpponent(0)->getChipsValue();
        ASSERT_TRUE(humanPrompted());
        // The turn ended at the step that gave the human the lead.
        const double gain = Settings::TotalChipsFloat - before;
        const double loss = table->getOpponent(0)->getChipsValue() - rightSeatBefore;
        EXPECT_GT(gain, 0);
        EXPECT_LT(loss, 0);
        EXPECT_DOUBLE_EQ(gain, (c.doubleNextHand ? -2 : -1) * loss);
        ASSERT_GE(table->getScoreItems().size(), 2u);
        int64_t shownGain = 0;
        int64_t shownLoss = 0;
        for (const auto& item : table->getScoreItems()) {
            (item->getScore() > 0 ? shownGain : shownLoss) += item->getScore();
        }
        EXPECT_EQ(shownGain, static_cast<int64_t>(gain));
        EXPECT_EQ(shownLoss, static_cast<int64_t>(loss));
        // The right seat, which lost, throws an egg at the human.
        ASSERT_NE(table->getFlyingObject(), nullptr);
        EXPECT_EQ(table->getThrownKind(), 1);
        EXPECT_TRUE(table->getTableCards().empty());
        // The seat's label counts down to its new chips frame by frame.
        EXPECT_TRUE(table->getOpponent(0)->isCountingChips());
        app->advance(1.5f);
        EXPECT_FALSE(table->getOpponent(0)->isCountingChips());
        EXPECT_EQ(table->getFlyingObject(), nullptr);
        manager().GoBack();
        app->step();
        app->step();
        table = nullptr;
    }
}

// Two players: the human leads a run and a queen, the top seat answers the
// queen with the two of hearts, and the human goes out chopping it with four
// kings. The chop is paid at the hand end beside the first place, once.
TEST_F(PlaySceneTurnTest, ChopThatEndsTheHandIsPaidOnce) {
    open(2);
    const std::array<CardList, 4> hands = {
        CardList{}, Cards("2h 3c 4c 5c 6c 7c 8c 9c Jc Qc Ac 3d 5d"), CardList{},
        Cards("3s 4s 5s 6s 7s 8s 9s Ts Qs Kc Kd Kh Ks")};
    const std::array<std::deque<CardList>, 3> scripts = {
        std::deque<CardList>{}, std::deque<CardList>{{}, Cards("2h")}, std::deque<CardList>{}};
    for (int seat = 0; seat < 3; ++seat) {
        auto player = std::make_unique<ScriptedPlayer>(scripts[seat]);
        player->Init("Player " + std::to_string(seat), static_cast<unsigned int>(seat));
        game().ReplacePlayer(seat, std::move(player));
    }
    rig(DeckFor(hands));
    dealt();
    const double chipsBefore = Settings::TotalChipsFloat;
    const double topSeatBefore = table->getOpponent(1)->getChipsValue();
    for (const CardList& play :
         {Cards("3s 4s 5s 6s 7s 8s 9s Ts"), Cards("Qs"), Cards("Kc Kd Kh Ks")}) {
        ASSERT_TRUE(humanPrompted());
        select(play);
        ASSERT_TRUE(table->isPlayButtonEnabled());
        press(table->getPlayButton());
    }
    ASSERT_TRUE(game().IsHandFinished());
    ASSERT_TRUE(runUntil([&] { return table->isHandEndHandled(); }, 3));

    // Two units for the chop and two for the first place, at a bet of 1000.
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat - chipsBefore, 4000);
    EXPECT_DOUBLE_EQ(table->getOpponent(1)->getChipsValue() - topSeatBefore, -4000);
    std::vector<int64_t> shown;
    for (const auto& item : table->getScoreItems()) shown.push_back(item->getScore());
    // The chop's amounts, then the hand's; the human's hand result comes last.
    EXPECT_EQ(shown, (std::vector<int64_t>{-2000, 2000, -2000, 2000}));
    // The top seat, which lost the chop, throws an egg at the human.
    EXPECT_NE(table->getFlyingObject(), nullptr);

    // Later steps of the finished hand and the next hand's first step pay nothing more.
    app->advance(3.0f);
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat - chipsBefore, 4000);
    continueToNextHand();
    dealt();
    app->advance(2.6f);
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat - chipsBefore, 4000);
    EXPECT_DOUBLE_EQ(table->getOpponent(1)->getChipsValue() - topSeatBefore, -4000);
}

TEST_F(PlaySceneTurnTest, DoubledWinIsPaidTwiceWhenTheBadgeBursts) {
    Settings::DoubleNextHand = true;
    openRigged();
    playUntil([&] { return game().IsHandFinished(); });
    ASSERT_EQ(game().GetFirstWinPlayer(), 3);
    const double before = Settings::TotalChipsFloat;
    ASSERT_TRUE(runUntil([&] { return table->isHandEndHandled(); }, 3));
    EXPECT_FALSE(Settings::DoubleNextHand);
    const double paid = Settings::TotalChipsFloat - before;
    ASSERT_GT(paid, 0);
    ScoreItem* human = table->getScoreItems().back().get();
    EXPECT_EQ(human->getScore(), static_cast<int64_t>(paid));
    EXPECT_TRUE(table->getDoubleBadge()->isVisible());
    // The badge bursts about two seconds later and pays the win again.
    app->advance(1.9f);
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat - before, paid);
    app->advance(0.3f);
    EXPECT_DOUBLE_EQ(Settings::TotalChipsFloat - before, 2 * paid);
    EXPECT_EQ(human->getScore(), static_cast<int64_t>(2 * paid));
    EXPECT_FALSE(table->getDoubleBadge()->isVisible());
    // The second payment is on disk at once: a game closed now keeps it.
    EXPECT_DOUBLE_EQ(storedDouble("total_chips_float"), Settings::TotalChipsFloat);
    // The continue button waits 3.86 s instead of one.
    EXPECT_FALSE(table->getContinueButton()->isVisible());
    app->advance(1.7f);
    EXPECT_TRUE(table->getContinueButton()->isVisible());
}

TEST_F(PlaySceneTurnTest, InstantWinShowsAtTheFirstStepAndEndsTheHand) {
    open(4);
    // The human holds the four twos; the other cards go round the table.
    std::array<CardList, 4> hands;
    hands[3] = Cards("2s 2c 2d 2h 3s 5s 7s 9s Js Ks 4c 8c Qc");
    int seat = 0;
    for (int code = 0; code < 52; ++code) {
        if (std::find(hands[3].begin(), hands[3].end(), code) != hands[3].end()) continue;
        hands[seat].push_back(code);
        seat = (seat + 1) % 3;
    }
    rig(DeckFor(hands));
    dealt();
    ASSERT_TRUE(game().IsInstantWin());
    ASSERT_EQ(game().GetFirstWinPlayer(), 3);
    app->advance(2.4f);
    EXPECT_TRUE(table->getTableCards().empty());
    app->advance(0.2f);
    EXPECT_EQ(table->getTableCards(), Cards("2s 2c 2d 2h"));
    EXPECT_TRUE(table->isHandEndHandled());
    EXPECT_EQ(table->getShownBombLabel(), table->getBombLabel(3));
    // The hand closes around the nine cards left, which are then fanned out.
    EXPECT_EQ(table->getHumanCards().size(), 9u);
    for (int code : Cards("2s 2c 2d 2h")) {
        EXPECT_EQ(std::count(table->getHumanCards().begin(), table->getHumanCards().end(), code),
                  0);
    }
    // Later steps change nothing; the table cards stay in sight.
    app->advance(2.6f);
    EXPECT_EQ(table->getTableCards(), Cards("2s 2c 2d 2h"));
    EXPECT_EQ(table->getCardSprite(Cards("2s")[0])->getOpacity(), 255);
    EXPECT_EQ(Settings::TotalHands, 1);
    EXPECT_EQ(Settings::TotalWins, 1);
}

TEST_F(PlaySceneTurnTest, DeathIconsMarkTheCaughtSeats) {
    openRigged();
    EXPECT_TRUE(table->getDeathIcons().empty());
    playUntil([&] { return game().IsHandFinished(); });
    const std::vector<int> rips = game().GetRipPlayer();
    ASSERT_FALSE(rips.empty());
    const float back = table->getCardBackSize().height;
    auto expectAt = [&](float factor) {
        ASSERT_EQ(table->getDeathIcons().size(), rips.size());
        for (size_t i = 0; i < rips.size(); ++i) {
            const engine::Vec2 light = table->getTurnLightPosition(rips[i]);
            const engine::Vec2 at = table->getDeathIcons()[i]->getPosition();
            switch (rips[i]) {
                case 0:
                    EXPECT_FLOAT_EQ(at.x, light.x - factor * back);
                    break;
                case 1:
                    EXPECT_FLOAT_EQ(at.y, light.y - factor * back);
                    break;
                case 2:
                    EXPECT_FLOAT_EQ(at.x, light.x + factor * back);
                    break;
                default:
                    break;
            }
        }
    };
    // The human's own last play marks nothing; the hand end clears the table.
    EXPECT_TRUE(table->getDeathIcons().empty());
    ASSERT_TRUE(runUntil([&] { return table->isHandEndHandled(); }, 3));
    EXPECT_TRUE(table->getDeathIcons().empty());
    // The next step of the finished hand marks them again, a little nearer the middle.
    app->advance(1.3f);
    expectAt(1.15f);
    app->advance(1.3f);
    EXPECT_EQ(table->getDeathIcons().size(), rips.size());
}

// Hands and wins counted at the largest int do not wrap round.
TEST_F(PlaySceneTurnTest, CountersAtTheLargestIntStayThere) {
    Settings::TotalHands = std::numeric_limits<int>::max();
    Settings::TotalWins = std::numeric_limits<int>::max();
    open(4);
    std::array<CardList, 4> hands;
    hands[3] = Cards("2s 2c 2d 2h 3s 5s 7s 9s Js Ks 4c 8c Qc");
    int seat = 0;
    for (int code = 0; code < 52; ++code) {
        if (std::find(hands[3].begin(), hands[3].end(), code) != hands[3].end()) continue;
        hands[seat].push_back(code);
        seat = (seat + 1) % 3;
    }
    rig(DeckFor(hands));
    dealt();
    ASSERT_EQ(game().GetFirstWinPlayer(), 3);
    app->advance(2.6f);
    ASSERT_TRUE(table->isHandEndHandled());
    EXPECT_EQ(Settings::TotalHands, std::numeric_limits<int>::max());
    EXPECT_EQ(Settings::TotalWins, std::numeric_limits<int>::max());
}

// Scripts wait for the count of his moves to change and then read his cards and
// whose turn it is. Each play or pass of his adds one, written with the rest in
// the same rewrite; a refused press adds nothing.
TEST_F(PlaySceneTurnTest, EachMoveOfHisIsCountedWithTheTurnLeavingHimAtOnce) {
    struct Report {
        std::string moves, turn, cards;
        size_t held;
    };
    std::vector<Report> reports;
    WatchedReport watched([&](const StateReport::Facts& facts) {
        auto fact = [&](const char* key) { return WatchedReport::fact(facts, key); };
        reports.push_back({fact("human_moves"), fact("turn"), fact("cards"),
                           table ? table->getHumanCards().size() : 0});
    });
    openRigged();
    ASSERT_TRUE(humanPrompted());
    const size_t from = reports.size();
    // Without the three of spades the lead is refused.
    select(Cards("7s"));
    press(table->getDisabledPlayButton());
    EXPECT_TRUE(table->isHumanTurnActive());
    const int moves = playHand();
    ASSERT_GT(moves, 2);
    // The count runs on over the program's tables: from wherever it stood.
    int counted = 0;
    long long last = -1;
    for (size_t i = std::max<size_t>(from, 1); i < reports.size(); ++i) {
        const Report& r = reports[i];
        if (r.moves == reports[i - 1].moves) continue;
        SCOPED_TRACE("move " + r.moves);
        ++counted;
        if (last >= 0) {
            EXPECT_EQ(std::stoll(r.moves), last + 1);
        }
        last = std::stoll(r.moves);
        EXPECT_EQ(r.turn, "other");
        EXPECT_EQ(r.cards, std::to_string(r.held));
    }
    EXPECT_EQ(counted, moves);
}
