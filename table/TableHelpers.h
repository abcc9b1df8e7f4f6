// Small helpers the play table's files share: its random draws (the engine's shared
// source, never the deal's) and printf-style texts. Screen code only.
#pragma once

#include <cstdio>
#include <string>

#include "engine/store/SharedRandom.h"

namespace table {

// A uniform integer from low to high, both included.
inline int Random(int low, int high) {
    return engine::SharedRandom::uniform(low, high);
}

// format with one integer, as the picture and label names of the table use it.
inline std::string Formatted(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

}  // namespace table
