/*
 * Opens each font once per resolved path, pixel size and outline, and hands out the shared
 * pointer. A name that is not found falls back to the first system font present. The cache keeps
 * ownership: closing all fonts makes every pointer given out invalid.
 */
#include "engine/internal/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace internal {

namespace {
std::map<std::tuple<std::string, int, int>, TTF_Font*>& fonts() {
    static std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
    return open;
}
std::set<std::string>& warned() {
    static std::set<std::string> names;
    return names;
}

const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
};

std::string resolve(const std::string& fontFile) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (!path.empty()) return path;
    for (const char* f : kSystemFonts) {
        path = FileUtils::getInstance().fullPathForFilename(f);
        if (!path.empty()) {
            // The insert succeeds only for a new name, which limits the warning to one per name.
            if (warned().insert(fontFile).second)
                Log::warn("label", "missing font " + fontFile + ", using " + f);
            return path;
        }
    }
    if (warned().insert(fontFile).second)
        Log::warn("label", "missing font " + fontFile + " and no system font");
    return "";
}
}  // namespace

TTF_Font* openFont(const std::string& fontFile, int pixelSize, int outline) {
    if (!TTF_WasInit()) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    std::string path = resolve(fontFile);
    if (path.empty()) return nullptr;
    // Keyed by the resolved path, so two missing names that fall back to one system font share it.
    auto key = std::make_tuple(path, pixelSize, outline);
    auto it = fonts().find(key);
    if (it != fonts().end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        Log::warn("label", "cannot open font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    // The outline is a setting of the font object itself, so it must be in the key or other users
    // would change too.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts()[key] = font;
    return font;
}

void closeAllFonts() {
    // After SDL_ttf has shut down, the pointers are only dropped.
    if (TTF_WasInit())
        for (auto& [key, font] : fonts()) TTF_CloseFont(font);
    fonts().clear();
}

}  // namespace internal
}  // namespace engine
