// Synthesised sound effects and spoken lines of the pack (16-bit mono WAV).
// Build-time tool only; the game never links it.
#pragma once

#include <string>

namespace assetgen {

// Writes every sounds/*.wav of the pack into dir. The spoken lines use the
// espeak-ng program at espeakPath with its Vietnamese voice when that path is
// not empty and the voice speaks; otherwise they are synthesised. Sets
// spokenByVoice to whether the voice was used. Returns false on a write error.
bool writeSounds(const std::string& dir, const std::string& espeakPath, bool& spokenByVoice);

}  // namespace assetgen
