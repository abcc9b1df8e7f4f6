#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Texture.h"

namespace engine {

Renderer::Renderer(SDL_Renderer* r, float s, int w, int h)
    : renderer(r), scale(s), width(w), height(h) {}

void Renderer::quadOf(const Rect& r, const AffineTransform& world, Vec2 out[4]) {
    out[0] = world.apply(Vec2(r.getMinX(), r.getMinY()));
    out[1] = world.apply(Vec2(r.getMaxX(), r.getMinY()));
    out[2] = world.apply(Vec2(r.getMaxX(), r.getMaxY()));
    out[3] = world.apply(Vec2(r.getMinX(), r.getMaxY()));
}

namespace {
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
}

void Renderer::drawTexture(const Texture& texture, const Rect& texRect, bool rotated,
                           const Vec2 corners[4], const Color4B& color, bool additive, bool flipX,
                           bool flipY) {
    if (renderer == nullptr || texture.getHandle() == nullptr || color.a == 0) return;
    float tw = static_cast<float>(texture.getPixelsWide());
    float th = static_cast<float>(texture.getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    float x = texRect.origin.x, y = texRect.origin.y, w = texRect.size.width,
          h = texRect.size.height;
    // Texture pixels of the picture's corners: bottom-left, bottom-right, top-right, top-left.
    Vec2 src[4];
    if (!rotated) {
        src[0] = Vec2(x, y + h);
        src[1] = Vec2(x + w, y + h);
        src[2] = Vec2(x + w, y);
        src[3] = Vec2(x, y);
    } else {
        // Stored turned 90° clockwise: picture (u, v) lies at (x + h - v, y + u).
        src[0] = Vec2(x, y);
        src[1] = Vec2(x, y + w);
        src[2] = Vec2(x + h, y + w);
        src[3] = Vec2(x + h, y);
    }
    if (flipX) {
        std::swap(src[0], src[1]);
        std::swap(src[2], src[3]);
    }
    if (flipY) {
        std::swap(src[0], src[3]);
        std::swap(src[1], src[2]);
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position.x = corners[i].x * scale;
        v[i].position.y = height - corners[i].y * scale;
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord.x = src[i].x / tw;
        v[i].tex_coord.y = src[i].y / th;
    }
    SDL_SetTextureBlendMode(texture.getHandle(),
                            additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, texture.getHandle(), v, 4, kQuadIndices, 6);
    ++draws;
}

void Renderer::fillQuad(const Vec2 corners[4], const Color4B& color) {
    if (renderer == nullptr || color.a == 0) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position.x = corners[i].x * scale;
        v[i].position.y = height - corners[i].y * scale;
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord.x = 0;
        v[i].tex_coord.y = 0;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v, 4, kQuadIndices, 6);
    ++draws;
}

namespace {
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}
}  // namespace

void Renderer::pushClip(const Rect& sceneRect) {
    if (clipDepth >= 16) return;
    Rect r = clipDepth > 0 ? intersect(clips[clipDepth - 1], sceneRect) : sceneRect;
    clips[clipDepth++] = r;
    SDL_Rect px;
    px.x = static_cast<int>(std::floor(r.getMinX() * scale));
    px.y = static_cast<int>(std::floor(height - r.getMaxY() * scale));
    px.w = static_cast<int>(std::ceil(r.size.width * scale));
    px.h = static_cast<int>(std::ceil(r.size.height * scale));
    if (renderer) SDL_RenderSetClipRect(renderer, &px);
}

void Renderer::popClip() {
    if (clipDepth == 0) return;
    --clipDepth;
    if (clipDepth == 0) {
        if (renderer) SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    --clipDepth;
    pushClip(clips[clipDepth]);
}

}  // namespace engine
