// Where things stand on the play table: the seats' point tables, rows of
// cards centred on the screen and the fan of left-over cards.
// Pure geometry from the visible size and picture sizes; no nodes.
#pragma once

#include <array>
#include <vector>

#include "engine/Size.h"
#include "engine/Vec2.h"

struct TableLayout {
    // Seat index: 0 right, 1 top, 2 left, 3 the human at the bottom.
    std::array<engine::Vec2, 4> seatPositions;
    std::array<engine::Vec2, 4> turnLightPositions;
    std::array<engine::Vec2, 4> resultPositions;
    std::array<engine::Vec2, 4> scorePositions;

    // The point tables for a visible size and the seat plate's size.
    static TableLayout Compute(engine::Size visible, engine::Size plate);

    // A row of n cards centred on centreX: the first card's x and the spacing,
    // which is a card width unless n cards would spread wider than span.
    struct Row {
        float x0 = 0;
        float spacing = 0;
    };
    static Row CenteredRow(float centreX, float cardWidth, float span, int n);

    // Angles in degrees of n cards fanned 12 degrees apart around the vertical.
    static std::vector<float> FanAngles(int n);
};
