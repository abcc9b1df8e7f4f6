// Drawing kit of the asset generator: colours, shapes, gradients and text on
// a cairo context whose user units are design pixels (the small tier).
// Build-time tool only; the game never links it.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

struct Rgb {
    double r, g, b, a = 1.0;
    Rgb withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mixes towards white (t > 0) or black (t < 0) by |t|.
    Rgb shade(double t) const;
    Rgb mix(const Rgb& o, double t) const;
};

Rgb hex(unsigned rgb, double alpha = 1.0);

// The palette of the whole game.
namespace pal {
extern const Rgb kFelt, kFeltDark, kGold, kGoldLight, kGoldDark, kInk, kPanel, kPanelLight, kCream,
    kRed, kRedDark, kGreen, kBlue, kGrey, kWhite, kBlack, kOrange;
}

enum class Font { Sans, SansBold, Display, Heavy };

enum class Align { Left, Center, Right };

struct TextStyle {
    Font font = Font::SansBold;
    double size = 20;
    Rgb fill{1, 1, 1};
    Rgb fillBottom{-1, 0, 0};  // r < 0: flat fill, otherwise a vertical gradient
    double outline = 0;        // stroke width around the glyphs
    Rgb outlineColour{0, 0, 0};
    double shadow = 0;  // drop shadow offset
    Rgb shadowColour{0, 0, 0, 0.55};
};

// Opens the fonts used by the pictures; returns false (and says why) when one is missing.
bool loadFonts(const std::string& sans, const std::string& sansBold, const std::string& display,
               const std::string& heavy);
void releaseFonts();

class Canvas {
public:
    Canvas(cairo_t* cr, double w, double h) : cr(cr), w(w), h(h) {}

    cairo_t* cr;
    double w, h;

    void set(const Rgb& c);
    void roundRect(double x, double y, double rw, double rh, double r);
    void circle(double cx, double cy, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    // A vertical linear gradient from top to bottom over [y0, y1].
    void vgrad(double y0, double y1, const Rgb& top, const Rgb& bottom);
    void radial(double cx, double cy, double r, const Rgb& inner, const Rgb& outer);
    void fill(const Rgb& c) { set(c), cairo_fill(cr); }
    void fillKeep(const Rgb& c) { set(c), cairo_fill_preserve(cr); }
    void stroke(const Rgb& c, double width);
    void strokeKeep(const Rgb& c, double width);

    // Glossy rounded plate: gradient body, light rim, dark border.
    void plate(double x, double y, double pw, double ph, double r, const Rgb& top,
               const Rgb& bottom, const Rgb& border, double borderWidth);
    // A soft round glow.
    void glow(double cx, double cy, double rx, double ry, const Rgb& c);

    // Width of a one-line text at the given style.
    double textWidth(const std::string& text, const TextStyle& st);
    // One line of text; (x, y) is the anchor point on the baseline's vertical middle of
    // the capital letters, aligned left, centred or right.
    void text(const std::string& text, double x, double y, const TextStyle& st,
              Align align = Align::Center);
    // Text shrunk (never grown) so that it fits maxWidth; returns the size used.
    double fitText(const std::string& text, double x, double y, double maxWidth, TextStyle st,
                   Align align = Align::Center);
    // Text broken into at most maxLines lines that fit maxWidth, centred on (x, y).
    void wrapText(const std::string& text, double x, double y, double maxWidth, int maxLines,
                  TextStyle st, Align align = Align::Center);

    // Suit marks: 0 spade, 1 club, 2 diamond, 3 heart, centred at (cx, cy), height size.
    void suitPath(int suit, double cx, double cy, double size);
    void star(double cx, double cy, double rOuter, double rInner, int points, double rotation);
    void blossom(double cx, double cy, double r, const Rgb& petal, const Rgb& heart);
    void chipDisc(double cx, double cy, double r, const Rgb& body, const Rgb& stripe);
};

}  // namespace assetgen
