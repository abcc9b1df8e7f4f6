#include "screens/DailyBonusRules.h"

#include <cstdio>

DailyBonusDecision DailyBonusRules::Decide(double now, double lastBonusTime) {
    DailyBonusDecision d;
    d.bonusTime = now;
    const double diff = now - lastBonusTime;
    if (diff >= kInterval) {
        d.bonusChips = kBonusChips;
        return d;
    }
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
