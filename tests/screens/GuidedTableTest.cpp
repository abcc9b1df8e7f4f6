// The guided first hand through the real launch: offered once to a new player
// after the daily bonus and never to one who has played; played to its end by
// doing only what the guide points at; left in the middle; neither moves a chip
// nor counts a hand.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/store/Store.h"
#include "screens/GuideOverlay.h"
#include "screens/RulesLayer.h"
#include "shell/StateReport.h"
#include "tests/testing/WatchedReport.h"
#include "table/Card.h"
#include "table/PlayScene.h"
#include "tests/shell/ShellFixture.h"

namespace {

class GuidedTableTest : public ShellFixture {
protected:
    void press(engine::Node* node) {
        tap(node);
        app->advance(0.3f);
    }
    void press(const std::string& name) { press(find(name)); }
    BaseGameLayer* top() { return manager().currentLayer(); }
    PlayScene* table() { return dynamic_cast<PlayScene*>(top()); }
    GuideOverlay* guide() {
        PlayScene* t = table();
        return t ? dynamic_cast<GuideOverlay*>(t->getGuide()) : nullptr;
    }

    // A new profile's launch through the daily bonus: the offer stands or not.
    void launchAndTakeTheBonus() {
        launch();
        app->advance(0.6f);
        ASSERT_NE(mainLayer(), nullptr);
        ASSERT_NE(mainLayer()->getDailyBonusLayer(), nullptr);
        press("okButton");
        ASSERT_NE(mainLayer(), nullptr);
    }

    // A tap on the visible strip of a card of the hand.
    void tapCard(PlayScene& t, int code) {
        Card* card = t.getCardSprite(code);
        ASSERT_NE(card, nullptr);
        const auto& hand = t.getHumanCards();
        const float w = t.getCardSize().width;
        float strip = w;
        auto at = std::find(hand.begin(), hand.end(), code);
        ASSERT_NE(at, hand.end());
        if (at + 1 != hand.end()) {
            strip = t.getCardSprite(*(at + 1))->getPositionX() - card->getPositionX();
        }
        app->tap(card->getPositionX() - w / 2 + std::min(strip, w) / 2,
                 card->getPositionY() - 0.2f * t.getCardSize().height);
    }

    // Does what the guide's arrow points at, once: a card, or a button.
    bool followTheArrow(PlayScene& t, GuideOverlay& g) {
        const std::string& what = g.getPointing();
        if (what == "cards") {
            tapCard(t, g.getPointedCard());
            app->step();
            return true;
        }
        engine::Node* target = what == "play"   ? t.getPlayButton()
                               : what == "pass" ? t.getPassButton()
                               : what == "bomb" ? t.getBombButton()
                                                : nullptr;
        if (!target || !target->isVisibleInTree()) return false;
        // The arrow stands over what it points at.
        const engine::Rect box = target->getWorldBoundingBox();
        const engine::Vec2 arrow = g.getArrow()->getPosition();
        EXPECT_NEAR(arrow.x, box.getMidX(), 1.0f) << what;
        EXPECT_GT(arrow.y, box.getMaxY()) << what;
        press(target);
        return true;
    }

    // Plays on while the guide waits, doing only what it shows, until done()
    // holds or the hand ends; the number of steps taken.
    int followTheGuide(const std::function<bool()>& done) {
        int steps = 0;
        for (int frame = 0; frame < 60 * 900; ++frame) {
            PlayScene* t = table();
            GuideOverlay* g = guide();
            if (!t || !g || done()) break;
            if (g->getEndButton()->isVisibleInTree()) break;
            if (!t->isHumanTurnActive() || !t->getButtonMenu()->isEnabled() ||
                g->getPointing().empty()) {
                engine::Director::getInstance().tick(app->dt());
                continue;
            }
            if (g->getPointing() == "bomb" && !bombShot) {
                bombShot = true;
                shot("guide-bomb");
            }
            if (followTheArrow(*t, *g)) ++steps;
        }
        return steps;
    }

    void shot(const std::string& name) {
        const std::string dir = std::string(QUORVEL_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(dir);
        app->step();
        // Frames ticked without drawing leave the changed-parts frame behind: whole.
        engine::Director::getInstance().drawFrame();
        EXPECT_TRUE(app->screenshot(dir + "/" + name + "-small.png"));
    }

    bool bombShot = false;
};

TEST_F(GuidedTableTest, ANewPlayerIsOfferedItOnceAndPlaysItToItsEndByTheGuide) {
    launchAndTakeTheBonus();
    ASSERT_NE(mainLayer()->getGuideOffer(), nullptr);
    EXPECT_FALSE(mainLayer()->getMainMenu()->isEnabled());
    shot("guide-offer");
    const double chips = Settings::TotalChipsFloat;
    press("guideStartButton");
    ASSERT_NE(table(), nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_TRUE(Settings::GuidedHandDone);

    // The first tip: lead the run with the three of spades. A wrong selection
    // is refused with the table's own reason, a legal other one by the guide.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 * 30; ++i) {
            if (table()->isHumanTurnActive() && !guide()->getPointing().empty()) return true;
            engine::Director::getInstance().tick(app->dt());
        }
        return false;
    }());
    PlayScene& t = *table();
    GuideOverlay& g = *guide();
    ASSERT_NE(g.getWaiting(), nullptr);
    EXPECT_EQ(g.getWaiting()->cards, std::vector<int>({0, 6, 9}));
    EXPECT_EQ(g.getPointing(), "cards");
    EXPECT_EQ(g.getPointedCard(), 0);
    // 4♦ 5♣: no combination.
    tapCard(t, 6);
    tapCard(t, 9);
    app->step();
    EXPECT_FALSE(t.isPlayButtonEnabled());
    const std::string why = t.refusalText();
    EXPECT_FALSE(why.empty());
    press(t.getDisabledPlayButton());
    // The table's own reason opens the tip.
    EXPECT_EQ(g.getTipLabel()->getString().rfind(why, 0), 0u) << g.getTipLabel()->getString();
    EXPECT_EQ(why, "Các lá này không thành bộ");
    shot("guide-refused");
    // 3♠ alone is legal, yet not what the guide asks: the button stays grey.
    tapCard(t, 6);
    tapCard(t, 9);
    tapCard(t, 0);
    app->step();
    EXPECT_FALSE(t.isPlayButtonEnabled());
    press(t.getDisabledPlayButton());
    EXPECT_NE(g.getTipLabel()->getString().find(
                  Tr("Nước này đánh được, nhưng ván thử đi theo hướng dẫn.")),
              std::string::npos);
    tapCard(t, 0);
    app->step();
    EXPECT_TRUE(t.getSelectedCards().empty());

    // From here on only what the arrow shows.
    followTheGuide([] { return false; });
    ASSERT_NE(guide(), nullptr);
    EXPECT_TRUE(guide()->getEndButton()->isVisibleInTree());
    const Game& game = table()->getSession()->game();
    EXPECT_TRUE(game.IsHandFinished());
    EXPECT_EQ(game.GetFirstWinPlayer(), 3);
    // Every scripted move made, then the others played the hand out; each
    // computer move got its line, and the chop its own.
    int computerMoves = 0;
    for (const Game::Move& m : game.GetMoves()) computerMoves += m.seat != 3;
    const std::vector<std::string>& lines = guide()->getLines();
    EXPECT_EQ(static_cast<int>(lines.size()), computerMoves + 1);
    EXPECT_EQ(lines.front(), "Bên phải đánh 4♠ 5♠ 6♠.");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Bạn chặt, Bên phải trả 1 phần cược (ván thử không tính chip)."),
              lines.end());
    EXPECT_EQ(Settings::TotalChipsFloat, chips);
    EXPECT_EQ(Settings::TotalHands, 0);
    EXPECT_EQ(Settings::CheatChips, 0);
    shot("guide-end");

    press(guide()->getEndButton());
    app->step();
    ASSERT_NE(mainLayer(), nullptr);
    EXPECT_EQ(mainLayer()->getGuideOffer(), nullptr);
    EXPECT_EQ(engine::Store::shared().getBool("guided_hand_done", false), true);

    // The next launch, the bonus taken again: no offer.
    application.reset();
    app.reset();
    Settings::Reset();
    engine::Store::setSharedFolder(folder.string());
    launchAndTakeTheBonus();
    EXPECT_EQ(mainLayer()->getGuideOffer(), nullptr);
    EXPECT_TRUE(mainLayer()->getMainMenu()->isEnabled());
    EXPECT_EQ(Settings::TotalChipsFloat, chips);
}

TEST_F(GuidedTableTest, LeftInTheMiddleFromTheRulesScreenItCostsNothing) {
    struct Case {
        const char* name;
        bool byBackKey;
    } cases[] = {{"leave button", false}, {"back key", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A player who skipped the offer starts it from the rules.
        Settings::GuidedHandDone = true;
        Settings::ShowBonus = false;
        launch();
        ASSERT_NE(mainLayer(), nullptr);
        EXPECT_EQ(mainLayer()->getGuideOffer(), nullptr);
        const double chips = Settings::TotalChipsFloat;
        press("rulesButton");
        auto* rules = dynamic_cast<RulesLayer*>(top());
        ASSERT_NE(rules, nullptr);
        press(rules->getGuideButton());
        app->step();
        ASSERT_NE(guide(), nullptr);
        // Three of his steps: the lead, the pass, the answer; then away.
        int moves = 0;
        followTheGuide([&] {
            moves = 0;
            for (const Game::Move& m : table()->getSession()->game().GetMoves())
                moves += m.seat == 3;
            return moves >= 3;
        });
        ASSERT_EQ(moves, 3);
        EXPECT_FALSE(table()->getSession()->game().IsHandFinished());
        if (c.byBackKey) {
            app->pressBack();
            app->step();
        } else {
            press(guide()->getLeaveButton());
            app->step();
        }
        ASSERT_NE(mainLayer(), nullptr);
        EXPECT_EQ(Settings::TotalChipsFloat, chips);
        EXPECT_EQ(Settings::TotalHands, 0);
        EXPECT_EQ(Settings::CheatChips, 0);
        // Nothing to charge at the next launch either.
        application.reset();
        app.reset();
        Settings::Reset();
        engine::Store::setSharedFolder(folder.string());
        Settings::ShowBonus = false;
        launch();
        EXPECT_EQ(Settings::TotalChipsFloat, chips);
        application.reset();
        app.reset();
    }
}

// A script waits for where the guide points and then reads the point and the
// step: each step is reported with one point only, whatever the order of the
// reads.
TEST_F(GuidedTableTest, EachReportedStepHoldsItsOwnPoint) {
    struct Report {
        std::string guide, at;
    };
    std::map<std::string, std::vector<Report>> bySteps;
    WatchedReport watched([&](const StateReport::Facts& facts) {
        auto fact = [&](const char* key) { return WatchedReport::fact(facts, key); };
        bySteps[fact("guide_step")].push_back({fact("guide"), fact("guide_at")});
    });
    launchAndTakeTheBonus();
    press("guideStartButton");
    ASSERT_NE(guide(), nullptr);
    followTheGuide([] { return false; });
    ASSERT_TRUE(guide()->getEndButton()->isVisibleInTree());
    EXPECT_GT(bySteps.size(), 10u);
    for (const auto& [step, reports] : bySteps) {
        if (step.empty()) continue;
        SCOPED_TRACE("step " + step);
        for (const Report& r : reports) {
            EXPECT_EQ(r.guide, reports.front().guide);
            EXPECT_EQ(r.at, reports.front().at);
        }
    }
}

TEST_F(GuidedTableTest, TheKeyboardFollowsTheGuideToo) {
    launchAndTakeTheBonus();
    ASSERT_NE(mainLayer()->getGuideOffer(), nullptr);
    press("guideStartButton");
    ASSERT_NE(guide(), nullptr);
    auto humanMoves = [&] {
        int n = 0;
        for (const Game::Move& m : table()->getSession()->game().GetMoves()) n += m.seat == 3;
        return n;
    };
    auto waitForTip = [&] {
        for (int i = 0; i < 60 * 30; ++i) {
            if (table()->isHumanTurnActive() && guide()->getWaiting()) return true;
            engine::Director::getInstance().tick(app->dt());
        }
        return false;
    };
    ASSERT_TRUE(waitForTip());
    // The first three cards of the hand, ascending: 3♠ 4♦ 5♣, as the tip asks.
    for (int i = 0; i < 3; ++i) {
        app->key(engine::KeyCode::Right);
        app->key(engine::KeyCode::Space);
    }
    app->step();
    EXPECT_EQ(table()->getSelectedCards(), std::vector<int>({0, 6, 9}));
    EXPECT_EQ(guide()->getPointing(), "play");
    // P is refused while the tip asks for a play; Enter plays.
    app->key(engine::KeyCode::P);
    EXPECT_EQ(humanMoves(), 0);
    app->key(engine::KeyCode::Enter);
    app->step();
    EXPECT_EQ(humanMoves(), 1);
    // The pass: Enter with nothing picked is refused, P passes.
    ASSERT_TRUE(waitForTip());
    EXPECT_TRUE(guide()->getWaiting()->cards.empty());
    app->key(engine::KeyCode::Enter);
    EXPECT_EQ(humanMoves(), 1);
    app->key(engine::KeyCode::P);
    app->step();
    EXPECT_EQ(humanMoves(), 2);
}

TEST_F(GuidedTableTest, APlayerWhoHasPlayedHandsIsNeverOfferedIt) {
    Settings::TotalHands = 3;
    Settings::Saved();
    launchAndTakeTheBonus();
    EXPECT_FALSE(Settings::GuidedHandDone);
    EXPECT_EQ(mainLayer()->getGuideOffer(), nullptr);
    EXPECT_TRUE(mainLayer()->getMainMenu()->isEnabled());
}

TEST_F(GuidedTableTest, SkippedByTheBackKeyItIsNotOfferedAgain) {
    launchAndTakeTheBonus();
    ASSERT_NE(mainLayer()->getGuideOffer(), nullptr);
    app->pressBack();
    app->step();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(mainLayer()->getGuideOffer(), nullptr);
    EXPECT_TRUE(Settings::GuidedHandDone);
    EXPECT_EQ(engine::Store::shared().getBool("guided_hand_done", false), true);
}

}  // namespace
