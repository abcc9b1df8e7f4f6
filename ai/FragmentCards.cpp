// CardHelper::FragmentCards lives with the fragments it makes, so the card
// rules below never reach the computer seats' types.
#include <utility>
#include <vector>

#include "ai/Fragment.h"
#include "cards/CardHelper.h"

std::vector<Fragment> CardHelper::FragmentCards(std::vector<int> cards) const {
    std::vector<Fragment> result;
    for (auto& group : FragmentGroups(std::move(cards))) result.emplace_back(std::move(group));
    return result;
}
