// A picture loaded into the renderer. Screens only pass textures around; the backend
// owns the pixels. No SDL in this header.
#pragma once
#include <cstdint>

#include <memory>
#include <string>

#include "engine/Size.h"

struct SDL_Texture;

namespace engine {

class Texture {
public:
    Texture(SDL_Texture* texture, int pixelsWide, int pixelsHigh, std::string path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    // The size in design points: pixels / content scale factor.
    Size getContentSize() const;
    const std::string& getPath() const { return path; }
    SDL_Texture* getHandle() const { return handle; }
    // Unique for the process: tells two textures apart even at a reused address.
    uint64_t getSerial() const { return serial; }

private:
    SDL_Texture* handle;
    // The renderer a texture belongs to frees it when it goes; a texture outliving its
    // renderer (a node kept past shutdown) must not free it again.
    unsigned generation;
    uint64_t serial;
    int width;
    int height;
    std::string path;
};

}  // namespace engine
