/*
 * Draws from lrand48, seeding it from the clock on first use unless seed has already fixed the
 * sequence.
 */
#include "cards/RandomHelper.h"

#include <cstdlib>
#include <ctime>

bool RandomHelper::isInitialized = false;

void RandomHelper::ensureSeeded() {
    if (!isInitialized) {
        srand48(static_cast<long>(std::time(nullptr)));
        isInitialized = true;
    }
}

long RandomHelper::nextInt() {
    ensureSeeded();
    return lrand48();
}

int RandomHelper::nextInt(int low, int high) {
    // A draw of 107 with low 0 and high 52 gives 3.
    return low + static_cast<int>(nextInt() % (high - low));
}

float RandomHelper::nextFloat() {
    return static_cast<float>(nextInt() % 10) / 10.0f;
}

void RandomHelper::seed(long value) {
    srand48(value);
    isInitialized = true;
}
