/*
 * Gives the time in whole seconds from the system clock, or from a replacement function when
 * setSource has stored one that isn't empty.
 */
#include "engine/Clock.h"

#include <chrono>

namespace engine {

namespace {
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double Clock::now() {
    if (source()) return source()();
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

void Clock::setSource(std::function<double()> s) {
    source() = std::move(s);
}

}  // namespace engine
