// Test helper: card lists written the way players read them ("3s 4h Td 2h").
#pragma once

#include <string>
#include <vector>

// Ranks 3 4 5 6 7 8 9 T J Q K A 2, suits s c d h (weakest first).
inline std::vector<int> Cards(const std::string& text) {
    static const std::string kRanks = "3456789TJQKA2";
    static const std::string kSuits = "scdh";
    std::vector<int> result;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        int rank = static_cast<int>(kRanks.find(text[i]));
        int suit = static_cast<int>(kSuits.find(text[i + 1]));
        result.push_back(rank * 4 + suit);
        i += 2;
    }
    return result;
}
