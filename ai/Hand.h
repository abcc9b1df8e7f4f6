// A seat's cards and the computer's planning: the split into fragments, the
// lead and the answer. Pure game logic; reads DecisionHelper; no I/O, no engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/Fragment.h"
#include "ai/HandPower.h"
#include "cards/HouseRules.h"

struct FragmentSplit;

class Hand {
public:
    // Empty lists; power is all zero.
    Hand() = default;

    // A deal: stores and sorts the cards, splits them, looks for an instant win.
    void InitHand(std::vector<int> cards);
    void SortHoleCards();
    // Copy of the held cards.
    std::vector<int> GetHoleCards() const { return holeCards; }
    int GetRemainCards() const { return static_cast<int>(holeCards.size()); }
    bool IsOwnCard(int card) const;
    // Removes the first occurrence of each listed card held; fragments untouched.
    void RemoveCards(const std::vector<int>& list);

    // Rebuilds the fragments and power from the held cards (which it sorts).
    void FragmentHoleCards();
    // Recounts power from the current fragments.
    void UpdatePower();
    HandPower GetPower() const { return power; }
    // Fragments of that type; for 0 also each card of a fragment of two or
    // more twos.
    int GetFragmentCount(int type) const;
    // The current split, first to last.
    const std::vector<Fragment>& GetFragments() const { return fragments; }

    // The decisions below plan by the house rules given (those in force at
    // the table now, Game::GetRulesNow); the default is the standard game.
    // The first lead of the table; holds card. Takes the play out of the hand.
    std::vector<int> GetStartFirstHandCards(int card, const HouseRules& rules = HouseRules());
    // Any other lead; never empty while the split holds the held cards.
    // Takes the play out.
    std::vector<int> GetStartTurnCards(const HouseRules& rules = HouseRules());

    // The ordinary answers to tableCards (sorted), weakest first; bombs are
    // not listed and four of a kind or consecutive pairs have none.
    std::vector<std::vector<int>> GetAllBeatCards(const std::vector<int>& tableCards) const;
    bool CanBeatCards(const std::vector<int>& tableCards) const;
    // The answer to tableCards (sorted), taken out of the hand; empty is a pass.
    // Bombs chop twos and bombs first; near the end the strongest answer is
    // played; otherwise every answer is tried on the split and only one that
    // does not weaken the hand is played. The split is current afterwards.
    std::vector<int> GetOnTurnLoopCards(const std::vector<int>& tableCards,
                                        const HouseRules& rules = HouseRules());
    // A four-consecutive-pairs fragment that cuts tableCards, taken out of the
    // hand; empty when none.
    std::vector<int> GetFourPairs(const std::vector<int>& tableCards,
                                  const HouseRules& rules = HouseRules());
    // The type of every fragment rated Killer, in list order.
    std::vector<int> GetKillerType() const;

    // The instant win of the held 13 cards (six pairs, five consecutive pairs,
    // four twos, dragon) into instantWinCards; empty when none.
    void CheckInstantWin();
    std::vector<int> GetInstantWinCards() const { return instantWinCards; }
    // ScoreId codes (game/PointItem.h) of the death cards held, each to be
    // booked with sign -1 and multiplier 1: one per two in ascending order
    // (1 red, 2 black), then one per bomb fragment in split order (3, 4 or 5
    // by type 5, 4, 6).
    std::vector<int> GetDeathCardsPoint() const;
    // The same penalty as positive units: 2 per red two, 1 per black two,
    // 3, 4, 6 per bomb fragment.
    int GetDeathCardsScore() const;

private:
    // Takes play out of fragments[index]; what is left of the fragment is
    // split again and put at the front of the list. power is not recomputed.
    void CutPlay(size_t index, const std::vector<int>& play);
    // Takes a whole fragment's cards out of the hand and re-splits it.
    std::vector<int> TakeFragment(std::vector<int> cards);
    // The best play of the lowest-point fragment, cut out of it.
    std::vector<int> LowestPointLead();
    // GetStartTurnCards's choice before the lead is checked against the rules.
    std::vector<int> PlannedLead(const HouseRules& rules);
    // The split the rules value: runs of one suit kept whole under suited runs.
    static void SplitOf(uint64_t cards, const HouseRules& rules, FragmentSplit& out);
    // Splits the held cards by the rules (FragmentHoleCards for the standard game).
    void FragmentUnder(const HouseRules& rules);
    // The power the split of these cards has under the rules.
    static HandPower PowerOfSplit(uint64_t cards, const HouseRules& rules = HouseRules());
    static HandPower PowerOf(const FragmentSplit& split, const HouseRules& rules = HouseRules());
    // Fragment::PowerStateOfTyped by the rules: a run of one suit that no other
    // seat can top with a higher one is unanswerable under suited runs.
    static FragmentPower StateUnder(uint64_t cards, int type, const HouseRules& rules);
    // The ordinary answers (as GetAllBeatCards, card sets) the rules allow:
    // under suited runs a run of one suit is answered only by a higher one;
    // under no ending on a two none goes out on a two or leaves only twos.
    int AnswerSets(const std::vector<int>& tableCards, const HouseRules& rules,
                   uint64_t* sets) const;
    // The held cards without play would be twos only (and not none).
    bool LeavesOnlyTwos(uint64_t play) const;
    // Plays an answer: out of the hand, then a fresh split.
    std::vector<int> PlayAnswer(uint64_t answer);
    // Rates one answer a (a card set) by the power p of the split without it against the
    // power b before; strongest says a is the last answer listed.
    bool IsAcceptableAnswer(uint64_t answer, const HandPower& p, const HandPower& b, bool pro,
                            bool strongest, const HouseRules& rules) const;

    std::vector<int> holeCards;
    std::vector<Fragment> fragments;
    std::vector<int> instantWinCards;
    HandPower power;
};
