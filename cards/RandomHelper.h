// The process-wide drand48 random source behind the deal.
// Pure C library calls; no engine.
#pragma once

class RandomHelper {
public:
    // Seeded once from the calendar time on first use.
    static bool isInitialized;

    // A non-negative draw, 0 .. 2^31-1.
    static long nextInt();
    // low + draw mod (high - low); expects high > low.
    static int nextInt(int low, int high);
    // One of 0.0, 0.1, ..., 0.9.
    static float nextFloat();
    // Fixes the sequence (tests and the bench only; the game never calls it).
    static void seed(long value);

private:
    static void ensureSeeded();
};
