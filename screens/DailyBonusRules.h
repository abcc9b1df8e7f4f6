// The daily bonus's decision: due once every 24 hours, else a countdown.
// Pure C++.
#pragma once

#include <string>

struct DailyBonusDecision {
    double bonusChips = 0.0;  // 100000 when due, else 0
    double bonusTime = 0.0;   // the moment of the decision, whole seconds
    int hoursLeft = 0;        // the countdown when not due; 0 when due
    int minutesLeft = 0;
};

class DailyBonusRules {
public:
    static constexpr double kInterval = 86400.0;
    static constexpr double kBonusChips = 100000.0;

    // Due when now - lastBonusTime is 86400 s or more, or no number. Otherwise the countdown
    // is 23 - h hours and 60 - m minutes, h and m the whole hours and minutes
    // of the difference cut toward zero, so it runs from 23h:60m down to
    // 0h:1m (and a clock set back gives values past those, the hours at most
    // INT_MAX).
    static DailyBonusDecision Decide(double now, double lastBonusTime);
    // "%dh:%dm".
    static std::string CountdownText(int hoursLeft, int minutesLeft);
};
