// quorvel-bench: self-play without a screen. Prints the speed, seat 3's share
// of first places and a signature of every move, which changes only when a
// decision changes.
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/SelfPlay.h"

namespace {

void Usage() {
    std::fprintf(
        stderr,
        "usage: quorvel-bench [hands] [seed] [--players 2|3|4] [--seat3 ai|random|greedy] [--log] "
        "[--check]\n");
}

bool ParseLong(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') return false;
    value = parsed;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long hands = 1000;
    SelfPlay::Options options;
    bool logging = false;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--players" && i + 1 < argc) {
            long players = 0;
            if (!ParseLong(argv[++i], players) || players < 2 || players > 4) {
                std::fprintf(stderr, "quorvel-bench: --players takes 2, 3 or 4\n");
                return 2;
            }
            options.players = static_cast<int>(players);
        } else if (arg == "--seat3" && i + 1 < argc) {
            std::string policy = argv[++i];
            if (policy == "ai") {
                options.policy = SeatPolicy::Ai;
            } else if (policy == "random") {
                options.policy = SeatPolicy::Random;
            } else if (policy == "greedy") {
                options.policy = SeatPolicy::Greedy;
            } else {
                std::fprintf(stderr, "quorvel-bench: --seat3 takes ai, random or greedy\n");
                return 2;
            }
        } else if (arg == "--log") {
            logging = true;
        } else if (arg == "--check") {
            options.audit = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (positional < 2 && ParseLong(argv[i], positional == 0 ? hands : options.seed)) {
            ++positional;
        } else {
            Usage();
            return 2;
        }
    }
    if (hands < 0) {
        std::fprintf(stderr, "quorvel-bench: the number of hands must not be negative\n");
        return 2;
    }
    // Timing every decision costs a little; the log run is about content, not speed.
    options.timeDecisions = true;

    auto start = std::chrono::steady_clock::now();
    SelfPlay play(options);
    if (logging) play.log = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    for (long hand = 0; hand < hands; ++hand) play.PlayHand();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    double share =
        hands > 0 ? 100.0 * static_cast<double>(play.seat3Firsts()) / static_cast<double>(hands)
                  : 0.0;
    std::printf("hands %ld\n", play.hands());
    std::printf("seconds %.3f\n", seconds);
    std::printf("hands/s %.0f\n", seconds > 0 ? static_cast<double>(play.hands()) / seconds : 0.0);
    std::printf("decisions %ld\n", play.decisions());
    std::printf("decisions/s %.0f\n",
                seconds > 0 ? static_cast<double>(play.decisions()) / seconds : 0.0);
    std::printf("p99 decision us %.2f\n", play.DecisionPercentileNanos(0.99) / 1000.0);
    std::printf("seat3 first places %ld (%.2f%%)\n", play.seat3Firsts(), share);
    if (options.audit) {
        std::printf("violations %ld\n", play.violations());
        for (const std::string& note : play.violationNotes()) std::printf("  %s\n", note.c_str());
    }
    std::printf("signature %016" PRIx64 "\n", play.signature());
    return options.audit && play.violations() > 0 ? 1 : 0;
}
