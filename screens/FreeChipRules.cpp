/*
 * Maps the four gift flags to the cards to show, and a card's slot to its height on the screen.
 */
#include "screens/FreeChipRules.h"

// Pairs are tested before single gifts; otherwise luckyGift with gift500k would stop at rule 4 and
// hide the 500k card. The video comes up only when no other gift is set.
FreeChipRules::Choice FreeChipRules::Choose(bool gift500k, bool gift1M, bool luckyGift,
                                            bool videoChipBonus) {
    if (gift500k && gift1M) return {1, {{Gift500k, Slot::Low}, {Gift1M, Slot::High}}};
    if (gift500k && luckyGift) return {2, {{LuckyChips, Slot::Low}, {Gift500k, Slot::High}}};
    if (gift1M && luckyGift) return {3, {{LuckyChips, Slot::Low}, {Gift1M, Slot::High}}};
    if (luckyGift) return {4, {{LuckyChips, Slot::Middle}}};
    if (gift500k) return {5, {{Gift500k, Slot::Middle}}};
    if (gift1M) return {6, {{Gift1M, Slot::Middle}}};
    if (videoChipBonus) return {7, {{VideoGift, Slot::Middle}}};
    return {8, {}};
}

float FreeChipRules::SlotHeight(Slot slot) {
    switch (slot) {
        case Slot::Low:
            return 0.35f;
        case Slot::High:
            return 0.65f;
        case Slot::Middle:
            break;
    }
    return 0.5f;
}
