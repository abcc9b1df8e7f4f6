#include "screens/DailyBonusRules.h"

#include <algorithm>
#include <climits>
#include <cstdio>

DailyBonusDecision DailyBonusRules::Decide(double now, double lastBonusTime) {
    DailyBonusDecision d;
    d.bonusTime = now;
    double diff = now - lastBonusTime;
    // A stored time that is no number counts as never taken.
    if (!(diff < kInterval)) {
        d.bonusChips = kBonusChips;
        return d;
    }
    // A stored time far in the future keeps the hours within an int.
    diff = std::max(diff, -3600.0 * (INT_MAX - 23));
    const int h = static_cast<int>(diff / 3600.0);
    d.hoursLeft = 23 - h;
    d.minutesLeft = 60 - static_cast<int>((diff - h * 3600.0) / 60.0);
    return d;
}

std::string DailyBonusRules::CountdownText(int hoursLeft, int minutesLeft) {
    char text[32];
    std::snprintf(text, sizeof text, "%dh:%dm", hoursLeft, minutesLeft);
    return text;
}
