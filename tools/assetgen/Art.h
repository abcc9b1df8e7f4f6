// Shared sizes and drawing pieces of the recipe families. Sizes are design
// pixels of the small tier; the layouts of the screens depend on them.
#pragma once

#include "Pack.h"

#include <string>

namespace assetgen {

// One card; 13 of them overlap to 0.9 of the width, one alone never does.
constexpr double kCardW = 72, kCardH = 100;
constexpr double kRankW = 22, kRankH = 24;
constexpr double kFigureW = 50, kFigureH = 72;
constexpr double kBackW = 56, kBackH = 78;
// Option-panel icons of the card backs; seven side by side fit the width.
constexpr double kBackIconW = 62, kBackIconH = 86;
// An opponent's seat plate: name above, portrait, chips below.
constexpr double kSeatW = 104, kSeatH = 132;
constexpr double kCircle = 72, kAvatar = 66;
constexpr double kNameW = 104, kNameH = 22;

void drawCardBack(Canvas& cv, int design, double x, double y, double w, double h);
// A character portrait filling a circle of radius r at (cx, cy).
void drawPortrait(Canvas& cv, int id, double cx, double cy, double r);
// The human's portrait.
void drawHumanPortrait(Canvas& cv, double cx, double cy, double r);
// The name of character id (Vietnamese, with diacritics).
std::string characterName(int id);
// A banner of text on a ribbon plate.
void nameRibbon(Canvas& cv, const std::string& text, const Rgb& body);

}  // namespace assetgen

namespace assetgen {

// Colour families of buttons and plates.
enum class Tone { Green, Red, Gold, Blue, Grey, Dark, Orange, Purple };

Rgb toneTop(Tone t);
Rgb toneBottom(Tone t);
// A rounded button filling the picture with a label; pressed looks pushed in.
void button(Canvas& cv, const std::string& label, Tone tone, bool pressed = false);
// Gold title lettering with a dark outline, filling the picture.
void titleText(Canvas& cv, const std::string& text, double sizeFactor = 0.72);
// White lettering with a shadow, filling the picture (up to lines lines).
void captionText(Canvas& cv, const std::string& text, int lines = 1, Align align = Align::Center,
                 Rgb colour = {1, 1, 1});
// The game's dark lacquer panel with a gold rim.
void panel(Canvas& cv, double x, double y, double w, double h, double r = 14);
// A gold coin with the dollar sign.
void coin(Canvas& cv, double cx, double cy, double r);

}  // namespace assetgen
