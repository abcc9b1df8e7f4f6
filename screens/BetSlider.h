// The bet-limit slider's arithmetic: knob position to bet index and stored
// percent, the chip ceiling, the opening index and the knob's moves. Pure C++;
// no engine, no profile.
#pragma once

class BetSlider {
public:
    static constexpr int kTopIndex = 17;  // the ladder has 18 values, 0..17
    static constexpr int kDefaultPercent = 20;

    // A knob centred on centreX over a bar of barWidth points; the knob's
    // travel is the bar less 5 points.
    BetSlider(float centreX, float barWidth);

    // Chips * 0.1 in single precision widened to double, as the ladder has
    // always been compared.
    static double ChipCeiling(double chips);
    // The ladder index the knob opens at for a stored percent: the percent's
    // index, lowered while its value is above the ceiling (never below 0).
    static int StartIndex(int percent, double chips);

    // (int)((x - left) / usable * 17), with a hair of tolerance so a knob
    // placed exactly on an index boundary reads that index.
    int IndexAt(float x) const;
    // (int)((x - left) / usable * 100).
    int PercentAt(float x) const;
    // Where the knob sits on index i (the start of its interval).
    float PositionOf(int index) const;

    // Moves the knob by dx under the ceiling. Returns false, without moving,
    // when the value under the knob is already at or above the ceiling and dx
    // points right. A long rightward jump stops on the highest reachable
    // index instead of skipping past the ceiling.
    bool Move(float dx, double ceiling);

    float KnobX() const { return knobX; }
    int Index() const { return IndexAt(knobX); }
    int Percent() const { return PercentAt(knobX); }
    float LeftBound() const { return leftBound; }
    float RightBound() const { return rightBound; }
    float UsableWidth() const { return usableWidth; }

    // The value and money-font size of a ladder index (clamped into 0..17).
    static int BetValue(int index);
    static int FontValue(int index);
    // The first index whose value is at or above the ceiling (17 when none).
    static int HighestReachable(double ceiling);

private:
    float usableWidth;
    float leftBound;
    float rightBound;
    float knobX;
};
