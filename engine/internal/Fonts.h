// Open TrueType fonts by (file, pixel size), shared by labels (not for screens).
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {
namespace internal {

// The font of that resource name at that pixel size, opened once. A missing file falls
// back to a system font (one warning line per name); nullptr when nothing opens.
TTF_Font* openFont(const std::string& fontFile, int pixelSize, int outline = 0);
void closeAllFonts();

}  // namespace internal
}  // namespace engine
