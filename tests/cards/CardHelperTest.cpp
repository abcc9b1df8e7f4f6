/*
 * Pins down the card rules in CardHelper: classifying a set, deciding whether it beats the table,
 * scoring it, and finding pairs, kinds, chains, runs and legal moves in a hand. Most tests are
 * tables of rows in card notation, which Cards() turns into codes before the shared helper is
 * called. Lists are compared element by element, so the order of the results is part of what is
 * tested. SCOPED_TRACE names the failing row.
 */
#include "cards/CardHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "tests/cards/CardNotation.h"

namespace {

CardHelper& helper() {
    return *CardHelper::sharedCardHelper();
}

using Lists = std::vector<std::vector<int>>;

// A code is rank * 4 + suit, with ranks from 3 (0) to 2 (12) and suits s, c, d, h. Ah is 11 * 4 +
// 3 = 47 and 2s is 12 * 4 + 0 = 48, so a plain integer comparison orders single cards by strength.
TEST(CardHelperTest, CardCodesFollowRankThenSuit) {
    EXPECT_EQ(Cards("Ah"), std::vector<int>{47});
    EXPECT_EQ(Cards("2s"), std::vector<int>{48});
    EXPECT_EQ(Cards("3s 2h"), (std::vector<int>{0, 51}));
    // The first argument is a rank index, not a card code: 12 picks the twos in the order they
    // were held, and 5 asks for eights, which this hand lacks.
    EXPECT_EQ(helper().GetCardCategories(12, Cards("3s 2c 9d 2h")), Cards("2c 2h"));
    EXPECT_TRUE(helper().GetCardCategories(5, Cards("3s 2c 9d 2h")).empty());
}

TEST(CardHelperTest, ClassifiesEveryType) {
    struct Case {
        const char* name;
        const char* cards;
        CardSetType type;
    };
    // Twos join neither runs nor chains of pairs, which limits a run to the twelve ranks from 3 to
    // A. Chains count as a type at three or four pairs only, so five pairs are Invalid even though
    // each rank follows the last.
    const Case cases[] = {
        {"empty", "", CardSetType::Invalid},
        {"single", "7d", CardSetType::Single},
        {"pair of threes", "3s 3h", CardSetType::Pair},
        {"two ranks", "3s 4s", CardSetType::Invalid},
        {"triple is never a run", "9s 9c 9h", CardSetType::ThreeKinds},
        {"short run", "Qs Kd Ah", CardSetType::Run},
        {"run through two", "Ks Ad 2h", CardSetType::Invalid},
        {"rank twice", "3s 4s 4h 5s", CardSetType::Invalid},
        {"four of a kind", "Js Jc Jd Jh", CardSetType::FourKinds},
        {"four card run", "3s 4c 5d 6h", CardSetType::Run},
        {"three pairs", "5s 5c 6d 6h 7s 7c", CardSetType::ThreeSequencePairs},
        {"six card run", "3s 4s 5s 6s 7s 8s", CardSetType::Run},
        {"pairs into twos", "Ks Kc As Ac 2s 2c", CardSetType::Invalid},
        {"broken pairs", "3s 3c 4s 4c 6s 6c", CardSetType::Invalid},
        {"four pairs", "3s 3c 4s 4c 5s 5c 6s 6c", CardSetType::FourSequencePairs},
        {"eight card run", "3s 4s 5s 6s 7s 8s 9s Ts", CardSetType::Run},
        {"five pairs are no play", "3s 3c 4s 4c 5s 5c 6s 6c 7s 7c", CardSetType::Invalid},
        {"twelve card run", "3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As", CardSetType::Run},
        {"thirteen cards", "3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As 2s", CardSetType::Invalid},
        {"five with a gap", "3s 4s 5s 6s 8s", CardSetType::Invalid},
        {"pair and single", "3s 3c 4d", CardSetType::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(helper().GetCardSetsType(Cards(c.cards)), c.type);
    }
}

TEST(CardHelperTest, SequencePairsNeedTheExactCount) {
    // The second argument counts pairs, not cards, so six cards match 3.
    EXPECT_TRUE(helper().IsSequencePairs(Cards("5s 5c 6d 6h 7s 7c"), 3));
    EXPECT_FALSE(helper().IsSequencePairs(Cards("5s 5c 6d 6h 7s 7c"), 4));
    // The count fits the four cards here, yet two pairs are too short to be a sequence.
    EXPECT_FALSE(helper().IsSequencePairs(Cards("5s 5c 6d 6h"), 2));
    // A count whose double does not fit an int is no sequence, not an overflow.
    EXPECT_FALSE(helper().IsSequencePairs(Cards("5s 5c 6d 6h 7s 7c"), INT_MAX));
    // This overload takes two card codes: 0 and 3 are 3s and 3h, the same rank. The list overload
    // below needs exactly two cards.
    EXPECT_TRUE(helper().IsPair(0, 3));
    EXPECT_FALSE(helper().IsPair(Cards("3s 3c 3d")));
}

TEST(CardHelperTest, BeatingRules) {
    struct Case {
        const char* name;
        const char* table;
        const char* play;
        bool beats;
    };
    // Chops are the exceptions to the same-type, same-size rule. Three pairs beat a single two;
    // four of a kind also beats a pair of twos and three pairs; four pairs beat all of those and
    // four of a kind. Against other singles, pairs and runs they win nothing. Within one type the
    // highest card decides: 3c 4c 5h beats 3s 4s 5s because 5h (11) is above 5s (8).
    const Case cases[] = {
        {"higher two", "2s", "2h", true},
        {"lower two", "2h", "2s", false},
        {"three pairs chop a two", "2h", "3s 3c 4s 4c 5s 5c", true},
        {"four pairs chop a two", "2h", "3s 3c 4s 4c 5s 5c 6s 6c", true},
        {"four of a kind chops a two", "2h", "7s 7c 7d 7h", true},
        {"ace does not beat a two", "2s", "Ah", false},
        {"three pairs do not chop a pair of twos", "2s 2h", "3s 3c 4s 4c 5s 5c", false},
        {"four of a kind chops a pair of twos", "2s 2h", "7s 7c 7d 7h", true},
        {"four pairs chop a pair of twos", "2s 2h", "3s 3c 4s 4c 5s 5c 6s 6c", true},
        {"higher pair of twos", "2s 2c", "2d 2h", true},
        {"higher three pairs", "3s 3c 4s 4c 5s 5c", "4d 4h 5d 5h 6s 6c", true},
        {"lower three pairs", "4d 4h 5d 5h 6s 6c", "3s 3c 4s 4c 5s 5c", false},
        {"four of a kind over three pairs", "4d 4h 5d 5h 6s 6c", "3s 3c 3d 3h", true},
        {"four pairs over three pairs", "Td Th Jd Jh Qs Qc", "3s 3c 4s 4c 5s 5c 6s 6c", true},
        {"four eights over four sevens", "7s 7c 7d 7h", "8s 8c 8d 8h", true},
        {"four sevens under four eights", "8s 8c 8d 8h", "7s 7c 7d 7h", false},
        {"four pairs over four of a kind", "8s 8c 8d 8h", "3s 3c 4s 4c 5s 5c 6s 6c", true},
        {"three pairs under four of a kind", "3s 3c 3d 3h", "Td Th Jd Jh Qs Qc", false},
        {"four of a kind under four pairs", "3s 3c 4s 4c 5s 5c 6s 6c", "As Ac Ad Ah", false},
        {"higher four pairs", "3s 3c 4s 4c 5s 5c 6s 6c", "4d 4h 5d 5h 6d 6h 7s 7c", true},
        {"higher single", "5h", "6s", true},
        {"same rank higher suit", "6s", "6c", true},
        {"same rank lower suit", "6c", "6s", false},
        {"runs of other lengths", "3s 4s 5s", "4c 5c 6c 7c", false},
        {"higher run", "3s 4s 5s", "3c 4c 5h", true},
        {"four of a kind does not beat a run", "3s 4s 5s 6s", "9s 9c 9d 9h", false},
        {"four of a kind does not beat a pair", "5s 5c", "9s 9c 9d 9h", false},
        {"four of a kind does not beat a single", "Ah", "9s 9c 9d 9h", false},
        {"three pairs do not beat a single", "Ah", "3s 3c 4s 4c 5s 5c", false},
        {"pair over single", "5s", "6s 6c", false},
        {"higher triple", "5s 5c 5d", "6s 6c 6d", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table comes first and the play second; swapping them would turn the question round.
        EXPECT_EQ(helper().IsValidBeatCard(Cards(c.table), Cards(c.play)), c.beats);
    }
}

TEST(CardHelperTest, CompareAndPointSortTheirOwnCopies) {
    // The result is 1 when the second list's highest card is at least the first's, and 0
    // otherwise. Here 9h is 27 and Ts is 28. Equal lists give 1, so 1 does not mean strictly
    // higher.
    EXPECT_EQ(helper().CompareCardSets(Cards("9h 3s"), Cards("Ts 4c")), 1);
    EXPECT_EQ(helper().CompareCardSets(Cards("Ts 4c"), Cards("9h 3s")), 0);
    EXPECT_EQ(helper().CompareCardSets(Cards("9h"), Cards("9h")), 1);

    struct Case {
        const char* name;
        const char* cards;
        int point;
    };
    // Ordinary sets score their highest code plus an amount that grows with size: 2h gives 51 + 2,
    // the pair 11 + 4, the run 8 + 6. An invalid set scores its highest code alone, here 27. Chops
    // have flat scores, and four of a kind scores above four pairs although it loses to them on
    // the table, so points cannot replace IsValidBeatCard.
    const Case cases[] = {
        {"pair of fives", "5h 5d", 15},
        {"two of hearts", "2h", 53},
        {"run", "5s 3s 4s", 14},
        {"four of a kind", "9s 9c 9d 9h", 7000},
        {"three pairs", "5s 5c 6d 6h 7s 7c", 5000},
        {"four pairs", "3s 3c 4s 4c 5s 5c 6s 6c", 6000},
        {"invalid", "3s 9h", 27},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(helper().GetPoint(Cards(c.cards)), c.point);
    }
}

TEST(CardHelperTest, PairsAndKindsScanFromTheLowEnd) {
    // The result is one flat list, two cards per pair. Three sevens yield the lowest two, and the
    // 7d left over is dropped; four of a rank yield two pairs.
    EXPECT_EQ(helper().GetAllPairs(Cards("9h 7s 7c 9s 7d")), Cards("7s 7c 9s 9h"));
    EXPECT_EQ(helper().GetAllPairs(Cards("4s 4c 4d 4h")), Cards("4s 4c 4d 4h"));
    EXPECT_TRUE(helper().GetAllPairs(Cards("4s")).empty());

    // Kinds come back as separate lists. Four jacks give one triple of the lowest three, and Jh is
    // left out.
    EXPECT_EQ(helper().GetAllThreeKinds(Cards("5s 5c 5d Js Jc Jd Jh")),
              (Lists{Cards("5s 5c 5d"), Cards("Js Jc Jd")}));
    EXPECT_TRUE(helper().GetAllThreeKinds(Cards("5s 5c")).empty());
    EXPECT_EQ(helper().GetAllFourKinds(Cards("3s 5s 5c 5d 5h 9d 9h 2s 2c 2d 2h")),
              (Lists{Cards("5s 5c 5d 5h"), Cards("2s 2c 2d 2h")}));
}

TEST(CardHelperTest, SequencePairsTakeTheFirstChain) {
    struct Case {
        const char* name;
        const char* cards;
        const char* chain;
    };
    // The result is a single chain of at least three pairs, found from the low end; later chains
    // are ignored and an empty list means none. The length is not cut to a playable one: five
    // pairs come back whole, though GetCardSetsType calls them Invalid.
    const Case cases[] = {
        {"first chain wins", "3s 3c 4s 4c 5s 5c 9s 9c Ts Tc Js Jc Qs Qc", "3s 3c 4s 4c 5s 5c"},
        {"stops before twos", "Qs Qc Ks Kc As Ac 2s 2c", "Qs Qc Ks Kc As Ac"},
        {"gap", "3s 3c 4s 4c 6s 6c 7s 7c", ""},
        {"full length", "3s 3c 4s 4c 5s 5c 6s 6c 7s 7c", "3s 3c 4s 4c 5s 5c 6s 6c 7s 7c"},
        {"after a false start", "3s 3c 5s 5c 6s 6c 7s 7c", "5s 5c 6s 6c 7s 7c"},
        {"unsorted input", "7s 5c 6s 6c 7c 5s", "5s 5c 6s 6c 7s 7c"},
        {"four of a kind breaks the chain", "4s 4c 4d 4h 5s 5c", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(helper().GetAllSequencePairs(Cards(c.cards)), Cards(c.chain));
    }
}

TEST(CardHelperTest, LegalRunsUseTheSecondCardAtTheTop) {
    EXPECT_EQ(helper().GetAllLegalRuns(Cards("3s 4s 4h 5s"), 3), (Lists{Cards("3s 4s 5s")}));
    // The top card of a run is the second of its rank when there is one, the others are the
    // lowest. So 4h ends the first run, while 4s starts the second. Length 2 is accepted here
    // although two ranks are not a playable set.
    EXPECT_EQ(helper().GetAllLegalRuns(Cards("3s 4s 4h 5s"), 2),
              (Lists{Cards("3s 4h"), Cards("4s 5s")}));
    // A rank held three times gives its second-lowest card.
    EXPECT_EQ(helper().GetAllLegalRuns(Cards("3s 4s 4c 4h"), 2), (Lists{Cards("3s 4c")}));
    EXPECT_TRUE(helper().GetAllLegalRuns(Cards("3s 4s 4h"), 3).empty());
}

TEST(CardHelperTest, LegalMovesBySize) {
    struct Case {
        const char* name;
        const char* cards;
        int size;
        Lists moves;
    };
    // Pairs are listed in every suit combination, 4 * 3 / 2 = 6 for four sevens, but runs give one
    // choice per starting rank. Four of a kind is not offered at size 4, so code that wants that
    // chop has to ask GetAllFourKinds.
    const Case cases[] = {
        {"singles", "3s 4c 4h", 1, {Cards("3s"), Cards("4c"), Cards("4h")}},
        {"no pairs", "3s 4c 5h", 2, {}},
        {"all six pairs of four",
         "7s 7c 7d 7h",
         2,
         {Cards("7s 7c"), Cards("7s 7d"), Cards("7s 7h"), Cards("7c 7d"), Cards("7c 7h"),
          Cards("7d 7h")}},
        {"triples then runs", "3s 4s 4c 4h 5d", 3, {Cards("4s 4c 4h"), Cards("3s 4s 5d")}},
        {"runs only from four", "3s 4s 5s 6s 7s", 4, {Cards("3s 4s 5s 6s"), Cards("4s 5s 6s 7s")}},
        {"no four of a kind", "9s 9c 9d 9h", 4, {}},
        {"too few cards", "3s 4s", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(helper().GetAllLegalMoves(Cards(c.cards), c.size), c.moves);
    }
}

TEST(CardHelperTest, OperationsLeaveTheCallersListAlone) {
    // The list has to start unsorted, or a helper that sorted its argument in place would go
    // unnoticed.
    const std::vector<int> unsorted = Cards("9h 7s 7c 9s 7d 8d");
    std::vector<int> copy = unsorted;
    helper().GetAllPairs(copy);
    helper().GetPoint(copy);
    helper().CompareCardSets(copy, copy);
    helper().GetAllSequencePairs(copy);
    EXPECT_EQ(copy, unsorted);
}

TEST(CardHelperTest, ChipFormat) {
    struct Case {
        double value;
        const char* text;
    };
    // Fractions are cut, not rounded: 999.5 gives 999. A value within a tiny distance of the next
    // whole number counts as that number, which absorbs floating-point error. The minus sign is
    // not a digit for grouping, so -123 gets no dot.
    const Case cases[] = {
        {0, "0"},
        {999.5, "999"},
        {1000, "1.000"},
        {100000, "100.000"},
        {1234567.89, "1.234.567"},
        {999.9999999, "1.000"},
        {-1234, "-1.234"},
        {-123, "-123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(helper().GetChipFormatString(c.value), c.text);
    }
}

}  // namespace
