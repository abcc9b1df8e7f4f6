#include "aids/HandGroups.h"

#include <algorithm>

#include "ai/CardMask.h"
#include "ai/FragmentSplit.h"
#include "cards/CardSetType.h"

namespace {

// Where a kind of fragment stands in the arranged hand.
int KindOrder(int type) {
    switch (static_cast<CardSetType>(type)) {
        case CardSetType::FourSequencePairs:
        case CardSetType::FourKinds:
        case CardSetType::ThreeSequencePairs:
            return 0;
        case CardSetType::Run:
            return 1;
        case CardSetType::ThreeKinds:
            return 2;
        case CardSetType::Pair:
            return 3;
        case CardSetType::Single:
            return 4;
        default:
            return 5;
    }
}

}  // namespace

std::vector<std::vector<int>> HandGroups::Of(std::vector<int> cards) {
    FragmentSplit split;
    FragmentSplit::OfHand(CardMask::Of(cards), split);
    struct Group {
        int order;
        int low;
        std::vector<int> cards;
    };
    std::vector<Group> groups;
    for (int i = 0; i < split.count; ++i) {
        groups.push_back({KindOrder(split.types[i]), CardMask::Bottom(split.cards[i]),
                          CardMask::List(split.cards[i])});
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.order != b.order ? a.order < b.order : a.low < b.low;
    });
    std::vector<std::vector<int>> out;
    out.reserve(groups.size());
    for (Group& g : groups) out.push_back(std::move(g.cards));
    return out;
}

std::vector<int> HandGroups::Flatten(const std::vector<std::vector<int>>& groups) {
    std::vector<int> order;
    for (const auto& g : groups) order.insert(order.end(), g.begin(), g.end());
    return order;
}

std::vector<int> HandGroups::GroupIndexes(const std::vector<std::vector<int>>& groups) {
    std::vector<int> indexes;
    for (size_t i = 0; i < groups.size(); ++i) {
        indexes.insert(indexes.end(), groups[i].size(), static_cast<int>(i));
    }
    return indexes;
}

std::vector<int> HandGroups::Move(std::vector<int> order, int from, int to) {
    const int n = static_cast<int>(order.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return order;
    const int code = order[from];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, code);
    return order;
}

std::vector<int> HandGroups::Without(std::vector<int> order, const std::vector<int>& played) {
    order.erase(std::remove_if(order.begin(), order.end(),
                               [&](int code) {
                                   return std::find(played.begin(), played.end(), code) !=
                                          played.end();
                               }),
                order.end());
    return order;
}
