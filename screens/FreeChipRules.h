// Which gift cards the free-chips screen shows, from the gift flags of the
// moment: at most two, by the first rule that applies. Pure C++.
#pragma once

#include <vector>

class FreeChipRules {
public:
    // Gift kinds, as the cards number them.
    enum Kind { LuckyChips = 1, Gift500k = 2, Gift1M = 3, VideoGift = 4 };
    // Where a card sits: (W/2, 0.35 H), (W/2, 0.65 H) or (W/2, 0.5 H).
    enum class Slot { Low, High, Middle };

    struct Card {
        int kind;
        Slot slot;
    };

    struct Choice {
        int rule;  // 1..8, the rule that applied
        std::vector<Card> cards;
    };

    // The eight rules, first match wins. The video card is chosen whatever
    // the video service says; building it checks that a video is ready.
    static Choice Choose(bool gift500k, bool gift1M, bool luckyGift, bool videoChipBonus);
    // The height fraction of a slot.
    static float SlotHeight(Slot slot);
};
