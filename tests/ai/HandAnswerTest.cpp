// Answering a play: bombs, the play-out near the end, the rating of answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/Hand.h"
#include "cards/CardHelper.h"
#include "tests/ai/AiFixture.h"

class HandAnswerTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table().SetLevel(100);
        table().CurrentPlayerTurn(0);
        table().setAlertCardNumber(13);
    }
};

TEST_F(HandAnswerTest, BombsChopTwosAndBombs) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        std::vector<int> tableCards;
        int bombScore;  // 0: not the time for a bomb
        std::vector<int> answer;
    };
    const Case cases[] = {
        {"kept: four of a kind on a single two", Cards("9s 9c 9d 9h 2h"), Cards("2s"), 0, {}},
        {"kept: four pairs on a pair of twos",
         Cards("3s 3c 4s 4c 5s 5c 6s 6c 2d 2h"),
         Cards("2s 2c"),
         0,
         {}},
        {"kept: three pairs on a single two", Cards("3s 3c 4s 4c 5s 5c 2h"), Cards("2s"), 0, {}},
        {"four of a kind on a single two", Cards("3s 9s 9c 9d 9h"), Cards("2s"), 1,
         Cards("9s 9c 9d 9h")},
        {"three pairs on a single two", Cards("3s 3c 4s 4c 5s 5c 9h"), Cards("2s"), 1,
         Cards("3s 3c 4s 4c 5s 5c")},
        {"four of a kind on a pair of twos", Cards("3s 9s 9c 9d 9h"), Cards("2s 2c"), 2,
         Cards("9s 9c 9d 9h")},
        {"three pairs never answer a pair of twos",
         Cards("3s 3c 4s 4c 5s 5c 9h"),
         Cards("2s 2c"),
         2,
         {}},
        {"four of a kind on three pairs", Cards("3s 9s 9c 9d 9h"), Cards("6s 6c 7s 7c 8s 8c"), 0,
         Cards("9s 9c 9d 9h")},
        {"higher three pairs", Cards("3s 7d 7h 8d 8h 9s 9c"), Cards("6s 6c 7s 7c 8s 8c"), 0,
         Cards("7d 7h 8d 8h 9s 9c")},
        {"same ranks, higher top", Cards("6d 6h 7d 7h 8d 8h"), Cards("6s 6c 7s 7c 8s 8c"), 0,
         Cards("6d 6h 7d 7h 8d 8h")},
        {"lower three pairs", Cards("3s 3c 4s 4c 5s 5c Kh"), Cards("6s 6c 7s 7c 8s 8c"), 0, {}},
        {"higher four of a kind", Cards("3s Ts Tc Td Th"), Cards("9s 9c 9d 9h"), 0,
         Cards("Ts Tc Td Th")},
        {"lower four of a kind", Cards("3s 8s 8c 8d 8h"), Cards("9s 9c 9d 9h"), 0, {}},
        {"four pairs are never answered here",
         Cards("7s 7c 8s 8c 9s 9c Ts Tc Jd"),
         Cards("3s 3c 4s 4c 5s 5c 6s 6c"),
         6,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table().CurrentBombScore(c.bombScore);
        Hand hand = Deal(c.cards, Cards("3h"));
        const HandPower before = hand.GetPower();
        const size_t fragments = hand.GetFragments().size();
        EXPECT_EQ(hand.GetOnTurnLoopCards(c.tableCards), c.answer);
        EXPECT_EQ(hand.GetRemainCards(), static_cast<int>(c.cards.size() - c.answer.size()));
        if (!c.answer.empty()) {
            // The bomb leaves the split without a re-split.
            EXPECT_EQ(hand.GetFragments().size(), fragments - 1);
            EXPECT_EQ(hand.GetPower(), before);
        }
    }
}

TEST_F(HandAnswerTest, KeptBombPassesEvenWithAnAnswer) {
    // The pair of red twos could beat the black ones, but the seat keeps its
    // bomb for a better moment and passes.
    Hand hand = Deal(Cards("9s 9c 9d 9h 2d 2h"), Cards("3h"));
    EXPECT_TRUE(hand.CanBeatCards(Cards("2s 2c")));
    EXPECT_TRUE(hand.GetOnTurnLoopCards(Cards("2s 2c")).empty());
    EXPECT_EQ(hand.GetRemainCards(), 6);
}

TEST_F(HandAnswerTest, FourPairsOutOfTurn) {
    struct Case {
        const char* name;
        std::vector<int> tableCards;
        bool cuts;
    };
    const Case cases[] = {
        {"a single two", Cards("2h"), true},
        {"a pair of twos", Cards("2d 2h"), true},
        {"a plain single", Cards("Ah"), true},
        {"a four of a kind", Cards("Ks Kc Kd Kh"), true},
        {"lower four pairs", Cards("3s 3c 4s 4c 5s 5c 6s 6c"), true},
        {"higher four pairs", Cards("8d 8h 9d 9h Td Th Jd Jh"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hand hand = Deal(Cards("3d 7s 7c 8s 8c 9s 9c Ts Tc"), Cards("3h"));
        const std::vector<int> expected =
            c.cuts ? Cards("7s 7c 8s 8c 9s 9c Ts Tc") : std::vector<int>{};
        EXPECT_EQ(hand.GetFourPairs(c.tableCards), expected);
        EXPECT_EQ(hand.GetRemainCards(), c.cuts ? 1 : 9);
        EXPECT_EQ(hand.GetFragments().size(), c.cuts ? 1u : 2u);
    }
    Hand none = Deal(Cards("3d 7s 7c 8s 8c 9s 9c"), Cards("3h"));
    EXPECT_TRUE(none.GetFourPairs(Cards("2h")).empty());
}

TEST_F(HandAnswerTest, PlayOutNearTheEnd) {
    // With a seat at two cards a small play is beaten as hard as possible.
    table().setAlertCardNumber(2);
    Hand hand = Deal(Cards("4s 9d Ah 2c"), Cards("5h 6h"));
    EXPECT_EQ(hand.GetOnTurnLoopCards(Cards("3h")), Cards("2c"));
    EXPECT_EQ(hand.GetHoleCards(), Cards("4s 9d Ah"));
    Hand pairs = Deal(Cards("4s 4c 9d 9h Ac Ah"), Cards("5h 6h"));
    EXPECT_EQ(pairs.GetOnTurnLoopCards(Cards("3s 3c")), Cards("Ac Ah"));
    // Runs are more than two cards: rated as usual.
    Hand runs = Deal(Cards("4s 5s 6s 9d Td Jd"), Cards("5h 6h"));
    EXPECT_EQ(runs.GetOnTurnLoopCards(Cards("3c 4c 5c")), Cards("4s 5s 6s"));
}

TEST_F(HandAnswerTest, ChoiceAmongAcceptableAnswers) {
    struct Case {
        const char* name;
        int level;
        std::vector<int> cards;
        std::vector<int> answer;
    };
    // Four strong-or-killer singles, all acceptable against the three.
    const Case cases[] = {
        {"pro without weak fragments plays from the middle", 80, Cards("Ts Qd As 2h"), Cards("Qd")},
        {"hard plays the weakest", 50, Cards("Ts Qd As 2h"), Cards("Ts")},
        {"pro with a weak fragment plays the weakest", 80, Cards("5s Ts Qd As 2h"), Cards("5s")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table().SetLevelValue(c.level);
        Hand hand = Deal(c.cards, Cards("2s"));
        EXPECT_EQ(hand.GetOnTurnLoopCards(Cards("3h")), c.answer);
    }
}

TEST_F(HandAnswerTest, RatingRejectsDamagingAnswers) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        std::vector<int> opponent;
        std::vector<int> tableCards;
        std::vector<int> answer;
    };
    const Case cases[] = {
        // Breaking the run 7-8-9 adds a weak fragment (R2); the jack is the
        // strongest answer and weak fragments remain (R7): pass.
        {"keeps a run and its jack", Cards("7s 8s 9s Jd"), Cards("2h 3c"), Cards("6h"), {}},
        // Either nine of a strong pair: an equal split (R3) or one weak more (R2).
        {"keeps a pair", Cards("3s 9s 9c"), Cards("Ts Tc 2h"), Cards("8h"), {}},
        // Both eights are rejected as above; the ten sheds a fragment.
        {"keeps pairs, sheds the ten", Cards("3s 8s 8c Td"), Cards("9s 9c 2h"), Cards("7h"),
         Cards("Td")},
        // The ace would be spent while weak fragments remain.
        {"no ace with weak fragments", Cards("3s 5d 7c As"), Cards("2h 4h 6h 8h"), Cards("Kh"), {}},
        // Nothing forbids splitting a pair nobody else can answer.
        {"splits an unanswerable pair", Cards("3s 9s 9c Js Jc"), Cards("2h"), Cards("8h"),
         Cards("9s")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hand hand = Deal(c.cards, c.opponent);
        EXPECT_EQ(hand.GetOnTurnLoopCards(c.tableCards), c.answer);
    }
}

TEST_F(HandAnswerTest, ThirteenCardsAgainstAnOpponentCloseToOut) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        bool hades;
        std::vector<int> answer;
    };
    const Case cases[] = {
        // Every single splits a pair: rejected; close to the end the first
        // one that costs no killer or bomb is played.
        {"weakest harmless answer", Cards("3s 5d 9s 9c 9d 9h Js Jc Ks Kc As Ac 2s"), true,
         Cards("Js")},
        {"no hurry, pass", Cards("3s 5d 9s 9c 9d 9h Js Jc Ks Kc As Ac 2s"), false, {}},
        // Every answer breaks a four of a kind: the weakest of all.
        {"every answer hurts", Cards("3s 3c 5d 5h 7s 9s 9c 9d 9h Js Jc Jd Jh"), true, Cards("9s")},
        {"twelve cards pass", Cards("3s 5d 9s 9c 9d 9h Js Jc Ks Kc As Ac"), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table().UpdatePlayersPowerState(
            1, c.hades ? HandPower{0, 0, 1, 1, 0} : HandPower{5, 0, 0, 5, 0});
        Hand hand = Deal(c.cards, Cards("2d 2h 4h"));
        EXPECT_EQ(hand.GetOnTurnLoopCards(Cards("8h")), c.answer);
        EXPECT_EQ(hand.GetRemainCards(), static_cast<int>(c.cards.size() - c.answer.size()));
    }
}

TEST_F(HandAnswerTest, OrdinaryAnswersOfTheHand) {
    Hand hand = Deal(Cards("3s 4s 5s 6s 9d 9h 2c"), Cards("3h"));
    EXPECT_EQ(hand.GetAllBeatCards(Cards("8h")),
              (CardLists{Cards("9d"), Cards("9h"), Cards("2c")}));
    EXPECT_EQ(hand.GetAllBeatCards(Cards("3c 4c 5c")), (CardLists{Cards("4s 5s 6s")}));
    EXPECT_TRUE(hand.GetAllBeatCards(Cards("Ts Tc")).empty());
    EXPECT_FALSE(hand.CanBeatCards(Cards("Ts Tc")));
    EXPECT_TRUE(hand.CanBeatCards(Cards("8s 8c")));
}

// Whatever the hand, an answer beats the table and leaves the hand.
TEST_F(HandAnswerTest, AnswersAlwaysBeatTheTable) {
    const CardHelper& rules = *CardHelper::sharedCardHelper();
    const std::vector<std::vector<int>> tables = {
        Cards("3h"),    Cards("8h"),       Cards("Kh"),       Cards("2s"),          Cards("4d 4h"),
        Cards("Td Th"), Cards("6d 6h 6c"), Cards("3d 4d 5h"), Cards("6h 7h 8h 9h"), Cards("2s 2c")};
    int answered = 0;
    for (int start = 0; start < 52; ++start) {
        std::vector<int> cards;
        for (int k = 0; k < 13; ++k) cards.push_back((start + 5 * k) % 52);
        for (const auto& t : tables) {
            if (std::any_of(t.begin(), t.end(), [&](int c) {
                    return std::find(cards.begin(), cards.end(), c) != cards.end();
                }))
                continue;
            for (int alert : {13, 2}) {
                table().setAlertCardNumber(alert);
                table().CurrentBombScore(alert == 2 ? 2 : 0);
                Hand hand = Deal(cards, Cards("3h 9h"));
                std::vector<int> answer = hand.GetOnTurnLoopCards(t);
                if (answer.empty()) {
                    EXPECT_EQ(hand.GetRemainCards(), 13);
                    continue;
                }
                ++answered;
                std::sort(answer.begin(), answer.end());
                EXPECT_TRUE(rules.IsValidBeatCard(t, answer));
                EXPECT_EQ(hand.GetRemainCards(), 13 - static_cast<int>(answer.size()));
                for (int card : answer) EXPECT_FALSE(hand.IsOwnCard(card));
            }
        }
    }
    EXPECT_GT(answered, 100);
}
