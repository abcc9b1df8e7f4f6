#include "ai/DecisionHelper.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/CardHelper.h"

DecisionHelper DecisionHelper::_instance;

DecisionHelper* DecisionHelper::sharedDecisionHelper() {
    return &_instance;
}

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

// Whether GetAllBeatCards(sorted, cards) would list anything, without building
// the list: the killer test asks it for every fragment of every trial split.
bool HasOrdinaryAnswer(const std::vector<int>& sorted, const std::vector<int>& cards,
                       CardSetType type) {
    if (cards.empty() || sorted.empty()) return false;
    const int top = TopOf(cards);
    const size_t n = sorted.size();
    switch (type) {
        case CardSetType::Single:
            return sorted.back() > top;
        case CardSetType::Pair:
            // The same greedy, non-overlapping scan as GetAllPairs.
            for (size_t i = 0; i + 1 < n;) {
                if (Card::Rank(sorted[i]) == Card::Rank(sorted[i + 1])) {
                    if (sorted[i + 1] > top) return true;
                    i += 2;
                } else {
                    i += 1;
                }
            }
            return false;
        case CardSetType::ThreeKinds:
            for (size_t i = 0; i + 2 < n;) {
                if (Card::Rank(sorted[i]) == Card::Rank(sorted[i + 2])) {
                    if (sorted[i + 2] > top) return true;
                    i += 3;
                } else {
                    i += 1;
                }
            }
            return false;
        case CardSetType::Run: {
            // Within a group of consecutive ranks the windows' tops rise, so
            // only the window that ends at the group's highest rank matters;
            // its top is that rank's second card when it has one.
            const int length = static_cast<int>(cards.size());
            size_t i = 0;
            while (i < n && !Card::IsTwo(sorted[i])) {
                int ranks = 1;
                int lastRank = Card::Rank(sorted[i]);
                int topCandidate = sorted[i];
                bool secondSeen = false;
                size_t j = i + 1;
                for (; j < n && !Card::IsTwo(sorted[j]); ++j) {
                    const int rank = Card::Rank(sorted[j]);
                    if (rank == lastRank) {
                        if (!secondSeen) topCandidate = sorted[j];
                        secondSeen = true;
                    } else if (rank == lastRank + 1) {
                        ++ranks;
                        lastRank = rank;
                        topCandidate = sorted[j];
                        secondSeen = false;
                    } else {
                        break;
                    }
                }
                if (ranks >= length && topCandidate > top) return true;
                i = j;
            }
            return false;
        }
        default:
            return false;
    }
}

// Every ordinary answer in sorted holder cards, weakest first.
std::vector<std::vector<int>> OrdinaryAnswers(const std::vector<int>& sorted,
                                              const std::vector<int>& cards) {
    std::vector<std::vector<int>> answers;
    if (cards.empty()) return answers;
    const CardHelper& rules = Rules();
    const int top = TopOf(cards);
    switch (rules.GetCardSetsType(cards)) {
        case CardSetType::Single:
            for (int code : sorted)
                if (code > top) answers.push_back({code});
            break;
        case CardSetType::Pair: {
            const std::vector<int> pairs = rules.GetAllPairs(sorted);
            for (size_t i = 0; i + 1 < pairs.size(); i += 2)
                if (std::max(pairs[i], pairs[i + 1]) > top)
                    answers.push_back({pairs[i], pairs[i + 1]});
            break;
        }
        case CardSetType::ThreeKinds:
            for (auto& triple : rules.GetAllThreeKinds(sorted))
                if (TopOf(triple) > top) answers.push_back(std::move(triple));
            break;
        case CardSetType::Run: {
            const int length = static_cast<int>(cards.size());
            for (const auto& group : rules.OriginalFragment(sorted)) {
                if (group.size() < cards.size()) continue;
                for (auto& run : rules.GetAllLegalRuns(group, length))
                    if (TopOf(run) > top) answers.push_back(std::move(run));
            }
            break;
        }
        default:
            break;
    }
    return answers;
}

}  // namespace

void DecisionHelper::Reset() {
    for (auto& cards : seatCards) cards.clear();
}

void DecisionHelper::CreatePlayerCard(int seat, std::vector<int> cards) {
    if (!ValidSeat(seat)) return;
    // Every query reads the cards in ascending order, so they are kept sorted.
    std::sort(cards.begin(), cards.end());
    seatCards[seat] = std::move(cards);
}

void DecisionHelper::RemovePlayerCards(int seat, const std::vector<int>& cards) {
    if (!ValidSeat(seat)) return;
    std::vector<int>& held = seatCards[seat];
    for (int card : cards) {
        auto it = std::find(held.begin(), held.end(), card);
        if (it != held.end()) held.erase(it);
    }
}

void DecisionHelper::UpdatePlayersPowerState(int seat, HandPower power) {
    if (!ValidSeat(seat)) return;
    seatPower[seat] = power;
}

void DecisionHelper::SetLevel(int) {
    // Every game plays the same strong profile whatever the caller asks for.
    level = 80;
    baseFactor = 24;
    attackFactor = 24;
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

int DecisionHelper::LevelFactor() const {
    if (attackStyle) return attackFactor;
    if (defenseStyle) return 32;
    return baseFactor;
}

std::vector<std::vector<int>> DecisionHelper::GetAllBeatCards(std::vector<int> holderCards,
                                                              std::vector<int> cards) const {
    std::sort(holderCards.begin(), holderCards.end());
    return OrdinaryAnswers(holderCards, cards);
}

bool DecisionHelper::IsKillerCards(const std::vector<int>& cards) const {
    const CardSetType type = Rules().GetCardSetsType(cards);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == currentSeat) continue;
        if (HasOrdinaryAnswer(seatCards[seat], cards, type)) return false;
    }
    return true;
}

bool DecisionHelper::IsBestTimeForBomb() const {
    int twos = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == currentSeat) continue;
        for (int card : seatCards[seat])
            if (Card::IsTwo(card)) twos += Card::IsRed(card) ? 6 : 3;
    }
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
    std::sort(holderCards.begin(), holderCards.end());
    return HasOrdinaryAnswer(holderCards, cards, Rules().GetCardSetsType(cards));
}
