#include "table/TableLayout.h"

#include <algorithm>

using engine::Size;
using engine::Vec2;

TableLayout TableLayout::Compute(Size visible, Size plate) {
    const float w = visible.width;
    const float h = visible.height;
    TableLayout t;
    t.seatPositions = {Vec2(w - plate.width / 2, h / 2), Vec2(w / 2, h - plate.height / 2),
                       Vec2(plate.width / 2, h / 2), Vec2(w / 2, plate.height / 2)};
    t.turnLightPositions = {t.seatPositions[0], t.seatPositions[1], t.seatPositions[2],
                            Vec2(w / 2, 0)};
    // The top seat's offsets are measured in plate heights: its neighbours are
    // the screen edge above and the table below, not the sides.
    t.resultPositions = {Vec2(w - 1.5f * plate.width, h / 2),
                         Vec2(w / 2 + 1.5f * plate.height, h - plate.height / 2),
                         Vec2(1.5f * plate.width, h / 2), Vec2(w / 2, 0.85f * plate.height)};
    t.scorePositions = {Vec2(w - 1.5f * plate.width, h / 2 - 0.75f * plate.height),
                        Vec2(w / 2 + 0.75f * plate.height, h - plate.height),
                        Vec2(plate.width, h / 2 - 0.75f * plate.height),
                        Vec2(w / 2, 0.25f * plate.height)};
    return t;
}

TableLayout::Row TableLayout::CenteredRow(float centreX, float cardWidth, float span, int n) {
    Row row;
    if (n <= 0) return row;
    row.spacing = std::min(cardWidth, span / n);
    row.x0 = centreX;
    if (n % 2 == 0) row.x0 += row.spacing / 2;
    row.x0 -= row.spacing * (n / 2);
    return row;
}

std::vector<float> TableLayout::FanAngles(int n) {
    std::vector<float> angles;
    const float first = (n % 2 == 1 ? 0.0f : 6.0f) - 12.0f * (n / 2);
    for (int i = 0; i < n; ++i) angles.push_back(first + 12.0f * i);
    return angles;
}
