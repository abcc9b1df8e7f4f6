#include "ai/DecisionHelper.h"

#include <algorithm>

#include "ai/CardMask.h"
#include "ai/FragmentSplit.h"
#include "cards/Card.h"
#include "cards/CardHelper.h"

DecisionHelper DecisionHelper::_instance;

namespace {

constexpr int kSeatCount = 4;

bool ValidSeat(int seat) {
    return seat >= 0 && seat < kSeatCount;
}

CardHelper& Rules() {
    return *CardHelper::sharedCardHelper();
}

// The top of a higher answer must exceed this: the table's highest code.
int TopOf(const std::vector<int>& cards) {
    return *std::max_element(cards.begin(), cards.end());
}

// The combination type of a list, without the copy the card rules make when
// the list is strictly ascending (every list the decisions pass).
int TypeOfList(const std::vector<int>& cards) {
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i] <= cards[i - 1]) return static_cast<int>(Rules().GetCardSetsType(cards));
    return FragmentSplit::TypeOf(CardMask::Of(cards));
}

// Every ordinary answer in sorted holder cards, weakest first, as card sets:
// the scans of GetAllPairs, GetAllThreeKinds, and GetAllLegalRuns over the
// rank groups of OriginalFragment, done in place. Every answer list is
// ascending, so its set gives it back.
int OrdinaryAnswerSets(const std::vector<int>& sorted, const std::vector<int>& cards,
                       uint64_t* out) {
    if (cards.empty()) return 0;
    int count = 0;
    const int top = TopOf(cards);
    const size_t n = sorted.size();
    auto bit = [](int code) { return uint64_t{1} << code; };
    // A holder with repeated codes could list more singles than there is room.
    auto push = [&](uint64_t set) {
        if (count < DecisionHelper::kMaxAnswers) out[count++] = set;
    };
    switch (static_cast<CardSetType>(TypeOfList(cards))) {
        case CardSetType::Single:
            for (int code : sorted)
                if (code > top) push(bit(code));
            break;
        case CardSetType::Pair:
            for (size_t i = 0; i + 1 < n;) {
                if (Card::Rank(sorted[i]) == Card::Rank(sorted[i + 1])) {
                    if (sorted[i + 1] > top) push(bit(sorted[i]) | bit(sorted[i + 1]));
                    i += 2;
                } else {
                    i += 1;
                }
            }
            break;
        case CardSetType::ThreeKinds:
            for (size_t i = 0; i + 2 < n;) {
                if (Card::Rank(sorted[i]) == Card::Rank(sorted[i + 2])) {
                    if (sorted[i + 2] > top)
                        push(bit(sorted[i]) | bit(sorted[i + 1]) | bit(sorted[i + 2]));
                    i += 3;
                } else {
                    i += 1;
                }
            }
            break;
        case CardSetType::Run: {
            const size_t length = cards.size();
            // Per rank group below the twos: the lowest card of each rank and
            // the second card of each rank, where there is one.
            int lowest[Card::kRankCount];
            int second[Card::kRankCount];
            for (size_t i = 0; i < n && !Card::IsTwo(sorted[i]);) {
                size_t ranks = 0;
                size_t cardsInGroup = 0;
                size_t j = i;
                while (j < n && !Card::IsTwo(sorted[j]) &&
                       (ranks == 0 || Card::Rank(sorted[j]) <= Card::Rank(lowest[ranks - 1]) + 1)) {
                    if (ranks > 0 && Card::Rank(sorted[j]) == Card::Rank(lowest[ranks - 1])) {
                        if (second[ranks - 1] < 0) second[ranks - 1] = sorted[j];
                    } else {
                        lowest[ranks] = sorted[j];
                        second[ranks] = -1;
                        ++ranks;
                    }
                    ++cardsInGroup;
                    ++j;
                }
                if (cardsInGroup >= length && ranks >= length) {
                    for (size_t start = 0; start + length <= ranks; ++start) {
                        const size_t last = start + length - 1;
                        const int runTop = second[last] >= 0 ? second[last] : lowest[last];
                        if (runTop <= top) continue;
                        uint64_t run = bit(runTop);
                        for (size_t k = start; k < last; ++k) run |= bit(lowest[k]);
                        push(run);
                    }
                }
                i = j;
            }
            break;
        }
        default:
            break;
    }
    return count;
}

std::vector<std::vector<int>> OrdinaryAnswers(const std::vector<int>& sorted,
                                              const std::vector<int>& cards) {
    uint64_t sets[DecisionHelper::kMaxAnswers];
    const int count = OrdinaryAnswerSets(sorted, cards, sets);
    std::vector<std::vector<int>> answers;
    answers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) answers.push_back(CardMask::List(sets[i]));
    return answers;
}

}  // namespace

void DecisionHelper::Reset() {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        seatCards[seat].clear();
        seatBest[seat] = BestAnswers();
    }
    othersValid = false;
}

void DecisionHelper::CreatePlayerCard(int seat, std::vector<int> cards) {
    if (!ValidSeat(seat)) return;
    // Every query reads the cards in ascending order, so they are kept sorted.
    std::sort(cards.begin(), cards.end());
    seatCards[seat] = std::move(cards);
    seatBest[seat] = BestAnswersOf(seatCards[seat]);
    othersValid = false;
}

void DecisionHelper::RemovePlayerCards(int seat, const std::vector<int>& cards) {
    if (!ValidSeat(seat)) return;
    std::vector<int>& held = seatCards[seat];
    for (int card : cards) {
        auto it = std::find(held.begin(), held.end(), card);
        if (it != held.end()) held.erase(it);
    }
    seatBest[seat] = BestAnswersOf(held);
    othersValid = false;
}

DecisionHelper::BestAnswers DecisionHelper::BestAnswersOf(const std::vector<int>& sorted) {
    BestAnswers best;
    const uint64_t cards = CardMask::Of(sorted);
    if (cards == 0) return best;
    best.single = CardMask::Top(cards);
    const unsigned twos = CardMask::Rank(cards, Card::kTwoRank);
    // Black twos (spade, club) are the low two bits, red the high two.
    best.twosValue = 3 * CardMask::NibbleCount(twos & 0x3) + 6 * CardMask::NibbleCount(twos & 0xC);
    // Greedy pairs and triples from the low end, as GetAllPairs and
    // GetAllThreeKinds take them: a rank's pairs top at its second and fourth
    // card, its triple at its third. The highest rank that has one wins.
    for (int r = Card::kTwoRank; r >= 0 && (best.pair < 0 || best.triple < 0); --r) {
        const uint64_t bits = CardMask::RankBits(cards, r);
        const int count = CardMask::Count(bits);
        if (count < 2) continue;
        const uint64_t aboveFirst = bits & (bits - 1);
        const uint64_t aboveSecond = aboveFirst & (aboveFirst - 1);
        if (best.pair < 0)
            best.pair = count == 4 ? CardMask::Top(bits) : CardMask::Bottom(aboveFirst);
        if (count >= 3 && best.triple < 0) best.triple = CardMask::Bottom(aboveSecond);
    }
    // Runs: within a group of consecutive ranks below two the windows' tops
    // rise, so the last window, ending at the group's highest rank, is the
    // best; its top is that rank's second card when it has one. Later groups
    // are higher.
    for (int r = 0; r < Card::kTwoRank;) {
        if (CardMask::Rank(cards, r) == 0) {
            ++r;
            continue;
        }
        int ranks = 0;
        while (r < Card::kTwoRank && CardMask::Rank(cards, r) != 0) {
            ++ranks;
            ++r;
        }
        const uint64_t topBits = CardMask::RankBits(cards, r - 1);
        const uint64_t rest = topBits & (topBits - 1);
        const int topCandidate = CardMask::Bottom(rest != 0 ? rest : topBits);
        for (int length = 3; length <= ranks; ++length) best.run[length] = topCandidate;
    }
    return best;
}

const DecisionHelper::BestAnswers& DecisionHelper::OthersBest() const {
    if (othersValid) return othersBest;
    BestAnswers best;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == currentSeat) continue;
        const BestAnswers& b = seatBest[seat];
        best.single = std::max(best.single, b.single);
        best.pair = std::max(best.pair, b.pair);
        best.triple = std::max(best.triple, b.triple);
        for (int length = 0; length < 13; ++length)
            best.run[length] = std::max(best.run[length], b.run[length]);
        best.twosValue += b.twosValue;
    }
    othersBest = best;
    othersValid = true;
    return othersBest;
}

bool DecisionHelper::AnyOtherSeatBeats(int type, int top, int size) const {
    // Some seat holds an answer exactly when the best over the seats does.
    return Beats(OthersBest(), type, top, size);
}

bool DecisionHelper::Beats(const BestAnswers& best, int type, int top, int size) {
    switch (static_cast<CardSetType>(type)) {
        case CardSetType::Single:
            return best.single > top;
        case CardSetType::Pair:
            return best.pair > top;
        case CardSetType::ThreeKinds:
            return best.triple > top;
        case CardSetType::Run:
            return size >= 3 && size < 13 && best.run[size] > top;
        default:
            return false;
    }
}

void DecisionHelper::UpdatePlayersPowerState(int seat, HandPower power) {
    if (!ValidSeat(seat)) return;
    seatPower[seat] = power;
}

void DecisionHelper::SetLevel(int requested) {
    // The Pro band plays the one strong profile whatever the level asked;
    // the lower bands keep the constructor's factors, with which the seats
    // never turn to attacking play.
    level = std::clamp(requested, 0, 100);
    if (IsProLevel()) {
        level = 80;
        baseFactor = 24;
        attackFactor = 24;
    } else {
        baseFactor = 16;
        attackFactor = 16;
    }
    attackStyle = false;
    defenseStyle = false;
}

void DecisionHelper::PlayAttackStyle() {
    if (baseFactor <= 16) return;
    attackStyle = true;
    defenseStyle = false;
    // The fewer fragments the human has left, the lower the bar for Strong,
    // so the opponents spend their good cards sooner.
    const float x = static_cast<float>((seatPower[3].fragmentCount - 1) / 6.0);
    if (x < 1.0f && IsProLevel())
        attackFactor = static_cast<int>(x * 16.0);
    else
        attackFactor = 16;
}

void DecisionHelper::PlayDefenseStyle() {
    attackStyle = false;
    defenseStyle = true;
}

namespace {

const float kHardFrom = static_cast<float>(100.0 / 3.0);
const float kProFrom = static_cast<float>(200.0 / 3.0);

}  // namespace

bool DecisionHelper::IsNormalLevel() const {
    return static_cast<float>(level) < kHardFrom;
}

bool DecisionHelper::IsHardLevel() const {
    const float value = static_cast<float>(level);
    return value >= kHardFrom && value < kProFrom;
}

bool DecisionHelper::IsProLevel() const {
    return static_cast<float>(level) >= kProFrom;
}

std::vector<std::vector<int>> DecisionHelper::GetAllBeatCards(std::vector<int> holderCards,
                                                              std::vector<int> cards) const {
    std::sort(holderCards.begin(), holderCards.end());
    return OrdinaryAnswers(holderCards, cards);
}

std::vector<std::vector<int>> DecisionHelper::BeatCardsOfSorted(
    const std::vector<int>& sortedHolder, const std::vector<int>& cards) {
    return OrdinaryAnswers(sortedHolder, cards);
}

int DecisionHelper::BeatSetsOfSorted(const std::vector<int>& sortedHolder,
                                     const std::vector<int>& cards, uint64_t* sets) {
    return OrdinaryAnswerSets(sortedHolder, cards, sets);
}

bool DecisionHelper::IsKillerCards(const std::vector<int>& cards) const {
    if (cards.empty()) return true;
    return !AnyOtherSeatBeats(TypeOfList(cards), TopOf(cards), static_cast<int>(cards.size()));
}

bool DecisionHelper::IsKillerSet(uint64_t cards, int type) const {
    if (cards == 0) return true;
    return !AnyOtherSeatBeats(type, CardMask::Top(cards), CardMask::Count(cards));
}

bool DecisionHelper::OtherSeatHoldsSuitedRunAbove(int top, int length) const {
    if (length < 3) return false;
    constexpr uint64_t kBelowTwos = 0x111111111111ULL;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == currentSeat) continue;
        const uint64_t held = CardMask::Of(seatCards[seat]);
        for (int suit = 0; suit < 4; ++suit) {
            // Bit 4r of starts: ranks r .. r + length - 1 all held in the suit.
            const uint64_t ranks = (held >> suit) & kBelowTwos;
            uint64_t starts = ranks;
            for (int k = 1; k < length; ++k) starts &= ranks >> (4 * k);
            for (; starts != 0; starts &= starts - 1) {
                const int runTop = CardMask::Bottom(starts) + 4 * (length - 1) + suit;
                if (runTop > top) return true;
            }
        }
    }
    return false;
}

bool DecisionHelper::IsBestTimeForBomb() const {
    const int twos = OthersBest().twosValue;
    return static_cast<float>(currentBombScore) > 0.5f * static_cast<float>(twos);
}

bool DecisionHelper::HaveHades() const {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == currentSeat) continue;
        const HandPower& p = seatPower[seat];
        if (p.fragmentCount == 0) continue;
        if (p.fragmentCount == 1) return true;
        if (p.fragmentCount == 2 && p.killerCount + p.bombCount > 0) return true;
        if (p.fragmentCount >= 2 && p.weakCount <= 1) return true;
    }
    return false;
}

bool DecisionHelper::Is2Killer(const std::vector<int>&) const {
    // One or two twos are never rated unanswerable: the answer does not
    // depend on what the other seats hold.
    return false;
}

void DecisionHelper::RestoreDefaults() {
    *this = DecisionHelper();
}

bool DecisionHelper::HasAnyBeatCards(std::vector<int> holderCards,
                                     const std::vector<int>& cards) const {
    if (cards.empty()) return false;
    std::sort(holderCards.begin(), holderCards.end());
    return Beats(BestAnswersOf(holderCards), TypeOfList(cards), TopOf(cards),
                 static_cast<int>(cards.size()));
}
