#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <utility>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextField.h"
#include "engine/Texture.h"
#include "engine/internal/Backend.h"
#include "engine/internal/Fonts.h"

namespace engine {

namespace {

std::string bounded(const std::string& utf8) {
    return utf8.size() > static_cast<std::size_t>(Label::kMaxCharacters)
               ? TextField::firstCharacters(utf8, Label::kMaxCharacters)
               : utf8;
}

}  // namespace

Label::Label(const std::string& t, const std::string& font, float size, const Size& dims,
             TextHAlignment h, TextVAlignment v)
    : text(bounded(t)), fontFile(font), fontSize(size), dimensions(dims), hAlign(h), vAlign(v) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Label::~Label() = default;

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize, const Size& dimensions,
                                            TextHAlignment hAlign, TextVAlignment vAlign) {
    return std::make_shared<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

void Label::setString(const std::string& t) {
    std::string cut = bounded(t);
    if (cut == text) return;
    text = std::move(cut);
    dirty = true;
}

void Label::setFontSize(float s) {
    fontSize = s;
    dirty = true;
}

void Label::setFontFile(const std::string& f) {
    fontFile = f;
    dirty = true;
}

void Label::setTextColor(const Color4B& c) {
    textColor = c;
    if (outlineWidth > 0) dirty = true;
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    hAlign = a;
    dirty = true;
}

void Label::setVerticalAlignment(TextVAlignment a) {
    vAlign = a;
    dirty = true;
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign = h;
    vAlign = v;
    dirty = true;
}

void Label::setDimensions(float w, float h) {
    dimensions = Size(w, h);
    dirty = true;
}

void Label::enableOutline(const Color4B& c, int width) {
    outlineColor = c;
    outlineWidth = width > 0 ? width : 0;
    dirty = true;
}

namespace {
// Pixels per design point of the frame the text will be drawn on.
float renderScale() {
    Size frame = Director::getInstance().getFrameSize();
    Size visible = Director::getInstance().getVisibleSize();
    return visible.width > 0 ? frame.width / visible.width : 1;
}
}  // namespace

void Label::layout() const {
    dirty = false;
    internal::countOneOffWork();
    texture.reset();
    float scale = renderScale();
    int px = static_cast<int>(std::lround(fontSize * scale));
    TTF_Font* font = internal::openFont(fontFile, px);
    if (font == nullptr) {
        textSize = dimensions;
        return;
    }
    float lineHeight = TTF_FontLineSkip(font) / scale;
    if (text.empty()) {
        textSize = Size(dimensions.width, dimensions.height > 0 ? dimensions.height : lineHeight);
        return;
    }
    int wrap = dimensions.width > 0 ? static_cast<int>(dimensions.width * scale) : 0;
    int align = hAlign == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                : hAlign == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                  : TTF_WRAPPED_ALIGN_LEFT;
    TTF_SetFontWrappedAlign(font, align);
    int outlinePx = static_cast<int>(std::lround(outlineWidth * scale));
    SDL_Color fill = outlineWidth > 0 ? SDL_Color{textColor.r, textColor.g, textColor.b, 255}
                                      : SDL_Color{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fill, wrap);
    if (surface == nullptr) {
        Log::warn("label", std::string("cannot draw text: ") + TTF_GetError());
        textSize = Size(dimensions.width, lineHeight);
        return;
    }
    if (outlinePx > 0) {
        TTF_Font* outlined = internal::openFont(fontFile, px, outlinePx);
        if (outlined) TTF_SetFontWrappedAlign(outlined, align);
        SDL_Surface* back =
            outlined ? TTF_RenderUTF8_Blended_Wrapped(
                           outlined, text.c_str(),
                           SDL_Color{outlineColor.r, outlineColor.g, outlineColor.b, 255},
                           wrap > 0 ? wrap + 2 * outlinePx : 0)
                     : nullptr;
        if (back != nullptr) {
            SDL_Rect at{outlinePx, outlinePx, surface->w, surface->h};
            if (SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND) != 0 ||
                SDL_BlitSurface(surface, nullptr, back, &at) != 0)
                Log::warn("label", std::string("outline failed: ") + SDL_GetError());
            SDL_FreeSurface(surface);
            surface = back;
        }
    }
    textSize = Size(surface->w / scale, surface->h / scale);
    if (SDL_Renderer* r = internal::currentRenderer()) {
        SDL_Texture* handle = SDL_CreateTextureFromSurface(r, surface);
        if (handle == nullptr)
            Log::warn("label", std::string("cannot upload text: ") + SDL_GetError());
        else
            texture = std::make_shared<Texture>(handle, surface->w, surface->h, "");
    }
    SDL_FreeSurface(surface);
}

Size Label::getContentSize() const {
    if (dirty) layout();
    return Size(dimensions.width > 0 ? dimensions.width : textSize.width,
                dimensions.height > 0 ? dimensions.height : textSize.height);
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    // Laid out before the renderer existed, or for another frame scale: lay out again.
    if (dirty || (!texture && !text.empty()) ||
        std::fabs(renderScale() - renderer.getScale()) > 0.001f) {
        // A pass preparing the screen lays it out while it has time, and a later one then.
        if (renderer.isPreparing() && !renderer.hasTimeToPrepare()) return;
        layout();
    }
    if (!texture || drawOpacity == 0) return;
    Size box = getContentSize();
    float x = 0, y = 0;
    if (hAlign == TextHAlignment::Center) x = (box.width - textSize.width) / 2;
    if (hAlign == TextHAlignment::Right) x = box.width - textSize.width;
    if (vAlign == TextVAlignment::Top) y = box.height - textSize.height;
    if (vAlign == TextVAlignment::Center) y = (box.height - textSize.height) / 2;
    Vec2 quad[4];
    Renderer::quadOf(Rect(x, y, textSize.width, textSize.height), world, quad);
    Color4B c(static_cast<uint8_t>(drawColor.r * (outlineWidth > 0 ? 255 : textColor.r) / 255),
              static_cast<uint8_t>(drawColor.g * (outlineWidth > 0 ? 255 : textColor.g) / 255),
              static_cast<uint8_t>(drawColor.b * (outlineWidth > 0 ? 255 : textColor.b) / 255),
              static_cast<uint8_t>(drawOpacity * textColor.a / 255));
    renderer.drawTexture(*texture,
                         Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                              static_cast<float>(texture->getPixelsHigh())),
                         false, quad, c);
}

}  // namespace engine
