// Open TrueType fonts by (file, pixel size), shared by labels (not for screens).
#pragma once

#include <cstdint>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {
namespace internal {

// The font of that resource name at that pixel size, opened once. A missing file falls
// back to a system font (one warning line per name); nullptr when nothing opens.
TTF_Font* openFont(const std::string& fontFile, int pixelSize, int outline = 0);
// Closes the fonts no label has used in the last frames frames of the window
// (Renderer::frameNumber), with their glyph caches: a screen's labels are laid out once,
// so most sizes serve only its first frames. Returns how many; the next use opens one
// again.
int closeUnusedFonts(uint64_t frames);
int openFonts();
void closeAllFonts();

}  // namespace internal
}  // namespace engine
