#include "aids/Hint.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "ai/CardMask.h"
#include "ai/FragmentSplit.h"
#include "cards/Card.h"
#include "cards/CardHelper.h"
#include "game/LegalPlays.h"

namespace {

bool IsBomb(int type) {
    return type == static_cast<int>(CardSetType::FourKinds) ||
           type == static_cast<int>(CardSetType::ThreeSequencePairs) ||
           type == static_cast<int>(CardSetType::FourSequencePairs);
}

bool HoldsTwo(const std::vector<int>& cards) {
    return std::any_of(cards.begin(), cards.end(), Card::IsTwo);
}

// Lower sorts first.
using Rating = std::tuple<int, int, int, int, int, int>;

}  // namespace

bool Hint::IsPlayable(std::vector<int> cards, const TableView& view) {
    if (cards.empty()) return false;
    std::sort(cards.begin(), cards.end());
    const CardHelper* rules = CardHelper::sharedCardHelper();
    const bool valid = rules->GetCardSetsType(cards) != CardSetType::Invalid;
    if (view.firstTurn) {
        return valid && std::find(cards.begin(), cards.end(), view.startCard) != cards.end();
    }
    if (view.leading) return valid;
    if (view.table.empty()) return false;
    std::vector<int> table = view.table;
    std::sort(table.begin(), table.end());
    if (!rules->IsValidBeatCard(table, cards)) return false;
    return view.inTurn || rules->IsSequencePairs(cards, 4);
}

Hint::Refusal Hint::Refuse(std::vector<int> cards, const TableView& view) {
    if (cards.empty()) return Refusal::Nothing;
    std::sort(cards.begin(), cards.end());
    if (IsPlayable(cards, view)) return Refusal::None;
    const CardHelper* rules = CardHelper::sharedCardHelper();
    const CardSetType type = rules->GetCardSetsType(cards);
    if (type == CardSetType::Invalid) return Refusal::NoCombination;
    if (view.firstTurn) return Refusal::MissingStart;
    if (view.leading || view.table.empty()) return Refusal::NoCombination;
    if (!view.inTurn) return Refusal::OnlyFourPairs;
    const bool sameKind = rules->GetCardSetsType(view.table) == type &&
                          view.table.size() == cards.size();
    return sameKind ? Refusal::NotHigher : Refusal::OtherKind;
}

std::vector<std::vector<int>> Hint::Ranked(const TableView& view) {
    const CardHelper* rules = CardHelper::sharedCardHelper();
    std::vector<std::vector<int>> plays;
    for (std::vector<int>& play : LegalPlays::All(view.hand)) {
        if (IsPlayable(play, view)) plays.push_back(std::move(play));
    }
    if (plays.empty()) return plays;

    const uint64_t hand = CardMask::Of(view.hand);
    // Twos and bombs are the answer when the table holds a two or a bomb.
    const bool tableCallsForBombs =
        !view.table.empty() &&
        (HoldsTwo(view.table) || IsBomb(static_cast<int>(rules->GetCardSetsType(view.table))));
    bool opponentOnLastCard = false;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat != TableView::kHumanSeat && view.cardsLeft[seat] == 1) opponentOnLastCard = true;
    }
    const int highest = view.hand.empty() ? -1 : view.hand.back();

    std::vector<std::pair<Rating, size_t>> rated;
    rated.reserve(plays.size());
    FragmentSplit split;
    for (size_t i = 0; i < plays.size(); ++i) {
        const std::vector<int>& play = plays[i];
        const uint64_t rest = hand & ~CardMask::Of(play);
        const int type = static_cast<int>(rules->GetCardSetsType(play));
        const bool goesOut = rest == 0;
        const bool spendsStrength = !tableCallsForBombs && (HoldsTwo(play) || IsBomb(type));
        // A low single only feeds an opponent who holds one card.
        const bool feedsLastCard =
            view.leading && opponentOnLastCard && play.size() == 1 && play.front() != highest;
        FragmentSplit::OfHand(rest, split);
        rated.push_back({Rating{goesOut ? 0 : 1, feedsLastCard ? 1 : 0, spendsStrength ? 1 : 0,
                                split.count, play.back(), -static_cast<int>(play.size())},
                         i});
    }
    std::stable_sort(rated.begin(), rated.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::vector<int>> ranked;
    ranked.reserve(plays.size());
    for (const auto& entry : rated) ranked.push_back(std::move(plays[entry.second]));
    return ranked;
}

int Hint::Next(const std::vector<std::vector<int>>& ranked, int shown) {
    if (ranked.empty()) return -1;
    if (shown < 0) return 0;
    return (shown + 1) % static_cast<int>(ranked.size());
}
