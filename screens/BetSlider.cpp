#include "screens/BetSlider.h"

#include <algorithm>

#include "profile/Settings.h"

namespace {
// Index units; far below a pixel, enough to absorb float rounding when the
// knob is placed exactly on a boundary.
constexpr float kBoundaryTolerance = 1e-3f;
}  // namespace

BetSlider::BetSlider(float centreX, float barWidth)
    : usableWidth(barWidth - 5.0f),
      leftBound(centreX - usableWidth / 2.0f),
      rightBound(centreX + usableWidth / 2.0f),
      knobX(centreX) {}

double BetSlider::ChipCeiling(double chips) {
    return chips * static_cast<double>(0.1f);
}

int BetSlider::BetValue(int index) {
    return Settings::betValues[std::clamp(index, 0, kTopIndex)];
}

int BetSlider::FontValue(int index) {
    return Settings::fontValues[std::clamp(index, 0, kTopIndex)];
}

int BetSlider::HighestReachable(double ceiling) {
    for (int i = 0; i < kTopIndex; ++i) {
        if (BetValue(i) >= ceiling) return i;
    }
    return kTopIndex;
}

int BetSlider::StartIndex(int percent, double chips) {
    int a = static_cast<int>(static_cast<float>(percent) / 100.0f * kTopIndex);
    // The stored percent is cut to whole units, so a knob left exactly at the
    // start of index a + 1 is stored as a percent that reads back as a. Take
    // the index whose start gives this very percent, or every visit would
    // open one step lower than the last.
    if (a < kTopIndex &&
        static_cast<int>(static_cast<float>(a + 1) / kTopIndex * 100.0f) == percent) {
        ++a;
    }
    a = std::clamp(a, 0, kTopIndex);
    const double ceiling = ChipCeiling(chips);
    while (a > 0 && BetValue(a) > ceiling) --a;
    return a;
}

int BetSlider::IndexAt(float x) const {
    if (usableWidth <= 0.0f) return 0;
    const float position = (x - leftBound) / usableWidth * kTopIndex;
    return std::clamp(static_cast<int>(position + kBoundaryTolerance), 0, kTopIndex);
}

int BetSlider::PercentAt(float x) const {
    if (usableWidth <= 0.0f) return 0;
    return static_cast<int>((x - leftBound) / usableWidth * 100.0f);
}

float BetSlider::PositionOf(int index) const {
    return leftBound + static_cast<float>(index) / kTopIndex * usableWidth;
}

bool BetSlider::Move(float dx, double ceiling) {
    if (BetValue(Index()) >= ceiling && dx > 0) return false;
    if (knobX >= leftBound && knobX <= rightBound) knobX += dx;
    if (knobX >= rightBound) knobX = rightBound;
    if (knobX <= leftBound) knobX = leftBound;
    // One touch event may carry a long way; the knob may enter the first
    // index at or above the ceiling but never pass it.
    if (dx > 0) {
        const int top = HighestReachable(ceiling);
        if (Index() > top) knobX = PositionOf(top);
    }
    return true;
}
