// The engine's own picture decoding against SDL_image's reading of the same files.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/internal/PictureDecode.h"
#include "engine/internal/PictureMemory.h"
#include "tests/engine/TestImages.h"

namespace {

// A file the decoder meets, and whether its pixels have no transparency.
struct PngCase {
    const char* name;
    int colour, depth;
    bool interlaced, trns, opaque;
};

void append(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), n);
}

// A 7 x 5 PNG of the given colour type and depth whose samples vary by place.
std::string makePng(int colour, int depth, bool interlaced, bool withTrns) {
    const int w = 7, h = 5;
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, append, nullptr);
    png_set_IHDR(png, info, w, h, depth, colour,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[4] = {{200, 10, 10}, {10, 200, 10}, {10, 10, 200}, {250, 250, 250}};
        png_set_PLTE(png, info, palette, 4);
        if (withTrns) {
            png_byte alpha[2] = {0, 128};
            png_set_tRNS(png, info, alpha, 2, nullptr);
        }
    } else if (withTrns) {
        png_color_16 key{};
        key.red = key.green = key.blue = key.gray = 0;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    const int channels = colour == PNG_COLOR_TYPE_RGB          ? 3
                         : colour == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                               : 1;
    const int bytes = depth == 16 ? 2 : 1;
    std::vector<png_byte> image(static_cast<size_t>(w * h * channels * bytes + h * 8), 0);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y) {
        png_bytep row = image.data() + static_cast<size_t>(y) * (w * channels * bytes + 8);
        rows[static_cast<size_t>(y)] = row;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                int v = (x * 37 + y * 53 + c * 71) % 256;
                if (colour == PNG_COLOR_TYPE_PALETTE) v = (x + y) % 4;
                if (depth < 8) {
                    // Packed samples: only gray reaches here, x-th sample of the row.
                    const int per = 8 / depth, shift = 8 - depth * (x % per + 1);
                    row[x / per] |= static_cast<png_byte>((v % (1 << depth)) << shift);
                } else if (bytes == 2) {
                    row[(x * channels + c) * 2] = static_cast<png_byte>(v);
                    row[(x * channels + c) * 2 + 1] = static_cast<png_byte>(255 - v);
                } else {
                    row[x * channels + c] = static_cast<png_byte>(v);
                }
            }
    }
    if (interlaced) png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

TEST(PictureDecodeTest, EveryKindOfPngReadsAsSdlImageReadsIt) {
    SDL_Init(0);
    const PngCase cases[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false, true},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, false},
        {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false, false},
        {"rgb 16-bit", PNG_COLOR_TYPE_RGB, 16, false, false, true},
        {"rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, false},
        {"gray", PNG_COLOR_TYPE_GRAY, 8, false, false, true},
        {"gray 2-bit", PNG_COLOR_TYPE_GRAY, 2, false, false, true},
        {"gray and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false, true},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true, false},
        {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true, false},
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = makePng(c.colour, c.depth, c.interlaced, c.trns);
        engine::internal::DecodedPicture got;
        std::string why;
        ASSERT_TRUE(engine::internal::decodePicture(
            reinterpret_cast<const unsigned char*>(file.data()), file.size(), got, why))
            << why;
        EXPECT_EQ(got.opaque, c.opaque);
        SDL_Surface* read =
            IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
        ASSERT_NE(read, nullptr);
        SDL_Surface* want = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(read);
        ASSERT_NE(want, nullptr);
        ASSERT_EQ(got.w, want->w);
        ASSERT_EQ(got.h, want->h);
        int wrong = 0;
        for (int y = 0; y < got.h; ++y)
            for (int x = 0; x < got.w; ++x) {
                const Uint32 w = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(want->pixels) + y * want->pitch)[x];
                if (got.pixels[static_cast<size_t>(y * got.w + x)] != w) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(want);
    }
}

TEST(PictureDecodeTest, DamagedFilesAreRefusedWithAReason) {
    const std::string good = makePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false);
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a picture", "not a picture at all"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"only the signature", good.substr(0, 8)},
        {"a byte changed inside the pixels", flipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::internal::DecodedPicture got;
        std::string why;
        EXPECT_FALSE(engine::internal::decodePicture(
            reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), got, why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(got.pixels, nullptr);
    }
}

TEST(FileBytesTest, HoldsTheWholeFileOrRefusesWhatIsNoFile) {
    const std::string dir = enginetest::makeAssetFolder("filebytes");
    std::string big(3 * 65536 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    std::ofstream(dir + "/big.bin", std::ios::binary) << big;
    std::ofstream(dir + "/empty.bin", std::ios::binary).flush();
    engine::FileBytes file;
    ASSERT_TRUE(file.open(dir + "/big.bin"));
    ASSERT_EQ(file.size(), big.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), file.size()), big);
    ASSERT_TRUE(file.open(dir + "/empty.bin"));
    EXPECT_EQ(file.size(), 0u);
    EXPECT_FALSE(file.open(dir + "/missing.bin"));
    EXPECT_FALSE(file.open(dir));
    std::string text;
    ASSERT_TRUE(engine::FileUtils::readFile(dir + "/big.bin", text));
    EXPECT_EQ(text, big);
    EXPECT_FALSE(engine::FileUtils::readFile(dir, text));
}

TEST(PictureDecodeTest, APngHeaderStatesItsSizeAndNothingElseDoes) {
    const std::string good = makePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false);
    auto withWord = [&good](size_t at, uint32_t v) {
        std::string s = good;
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
        return s;
    };
    std::string otherChunk = good;
    otherChunk[15] = 'X';
    struct Case {
        const char* name;
        std::string bytes;
        bool known;
        int w, h;
    } cases[] = {
        {"a whole file", good, true, 7, 5},
        {"its first 24 bytes", good.substr(0, 24), true, 7, 5},
        {"23 bytes", good.substr(0, 23), false, 0, 0},
        {"not a picture", "not a picture, whatever its length", false, 0, 0},
        {"a first chunk that is not the header", otherChunk, false, 0, 0},
        {"no width", withWord(16, 0), false, 0, 0},
        {"a height past the largest picture", withWord(20, 16385), false, 0, 0},
        {"the largest picture", withWord(16, 16384), true, 16384, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        EXPECT_EQ(engine::internal::pictureSize(
                      reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), w, h),
                  c.known);
        if (c.known) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

// A texture made from a file's first chunks takes its decode: the same pixels as into
// the decoder's own, rows at the texture's pitch and nothing past them touched. A target
// the file does not match is left alone.
TEST(PictureDecodeTest, AFileDecodesIntoPixelsMadeFromItsFirstChunks) {
    const PngCase cases[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false, true},
        {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false, false},
        {"gray and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false, true},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true, false},
        {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true, false},
    };
    const uint32_t kUntouched = 0x5a5a5a5au;
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = makePng(c.colour, c.depth, c.interlaced, c.trns);
        const auto* data = reinterpret_cast<const unsigned char*>(file.data());
        int w = 0, h = 0;
        bool opaque = !c.opaque;
        ASSERT_TRUE(engine::internal::pictureLayout(data, file.size(), w, h, opaque));
        EXPECT_EQ(w, 7);
        EXPECT_EQ(h, 5);
        EXPECT_EQ(opaque, c.opaque);
        // The first chunks alone tell it too: the pixels need not have come yet.
        const size_t idat = file.find("IDAT");
        ASSERT_NE(idat, std::string::npos);
        bool early = !c.opaque;
        EXPECT_TRUE(engine::internal::pictureLayout(data, idat + 4, w, h, early));
        EXPECT_EQ(early, c.opaque);

        engine::internal::DecodedPicture own;
        std::string why;
        ASSERT_TRUE(engine::internal::decodePicture(data, file.size(), own, why)) << why;
        ASSERT_FALSE(own.inTarget);
        const int stride = 7 + 3;  // words a row, wider than the picture
        std::vector<uint32_t> texture(static_cast<size_t>(stride) * 5, kUntouched);
        const engine::internal::PictureTarget target{texture.data(), stride * 4, 7, 5, c.opaque};
        engine::internal::DecodedPicture into;
        ASSERT_TRUE(engine::internal::decodePicture(data, file.size(), into, why, &target)) << why;
        EXPECT_TRUE(into.inTarget);
        EXPECT_EQ(into.pixels, nullptr);
        EXPECT_EQ(into.opaque, c.opaque);
        int wrong = 0, touched = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < stride; ++x) {
                const uint32_t v = texture[static_cast<size_t>(y * stride + x)];
                if (x >= 7)
                    touched += v != kUntouched;
                else
                    wrong += v != own.pixels[static_cast<size_t>(y * 7 + x)];
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(touched, 0);

        struct Other {
            const char* name;
            engine::internal::PictureTarget target;
        } others[] = {
            {"too narrow", {texture.data(), stride * 4, 6, 5, c.opaque}},
            {"too short", {texture.data(), stride * 4, 7, 4, c.opaque}},
            {"the other opacity", {texture.data(), stride * 4, 7, 5, !c.opaque}},
            {"rows too short", {texture.data(), 6 * 4, 7, 5, c.opaque}},
        };
        for (const Other& o : others) {
            SCOPED_TRACE(o.name);
            std::fill(texture.begin(), texture.end(), kUntouched);
            engine::internal::DecodedPicture apart;
            ASSERT_TRUE(engine::internal::decodePicture(data, file.size(), apart, why, &o.target))
                << why;
            EXPECT_FALSE(apart.inTarget);
            ASSERT_NE(apart.pixels, nullptr);
            EXPECT_EQ(apart.pixels[0], own.pixels[0]);
            EXPECT_EQ(std::count(texture.begin(), texture.end(), kUntouched),
                      static_cast<std::ptrdiff_t>(texture.size()));
        }
    }
    // What states no layout: not a PNG, a header cut short, chunks that run past the end.
    const std::string good = makePng(PNG_COLOR_TYPE_RGB, 8, false, false);
    // A palette file: its palette chunk comes between the header and the pixels.
    std::string longChunk = makePng(PNG_COLOR_TYPE_PALETTE, 8, false, false);
    const size_t afterHeader = 33;
    ASSERT_EQ(longChunk.substr(afterHeader + 4, 4), "PLTE");
    longChunk[afterHeader] = static_cast<char>(0x7f);
    struct Bad {
        const char* name;
        std::string bytes;
    } bad[] = {
        {"not a picture", "not a picture, whatever its length, is it"},
        {"the header alone, cut", good.substr(0, 30)},
        {"no chunk after the header", good.substr(0, afterHeader + 4)},
        {"a chunk longer than the file", longChunk.substr(0, 60)},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        int w = 0, h = 0;
        bool opaque = false;
        EXPECT_FALSE(engine::internal::pictureLayout(
            reinterpret_cast<const unsigned char*>(b.bytes.data()), b.bytes.size(), w, h, opaque));
    }
}

TEST(PictureDecodeTest, APictureOtherThanPngReadsThroughThePictureLibrary) {
    SDL_Init(0);
    const int w = 5, h = 3;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(source, nullptr);
    auto colour = [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 50), static_cast<Uint8>(y * 80), 200, 255};
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = static_cast<Uint8*>(source->pixels) + y * source->pitch + x * 3;
            const SDL_Color c = colour(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    std::vector<char> bytes(4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_EQ(SDL_SaveBMP_RW(source, out, 0), 0);
    const size_t size = static_cast<size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(source);

    engine::internal::DecodedPicture got;
    std::string why;
    ASSERT_TRUE(engine::internal::decodePicture(
        reinterpret_cast<const unsigned char*>(bytes.data()), size, got, why))
        << why;
    EXPECT_TRUE(got.opaque);
    ASSERT_EQ(got.w, w);
    ASSERT_EQ(got.h, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const SDL_Color c = colour(x, y);
            EXPECT_EQ(got.pixels[static_cast<size_t>(y * w + x)],
                      0xff000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b);
        }
}

TEST(PictureMemoryTest, BlocksKeepTheirBytesAcrossTheLargeSizeBothWays) {
    engine::internal::installSdlMemory();
    const size_t large = 3u << 20;
    // From the allocator before, freed through SDL after: given back where it came from.
    SDL_free(std::malloc(64));
    auto* small = static_cast<unsigned char*>(SDL_malloc(100));
    ASSERT_NE(small, nullptr);
    for (int i = 0; i < 100; ++i) small[i] = static_cast<unsigned char>(i * 7);
    auto* grown = static_cast<unsigned char*>(SDL_realloc(small, large));
    ASSERT_NE(grown, nullptr);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(grown[i], static_cast<unsigned char>(i * 7)) << i;
    grown[large - 1] = 42;
    auto* regrown = static_cast<unsigned char*>(SDL_realloc(grown, 2 * large));
    ASSERT_NE(regrown, nullptr);
    EXPECT_EQ(regrown[large - 1], 42);
    EXPECT_EQ(regrown[99], static_cast<unsigned char>(99 * 7));
    auto* shrunk = static_cast<unsigned char*>(SDL_realloc(regrown, 50));
    ASSERT_NE(shrunk, nullptr);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(shrunk[i], static_cast<unsigned char>(i * 7)) << i;
    SDL_free(shrunk);
    auto* zeroed = static_cast<unsigned char*>(SDL_calloc(3, large));
    ASSERT_NE(zeroed, nullptr);
    size_t nonZero = 0;
    for (size_t i = 0; i < 3 * large; i += 4093) nonZero += zeroed[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    SDL_free(zeroed);
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);
}
