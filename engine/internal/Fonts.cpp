/*
 * Keeps open fonts in one table keyed by resolved path, clamped pixel size and outline, and hands
 * out pointers that the table still owns. openFont stamps an entry with the current frame number
 * on each use, and closeUnusedFonts compares those stamps to decide what to close. A returned
 * pointer is therefore good only until closeUnusedFonts or closeAllFonts closes its font.
 */
#include "engine/internal/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace internal {

namespace {
struct OpenFont {
    TTF_Font* font;
    // The window's frame (Renderer::frameNumber) a label last used it in.
    uint64_t lastUsed;
};
std::map<std::tuple<std::string, int, int>, OpenFont>& fonts() {
    static std::map<std::tuple<std::string, int, int>, OpenFont> open;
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

// Tries the asked name first, then the system fonts in order; an empty result means none was
// found. warned() holds the names already logged, shared by both messages.
std::string resolve(const std::string& fontFile) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (!path.empty()) return path;
    for (const char* f : kSystemFonts) {
        path = FileUtils::getInstance().fullPathForFilename(f);
        if (!path.empty()) {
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
    // The path is the resolved one, so missing names that fall back to the same system font share
    // an entry. The outline belongs in the key because SDL_ttf keeps it as state of the font.
    auto key = std::make_tuple(path, pixelSize, outline);
    const uint64_t now = Renderer::frameNumber();
    auto it = fonts().find(key);
    if (it != fonts().end()) {
        it->second.lastUsed = now;
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        Log::warn("label", "cannot open font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts()[key] = OpenFont{font, now};
    return font;
}

int closeUnusedFonts(uint64_t frames) {
    if (!TTF_WasInit()) return 0;
    const uint64_t now = Renderer::frameNumber();
    int closed = 0;
    for (auto it = fonts().begin(); it != fonts().end();) {
        // With frames at 60, a font last used in frame 100 stays through frame 160 and closes in
        // 161. Subtracting from now instead would wrap in the first frames.
        if (it->second.lastUsed + frames < now) {
            TTF_CloseFont(it->second.font);
            it = fonts().erase(it);
            ++closed;
        } else {
            ++it;
        }
    }
    return closed;
}

int openFonts() {
    return static_cast<int>(fonts().size());
}

void closeAllFonts() {
    // Once SDL_ttf has shut down its fonts can't be closed, so only the entries go.
    if (TTF_WasInit())
        for (auto& [key, open] : fonts()) TTF_CloseFont(open.font);
    fonts().clear();
}

}  // namespace internal
}  // namespace engine
