/*
 * Turns one group of card codes into the plays it offers and rates it against what the other seats
 * hold. Listing, points and beating moves go through the shared card rules, while the power rating
 * works on the cards as a bit set and asks the shared DecisionHelper. That helper must already
 * know the seats' cards, the current seat and the level, since a rating is computed afresh on
 * every call. The type is set on construction, by Assign or by SetType, and stays as it was when
 * cards are removed.
 */
#include "ai/Fragment.h"

#include <algorithm>
#include <cstdarg>

#include "ai/CardMask.h"
#include "ai/DecisionHelper.h"
#include "ai/FragmentSplit.h"
#include "cards/Card.h"
#include "cards/CardHelper.h"

namespace {

CardHelper& Rules() {
    return *CardHelper::sharedCardHelper();
}

// Removes the first occurrence of each listed card; absent cards are ignored.
void RemoveEach(std::vector<int>& from, const std::vector<int>& list) {
    for (int card : list) {
        auto it = std::find(from.begin(), from.end(), card);
        if (it != from.end()) from.erase(it);
    }
}

}  // namespace

// The type is computed from this->cards because the parameter of the same name has already been
// moved from. This relies on cards being declared before type in the class.
Fragment::Fragment(std::vector<int> cards)
    : cards(std::move(cards)), type(static_cast<int>(Rules().GetCardSetsType(this->cards))) {}

// The caller must pass exactly count further ints: va_arg cannot check their number or type, and a
// mismatch is undefined behaviour.
Fragment::Fragment(int count, ...) {
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) cards.push_back(va_arg(args, int));
    va_end(args);
    type = static_cast<int>(Rules().GetCardSetsType(cards));
}

// Clearing the lowest set bit on each pass yields ascending codes, so 0x111 becomes 0, 4, 8.
// Sub-fragments go too, as they described the previous cards.
void Fragment::Assign(uint64_t cardSet, int typeCode) {
    cards.clear();
    for (; cardSet != 0; cardSet &= cardSet - 1) cards.push_back(CardMask::Bottom(cardSet));
    subFragments.clear();
    type = typeCode;
}

bool Fragment::IsOwnCard(int card) const {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Leaves type and any sub-fragments untouched, so they may still describe the larger group
// afterwards.
void Fragment::RemoveCards(const std::vector<int>& list) {
    RemoveEach(cards, list);
}

void Fragment::Sort() {
    std::sort(cards.begin(), cards.end());
}

std::vector<std::vector<int>> Fragment::GetAllLegalMoves() const {
    std::vector<std::vector<int>> moves;
    const int size = static_cast<int>(cards.size());
    // Ascending sizes put the longest plays at the end, which both GetBestLegalMove overloads
    // depend on.
    for (int n = 1; n <= size; ++n)
        for (auto& move : Rules().GetAllLegalMoves(cards, n)) moves.push_back(std::move(move));
    return moves;
}

std::vector<int> Fragment::GetBestLegalMove() const {
    std::vector<std::vector<int>> moves = GetAllLegalMoves();
    if (moves.empty()) return {};
    return std::move(moves.back());
}

std::vector<int> Fragment::GetBestLegalMove(int card) const {
    std::vector<std::vector<int>> moves = GetAllLegalMoves();
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        if (std::find(it->begin(), it->end(), card) != it->end()) return std::move(*it);
    return {};
}

int Fragment::GetPoint() const {
    const int shaped = ShapedPoint();
    // A shaped result is at least 2, so -1 can only mean that the plays must be listed.
    if (shaped >= 0) return shaped;
    int best = 0;
    for (const auto& move : GetAllLegalMoves()) best = std::max(best, Rules().GetPoint(move));
    return best;
}

int Fragment::ShapedPoint() const {
    // The fragments a split makes are one rank, or consecutive ranks below two
    // with ascending cards. Their best plays are known without listing them:
    // the top single, the highest pair and triple, and the run over every rank.
    if (cards.empty()) return -1;
    // Repeated codes would merge into one bit of the set, so the order must be strict.
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i] <= cards[i - 1]) return -1;
    const uint64_t set = CardMask::Of(cards);
    const int low = Card::Rank(cards.front());
    const int high = Card::Rank(cards.back());
    // A group of twos alone passes, but twos joined to lower ranks do not, because runs stop below
    // the two.
    if (low != high && high == Card::kTwoRank) return -1;
    for (int r = low; r <= high; ++r)
        if (CardMask::Rank(set, r) == 0) return -1;
    int best = cards.back() + 2;
    bool pairSeen = false;
    bool tripleSeen = false;
    // Walking down from the highest rank makes the first pair and first triple found the highest.
    // They are tracked apart because the triple may sit in a lower rank.
    for (int r = high; r >= low && !(pairSeen && tripleSeen); --r) {
        const uint64_t bits = CardMask::RankBits(set, r);
        const int count = CardMask::Count(bits);
        if (count >= 2 && !pairSeen) {
            best = std::max(best, CardMask::Top(bits) + 4);
            pairSeen = true;
        }
        if (count >= 3 && !tripleSeen) {
            const uint64_t aboveFirst = bits & (bits - 1);
            const uint64_t aboveSecond = aboveFirst & (aboveFirst - 1);
            best = std::max(best, CardMask::Bottom(aboveSecond) + 6);
            tripleSeen = true;
        }
    }
    const int ranks = high - low + 1;
    if (ranks >= 3) {
        const uint64_t topBits = CardMask::RankBits(set, high);
        // The run ends on the second card of its highest rank if there is one. For 0, 1, 4, 8, 9
        // that is 9, giving 9 + 2 * 3 = 15, above the pair's 9 + 4 = 13.
        const uint64_t rest = topBits & (topBits - 1);
        best = std::max(best, CardMask::Bottom(rest != 0 ? rest : topBits) + 2 * ranks);
    }
    return best;
}

FragmentPower Fragment::GetPowerState() const {
    return PowerStateOf(CardMask::Of(cards), type);
}

// The combination is worked out again from the cards, since the stored type may no longer match
// them.
FragmentPower Fragment::PowerStateOf(uint64_t cards, int type) {
    if (type >= 4 && type <= 6) return FragmentPower::Killer;
    return Rate(cards, type, FragmentSplit::TypeOf(cards));
}

FragmentPower Fragment::PowerStateOfTyped(uint64_t cards, int type) {
    if (type >= 4 && type <= 6) return FragmentPower::Killer;
    return Rate(cards, type, type);
}

FragmentPower Fragment::Rate(uint64_t cards, int type, int combination) {
    // Must come before Top, which needs a non-empty set.
    if (cards == 0) return FragmentPower::Killer;
    const DecisionHelper& table = *DecisionHelper::sharedDecisionHelper();
    const int top = CardMask::Top(cards);
    if (table.IsKillerSet(cards, combination)) {
        // Nobody else can answer it, but a low run still has to be led early to
        // be worth anything, so it counts as weak.
        constexpr int kHighestNine = 27;
        if (type == static_cast<int>(CardSetType::Run) && top <= kHighestNine)
            return FragmentPower::Weak;
        return FragmentPower::Killer;
    }
    // The bar is exclusive: with a factor of 24, top card 25 is Strong and 24 is Weak.
    if (top > table.LevelFactor()) return FragmentPower::Strong;
    return FragmentPower::Weak;
}

// Triples go first, then pairs, then singles: 0, 1, 2, 8, 9, 20 splits into 0 1 2, 8 9 and 20.
void Fragment::AutoFragment() {
    subFragments.clear();
    if (type != static_cast<int>(CardSetType::Invalid) || cards.size() < 3) return;
    if (!Rules().GetAllLegalRuns(cards, 3).empty()) return;
    std::vector<int> working = cards;
    for (const auto& triple : Rules().GetAllThreeKinds(cards)) {
        subFragments.emplace_back(triple);
        subFragments.back().SetType(static_cast<int>(CardSetType::ThreeKinds));
        RemoveEach(working, triple);
    }
    // Pairs are listed again after each removal, and the first two codes are taken. Every pass
    // shrinks working, so the loop ends.
    for (std::vector<int> pairs = Rules().GetAllPairs(working); !pairs.empty();
         pairs = Rules().GetAllPairs(working)) {
        std::vector<int> pair(pairs.begin(), pairs.begin() + 2);
        subFragments.emplace_back(pair);
        subFragments.back().SetType(static_cast<int>(CardSetType::Pair));
        RemoveEach(working, pair);
    }
    for (int card : working) {
        subFragments.emplace_back(std::vector<int>{card});
        subFragments.back().SetType(static_cast<int>(CardSetType::Single));
    }
}

std::vector<int> Fragment::GetBeatCards(std::vector<int> tableCards) const {
    if (cards.size() < tableCards.size() || tableCards.empty()) return {};
    const CardSetType tableType = Rules().GetCardSetsType(tableCards);
    for (const auto& move : GetAllLegalMoves()) {
        if (move.size() != tableCards.size()) continue;
        if (Rules().GetCardSetsType(move) != tableType) continue;
        // Zero is the comparison result accepted as beating the table.
        if (Rules().CompareCardSets(move, tableCards) != 0) continue;
        std::vector<int> rest = cards;
        RemoveEach(rest, move);
        if (Rules().FragmentCards(rest).size() <= 1) return move;
    }
    return {};
}
