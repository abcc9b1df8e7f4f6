// A text label drawn with a TrueType font; UTF-8 text, Vietnamese included. No SDL.
//
// The font file is found through the search paths; when it is missing a bundled system
// font is used and one warning line written; with no font at all the label is empty.
// A text with "\n" or wider than the dimensions' width breaks into lines.
#pragma once

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Size.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // fontSize in design points. dimensions (0, 0): as large as the text; a width only:
    // lines wrap at that width.
    static std::shared_ptr<Label> createWithTTF(const std::string& text,
                                                const std::string& fontFile, float fontSize,
                                                const Size& dimensions = Size(),
                                                TextHAlignment hAlign = TextHAlignment::Left,
                                                TextVAlignment vAlign = TextVAlignment::Top);
    Label(const std::string& text, const std::string& fontFile, float fontSize,
          const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);
    ~Label() override;

    // Keeps at most kMaxCharacters characters of text, so that no outside text (a
    // stored name, a leaderboard's row) can make a picture of unbounded size.
    void setString(const std::string& text);
    static constexpr int kMaxCharacters = 4096;
    const std::string& getString() const { return text; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize; }
    void setFontFile(const std::string& fontFile);
    // The colour of the glyphs (alpha multiplies the opacity). White by default.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor; }
    void setHorizontalAlignment(TextHAlignment align);
    void setVerticalAlignment(TextVAlignment align);
    void setAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::Top);
    void setDimensions(float width, float height);
    // An outline of width points around the glyphs.
    void enableOutline(const Color4B& color, int width);

    // The content size follows the text; reading it lays the text out if needed.
    Size getContentSize() const override;
    bool isLaidOut() const override { return !dirty && (texture || text.empty()); }
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    void layout() const;

    std::string text;
    std::string fontFile;
    float fontSize;
    Size dimensions;
    TextHAlignment hAlign;
    TextVAlignment vAlign;
    Color4B textColor;
    Color4B outlineColor{0, 0, 0, 255};
    int outlineWidth = 0;
    mutable bool dirty = true;
    mutable std::shared_ptr<Texture> texture;
    mutable Size textSize;
};

}  // namespace engine
