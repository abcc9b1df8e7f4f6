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
    // The pixels went into the target given (pixels stays empty).
    bool inTarget = false;
};

// Pixels made ready for a picture before its decode (a texture's own): rows of `pitch`
// bytes for a picture of w x h, opaque or not, as its file's first chunks state.
struct PictureTarget {
    void* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
    bool opaque = false;
};

// The size a PNG file's header states, from its first 24 bytes; false for anything
// else (the picture is then measured by decoding it).
bool pictureSize(const unsigned char* data, size_t size, int& w, int& h);

// A PNG file's size and whether it is opaque (no alpha channel, no transparent colour),
// from the chunks ahead of its pixels; false for anything else.
bool pictureLayout(const unsigned char* data, size_t size, int& w, int& h, bool& opaque);

// False with why for a file that is not a picture or is damaged. With a target, a PNG
// file whose pixels match it in size and opacity is decoded into it (inTarget); any
// other picture into pixels of its own, as without.
bool decodePicture(const unsigned char* data, size_t size, DecodedPicture& out, std::string& why,
                   const PictureTarget* into = nullptr);

}  // namespace internal
}  // namespace engine
