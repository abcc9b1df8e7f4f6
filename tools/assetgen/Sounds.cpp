#include "Sounds.h"

#include "Pack.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {

constexpr int kRate = 22050;

using Samples = std::vector<double>;

// A fixed-seed noise source so that the same build writes the same bytes.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 23) - 1.0;
    }
};

Samples silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0);
}

void addTone(Samples& s, double start, double dur, double f0, double f1, double amp, double attack,
             double decay, double harmonics = 0) {
    size_t i0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
    if (s.size() < i0 + n) s.resize(i0 + n, 0.0);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate, u = t / dur;
        double f = f0 + (f1 - f0) * u;
        phase += 2 * M_PI * f / kRate;
        double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-t * decay);
        double v = std::sin(phase) + harmonics * 0.5 * std::sin(2 * phase) +
                   harmonics * 0.25 * std::sin(3 * phase);
        s[i0 + i] += amp * env * v;
    }
}

// Noise through a one-pole low-pass; cutoff in Hz.
void addNoise(Samples& s, double start, double dur, double amp, double decay, double cutoff,
              uint32_t seed, double highpass = 0) {
    size_t i0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
    if (s.size() < i0 + n) s.resize(i0 + n, 0.0);
    Noise noise(seed);
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate), lp = 0, lp2 = 0;
    double b = highpass > 0 ? 1 - std::exp(-2 * M_PI * highpass / kRate) : 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        lp += a * (noise.next() - lp);
        double v = lp;
        if (b > 0) {
            lp2 += b * (lp - lp2);
            v = lp - lp2;
        }
        s[i0 + i] += amp * std::exp(-t * decay) * v * std::min(1.0, t * 2000);
    }
}

void normalise(Samples& s, double peak) {
    double m = 1e-9;
    for (double v : s) m = std::max(m, std::fabs(v));
    for (double& v : s) v *= peak / m;
    // Short fades keep the ends free of clicks.
    size_t fade = std::min<size_t>(s.size() / 4, kRate / 200);
    for (size_t i = 0; i < fade; ++i) {
        double g = double(i) / fade;
        s[s.size() - 1 - i] *= g;
    }
}

std::string wav(const Samples& s) {
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 255);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 255);
        out += static_cast<char>(v >> 8);
    };
    uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(bytes);
    for (double v : s) {
        int q = static_cast<int>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return out;
}

Samples cardSlap(uint32_t seed, double amp = 1) {
    Samples s = silence(0.12);
    addNoise(s, 0, 0.12, amp, 45, 5000, seed, 300);
    addTone(s, 0, 0.08, 180, 90, amp * 0.5, 0.001, 50);
    return s;
}

struct Effect {
    const char* name;
    std::function<Samples()> make;
    double peak = 0.85;  // interface ticks stay quieter than the table's events
};

const std::vector<Effect>& effects() {
    static const std::vector<Effect> kEffects = {
        {"bomb",
         [] {
             Samples s = silence(1.3);
             addTone(s, 0, 1.2, 90, 35, 1.0, 0.002, 3.5, 0.6);
             addNoise(s, 0, 1.2, 0.9, 4, 1200, 11);
             addNoise(s, 0, 0.3, 0.5, 12, 6000, 12, 500);
             return s;
         }},
        {"bridging_cards",
         [] {
             Samples s = silence(0.7);
             double t = 0, gap = 0.045;
             for (int i = 0; i < 16; ++i) {
                 addNoise(s, t, 0.04, 0.6, 80, 6000, 20 + i, 800);
                 t += gap;
                 gap *= 0.93;
             }
             return s;
         }},
        {"bubble",
         [] {
             Samples s = silence(0.14);
             addTone(s, 0, 0.12, 320, 980, 1.0, 0.002, 25);
             return s;
         },
         0.6},
        {"button_click",
         [] {
             Samples s = silence(0.06);
             addTone(s, 0, 0.05, 1800, 1200, 0.8, 0.0005, 90);
             addNoise(s, 0, 0.02, 0.4, 200, 8000, 31, 2000);
             return s;
         },
         0.55},
        {"crash",
         [] {
             Samples s = silence(0.5);
             addNoise(s, 0, 0.45, 1.0, 9, 2500, 41);
             addTone(s, 0, 0.2, 260, 70, 0.6, 0.001, 18);
             addNoise(s, 0.05, 0.3, 0.4, 14, 900, 42);
             return s;
         }},
        {"daily_bonus",
         [] {
             Samples s = silence(1.3);
             const double notes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
             for (int i = 0; i < 5; ++i)
                 addTone(s, i * 0.11, 0.8, notes[i], notes[i], 0.5, 0.003, 4.5, 0.5);
             addNoise(s, 0.45, 0.8, 0.08, 4, 9000, 51, 5000);
             return s;
         }},
        {"pass_button",
         [] {
             Samples s = silence(0.25);
             addTone(s, 0, 0.22, 520, 300, 0.7, 0.004, 14, 0.3);
             addNoise(s, 0, 0.2, 0.2, 16, 3000, 61, 600);
             return s;
         },
         0.6},
        {"playing_cards", [] { return cardSlap(71); }},
        {"score",
         [] {
             Samples s = silence(0.6);
             addTone(s, 0, 0.5, 987.77, 987.77, 0.6, 0.002, 8, 0.4);
             addTone(s, 0.09, 0.5, 1318.5, 1318.5, 0.6, 0.002, 7, 0.4);
             return s;
         }},
        {"select_card",
         [] {
             Samples s = silence(0.07);
             addNoise(s, 0, 0.05, 0.7, 110, 7000, 81, 1500);
             addTone(s, 0, 0.04, 900, 700, 0.3, 0.0005, 120);
             return s;
         },
         0.5},
        {"sfx-chat",
         [] {
             Samples s = silence(0.2);
             addTone(s, 0, 0.09, 600, 1100, 0.7, 0.002, 20);
             addTone(s, 0.08, 0.1, 900, 1500, 0.6, 0.002, 22);
             return s;
         },
         0.6},
        {"sfx-double-chip",
         [] {
             Samples s = silence(1.4);
             addTone(s, 0, 1.2, 300, 1200, 0.5, 0.05, 1.5, 0.5);
             for (int i = 0; i < 10; ++i)
                 addTone(s, 0.1 + i * 0.1, 0.25, 1500 + i * 180, 1500 + i * 180, 0.25, 0.002, 14);
             return s;
         }},
        {"sfx-double-explose",
         [] {
             Samples s = silence(1.0);
             addTone(s, 0, 0.8, 120, 45, 0.9, 0.002, 5, 0.6);
             addNoise(s, 0, 0.8, 0.7, 6, 3000, 91);
             for (int i = 0; i < 8; ++i)
                 addTone(s, 0.1 + i * 0.07, 0.2, 2200 + (i % 3) * 400, 2200 + (i % 3) * 400, 0.2,
                         0.001, 20);
             return s;
         }},
        {"sfx-lose",
         [] {
             Samples s = silence(1.2);
             const double notes[] = {392.0, 369.99, 349.23, 293.66};
             for (int i = 0; i < 4; ++i)
                 addTone(s, i * 0.22, i == 3 ? 0.7 : 0.3, notes[i], notes[i] * (i == 3 ? 0.97 : 1),
                         0.5, 0.01, i == 3 ? 3 : 6, 0.6);
             return s;
         }},
        {"shuffle",
         [] {
             Samples s = silence(0.08);
             addNoise(s, 0, 0.07, 0.8, 60, 6500, 101, 900);
             return s;
         },
         0.5},
    };
    return kEffects;
}

struct Line {
    const char* name;
    const char* text;
    int syllables;
};

const Line kLines[] = {
    {"chet_may_ne", "Chết mày nè!", 3}, {"may_ha_buoi", "Mày hả bưởi!", 3},
    {"ngon_do_day", "Ngon đó đây!", 3}, {"thua_di_cung", "Thua đi cưng!", 3},
    {"sfx-haine", "Hai nè!", 2},        {"sfx-doiheone", "Đôi heo nè!", 3},
};

// Without the voice: a cheerful voice-like babble, one vowel per syllable,
// with the rising and falling pitch of a spoken exclamation.
Samples babble(int syllables, uint32_t seed) {
    Samples s = silence(0.22 * syllables + 0.15);
    Noise n(seed);
    for (int k = 0; k < syllables; ++k) {
        double start = 0.05 + k * 0.22, dur = 0.18;
        double f0 = 170 + 40 * n.next() + (k == syllables - 1 ? 60 : 0);
        double f1 = k == syllables - 1 ? f0 * 1.35 : f0 * 0.92;
        size_t i0 = static_cast<size_t>(start * kRate), len = static_cast<size_t>(dur * kRate);
        double phase = 0;
        double formant = 700 + 300 * n.next();
        for (size_t i = 0; i < len; ++i) {
            double t = double(i) / kRate, u = t / dur;
            double f = f0 + (f1 - f0) * u;
            phase += 2 * M_PI * f / kRate;
            double env = std::sin(M_PI * u);
            double v = 0;
            for (int hmn = 1; hmn < 12; ++hmn) {
                double fh = f * hmn;
                double g = std::exp(-std::pow((fh - formant) / 400, 2)) +
                           0.6 * std::exp(-std::pow((fh - 2 * formant) / 600, 2)) + 0.3 / hmn;
                v += g * std::sin(hmn * phase);
            }
            s[i0 + i] += env * v;
        }
    }
    return s;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Runs espeak-ng without a shell (the text is an argument, never parsed).
bool speak(const std::string& espeak, const std::string& text, const std::string& path) {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execl(espeak.c_str(), espeak.c_str(), "-v", "vi", "-s", "150", "-p", "55", "-w",
              path.c_str(), text.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    std::string data;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && readFile(path, data) &&
           data.size() > 44 + 2000 && data.compare(0, 4, "RIFF") == 0;
}

}  // namespace

bool writeSounds(const std::string& dir, const std::string& espeakPath, bool& spokenByVoice) {
    bool ok = true;
    for (const Effect& e : effects()) {
        Samples s = e.make();
        normalise(s, e.peak);
        ok = writeFile(dir + "/sounds/" + e.name + ".wav", wav(s)) && ok;
    }
    spokenByVoice = !espeakPath.empty() && access(espeakPath.c_str(), X_OK) == 0;
    uint32_t seed = 7;
    for (const Line& l : kLines) {
        std::string path = dir + "/sounds/" + l.name + ".wav";
        if (!makeParentDirs(path)) return false;
        if (spokenByVoice && speak(espeakPath, l.text, path)) continue;
        spokenByVoice = false;
        Samples s = babble(l.syllables, seed++);
        normalise(s, 0.8);
        ok = writeFile(path, wav(s)) && ok;
    }
    return ok;
}

}  // namespace assetgen
