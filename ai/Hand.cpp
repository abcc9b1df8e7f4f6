#include "ai/Hand.h"

#include <algorithm>

#include "ai/CardMask.h"
#include "ai/DecisionHelper.h"
#include "ai/FragmentSplit.h"
#include "cards/Card.h"
#include "cards/CardHelper.h"

namespace {

CardHelper& Rules() {
    return *CardHelper::sharedCardHelper();
}

DecisionHelper& Table() {
    return *DecisionHelper::sharedDecisionHelper();
}

void RemoveEach(std::vector<int>& from, const std::vector<int>& list) {
    for (int card : list) {
        auto it = std::find(from.begin(), from.end(), card);
        if (it != from.end()) from.erase(it);
    }
}

// A split has at most one fragment per card.
constexpr size_t kMaxFragments = 52;

constexpr int kSingle = static_cast<int>(CardSetType::Single);
constexpr int kRun = static_cast<int>(CardSetType::Run);
constexpr int kFourKinds = static_cast<int>(CardSetType::FourKinds);
constexpr int kThreePairs = static_cast<int>(CardSetType::ThreeSequencePairs);
constexpr int kFourPairs = static_cast<int>(CardSetType::FourSequencePairs);

bool IsTwoOrTwos(const std::vector<int>& cards) {
    return !cards.empty() && cards.size() <= 2 && Card::IsTwo(cards[0]);
}

bool IsSingleTwo(const std::vector<int>& cards) {
    return cards.size() == 1 && Card::IsTwo(cards[0]);
}

bool IsPairOfTwos(const std::vector<int>& cards) {
    return cards.size() == 2 && Card::IsTwo(cards[0]) && Card::IsTwo(cards[1]);
}

bool StrictlyAscending(const std::vector<int>& cards) {
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i] <= cards[i - 1]) return false;
    return true;
}

int Top(const std::vector<int>& cards) {
    return *std::max_element(cards.begin(), cards.end());
}

const HouseRules kStandardRules{};
constexpr uint64_t kTwos = uint64_t{0xF} << (4 * Card::kTwoRank);

// The house rules took this chop away from this bomb.
bool ChopTakenAway(int type, const std::vector<int>& table, const HouseRules& rules) {
    return (IsSingleTwo(table) && type == kThreePairs && !rules.threePairsChopTwo) ||
           (IsPairOfTwos(table) && type == kFourKinds && !rules.fourKindChopsPairOfTwos);
}

}  // namespace

void Hand::InitHand(std::vector<int> cards) {
    holeCards = std::move(cards);
    SortHoleCards();
    FragmentHoleCards();
    instantWinCards.clear();
    CheckInstantWin();
}

void Hand::SortHoleCards() {
    std::sort(holeCards.begin(), holeCards.end());
}

bool Hand::IsOwnCard(int card) const {
    return std::find(holeCards.begin(), holeCards.end(), card) != holeCards.end();
}

void Hand::RemoveCards(const std::vector<int>& list) {
    RemoveEach(holeCards, list);
}

void Hand::FragmentHoleCards() {
    FragmentUnder(kStandardRules);
}

void Hand::SplitOf(uint64_t cards, const HouseRules& rules, FragmentSplit& out) {
    if (rules.suitedRuns)
        FragmentSplit::OfHandKeepingSuitedRuns(cards, out);
    else
        FragmentSplit::OfHand(cards, out);
}

void Hand::FragmentUnder(const HouseRules& rules) {
    // The split itself runs on card sets (FragmentSplit): four consecutive
    // pairs of the first streak (they may borrow two cards of a four of a
    // kind), the fours of a kind, three consecutive pairs of the next first
    // streak, then CardHelper::FragmentCards of the rest. The held cards are
    // only sorted.
    SortHoleCards();
    FragmentSplit split;
    SplitOf(CardMask::Of(holeCards), rules, split);
    const size_t count = static_cast<size_t>(split.count);
    if (fragments.size() > count) fragments.erase(fragments.begin() + split.count, fragments.end());
    for (size_t i = 0; i < count; ++i) {
        if (i < fragments.size())
            fragments[i].Assign(split.cards[i], split.types[i]);
        else
            fragments.emplace_back(CardMask::List(split.cards[i]), split.types[i]);
    }
    // The same as UpdatePower on the fragments just made.
    power = PowerOf(split, rules);
}

HandPower Hand::PowerOfSplit(uint64_t cards, const HouseRules& rules) {
    FragmentSplit split;
    SplitOf(cards, rules, split);
    return PowerOf(split, rules);
}

FragmentPower Hand::StateUnder(uint64_t cards, int type, const HouseRules& rules) {
    if (rules.suitedRuns && type == kRun && FragmentSplit::IsSuitedRun(cards) &&
        !Table().OtherSeatHoldsSuitedRunAbove(CardMask::Top(cards), CardMask::Count(cards))) {
        // A mixed run cannot answer it; as with any unanswerable run, a low
        // one still has to be led early to be worth anything.
        constexpr int kHighestNine = 27;
        return CardMask::Top(cards) <= kHighestNine ? FragmentPower::Weak : FragmentPower::Killer;
    }
    return Fragment::PowerStateOfTyped(cards, type);
}

HandPower Hand::PowerOf(const FragmentSplit& split, const HouseRules& rules) {
    HandPower result;
    for (int i = 0; i < split.count; ++i) {
        switch (StateUnder(split.cards[i], split.types[i], rules)) {
            case FragmentPower::Weak:
                ++result.weakCount;
                break;
            case FragmentPower::Strong:
                ++result.strongCount;
                break;
            case FragmentPower::Killer:
                ++result.killerCount;
                break;
        }
        if (split.types[i] >= 4 && split.types[i] <= 6) ++result.bombCount;
    }
    result.fragmentCount = split.count;
    return result;
}

void Hand::UpdatePower() {
    power = HandPower();
    for (const Fragment& fragment : fragments) {
        switch (fragment.GetPowerState()) {
            case FragmentPower::Weak:
                ++power.weakCount;
                break;
            case FragmentPower::Strong:
                ++power.strongCount;
                break;
            case FragmentPower::Killer:
                ++power.killerCount;
                break;
        }
        if (fragment.IsBomb()) ++power.bombCount;
    }
    power.fragmentCount = static_cast<int>(fragments.size());
}

int Hand::GetFragmentCount(int type) const {
    int count = 0;
    for (const Fragment& fragment : fragments) {
        if (fragment.GetType() == type) ++count;
        // A pair or triple of twos can be spent as that many singles.
        if (type == kSingle && fragment.GetRemainCards() >= 2 &&
            Card::IsTwo(fragment.Cards().front()))
            count += fragment.GetRemainCards();
    }
    return count;
}

void Hand::CutPlay(size_t index, const std::vector<int>& play) {
    Fragment& fragment = fragments[index];
    if (play.size() == fragment.Cards().size()) {
        fragments.erase(fragments.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        fragment.RemoveCards(play);
        std::vector<Fragment> rest = Rules().FragmentCards(fragment.Cards());
        fragments.erase(fragments.begin() + static_cast<std::ptrdiff_t>(index));
        // One by one at the very front: the remainder ends up first, reversed.
        for (Fragment& piece : rest) fragments.insert(fragments.begin(), std::move(piece));
    }
    RemoveEach(holeCards, play);
}

std::vector<int> Hand::TakeFragment(std::vector<int> cards) {
    SortHoleCards();
    RemoveEach(holeCards, cards);
    FragmentHoleCards();
    return cards;
}

std::vector<int> Hand::GetStartFirstHandCards(int card, const HouseRules& rules) {
    if (rules.suitedRuns) FragmentUnder(rules);
    if (fragments.empty()) return {};
    size_t index = fragments.size() - 1;
    for (size_t i = 0; i < fragments.size(); ++i) {
        if (fragments[i].IsOwnCard(card)) {
            index = i;
            break;
        }
    }
    std::vector<int> play = fragments[index].GetBestLegalMove(card);
    // A card the hand does not hold still gets a lead rather than nothing.
    if (play.empty()) play = fragments[index].GetBestLegalMove();
    if (play.empty()) return {};
    CutPlay(index, play);
    return play;
}

std::vector<int> Hand::LowestPointLead() {
    if (fragments.empty()) return {};
    size_t chosen = 0;
    int lowest = 1000000;
    for (size_t i = 0; i < fragments.size(); ++i) {
        const int point = fragments[i].GetPoint();
        if (point < lowest) {
            lowest = point;
            chosen = i;
        }
    }
    std::vector<int> play = fragments[chosen].GetBestLegalMove();
    if (play.empty()) return {};
    CutPlay(chosen, play);
    return play;
}

bool Hand::LeavesOnlyTwos(uint64_t play) const {
    const uint64_t rest = CardMask::Of(holeCards) & ~play;
    return rest != 0 && (rest & ~kTwos) == 0;
}

std::vector<int> Hand::GetStartTurnCards(const HouseRules& rules) {
    if (rules.suitedRuns) FragmentUnder(rules);
    if (!rules.noEndOnTwo) return PlannedLead(rules);
    // The last play may not hold a two: a lead that would leave only twos
    // waits for the end, and the twos are led now, together.
    const std::vector<int> before = holeCards;
    std::vector<int> play = PlannedLead(rules);
    const uint64_t led = CardMask::Of(play);
    const bool onlyTwosLeft = !holeCards.empty() && (CardMask::Of(holeCards) & ~kTwos) == 0;
    if (!onlyTwosLeft || (led & ~kTwos) == 0) return play;
    holeCards = before;
    return TakeFragment(CardMask::List(CardMask::Of(before) & kTwos));
}

std::vector<int> Hand::PlannedLead(const HouseRules& rules) {
    const DecisionHelper& table = Table();
    if (table.IsNormalLevel()) return LowestPointLead();

    // The table knowledge does not change during one decision, so each
    // fragment is rated once.
    const size_t count = fragments.size();
    if (count > kMaxFragments) return LowestPointLead();
    FragmentPower states[kMaxFragments];
    bool safe[kMaxFragments];
    for (size_t i = 0; i < count; ++i) {
        const Fragment& f = fragments[i];
        states[i] = rules.suitedRuns ? StateUnder(CardMask::Of(f.Cards()), f.GetType(), rules)
                                     : f.GetPowerState();
        safe[i] = table.isSafeFragment(f.GetRemainCards());
    }
    const int weak = power.weakCount;
    const int strong = power.strongCount;
    const int killer = power.killerCount;
    constexpr size_t kNone = static_cast<size_t>(-1);
    auto take = [this](size_t index) { return TakeFragment(fragments[index].Cards()); };

    // The safe fragment of a state whose type the hand holds most often.
    auto mostCommon = [&](FragmentPower state) {
        size_t chosen = kNone;
        int best = 0;
        for (size_t i = 0; i < count; ++i) {
            if (states[i] != state || !safe[i]) continue;
            const int typeCount = GetFragmentCount(fragments[i].GetType());
            if (typeCount > best) {
                best = typeCount;
                chosen = i;
            }
        }
        return chosen;
    };
    auto lowestPoint = [&](FragmentPower state) {
        size_t chosen = kNone;
        int lowest = 1000000;
        for (size_t i = 0; i < count; ++i) {
            if (states[i] != state || !safe[i]) continue;
            const int point = fragments[i].GetPoint();
            if (point < lowest) {
                lowest = point;
                chosen = i;
            }
        }
        return chosen;
    };

    // L1: nearly out, lead the card nobody can answer. Four consecutive
    // pairs that may cut in after a pass are kept for that while another
    // killer can lead.
    if (weak + strong < 2 && killer > 0) {
        if (rules.fourPairsCutIn) {
            for (size_t i = 0; i < count; ++i)
                if (states[i] == FragmentPower::Killer && fragments[i].GetType() != kFourPairs)
                    return take(i);
        }
        for (size_t i = 0; i < count; ++i)
            if (states[i] == FragmentPower::Killer) return take(i);
    }
    // L2: a long unbeatable run that ends at a ten is worth leading now.
    constexpr int kTenOfSpades = 28;
    if (killer > 0) {
        size_t chosen = kNone;
        for (size_t i = 0; i < count; ++i) {
            const Fragment& f = fragments[i];
            if (states[i] == FragmentPower::Killer && f.GetType() == kRun &&
                f.GetRemainCards() >= 4 && f.Cards().back() <= kTenOfSpades)
                chosen = i;
        }
        if (chosen != kNone) return take(chosen);
    }
    // L3: shed weak fragments of the most common kind.
    if (weak > 1) {
        const size_t chosen = mostCommon(FragmentPower::Weak);
        if (chosen != kNone) return take(chosen);
    }
    // L4: lead a weak fragment that a killer of the same shape can follow up.
    if (table.IsProLevel()) {
        size_t chosen = kNone;
        for (size_t k = 0; k < count; ++k) {
            if (states[k] != FragmentPower::Killer) continue;
            const Fragment& killerFragment = fragments[k];
            for (size_t w = 0; w < count; ++w) {
                if (w == k || !safe[w] || states[w] != FragmentPower::Weak) continue;
                if (fragments[w].GetType() != killerFragment.GetType()) continue;
                if (fragments[w].GetRemainCards() != killerFragment.GetRemainCards()) continue;
                chosen = w;
                break;
            }
        }
        if (chosen != kNone) return take(chosen);
    }
    // L5: the cheapest weak fragment.
    if (weak > 0) {
        const size_t chosen = lowestPoint(FragmentPower::Weak);
        if (chosen != kNone) return take(chosen);
    }
    // L6, L7: the same for strong fragments once nothing weak is left.
    if (weak == 0 && strong > 1) {
        const size_t chosen = mostCommon(FragmentPower::Strong);
        if (chosen != kNone) return take(chosen);
    }
    if (strong > 0) {
        const size_t chosen = lowestPoint(FragmentPower::Strong);
        if (chosen != kNone) return take(chosen);
    }
    // L8: an opponent is about to go out; play the biggest piece.
    if (table.getAlertCardNumber() <= 2 && count < 3 && count > 0) {
        size_t chosen = 0;
        for (size_t i = 0; i < count; ++i)
            if (fragments[i].GetRemainCards() >= fragments[chosen].GetRemainCards()) chosen = i;
        return take(chosen);
    }
    // L9.
    return LowestPointLead();
}

std::vector<std::vector<int>> Hand::GetAllBeatCards(const std::vector<int>& tableCards) const {
    // The held cards are kept in ascending order.
    return DecisionHelper::BeatCardsOfSorted(holeCards, tableCards);
}

bool Hand::CanBeatCards(const std::vector<int>& tableCards) const {
    return Table().HasAnyBeatCards(holeCards, tableCards);
}

std::vector<int> Hand::PlayAnswer(uint64_t answer) {
    std::vector<int> cards = CardMask::List(answer);
    RemoveEach(holeCards, cards);
    FragmentHoleCards();
    SortHoleCards();
    return cards;
}

int Hand::AnswerSets(const std::vector<int>& t, const HouseRules& rules, uint64_t* sets) const {
    int count = DecisionHelper::BeatSetsOfSorted(holeCards, t, sets);
    if (!rules.suitedRuns && !rules.noEndOnTwo) return count;
    const uint64_t held = CardMask::Of(holeCards);
    const uint64_t table = CardMask::Of(t);
    if (rules.suitedRuns && FragmentSplit::IsSuitedRun(table)) {
        // Only a higher run of one suit answers it; weakest (lowest top) first.
        constexpr uint64_t kBelowTwos = 0x111111111111ULL;
        const int length = CardMask::Count(table);
        const int top = CardMask::Top(table);
        count = 0;
        for (int suit = 0; suit < 4; ++suit) {
            const uint64_t ranks = (held >> suit) & kBelowTwos;
            uint64_t starts = ranks;
            for (int k = 1; k < length; ++k) starts &= ranks >> (4 * k);
            for (; starts != 0; starts &= starts - 1) {
                const int low = CardMask::Bottom(starts);
                if (low + 4 * (length - 1) + suit <= top) continue;
                uint64_t run = 0;
                for (int k = 0; k < length; ++k) run |= uint64_t{1} << (low + 4 * k + suit);
                if (count < DecisionHelper::kMaxAnswers) sets[count++] = run;
            }
        }
        std::sort(sets, sets + count,
                  [](uint64_t a, uint64_t b) { return CardMask::Top(a) < CardMask::Top(b); });
    }
    if (rules.noEndOnTwo) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const bool outOnTwo = sets[i] == held && (sets[i] & kTwos) != 0;
            if (!outOnTwo && !LeavesOnlyTwos(sets[i])) sets[kept++] = sets[i];
        }
        count = kept;
    }
    return count;
}

std::vector<int> Hand::GetOnTurnLoopCards(const std::vector<int>& tableCards,
                                          const HouseRules& rules) {
    if (tableCards.empty()) return {};
    if (rules.suitedRuns) FragmentUnder(rules);
    const DecisionHelper& table = Table();
    const std::vector<int>& t = tableCards;

    // Phase 1: bombs answer twos and bombs, or are kept for a better moment.
    const bool bestTime = table.IsBestTimeForBomb();
    const bool tableIsTwos = IsTwoOrTwos(t);
    // The card rules copy their argument; a strictly ascending table (every
    // play the table records) is typed as a card set instead.
    const bool ascending = StrictlyAscending(t);
    const int tableType = ascending ? FragmentSplit::TypeOf(CardMask::Of(t)) : -1;
    const bool tableIsThreePairs =
        ascending ? tableType == kThreePairs : Rules().IsSequencePairs(t, 3);
    const bool tableIsFourKinds = ascending ? tableType == kFourKinds : Rules().IsFourKinds(t);
    for (size_t i = 0; i < fragments.size(); ++i) {
        const Fragment& f = fragments[i];
        const int type = f.GetType();
        // A bomb is kept for a better moment only for a chop it may make.
        if (f.IsBomb() && !bestTime && tableIsTwos && !ChopTakenAway(type, t, rules)) return {};
        if (type != kFourKinds && type != kThreePairs) continue;
        const int top = f.Cards().back();
        const bool chop =
            (IsSingleTwo(t) && (type == kFourKinds || rules.threePairsChopTwo)) ||
            (IsPairOfTwos(t) && type == kFourKinds && rules.fourKindChopsPairOfTwos) ||
            (tableIsThreePairs && (type == kFourKinds || (type == kThreePairs && top > Top(t)))) ||
            (tableIsFourKinds && type == kFourKinds && top > Top(t));
        if (!chop) continue;
        if (rules.noEndOnTwo && LeavesOnlyTwos(CardMask::Of(f.Cards()))) continue;
        std::vector<int> cards = f.GetCards();
        RemoveEach(holeCards, cards);
        fragments.erase(fragments.begin() + static_cast<std::ptrdiff_t>(i));
        return cards;
    }

    // Phase 2: near the end of the hand, beat small plays as hard as possible.
    // The answers are those of GetAllBeatCards, as card sets.
    uint64_t answers[DecisionHelper::kMaxAnswers];
    const int count = AnswerSets(t, rules, answers);
    if (rules.suitedRuns)
        power = PowerOfSplit(CardMask::Of(holeCards), rules);
    else
        UpdatePower();
    if (table.getAlertCardNumber() <= 2 && t.size() <= 2 && count > 0)
        return PlayAnswer(answers[count - 1]);
    if (count == 0) return {};

    // Phase 3: try every answer on the split and keep those that do not
    // weaken the hand. The trial splits need only their power, so they run
    // on card sets; the split of the whole hand that follows them is made
    // only when the seat passes, since playing an answer splits anew.
    const HandPower before = power;
    HandPower after[DecisionHelper::kMaxAnswers];
    const uint64_t held = CardMask::Of(holeCards);
    for (int i = 0; i < count; ++i) after[i] = PowerOfSplit(held & ~answers[i], rules);

    const bool pro = table.IsProLevel();
    bool acceptable[DecisionHelper::kMaxAnswers];
    int acceptableCount = 0;
    for (int i = 0; i < count; ++i) {
        acceptable[i] =
            IsAcceptableAnswer(answers[i], after[i], before, pro, i + 1 == count, rules);
        if (acceptable[i]) ++acceptableCount;
    }

    if (acceptableCount > 0) {
        if (before.weakCount == 0 && pro) {
            // A hand without weak fragments answers from the middle of its
            // acceptable answers, keeping the strongest for later.
            int skip = static_cast<int>(acceptableCount * 0.5);
            for (int i = count; i-- > 0;) {
                if (!acceptable[i]) continue;
                if (skip-- == 0) return PlayAnswer(answers[i]);
            }
        }
        for (int i = 0; i < count; ++i)
            if (acceptable[i]) return PlayAnswer(answers[i]);
    }

    // Still holding every card while an opponent is about to go out: answering
    // at all beats being caught with thirteen. Kept without the catch too:
    // it also fights for the turn (left out, two-player seats did worse).
    // When the cards left are paid for and only one other seat is left, the
    // seat that keeps them pays for every one: it answers too.
    const bool headsUp = table.getSeatsInHand() == 2;
    if ((holeCards.size() == 13 || (rules.payByCards && headsUp)) && table.HaveHades()) {
        for (int i = 0; i < count; ++i) {
            const HandPower& p = after[i];
            if (p.bombCount < before.bombCount || p.killerCount < before.killerCount) continue;
            return PlayAnswer(answers[i]);
        }
        return PlayAnswer(answers[0]);
    }
    FragmentHoleCards();
    return {};
}

bool Hand::IsAcceptableAnswer(uint64_t answer, const HandPower& p, const HandPower& b, bool pro,
                              bool strongest, const HouseRules& rules) const {
    const DecisionHelper& table = Table();
    // The killer test is asked only when a rule gets that far.
    int killer = -1;
    auto isKiller = [&]() {
        if (killer < 0) {
            const bool suited = rules.suitedRuns && FragmentSplit::IsSuitedRun(answer);
            killer = (suited ? !table.OtherSeatHoldsSuitedRunAbove(CardMask::Top(answer),
                                                                   CardMask::Count(answer))
                             : table.IsKillerSet(answer, FragmentSplit::TypeOf(answer)))
                         ? 1
                         : 0;
        }
        return killer == 1;
    };
    const int top = CardMask::Top(answer);
    const int size = CardMask::Count(answer);
    const int strongOrKiller = p.strongCount + p.killerCount;

    if (p.killerCount < b.killerCount && p.weakCount > strongOrKiller && strongOrKiller > 0 &&
        !isKiller())
        return false;                                                               // R1
    if (p.weakCount > b.weakCount && p.killerCount <= b.killerCount) return false;  // R2
    if (p.weakCount == b.weakCount && p.strongCount == b.strongCount &&
        p.killerCount == b.killerCount && p.fragmentCount == b.fragmentCount &&
        b.fragmentCount > 1 && size == 1 && !isKiller())
        return false;  // R3
    if (p.weakCount == b.weakCount && strongOrKiller > 0 && p.weakCount > strongOrKiller)
        return false;  // R4
    if (p.weakCount == b.weakCount && p.fragmentCount > b.fragmentCount && p.weakCount > 1 &&
        !isKiller())
        return false;  // R5
    constexpr int kLowestAce = 44;
    constexpr int kLowestJack = 32;
    if (pro && size <= 2 && top >= kLowestAce && p.weakCount > 1) return false;  // R6
    if (pro && strongest && p.weakCount > 0 && !isKiller() && top >= kLowestJack)
        return false;  // R7
    if (p.weakCount > 2 && table.Is2Killer(CardMask::List(answer))) return false;
    return true;
}

std::vector<int> Hand::GetFourPairs(const std::vector<int>& tableCards, const HouseRules& rules) {
    const bool tableIsFourPairs = Rules().IsSequencePairs(tableCards, 4);
    for (size_t i = 0; i < fragments.size(); ++i) {
        const Fragment& f = fragments[i];
        if (f.GetType() != kFourPairs) continue;
        const bool cuts =
            IsTwoOrTwos(tableCards) || !tableIsFourPairs || Top(tableCards) < f.Cards().back();
        if (!cuts || (rules.noEndOnTwo && LeavesOnlyTwos(CardMask::Of(f.Cards())))) continue;
        std::vector<int> cards = f.GetCards();
        RemoveEach(holeCards, cards);
        fragments.erase(fragments.begin() + static_cast<std::ptrdiff_t>(i));
        return cards;
    }
    return {};
}

std::vector<int> Hand::GetKillerType() const {
    std::vector<int> types;
    for (const Fragment& fragment : fragments)
        if (fragment.GetPowerState() == FragmentPower::Killer) types.push_back(fragment.GetType());
    return types;
}

void Hand::CheckInstantWin() {
    // On card sets: GetAllPairs keeps a rank's two lowest cards, or all four.
    instantWinCards.clear();
    const uint64_t held = CardMask::Of(holeCards);
    uint64_t paired = 0;
    for (int r = 0; r <= Card::kTwoRank; ++r) {
        const uint64_t bits = CardMask::RankBits(held, r);
        const int count = CardMask::Count(bits);
        if (count == 2 || count == 4)
            paired |= bits;
        else if (count == 3)
            paired |= bits & ~(uint64_t{1} << CardMask::Top(bits));
    }
    if (CardMask::Count(paired) == 12) {
        instantWinCards = CardMask::List(paired);
        return;
    }
    const uint64_t streak = FragmentSplit::FirstPairStreak(held);
    if (CardMask::Count(streak) == 10) {
        instantWinCards = CardMask::List(streak);
        return;
    }
    const uint64_t twos = CardMask::RankBits(held, Card::kTwoRank);
    if (CardMask::Count(twos) == 4) {
        instantWinCards = CardMask::List(twos);
        return;
    }
    // Dragon: a two on top of a run from three to ace.
    if (holeCards.size() == 13 && Card::IsTwo(holeCards.back())) {
        const uint64_t others = held & ~(uint64_t{1} << CardMask::Top(held));
        if (CardMask::Count(others) == 12 && FragmentSplit::TypeOf(others) == kRun)
            instantWinCards = holeCards;
    }
}

std::vector<int> Hand::GetDeathCardsPoint() const {
    constexpr int kRedTwoHeld = 1;
    constexpr int kBlackTwoHeld = 2;
    std::vector<int> ids;
    for (int card : holeCards)
        if (Card::IsTwo(card)) ids.push_back(Card::IsRed(card) ? kRedTwoHeld : kBlackTwoHeld);
    for (const Fragment& fragment : fragments) {
        switch (fragment.GetType()) {
            case kThreePairs:
                ids.push_back(3);
                break;
            case kFourKinds:
                ids.push_back(4);
                break;
            case kFourPairs:
                ids.push_back(5);
                break;
            default:
                break;
        }
    }
    return ids;
}

int Hand::GetDeathCardsScore() const {
    int units = 0;
    for (int card : holeCards)
        if (Card::IsTwo(card)) units += Card::IsRed(card) ? 2 : 1;
    for (const Fragment& fragment : fragments) {
        switch (fragment.GetType()) {
            case kThreePairs:
                units += 3;
                break;
            case kFourKinds:
                units += 4;
                break;
            case kFourPairs:
                units += 6;
                break;
            default:
                break;
        }
    }
    return units;
}
