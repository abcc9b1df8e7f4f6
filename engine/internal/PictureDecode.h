// Pictures decoded straight into the pixels a texture takes: 32-bit words in the
// renderer's own layout (ARGB8888, or RGB888 for a picture without transparency),
// rows packed, nothing zeroed first. Safe on any thread; no renderer needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/internal/PictureMemory.h"

namespace engine {
namespace internal {

struct DecodedPicture {
    int w = 0, h = 0;
    // No pixel that is not fully covering: drawn without blending.
    bool opaque = false;
    std::unique_ptr<uint32_t[], PictureFree> pixels;
};

// The size a PNG file's header states, from its first 24 bytes; false for anything
// else (the picture is then measured by decoding it).
bool pictureSize(const unsigned char* data, size_t size, int& w, int& h);

// False with why for a file that is not a picture or is damaged.
bool decodePicture(const unsigned char* data, size_t size, DecodedPicture& out, std::string& why);

}  // namespace internal
}  // namespace engine
