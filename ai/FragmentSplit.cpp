#include "ai/FragmentSplit.h"

#include "ai/CardMask.h"
#include "cards/Card.h"

namespace {

// Bit 0 of each rank's four bits, for all thirteen ranks and for the twelve
// below two.
constexpr uint64_t kRankLowBits = 0x1111111111111ULL;
constexpr uint64_t kBelowTwos = 0x111111111111ULL;
constexpr int kLowestJack = 32;

int RankCount(uint64_t cards, int rank) {
    return CardMask::NibbleCount(CardMask::Rank(cards, rank));
}

// The lowest card of a rank, or its second-lowest when it has one: the card
// a run's top window takes.
uint64_t RunTopBit(uint64_t rankBits) {
    const uint64_t rest = rankBits & (rankBits - 1);
    return rest != 0 ? (rest & (~rest + 1)) : rankBits;
}

// The two lowest cards of a rank's bits.
uint64_t LowestTwo(uint64_t bits) {
    const uint64_t first = bits & (~bits + 1);
    const uint64_t rest = bits & ~first;
    return first | (rest & (~rest + 1));
}

// The type of one rank's cards: single, pair, triple, four of a kind.
int LevelType(uint64_t bits) {
    static const int kByCount[5] = {7, 0, 1, 3, 4};
    return kByCount[CardMask::Count(bits)];
}

}  // namespace

int FragmentSplit::TypeOf(uint64_t cards) {
    const int n = CardMask::Count(cards);
    if (n == 0 || n > 12) return 7;
    if (n == 1) return 0;
    const int low = CardMask::Bottom(cards) / 4;
    const int high = CardMask::Top(cards) / 4;
    if (low == high) return n == 2 ? 1 : n == 3 ? 3 : 4;
    if (n == 2 || high == Card::kTwoRank) return 7;
    // Every rank from low to high must hold one card (a run) or two
    // (consecutive pairs); compare the per-rank counts at once.
    const int span = high - low + 1;
    const uint64_t spanBits = (uint64_t{1} << (4 * span)) - 1;
    const uint64_t counts = (CardMask::RankCounts(cards) >> (4 * low)) & spanBits;
    if (counts == (0x1111111111111ULL & spanBits)) return span >= 3 ? 2 : 7;
    if (counts == (0x2222222222222ULL & spanBits)) return span == 3 ? 5 : span == 4 ? 6 : 7;
    return 7;
}

uint64_t FragmentSplit::FirstPairStreak(uint64_t cards) {
    // Disjoint pairs from the low end: per rank the two lowest cards, and the
    // two highest as a second pair of a rank held four times. A rank's second
    // pair never continues a streak (same rank), so it ends or restarts one.
    // Per-rank card counts, four bits each; a streak needs three consecutive
    // ranks below two that each hold a pair, which most hands lack.
    const uint64_t counts = CardMask::RankCounts(cards);
    const uint64_t paired = ((counts >> 1) | (counts >> 2)) & 0x0001111111111111ULL;
    const uint64_t belowTwos = paired & 0x0000111111111111ULL;
    if ((belowTwos & (belowTwos >> 4) & (belowTwos >> 8)) == 0) return 0;

    int start = -1;  // rank where the current streak began
    int length = 0;
    bool startsOnSecondPair = false;
    for (int r = 0; r <= Card::kTwoRank; ++r) {
        const unsigned nibble = CardMask::Rank(cards, r);
        const int pairs = CardMask::NibbleCount(nibble) / 2;
        if (pairs == 0) {
            if (length >= 3) break;
            length = 0;
            continue;
        }
        if (length > 0 && r != Card::kTwoRank) {
            ++length;
        } else {
            if (length >= 3) break;
            start = r;
            length = 1;
            startsOnSecondPair = false;
        }
        if (pairs == 2) {
            // The second pair of this rank breaks the streak right after its
            // first pair: stop if that completed a streak, else start anew on
            // the second pair.
            if (length >= 3) break;
            start = r;
            length = 1;
            startsOnSecondPair = true;
        }
    }
    if (length < 3) return 0;
    uint64_t streak = 0;
    for (int r = start; r < start + length; ++r) {
        const uint64_t bits = CardMask::RankBits(cards, r);
        if (r == start && startsOnSecondPair) {
            streak |= bits & ~LowestTwo(bits);
        } else {
            streak |= LowestTwo(bits);
        }
    }
    return streak;
}

void FragmentSplit::Add(uint64_t fragment, int type) {
    cards[count] = fragment;
    types[count] = type;
    ++count;
}

void FragmentSplit::OfHand(uint64_t hand, FragmentSplit& out) {
    out.count = 0;
    OfCards(AddBombs(hand, out), out);
}

void FragmentSplit::OfHandKeepingSuitedRuns(uint64_t hand, FragmentSplit& out) {
    out.count = 0;
    OfCardsKeepingSuitedRuns(AddBombs(hand, out), out);
}

bool FragmentSplit::IsSuitedRun(uint64_t cards) {
    if (CardMask::Count(cards) < 3 || TypeOf(cards) != 2) return false;
    const int suit = CardMask::Bottom(cards) % 4;
    return (cards & ~(kRankLowBits << suit)) == 0;
}

void FragmentSplit::OfCardsKeepingSuitedRuns(uint64_t cards, FragmentSplit& out) {
    FragmentSplit best;
    best.count = 0;
    OfCards(cards, best);
    // Each longest run of one suit is tried whole; the rest is split the same
    // way, so several suited runs may be kept. Thirteen cards hold few.
    for (int suit = 0; suit < 4; ++suit) {
        const uint64_t ranks = (cards >> suit) & kBelowTwos;
        for (uint64_t left = ranks; left != 0;) {
            const int low = CardMask::Bottom(left);
            int length = 0;
            while (((left >> (low + 4 * length)) & 1) != 0) ++length;
            uint64_t streak = 0;
            for (int k = 0; k < length; ++k) streak |= uint64_t{1} << (low + 4 * k);
            left &= ~streak;
            if (length < 3) continue;
            const uint64_t run = streak << suit;
            FragmentSplit trial;
            trial.count = 0;
            trial.Add(run, 2);
            OfCardsKeepingSuitedRuns(cards & ~run, trial);
            if (trial.count <= best.count) best = trial;
        }
    }
    for (int i = 0; i < best.count; ++i) out.Add(best.cards[i], best.types[i]);
}

uint64_t FragmentSplit::AddBombs(uint64_t hand, FragmentSplit& out) {
    uint64_t streak = FirstPairStreak(hand);
    if (CardMask::Count(streak) == 8) {
        out.Add(streak, 6);
        hand &= ~streak;
    }
    for (int r = 0; r <= Card::kTwoRank; ++r) {
        if (CardMask::Rank(hand, r) == 0xF) {
            out.Add(CardMask::RankBits(hand, r), 4);
            hand &= ~CardMask::RankBits(hand, r);
        }
    }
    streak = FirstPairStreak(hand);
    if (CardMask::Count(streak) == 6) {
        out.Add(streak, 5);
        hand &= ~streak;
    }
    return hand;
}

void FragmentSplit::OfCards(uint64_t cards, FragmentSplit& out) {
    // One bit per rank below two that holds cards (bit 0 of its four); each
    // run of such bits is a group.
    const uint64_t counts = CardMask::RankCounts(cards);
    uint64_t held = (counts | (counts >> 1) | (counts >> 2)) & kRankLowBits & kBelowTwos;
    while (held != 0) {
        const int low = CardMask::Bottom(held);
        const uint64_t fromLow = held >> low;
        const int ranks = CardMask::Bottom(~fromLow & kRankLowBits) / 4;
        const uint64_t span = ((uint64_t{1} << (4 * ranks)) - 1) << low;
        held &= ~span;
        const uint64_t group = cards & span;
        const int type = TypeOf(group);
        if (type != 7)
            out.Add(group, type);
        else
            out.AddAuto(group);
    }
    const uint64_t twos = CardMask::RankBits(cards, Card::kTwoRank);
    if (twos != 0) out.Add(twos, LevelType(twos));
}

void FragmentSplit::AddAuto(uint64_t group) {
    if (group == 0) return;
    int low = CardMask::Bottom(group) / 4;
    int high = CardMask::Top(group) / 4;
    auto levels = [&]() { return high - low + 1; };
    auto addLevel = [&](int rank) {
        const uint64_t bits = CardMask::RankBits(group, rank);
        Add(bits, LevelType(bits));
    };
    if (levels() == 2) {
        addLevel(low);
        addLevel(high);
        return;
    }
    auto top = [&]() { return CardMask::Top(CardMask::RankBits(group, high)); };
    while (levels() >= 4 && top() < kLowestJack && RankCount(group, low) >= 2) {
        addLevel(low);
        group &= ~CardMask::RankBits(group, low);
        ++low;
    }
    while (levels() >= 4 && top() < kLowestJack && RankCount(group, high) >= 2) {
        addLevel(high);
        group &= ~CardMask::RankBits(group, high);
        --high;
    }
    int singles = 0;
    for (int r = low; r <= high; ++r)
        if (RankCount(group, r) == 1) ++singles;
    if (top() < kLowestJack && singles == 1) {
        for (int r = low; r <= high; ++r) addLevel(r);
        return;
    }
    if (levels() < 3) {
        // Unreachable from an invalid group; kept whole rather than guessed.
        Add(group, TypeOf(group));
        return;
    }
    // The longest play is the run over every level, its top taking the top
    // rank's second card when there is one.
    uint64_t run = 0;
    for (int r = low; r < high; ++r) {
        const uint64_t bits = CardMask::RankBits(group, r);
        run |= bits & (~bits + 1);
    }
    run |= RunTopBit(CardMask::RankBits(group, high));
    Add(run, 2);
    const uint64_t rest = group & ~run;
    if (rest != 0) OfCards(rest, *this);
}
