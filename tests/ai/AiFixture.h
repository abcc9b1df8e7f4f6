// Test helpers for the computer seats: a table knowledge reset to a known
// profile around each test, and card lists written as players read them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ai/DecisionHelper.h"
#include "ai/Hand.h"
#include "tests/cards/CardNotation.h"

using CardLists = std::vector<std::vector<int>>;

// The process-wide table knowledge is shared by every test; each starts from
// the constructor's profile and leaves nothing behind.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override { table().RestoreDefaults(); }
    void TearDown() override { table().RestoreDefaults(); }
    static DecisionHelper& table() { return *DecisionHelper::sharedDecisionHelper(); }
    // Seat 0 decides; seat 1 holds opponent.
    static Hand Deal(const std::vector<int>& cards, const std::vector<int>& opponent) {
        table().CreatePlayerCard(0, cards);
        table().CreatePlayerCard(1, opponent);
        Hand hand;
        hand.InitHand(cards);
        return hand;
    }
};
