// A picture loaded into the renderer. Screens only pass textures around; the backend
// owns the pixels. No SDL in this header.
#pragma once
#include <cstdint>

#include <functional>
#include <memory>
#include <string>

#include "engine/Size.h"

struct SDL_Texture;

namespace engine {

class Texture {
public:
    Texture(SDL_Texture* texture, int pixelsWide, int pixelsHigh, std::string path);
    // A picture whose size is known but whose pixels are decoded by load on first
    // use (the first draw): an atlas the first screen does not show costs nothing
    // until a screen shows it. load returns the texture and its size, or nullptr.
    using Loader = std::function<SDL_Texture*(int& pixelsWide, int& pixelsHigh)>;
    Texture(Loader load, int pixelsWide, int pixelsHigh, std::string path);
    // start begins the decode ahead of the first draw (on another thread), so that
    // the loader later only collects it.
    Texture(Loader load, std::function<void()> start, int pixelsWide, int pixelsHigh,
            std::string path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    // The size in design points: pixels / content scale factor.
    Size getContentSize() const;
    const std::string& getPath() const { return path; }
    // The file the pixels come from, as the search paths found it ("" for a
    // drawn texture): a picture with words has one per language.
    const std::string& getFile() const { return file; }
    void setFile(std::string found) { file = std::move(found); }
    // Decodes a picture made with a loader the first time.
    SDL_Texture* getHandle() const {
        if (handle == nullptr && loader) load();
        return handle;
    }
    bool isLoaded() const { return handle != nullptr; }
    // Pixels in hand, or a loader to decode them.
    bool canDraw() const { return handle != nullptr || static_cast<bool>(loader); }
    // Decoded at least once (perhaps let go since).
    bool wasLoaded() const { return handle != nullptr || static_cast<bool>(reloader); }
    // The frame (Renderer::frameNumber) it was last drawn in.
    uint64_t getLastDrawn() const { return lastDrawn; }
    void markDrawn(uint64_t frame) const { lastDrawn = frame; }
    // The frame a picture drawn as one (the backdrop) was made in with this one in it.
    uint64_t getKeptSince() const { return keptSince; }
    void markKept(uint64_t frame) const { keptSince = frame; }
    // Gives a picture made from pixels in hand the loader (and starter) to decode it
    // again, so that it too can be let go.
    void setReloader(Loader load, std::function<void()> start) {
        reloader = std::move(load);
        restarter = std::move(start);
    }
    // Lets the pixels go, to be decoded again by the next draw: for a picture made
    // with a loader (or given one) only. False when there is nothing to let go.
    bool unload() const;
    // Asks for the pixels ahead of the first draw; false when they are already there
    // or the picture cannot be decoded ahead (then the first draw decodes it).
    bool prefetch() const {
        if (handle != nullptr || !loader || !starter) return false;
        std::function<void()> once = std::move(starter);
        starter = nullptr;
        once();
        return true;
    }
    // Unique for the process: tells two textures apart even at a reused address.
    uint64_t getSerial() const { return serial; }

private:
    void load() const;
    mutable SDL_Texture* handle;
    mutable Loader loader;
    // The loader and starter kept for decoding again after unload.
    mutable Loader reloader;
    mutable std::function<void()> restarter;
    mutable std::function<void()> starter;
    mutable uint64_t lastDrawn = 0;
    mutable uint64_t keptSince = 0;
    // The renderer a texture belongs to frees it when it goes; a texture outliving its
    // renderer (a node kept past shutdown) must not free it again.
    mutable unsigned generation;
    uint64_t serial;
    int width;
    int height;
    std::string path;
    std::string file;
};

}  // namespace engine
