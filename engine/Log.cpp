#include "engine/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<bool> quietFlag{false};
std::atomic<int> warnings{0};
}  // namespace

void Log::warn(const char* module, const std::string& message) {
    ++warnings;
    if (!quietFlag) std::fprintf(stderr, "%s: %s\n", module, message.c_str());
}

void Log::setQuiet(bool quiet) {
    quietFlag = quiet;
}

int Log::warningCount() {
    return warnings;
}

}  // namespace engine
