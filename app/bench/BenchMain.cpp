// quorvel-bench: self-play without a screen. Prints the speed, seat 3's share
// of first places and a signature of every move, which changes only when a
// decision changes.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ai/CardMask.h"
#include "aids/ExpertHint.h"
#include "aids/Hint.h"
#include "aids/TableView.h"
#include "app/bench/HintAudit.h"
#include "expert/Expert.h"
#include "session/ExpertFairness.h"
#include "session/HandRecord.h"
#include "session/SelfPlay.h"

namespace {

void Usage() {
    std::fprintf(
        stderr,
        "usage: quorvel-bench [hands] [seed] [--players 2|3|4] [--seat3 "
        "ai|ai-standard|random|greedy|expert|hint|hint-expert]\n"
        "                     [--opponents normal|hard|pro|expert] [--duplicate] [--playouts N]\n"
        "                     [--think-ms T] [--uniform] [--mismatch-cost C] [--chain-steps N]\n"
        "                     [--burn-in N] [--first-bonus B] [--candidates N] [--slice-ms S]\n"
        "                     [--times FILE]\n"
        "                     [--rules PRESET] [--rule NAME=VALUE]... [--log] [--check] "
        "[--hint-audit]\n"
        "                     [--codes]\n"
        "       quorvel-bench --deal CODE [hands] [--seat3 ...] [--opponents ...] [--playouts N]\n"
        "       quorvel-bench --fairness N [seed] [--players 2|3|4] [--opponents normal|hard|pro]\n"
        "                     [--playouts N] [--redeals K]\n");
}

bool ParseDouble(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0') return false;
    value = parsed;
    return true;
}

// Mean and 95% interval half-width of per-deal values from their sums.
struct Tally {
    long n = 0;
    double sum = 0.0;
    double squares = 0.0;
    void Add(double x) {
        ++n;
        sum += x;
        squares += x * x;
    }
    double Mean() const { return n > 0 ? sum / static_cast<double>(n) : 0.0; }
    double HalfWidth() const {
        if (n < 2) return 0.0;
        const double mean = Mean();
        const double variance =
            (squares - static_cast<double>(n) * mean * mean) / static_cast<double>(n - 1);
        return 1.96 * std::sqrt(std::max(0.0, variance) / static_cast<double>(n));
    }
};

bool ParseLong(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') return false;
    value = parsed;
    return true;
}

// N decision points over every seat, 2, 3 and 4 players (or those asked)
// and the three levels (or the one asked), each checked on other deals of
// the cards its seat cannot see.
int RunFairness(long points, long seed, int players, int level, long redeals,
                const ExpertOptions& expert) {
    const std::vector<int> playerCounts =
        players > 0 ? std::vector<int>{players} : std::vector<int>{2, 3, 4};
    const std::vector<int> levels =
        level > 0 ? std::vector<int>{level} : std::vector<int>{20, 50, 100};
    const long groups = static_cast<long>(playerCounts.size() * levels.size());
    FairnessReport total;
    auto start = std::chrono::steady_clock::now();
    long group = 0;
    for (int count : playerCounts) {
        for (int chosen : levels) {
            FairnessOptions options;
            options.players = count;
            options.level = chosen;
            options.points = static_cast<int>(points / groups + (group < points % groups ? 1 : 0));
            options.redeals = static_cast<int>(redeals);
            options.seed = static_cast<uint64_t>(seed) * 131 + static_cast<uint64_t>(group);
            options.expert = expert;
            options.expert.seed = static_cast<uint64_t>(seed);
            ++group;
            if (options.points == 0) continue;
            const FairnessReport report = CheckExpertFairness(options);
            std::printf(
                "players %d level %d: points %d, other deals %d, changed decisions %d, "
                "changed searches %d, rule-based seat changed %d\n",
                count, chosen, report.points, report.redeals, report.ChangedDecisions(),
                report.changedSearches, report.ruleChanged);
            total.points += report.points;
            total.redeals += report.redeals;
            total.instantWinPoints += report.instantWinPoints;
            total.changedSearches += report.changedSearches;
            total.ruleChanged += report.ruleChanged;
            total.failedReplays += report.failedReplays;
            for (int s = 0; s < 4; ++s) {
                total.seatPoints[s] += report.seatPoints[s];
                total.changedDecisions[s] += report.changedDecisions[s];
            }
            for (const std::string& note : report.notes) std::printf("  %s\n", note.c_str());
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int others = total.seatPoints[0] + total.seatPoints[1] + total.seatPoints[2];
    std::printf("fairness points %d (instant-win positions %d), other deals %d, %.1f s\n",
                total.points, total.instantWinPoints, total.redeals, seconds);
    std::printf("changed decisions seat 3: %d (%d points)\n", total.changedDecisions[3],
                total.seatPoints[3]);
    std::printf("changed decisions seats 0-2: %d (%d points)\n",
                total.changedDecisions[0] + total.changedDecisions[1] + total.changedDecisions[2],
                others);
    std::printf("changed searches %d\n", total.changedSearches);
    std::printf("rule-based seat changed %d\n", total.ruleChanged);
    std::printf("failed replays %d\n", total.failedReplays);
    std::printf("changed decisions %d\n", total.ChangedDecisions());
    return total.ChangedDecisions() > 0 || total.failedReplays > 0 ? 1 : 0;
}

// The calling thread's processor time, which another process's load does
// not lengthen.
double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
    long hands = 1000;
    SelfPlay::Options options;
    bool logging = false;
    int positional = 0;
    bool seat3Expert = false;
    bool seat3HintExpert = false;
    bool opponentsExpert = false;
    ExpertOptions expertOptions;
    const char* timesPath = nullptr;
    long long sliceNanos = 0;
    long fairness = -1;
    long redeals = 2;
    bool playersGiven = false;
    bool levelGiven = false;
    bool hintAudit = false;
    bool codes = false;
    bool seat3Given = false;
    // Human turns the hint was asked on, and how often its first play spoilt
    // a shape or spent a bomb needlessly (HintAudit).
    long hintTurns = 0, hintSpoils = 0, hintBombs = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--players" && i + 1 < argc) {
            long players = 0;
            if (!ParseLong(argv[++i], players) || players < 2 || players > 4) {
                std::fprintf(stderr, "quorvel-bench: --players takes 2, 3 or 4\n");
                return 2;
            }
            options.players = static_cast<int>(players);
            playersGiven = true;
        } else if (arg == "--seat3" && i + 1 < argc) {
            seat3Given = true;
            std::string policy = argv[++i];
            if (policy == "ai") {
                options.policy = SeatPolicy::Ai;
            } else if (policy == "ai-standard") {
                // The rule-based seat planning by the standard game, held to the rules.
                options.policy = SeatPolicy::Ai;
                options.seat3PlansStandard = true;
            } else if (policy == "random") {
                options.policy = SeatPolicy::Random;
            } else if (policy == "greedy") {
                options.policy = SeatPolicy::Greedy;
            } else if (policy == "expert") {
                seat3Expert = true;
            } else if (policy == "hint") {
                // The table's hint button, pressed once, its first play taken.
                options.deciders[3] = [&](const Game& game) {
                    const TableView view = TableView::OfGame(game);
                    const std::vector<std::vector<int>> ranked = Hint::Ranked(view);
                    if (hintAudit && !ranked.empty()) {
                        ++hintTurns;
                        const HintAudit::Verdict verdict = HintAudit::Judge(
                            view.hand, CardMask::List(view.unseen), ranked.front(), ranked);
                        hintSpoils += verdict.needlessSpoil ? 1 : 0;
                        hintBombs += verdict.needlessBomb ? 1 : 0;
                    }
                    return ranked.empty() ? std::vector<int>() : ranked.front();
                };
            } else if (policy == "hint-expert") {
                // "Gợi ý của cao thủ" pressed once: its first play taken, or
                // the pass it advises.
                seat3HintExpert = true;
            } else {
                std::fprintf(
                    stderr,
                    "quorvel-bench: --seat3 takes ai, ai-standard, random, greedy, expert, hint or "
                    "hint-expert\n");
                return 2;
            }
        } else if (arg == "--opponents" && i + 1 < argc) {
            // The levels the difficulties pass: Normal, Hard and Pro bands.
            std::string level = argv[++i];
            if (level == "normal") {
                options.level = 20;
                levelGiven = true;
            } else if (level == "hard") {
                options.level = 50;
                levelGiven = true;
            } else if (level == "pro") {
                options.level = 100;
                levelGiven = true;
            } else if (level == "expert") {
                options.level = 100;
                opponentsExpert = true;
            } else {
                std::fprintf(stderr,
                             "quorvel-bench: --opponents takes normal, hard, pro or expert\n");
                return 2;
            }
        } else if (arg == "--fairness" && i + 1 < argc) {
            if (!ParseLong(argv[++i], fairness) || fairness < 0) {
                std::fprintf(stderr, "quorvel-bench: --fairness takes a number of points\n");
                return 2;
            }
        } else if (arg == "--redeals" && i + 1 < argc) {
            if (!ParseLong(argv[++i], redeals) || redeals < 1 || redeals > 1000) {
                std::fprintf(stderr, "quorvel-bench: --redeals takes 1 to 1000\n");
                return 2;
            }
        } else if (arg == "--duplicate") {
            options.duplicate = true;
        } else if (arg == "--playouts" && i + 1 < argc) {
            long playouts = 0;
            if (!ParseLong(argv[++i], playouts) || playouts < 1 || playouts > 10000000) {
                std::fprintf(stderr, "quorvel-bench: --playouts takes 1 or more\n");
                return 2;
            }
            expertOptions.playouts = static_cast<int>(playouts);
        } else if (arg == "--think-ms" && i + 1 < argc) {
            if (!ParseDouble(argv[++i], expertOptions.timeCapMillis) ||
                expertOptions.timeCapMillis < 0) {
                std::fprintf(stderr, "quorvel-bench: --think-ms takes a time in ms\n");
                return 2;
            }
        } else if (arg == "--first-bonus" && i + 1 < argc) {
            if (!ParseDouble(argv[++i], expertOptions.firstPlaceBonus)) {
                std::fprintf(stderr, "quorvel-bench: --first-bonus takes a number\n");
                return 2;
            }
        } else if (arg == "--candidates" && i + 1 < argc) {
            long count = 0;
            if (!ParseLong(argv[++i], count) || count < 1 || count > 1000) {
                std::fprintf(stderr, "quorvel-bench: --candidates takes 1 to 1000\n");
                return 2;
            }
            expertOptions.maxCandidates = static_cast<int>(count);
        } else if (arg == "--slice-ms" && i + 1 < argc) {
            double ms = 0.0;
            if (!ParseDouble(argv[++i], ms) || ms < 0) {
                std::fprintf(stderr, "quorvel-bench: --slice-ms takes a time in ms\n");
                return 2;
            }
            sliceNanos = static_cast<long long>(ms * 1e6);
        } else if (arg == "--uniform") {
            expertOptions.consistent = false;
        } else if (arg == "--mismatch-cost" && i + 1 < argc) {
            if (!ParseDouble(argv[++i], expertOptions.mismatchCost)) {
                std::fprintf(stderr, "quorvel-bench: --mismatch-cost takes a number\n");
                return 2;
            }
        } else if (arg == "--chain-steps" && i + 1 < argc) {
            long steps = 0;
            if (!ParseLong(argv[++i], steps) || steps < 0 || steps > 1000) {
                std::fprintf(stderr, "quorvel-bench: --chain-steps takes 0 to 1000\n");
                return 2;
            }
            expertOptions.chainSteps = static_cast<int>(steps);
        } else if (arg == "--burn-in" && i + 1 < argc) {
            long steps = 0;
            if (!ParseLong(argv[++i], steps) || steps < 0 || steps > 10000) {
                std::fprintf(stderr, "quorvel-bench: --burn-in takes 0 to 10000\n");
                return 2;
            }
            expertOptions.burnIn = static_cast<int>(steps);
        } else if (arg == "--times" && i + 1 < argc) {
            timesPath = argv[++i];
        } else if (arg == "--log") {
            logging = true;
        } else if (arg == "--codes") {
            codes = true;
        } else if (arg == "--deal" && i + 1 < argc) {
            const std::string code = argv[++i];
            auto record = std::make_shared<HandRecord>();
            const HandRecord::CodeError error = HandRecord::FromCode(code, *record);
            if (error != HandRecord::CodeError::None) {
                std::fprintf(stderr,
                             error == HandRecord::CodeError::Foreign
                                 ? "quorvel-bench: --deal: %s is a deal this game cannot play\n"
                                 : "quorvel-bench: --deal: %s is not a deal code\n",
                             code.c_str());
                return 2;
            }
            options.deal = record;
        } else if (arg == "--hint-audit") {
            hintAudit = true;
        } else if (arg == "--check") {
            options.audit = true;
        } else if (arg == "--rules" && i + 1 < argc) {
            const std::string name = argv[++i];
            if (!HouseRules::Preset(name, options.rules)) {
                std::string known;
                for (const std::string& preset : HouseRules::PresetNames()) known += " " + preset;
                std::fprintf(stderr, "quorvel-bench: unknown rules preset \"%s\" (known:%s)\n",
                             name.c_str(), known.c_str());
                return 2;
            }
        } else if (arg == "--rule" && i + 1 < argc) {
            const std::string item = argv[++i];
            const size_t eq = item.find('=');
            const std::string name = item.substr(0, eq);
            if (eq == std::string::npos || !options.rules.Set(name, item.substr(eq + 1))) {
                std::string known;
                for (const HouseRules::Switch& rule : HouseRules::Switches()) {
                    known += std::string("\n  ") + rule.name + "=";
                    for (size_t v = 0; v < rule.values.size(); ++v)
                        known += std::string(v ? "|" : "") + rule.values[v];
                }
                std::fprintf(stderr, "quorvel-bench: unknown rule \"%s\"; the rules are:%s\n",
                             item.c_str(), known.c_str());
                return 2;
            }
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
    if (fairness >= 0) {
        // Its one number is the seed.
        return RunFairness(fairness,
                           positional == 0   ? 1
                           : positional == 1 ? hands
                                             : options.seed,
                           playersGiven ? options.players : 0, levelGiven ? options.level : 0,
                           redeals, expertOptions);
    }
    if (options.deal) {
        // How the expert would have played the human's seat on that deal:
        // one hand, shown move by move, unless asked otherwise.
        options.players = options.deal->players;
        if (!seat3Given) seat3Expert = true;
        if (positional == 0) hands = 1;
        logging = true;
        std::printf("deal code %s\n", options.deal->Code().c_str());
    }
    // Timing every decision costs a little; the log run is about content, not speed.
    options.timeDecisions = true;

    // One searching seat object per expert seat, each with its own seed.
    std::vector<std::unique_ptr<Expert>> experts;
    std::vector<double> expertMicros;
    // The same decisions' processor time (the thread's own, whatever else runs).
    std::vector<double> expertCpuMicros;
    // Per decision thought in slices: its longest single call.
    std::vector<double> chunkMicros;
    auto addExpert = [&](int seat) {
        ExpertOptions chosen = expertOptions;
        chosen.seed = static_cast<uint64_t>(options.seed) * 4 + static_cast<uint64_t>(seat);
        experts.push_back(std::make_unique<Expert>(chosen));
        Expert* expert = experts.back().get();
        options.deciders[seat] = [expert, &expertMicros, &expertCpuMicros, &chunkMicros,
                                  sliceNanos](const Game& game) {
            using Clock = std::chrono::steady_clock;
            auto micros = [](Clock::time_point from) {
                return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
            };
            auto begin = Clock::now();
            const double cpuBegin = ThreadCpuMicros();
            if (sliceNanos <= 0) {
                expert->Decide(game);
            } else {
                // As the table thinks: Begin on one frame, a slice on each later one;
                // the longest of these calls is what a frame may wait.
                double longest = 0.0;
                auto at = Clock::now();
                expert->Begin(game);
                longest = micros(at);
                while (!expert->Done()) {
                    at = Clock::now();
                    expert->Think(sliceNanos);
                    longest = std::max(longest, micros(at));
                }
                chunkMicros.push_back(longest);
            }
            expertMicros.push_back(micros(begin));
            expertCpuMicros.push_back(ThreadCpuMicros() - cpuBegin);
            return expert->Move();
        };
    };
    if (opponentsExpert)
        for (int seat = 0; seat < 3; ++seat) addExpert(seat);
    if (seat3Expert) addExpert(3);
    std::unique_ptr<ExpertHint> hint;
    if (seat3HintExpert) {
        ExpertOptions chosen = expertOptions;
        chosen.seed = static_cast<uint64_t>(options.seed) * 4 + 3;
        hint = std::make_unique<ExpertHint>(chosen);
        ExpertHint* aid = hint.get();
        options.deciders[3] = [aid, &expertMicros](const Game& game) {
            auto begin = std::chrono::steady_clock::now();
            aid->Begin(game);
            while (!aid->Think(4000000)) {
            }
            expertMicros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                    .count());
            if (aid->PrefersPass() || aid->Ranked().empty()) return std::vector<int>();
            return aid->Ranked().front();
        };
    }

    auto start = std::chrono::steady_clock::now();
    SelfPlay play(options);
    if (logging) play.log = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    // Per deal (a rotation group in duplicate mode): seat 3's share of first
    // places and units a hand.
    Tally firsts;
    Tally units;
    const long group = options.duplicate ? 4 : 1;
    double groupFirsts = 0.0;
    double groupUnits = 0.0;
    for (long hand = 0; hand < hands; ++hand) {
        play.PlayHand();
        if (codes) std::printf("code %ld %s\n", hand, play.LastHand().Code().c_str());
        groupFirsts += play.lastPlaces()[3] == 0 ? 1.0 : 0.0;
        groupUnits += play.lastUnits()[3];
        if ((hand + 1) % group == 0) {
            firsts.Add(groupFirsts / static_cast<double>(group));
            units.Add(groupUnits / static_cast<double>(group));
            groupFirsts = 0.0;
            groupUnits = 0.0;
        }
    }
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
    std::printf("seat3 first share %.2f%% +- %.2f (95%%, %ld deals)\n", 100.0 * firsts.Mean(),
                100.0 * firsts.HalfWidth(), firsts.n);
    std::printf("seat3 units/hand %.3f +- %.3f (95%%)\n", units.Mean(), units.HalfWidth());
    // Sums for combining runs: deals, then sum and sum of squares of each.
    std::printf("tally %ld %.6f %.6f %.6f %.6f\n", firsts.n, firsts.sum, firsts.squares, units.sum,
                units.squares);
    if (!expertMicros.empty()) {
        std::vector<double> sorted = expertMicros;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) {
            return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
        };
        std::printf("expert decisions %zu ms p50 %.2f p90 %.2f p99 %.2f max %.2f\n", sorted.size(),
                    at(0.5) / 1000.0, at(0.9) / 1000.0, at(0.99) / 1000.0, sorted.back() / 1000.0);
        // Some platforms (node) keep no thread clock: nothing to print then.
        if (!expertCpuMicros.empty() &&
            *std::max_element(expertCpuMicros.begin(), expertCpuMicros.end()) > 0.0) {
            std::vector<double> cpu = expertCpuMicros;
            std::sort(cpu.begin(), cpu.end());
            auto q = [&](double f) {
                return cpu[std::min(cpu.size() - 1, static_cast<size_t>(f * cpu.size()))];
            };
            std::printf("expert decisions cpu ms p50 %.2f p90 %.2f p99 %.2f max %.2f\n",
                        q(0.5) / 1000.0, q(0.9) / 1000.0, q(0.99) / 1000.0, cpu.back() / 1000.0);
        }
        if (!chunkMicros.empty()) {
            std::vector<double> chunks = chunkMicros;
            std::sort(chunks.begin(), chunks.end());
            auto chunk = [&](double q) {
                return chunks[std::min(chunks.size() - 1, static_cast<size_t>(q * chunks.size()))];
            };
            std::printf("expert longest call a decision, ms p50 %.2f p99 %.2f max %.2f\n",
                        chunk(0.5) / 1000.0, chunk(0.99) / 1000.0, chunks.back() / 1000.0);
        }
        if (timesPath != nullptr) {
            if (FILE* out = std::fopen(timesPath, "w")) {
                for (double micros : expertMicros) std::fprintf(out, "%.1f\n", micros);
                std::fclose(out);
            }
        }
    }
    if (options.audit) {
        std::printf("violations %ld\n", play.violations());
        for (const std::string& note : play.violationNotes()) std::printf("  %s\n", note.c_str());
    }
    if (hintAudit) {
        std::printf(
            "hint audit %ld turns, %ld spoil a shape needlessly, %ld spend a bomb needlessly\n",
            hintTurns, hintSpoils, hintBombs);
    }
    std::printf("rules %s\n",
                options.rules.IsStandard() ? "standard" : options.rules.Format().c_str());
    std::printf("signature %016" PRIx64 "\n", play.signature());
    if (hintAudit && hintSpoils + hintBombs > 0) return 1;
    return options.audit && play.violations() > 0 ? 1 : 0;
}
