// Pictures and folders made on the fly for engine tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/FileUtils.h"

namespace enginetest {

// A fresh folder under the build tree, made the only search path. One per test, since
// ctest runs tests side by side.
inline std::string makeAssetFolder(const std::string& name) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
    std::filesystem::path dir =
        std::filesystem::path(QUORVEL_BINARY_DIR) / "test-assets" / name / test;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance().setResourceRoot("");
    engine::FileUtils::getInstance().setSearchPaths({dir.string()});
    return dir.string();
}

// Writes a PNG filled with one colour; with `quadrants`, the four quarters are red
// (top-left), green (top-right), blue (bottom-left) and white (bottom-right).
inline void writePng(const std::string& path, int w, int h, SDL_Color fill,
                     bool quadrants = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = fill;
            if (quadrants) {
                bool right = x >= w / 2, bottom = y >= h / 2;
                c = !bottom ? (right ? SDL_Color{0, 255, 0, 255} : SDL_Color{255, 0, 0, 255})
                            : (right ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 255, 255});
            }
            Uint32* p =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
            *p = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

}  // namespace enginetest
