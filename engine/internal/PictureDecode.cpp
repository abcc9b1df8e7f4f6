/*
 * Turns picture files into 32-bit pixels, choosing the decoder by the file's first bytes rather
 * than its name. decodePicture sends PNG data to libpng and the rest to SDL_image; under
 * Emscripten everything goes to SDL_image. pictureSize and pictureLayout read only the leading
 * chunks, so a caller can prepare a PictureTarget before the decode. Their idea of size and
 * opacity has to agree with decodePng's, or the target is passed over and the pixels land in the
 * picture's own memory.
 */
#include "engine/internal/PictureDecode.h"

#include <SDL.h>

#include <csetjmp>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include "engine/internal/ImageLibrary.h"

namespace engine {
namespace internal {

namespace {

// Bounds both the header check and the PNG decode: at 16384 a side, a row is 65536 bytes and a
// whole picture 1 GiB, so the int casts and pitch sums can't overflow.
constexpr uint32_t kLargestSide = 16384;

// Written whole by the decoder: nothing zeroed first.
uint32_t* newPixels(size_t count) {
    return static_cast<uint32_t*>(allocatePicture(count * sizeof(uint32_t)));
}

#ifndef __EMSCRIPTEN__
// Read position in the caller's bytes, which are not copied. at never passes size, so size - at
// can't wrap.
struct Cursor {
    const unsigned char* data;
    size_t size;
    size_t at;
};

// libpng's read callback. It must deliver exactly n bytes or fail; png_error does not return, so
// the copy below is reached only with enough data left.
void readBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* c = static_cast<Cursor*>(png_get_io_ptr(png));
    if (n > c->size - c->at) png_error(png, "truncated");
    std::memcpy(out, c->data + c->at, n);
    c->at += n;
}

struct ErrorText {
    char text[128];
};

// libpng requires that an error handler never return. This one saves the message, cut to fit the
// buffer, and jumps back to the setjmp in decodePng.
void onError(png_structp png, png_const_charp message) {
    auto* e = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(e->text, sizeof e->text, "%s", message);
    png_longjmp(png, 1);
}

// Replaces libpng's default, which prints to stderr; decoding goes on after a warning.
void onWarning(png_structp, png_const_charp) {}

// libpng straight into the texture's layout: one pass, no surface between.
bool decodePng(const unsigned char* data, size_t size, DecodedPicture& out, std::string& why,
               const PictureTarget* into) {
    ErrorText error{"damaged"};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (png == nullptr) {
        why = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    Cursor cursor{data, size, 0};
    // Declared before setjmp because jumping back over the destructor of an object made later
    // would be undefined.
    std::unique_ptr<png_bytep[]> rows;
    // A png_error in any later step returns here, so this one branch does the cleanup. A target
    // may already hold some rows by then, and inTarget goes back to false so they don't count as a
    // picture.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.pixels.reset();
        out.inTarget = false;
        why = error.text;
        return false;
    }
    png_set_read_fn(png, &cursor, readBytes);
    // Every chunk keeps its checksum; the stream's own second one adds nothing to that.
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) png_error(png, "unlikely size");
    const bool transparent =
        (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // From here to png_read_update_info, each step brings one kind of PNG to four 8-bit channels.
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        // Scales as well as widens: a 1-bit sample of 1 becomes 255, where packing alone would
        // leave it 1.
        if (depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    // Bytes B, G, R, A: the 32-bit word 0xAARRGGBB on a little-endian machine.
    png_set_bgr(png);
    if (!transparent) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the steps chosen above, so they must all come before it; the row size checked next
    // is the one after conversion.
    png_read_update_info(png, info);
    // The rows below are set out for four bytes a pixel, 400 for a width of 100; a longer row
    // would write past its end.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
        png_error(png, "unexpected row layout");
    // The pitch may exceed the packed row, but size and opacity must match exactly; otherwise the
    // picture gets its own pixels.
    out.inTarget = into != nullptr && into->pixels != nullptr &&
                   into->w == static_cast<int>(w) && into->h == static_cast<int>(h) &&
                   into->opaque == !transparent && into->pitch >= static_cast<int>(w) * 4;
    rows.reset(new png_bytep[h]);
    if (out.inTarget) {
        auto* base = static_cast<png_bytep>(into->pixels);
        // Steps by the target's pitch: with 512 bytes a row, row 2 starts at byte 1024 even if the
        // picture fills only 400 of each.
        for (png_uint_32 y = 0; y < h; ++y) rows[y] = base + static_cast<size_t>(y) * into->pitch;
    } else {
        out.pixels.reset(newPixels(static_cast<size_t>(w) * h));
        if (!out.pixels) png_error(png, "out of memory");
        for (png_uint_32 y = 0; y < h; ++y)
            rows[y] = reinterpret_cast<png_bytep>(out.pixels.get() + static_cast<size_t>(y) * w);
    }
    png_read_image(png, rows.get());
    // Reads the chunks after the pixels too, so a file cut off there fails as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.w = static_cast<int>(w);
    out.h = static_cast<int>(h);
    out.opaque = !transparent;
    return true;
}
#endif

// Anything else SDL_image reads, converted to the same layout.
bool decodeOther(const unsigned char* data, size_t size, DecodedPicture& out, std::string& why) {
    const ImageLibrary* library = imageLibrary();
    if (library == nullptr) {
        why = SDL_GetError();
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) {
        why = SDL_GetError();
        return false;
    }
    // The 1 makes the loader close rw, on failure too, so it is not closed here.
    SDL_Surface* surface = library->load(rw, 1);
    if (surface == nullptr) {
        why = SDL_GetError();
        return false;
    }
    const bool opaque = surface->format->Amask == 0 && !SDL_HasColorKey(surface);
    const int w = surface->w, h = surface->h;
    out.pixels.reset(newPixels(static_cast<size_t>(w) * h));
    if (!out.pixels) {
        SDL_FreeSurface(surface);
        why = "out of memory";
        return false;
    }
    const int done = SDL_ConvertPixels(
        w, h, surface->format->format, surface->pixels, surface->pitch,
        opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888, out.pixels.get(), w * 4);
    SDL_FreeSurface(surface);
    if (done != 0) {
        why = SDL_GetError();
        out.pixels.reset();
        return false;
    }
    // RGB888 leaves the top byte without meaning; setting it matches decodePng's filler, so
    // 0x00336699 becomes 0xff336699.
    if (opaque)
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) out.pixels[i] |= 0xff000000u;
    out.w = w;
    out.h = h;
    out.opaque = opaque;
    return true;
}

}  // namespace

bool pictureSize(const unsigned char* data, size_t size, int& w, int& h) {
    // The signature, then the header chunk: its length (13), "IHDR", width, height.
    static const unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                             0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (size < 24 || std::memcmp(data, kStart, sizeof kStart) != 0) return false;
    // PNG numbers are big-endian: bytes 0, 0, 1, 44 give 300. Widening before the shift keeps a
    // high first byte out of the sign bit.
    auto word = [data](size_t at) {
        return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
               (uint32_t{data[at + 2]} << 8) | uint32_t{data[at + 3]};
    };
    const uint32_t pw = word(16), ph = word(20);
    if (pw == 0 || ph == 0 || pw > kLargestSide || ph > kLargestSide) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// Walks the chunks from the header until tRNS or IDAT settles the question. On false, opaque is
// untouched, but w and h may already be set.
bool pictureLayout(const unsigned char* data, size_t size, int& w, int& h, bool& opaque) {
    if (!pictureSize(data, size, w, h) || size < 33) return false;
    // The header's colour type: 4 and 6 carry alpha. A transparent colour (tRNS) comes
    // before the first pixel chunk (IDAT) if at all.
    const unsigned colour = data[25];
    bool transparent = (colour & 4u) != 0;
    // 8 bytes of signature plus the 25 of the header chunk: length, type, 13 of data, checksum.
    size_t at = 33;
    while (!transparent) {
        if (size - at < 8) return false;
        const uint32_t length = (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                                (uint32_t{data[at + 2]} << 8) | uint32_t{data[at + 3]};
        const unsigned char* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) break;
        // 12 is the length, type and checksum around a chunk's data. Testing it first keeps the
        // subtraction from wrapping, and at stays within size.
        if (size - at < 12 || length > size - at - 12) return false;
        if (std::memcmp(type, "tRNS", 4) == 0) transparent = true;
        at += 12 + size_t{length};
    }
    opaque = !transparent;
    return true;
}

bool decodePicture(const unsigned char* data, size_t size, DecodedPicture& out, std::string& why,
                   const PictureTarget* into) {
    // Frees pixels left from an earlier use, and leaves a failed decode with size 0.
    out = DecodedPicture{};
#ifndef __EMSCRIPTEN__
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= 8 && std::memcmp(data, kSignature, 8) == 0)
        return decodePng(data, size, out, why, into);
#else
    (void)into;
#endif
    return decodeOther(data, size, out, why);
}

}  // namespace internal
}  // namespace engine
