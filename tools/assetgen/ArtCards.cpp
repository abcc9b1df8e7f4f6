// Cards: faces, rank and suit marks, court and ace figures, overlays and the
// seven card-back designs with their option-panel icons.
#include "Art.h"

#include <cmath>

namespace assetgen {

namespace {

// Paints the playing-card pictures and registers them as named frames of one sheet. addCards gives
// the Catalogue a name, a size and a lambda for each picture, and the lambda either draws straight
// on its Canvas or calls one of the painters defined before it. Those painters take their measures
// from the canvas or from a given box, so proportions hold at other sizes. What ties them together
// is the suit index, which picks the ink, the robe, the outline and the frame name. drawCardBack
// stands outside the unnamed namespace because the shared header declares it.
const char* kCards = "cards.plist";
// The position is the suit index used throughout: 0 and 1 are the black suits, 2 and 3 the red
// ones. Tests such as suit >= 2 and suit == 1 rely on this order, so a reordering here must be
// carried into them.
const char* kSuitNames[] = {"spade", "club", "diamond", "heart"};

// The four-colour deck gives clubs green and diamonds blue; spades and hearts
// keep their black and red.
Rgb suitInk(int suit, bool fourColour = false) {
    // Suits 0 and 3 fall through to the ordinary inks, so a heart is 0xc8102e with or without the
    // flag.
    if (fourColour && suit == 1) return hex(0x14803a);
    if (fourColour && suit == 2) return hex(0x1f55d6);
    return suit >= 2 ? hex(0xc8102e) : hex(0x16161c);
}

// The frame-name stem of a suit: "club", or "club-green" in the four-colour deck.
std::string suitStem(int suit, bool fourColour) {
    // Entries 0 and 3 equal those of kSuitNames, so both decks share these stems. addCards counts
    // on that when it skips the two suits in its second pass.
    static const char* kFour[] = {"spade", "club-green", "diamond-blue", "heart"};
    return fourColour ? kFour[suit] : kSuitNames[suit];
}

// Paints the blank card as two outlines, one inside the other. The half-pixel inset keeps the
// 1-wide border inside the box: at w = 72 the path runs from 0.5 to 71.5 and the stroke covers 0
// to 72.
void cardFace(Canvas& cv, double x, double y, double w, double h) {
    double r = w * 0.085;
    cv.roundRect(x + 0.5, y + 0.5, w - 1, h - 1, r);
    cv.vgrad(y, y + h, hex(0xffffff), hex(0xf3efe4));
    cairo_fill_preserve(cv.cr);
    cv.stroke(hex(0x8d8677), 1.0);
    cv.roundRect(x + 2.2, y + 2.2, w - 4.4, h - 4.4, r * 0.7);
    cv.stroke(hex(0xd8cfb8, 0.7), 0.6);
}

// colour: 0 black, 1 red, 2 the four-colour green, 3 its blue.
void rankMark(Canvas& cv, const std::string& rank, int colour) {
    TextStyle st;
    st.font = Font::Heavy;
    st.size = cv.h * 0.98;
    // The colour numbers are not suit numbers: green (2) borrows the ink of suit 1 and blue (3)
    // that of suit 2, so ranks and suit marks share their four-colour inks.
    st.fill = colour == 3   ? suitInk(2, true)
              : colour == 2 ? suitInk(1, true)
              : colour      ? hex(0xc8102e)
                            : hex(0x111116);
    cairo_save(cv.cr);
    // "10" has two digits but gets the same narrow frame as the other ranks, so it is squeezed
    // harder. Just the x axis is scaled, which leaves the height equal to that of its neighbours.
    double squeeze = rank == "10" ? 0.62 : 0.9;
    // Moving the origin to the middle before scaling makes the squeeze work about the centre. In
    // the other order the offset itself would be scaled and the mark would slide to the left.
    cairo_translate(cv.cr, cv.w / 2, cv.h / 2);
    cairo_scale(cv.cr, squeeze, 1.0);
    // A white halo keeps the index readable where it overlaps the figure.
    st.outline = cv.h * 0.05;
    st.outlineColour = hex(0xffffff, 0.9);
    cv.text(rank, 0, 0, st);
    cairo_restore(cv.cr);
}

// Draws a suit at any size; the mark, its shading and its highlight all scale with size. The pips
// and the ace figure both come through here, so a change of shading shows in both.
void suitMark(Canvas& cv, int suit, double cx, double cy, double size, bool fourColour = false) {
    cv.suitPath(suit, cx, cy, size);
    Rgb ink = suitInk(suit, fourColour);
    // The gradient's centre lies up and to the left of the mark, on the same side as the highlight
    // below, so both suggest one light. The suit path stays current until the fill that follows.
    cv.radial(cx - size * 0.15, cy - size * 0.2, size * 0.8, ink.shade(0.3), ink.shade(-0.15));
    // The club is a union of overlapping pieces whose inner outlines must not show.
    if (suit == 1) {
        cairo_fill(cv.cr);
    } else {
        cairo_fill_preserve(cv.cr);
        cv.stroke(ink.shade(-0.4), size * 0.02);
    }
    // Highlight.
    cv.ellipse(cx - size * 0.16, cy - size * 0.14, size * 0.08, size * 0.05);
    cv.fill(hex(0xffffff, suit == 0 || suit == 1 ? 0.25 : 0.35));
}

// Court figure: a framed bust in the suit's colours. kind 0 jack, 1 queen, 2 king.
void courtFigure(Canvas& cv, int kind, int suit, bool fourColour = false) {
    cairo_t* cr = cv.cr;
    double w = cv.w, h = cv.h;
    // Red suits wear a red robe with blue trim and black suits the reverse. fourColour has no say
    // here: a green club king still wears blue, and just his suit marks change.
    bool red = suit >= 2;
    Rgb robe = red ? hex(0xb3122a) : hex(0x1d2f6b);
    Rgb robe2 = red ? hex(0x1d2f6b) : hex(0xb3122a);
    Rgb frameBg = red ? hex(0xfbe9d7) : hex(0xe4ecf7);
    // Frame.
    cv.roundRect(1, 1, w - 2, h - 2, 4);
    cv.vgrad(0, h, frameBg, frameBg.shade(-0.08));
    cairo_fill_preserve(cr);
    cv.stroke(pal::kGoldDark, 1.4);
    cv.roundRect(3, 3, w - 6, h - 6, 3);
    cv.stroke(pal::kGold.withAlpha(0.8), 0.7);
    // The drawing up to the matching restore is clipped to the inside of the frame, so robe, staff
    // and headwear may overshoot. The order is back to front, each part covering what it overlaps;
    // moving a block changes what hides what.
    cairo_save(cr);
    cv.roundRect(2, 2, w - 4, h - 4, 3.5);
    cairo_clip(cr);
    // Head measures drive the face, hair and headwear. In a 50 by 72 frame headY is 25.92 and
    // headR is 8.5.
    double cx = w / 2, headY = h * 0.36, headR = w * 0.17;
    // Shoulders and robe.
    cairo_move_to(cr, cx - w * 0.46, h);
    cairo_curve_to(cr, cx - w * 0.46, h * 0.66, cx - w * 0.3, h * 0.56, cx, h * 0.55);
    cairo_curve_to(cr, cx + w * 0.3, h * 0.56, cx + w * 0.46, h * 0.66, cx + w * 0.46, h);
    cairo_close_path(cr);
    cv.vgrad(h * 0.55, h, robe.shade(0.15), robe.shade(-0.3));
    cairo_fill(cr);
    // Collar with gold trim.
    cairo_move_to(cr, cx - w * 0.2, h * 0.57);
    cairo_line_to(cr, cx, h * 0.75);
    cairo_line_to(cr, cx + w * 0.2, h * 0.57);
    cv.stroke(pal::kGold, w * 0.05);
    // The strip is given the full height h from three quarters down, so it runs past the bottom
    // and the clip trims it at the frame.
    cairo_rectangle(cr, cx - w * 0.05, h * 0.75, w * 0.1, h);
    cv.fill(robe2);
    // Robe pattern: a gold band with lozenges down the front.
    for (int i = 0; i < 4; ++i) {
        double yy = h * (0.8 + i * 0.07);
        cairo_move_to(cr, cx - w * 0.36, yy);
        cairo_line_to(cr, cx - w * 0.3, yy - h * 0.025);
        cairo_line_to(cr, cx - w * 0.24, yy);
        cairo_line_to(cr, cx - w * 0.3, yy + h * 0.025);
        cairo_close_path(cr);
        cv.fill(pal::kGold.withAlpha(0.85));
    }
    if (kind == 2) {  // ermine collar
        // Painted after the collar trim, so the fur covers the upper ends of the gold V. The five
        // dark spots lie a tenth of the width apart, 5 pixels in a 50-wide frame.
        cv.ellipse(cx, h * 0.585, w * 0.3, h * 0.045);
        cv.fill(hex(0xfaf6ee));
        for (int i = -2; i <= 2; ++i) {
            cv.ellipse(cx + i * w * 0.1, h * 0.588, w * 0.012, h * 0.014);
            cv.fill(hex(0x111111));
        }
    }
    // What each figure holds, on the left: sceptre, lotus, spear.
    if (kind == 2) {
        cairo_move_to(cr, w * 0.12, h * 0.95);
        cairo_line_to(cr, w * 0.2, h * 0.5);
        cv.stroke(pal::kGoldDark, w * 0.05);
        cv.circle(w * 0.205, h * 0.47, w * 0.06);
        cv.radial(w * 0.19, h * 0.46, w * 0.08, pal::kGoldLight, pal::kGoldDark);
        cairo_fill(cr);
        cv.star(w * 0.205, h * 0.405, w * 0.04, w * 0.015, 4, 0);
        cv.fill(pal::kGoldLight);
    } else if (kind == 1) {
        cairo_move_to(cr, w * 0.16, h * 0.95);
        cairo_curve_to(cr, w * 0.2, h * 0.8, w * 0.14, h * 0.7, w * 0.18, h * 0.62);
        cv.stroke(hex(0x2f8a3f), w * 0.03);
        for (int i = -2; i <= 2; ++i) {
            // Each petal is turned about the top of the stem, from -0.9 to 0.9 radians in steps of
            // 0.45. Saving and restoring inside the loop keeps the turns from adding up.
            cairo_save(cr);
            cairo_translate(cr, w * 0.18, h * 0.6);
            cairo_rotate(cr, i * 0.45);
            cv.ellipse(0, -h * 0.04, w * 0.035, h * 0.05);
            cv.fill(i == 0 ? hex(0xff8ab4) : hex(0xf05a8a));
            cairo_restore(cr);
        }
    } else {
        cairo_move_to(cr, w * 0.14, h * 0.98);
        cairo_line_to(cr, w * 0.14, h * 0.36);
        cv.stroke(hex(0x7a4a1a), w * 0.035);
        // The spearhead's base lies at 0.37 of the height and the shaft ends at 0.36, so they
        // overlap slightly and leave no gap. The gold binding then covers the joint.
        cairo_move_to(cr, w * 0.14, h * 0.26);
        cairo_line_to(cr, w * 0.19, h * 0.37);
        cairo_line_to(cr, w * 0.09, h * 0.37);
        cairo_close_path(cr);
        cv.fill(hex(0xd0d6de));
        cairo_rectangle(cr, w * 0.08, h * 0.37, w * 0.12, h * 0.02);
        cv.fill(pal::kGold);
    }
    // Emblem on the chest.
    cv.circle(cx + w * 0.24, h * 0.84, w * 0.1);
    cv.fill(pal::kGoldLight);
    cv.suitPath(suit, cx + w * 0.24, h * 0.84, w * 0.13);
    cv.fill(suitInk(suit, fourColour));
    // Hair behind the head (the queen wears it long).
    Rgb hair = kind == 2 ? hex(0x8c8c8c) : (kind == 1 ? hex(0x3a200f) : hex(0x6b3d12));
    if (kind == 1) {
        cairo_move_to(cr, cx - headR * 1.25, headY);
        cairo_curve_to(cr, cx - headR * 1.5, h * 0.62, cx - headR * 0.6, h * 0.66, cx, h * 0.6);
        cairo_curve_to(cr, cx + headR * 0.6, h * 0.66, cx + headR * 1.5, h * 0.62,
                       cx + headR * 1.25, headY);
        // With y pointing down, the negative direction from 0 to pi passes over the top of the
        // head. A plain cairo_arc would go under the chin and leave the crown of the head without
        // hair.
        cairo_arc_negative(cr, cx, headY, headR * 1.25, 0, M_PI);
        cv.fill(hair);
    }
    // Neck and head.
    cairo_rectangle(cr, cx - headR * 0.4, headY + headR * 0.6, headR * 0.8, headR * 0.9);
    cv.fill(hex(0xe9b98f));
    cv.ellipse(cx, headY, headR, headR * 1.12);
    cv.radial(cx - headR * 0.3, headY - headR * 0.3, headR * 1.6, hex(0xfbd5b0), hex(0xdca07a));
    cairo_fill(cr);
    // Eyes, brows, mouth.
    for (int s = -1; s <= 1; s += 2) {
        cv.ellipse(cx + s * headR * 0.38, headY - headR * 0.05, headR * 0.11, headR * 0.14);
        cv.fill(hex(0x2a1a10));
        cairo_move_to(cr, cx + s * headR * 0.2, headY - headR * 0.3);
        cairo_line_to(cr, cx + s * headR * 0.6, headY - headR * 0.35);
        cv.stroke(hair.shade(-0.3), headR * 0.08);
    }
    // Angles between 0.2 and 0.8 of pi lie on the lower half of the circle because y points down,
    // which gives a smile.
    cairo_arc(cr, cx, headY + headR * 0.35, headR * 0.3, 0.2 * M_PI, 0.8 * M_PI);
    cv.stroke(hex(0xa0302a), headR * 0.1);
    if (kind == 1) {  // rouge
        for (int s = -1; s <= 1; s += 2) {
            cv.circle(cx + s * headR * 0.55, headY + headR * 0.28, headR * 0.16);
            cv.fill(hex(0xff6a6a, 0.35));
        }
    }
    if (kind == 2) {  // the king's beard and moustache
        cairo_move_to(cr, cx - headR * 0.9, headY + headR * 0.1);
        cairo_curve_to(cr, cx - headR * 0.9, headY + headR * 1.6, cx - headR * 0.2,
                       headY + headR * 1.9, cx, headY + headR * 2.0);
        cairo_curve_to(cr, cx + headR * 0.2, headY + headR * 1.9, cx + headR * 0.9,
                       headY + headR * 1.6, cx + headR * 0.9, headY + headR * 0.1);
        // The way back forms the beard's upper edge. Its middle lies 0.625 headR below headY (0.25
        // * 0.1 + 0.75 * 0.8), about level with the bottom of the mouth at 0.65, so the mouth
        // painted earlier still shows above it.
        cairo_curve_to(cr, cx + headR * 0.6, headY + headR * 0.8, cx - headR * 0.6,
                       headY + headR * 0.8, cx - headR * 0.9, headY + headR * 0.1);
        cv.fill(hex(0xdcdcdc));
        cairo_move_to(cr, cx - headR * 0.55, headY + headR * 0.45);
        cairo_curve_to(cr, cx - headR * 0.2, headY + headR * 0.25, cx + headR * 0.2,
                       headY + headR * 0.25, cx + headR * 0.55, headY + headR * 0.45);
        cv.stroke(hex(0xbdbdbd), headR * 0.18);
    }
    // Headwear.
    if (kind == 0) {  // jack's cap with a feather
        cairo_move_to(cr, cx - headR * 1.2, headY - headR * 0.45);
        cairo_curve_to(cr, cx - headR * 1.1, headY - headR * 1.7, cx + headR * 1.1,
                       headY - headR * 1.7, cx + headR * 1.2, headY - headR * 0.45);
        cairo_close_path(cr);
        cv.fill(robe2);
        // The gold band is laid over the cap's lower edge, from 0.62 to 0.36 headR above headY,
        // and hides the straight cut at 0.45.
        cairo_rectangle(cr, cx - headR * 1.25, headY - headR * 0.62, headR * 2.5, headR * 0.26);
        cv.fill(pal::kGold);
        cairo_move_to(cr, cx + headR * 0.6, headY - headR * 1.0);
        cairo_curve_to(cr, cx + headR * 1.6, headY - headR * 2.2, cx + headR * 2.2,
                       headY - headR * 1.6, cx + headR * 2.4, headY - headR * 2.4);
        cv.stroke(hex(0x2e9b57), headR * 0.22);
    } else {  // crowns
        double base = headY - headR * 0.75, top = headY - headR * (kind == 2 ? 2.0 : 1.65);
        double half = headR * (kind == 2 ? 1.05 : 0.9);
        cairo_move_to(cr, cx - half, base);
        int points = kind == 2 ? 5 : 3;
        // Even steps go up to a tip and odd steps down to a valley, so points counts the valleys.
        // The king's 5 give steps 0 to 10 with six tips; the queen's 3 give steps 0 to 6 with
        // four.
        for (int i = 0; i <= points * 2; ++i) {
            double px = cx - half + i * (2 * half) / (points * 2);
            double py = (i % 2 == 0) ? top : base - (base - top) * 0.45;
            cairo_line_to(cr, px, py);
        }
        cairo_line_to(cr, cx + half, base);
        cairo_close_path(cr);
        cv.vgrad(top, base, pal::kGoldLight, pal::kGoldDark);
        cairo_fill_preserve(cr);
        cv.stroke(pal::kGoldDark.shade(-0.3), headR * 0.06);
        for (int i = -1; i <= 1; ++i) {
            // The gems sit at 0.22 of the crown's height, below the valleys at 0.45, so they rest
            // on solid gold.
            cv.circle(cx + i * half * 0.55, base - (base - top) * 0.22, headR * 0.11);
            cv.fill(i == 0 ? hex(0xd42a2a) : hex(0x2a6fd4));
        }
    }
    // The clip ends before the corner suit, which is painted last on purpose of order: in a 50 by
    // 72 frame the jack's feather ends near (45.4, 5.5), and the mark centred at (42, 8.5) must
    // cover it.
    cairo_restore(cr);
    // The suit in the top-right corner of the frame.
    cv.suitPath(suit, w - 8, 8.5, 9);
    cv.fill(suitInk(suit, fourColour));
}

// Ace: a large ornate suit mark on gold rays.
void aceFigure(Canvas& cv, int suit, bool fourColour = false) {
    cairo_t* cr = cv.cr;
    double w = cv.w, h = cv.h, cx = w / 2, cy = h * 0.52;
    // The sixteen rays, pi/8 apart and 0.18 radians wide, are gathered in one path and filled
    // together, so a single gradient runs through them. It reaches zero alpha at 0.6 of the width,
    // before the ray tips at 0.7, so the rays fade out with no visible ends.
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - 0.09) * w * 0.7, cy + std::sin(a - 0.09) * w * 0.7);
        cairo_line_to(cr, cx + std::cos(a + 0.09) * w * 0.7, cy + std::sin(a + 0.09) * w * 0.7);
        cairo_close_path(cr);
    }
    cv.radial(cx, cy, w * 0.6, pal::kGold.withAlpha(0.55), pal::kGold.withAlpha(0.0));
    cairo_fill(cr);
    cv.circle(cx, cy, w * 0.44);
    cv.stroke(pal::kGold.withAlpha(0.9), 1.2);
    cv.circle(cx, cy, w * 0.4);
    cv.stroke(pal::kGoldDark.withAlpha(0.6), 0.6);
    // The four blossoms sit on the diagonals at 0.44 of the width, the radius of the outer ring,
    // so they look threaded on it.
    for (int i = 0; i < 4; ++i) {
        double a = M_PI / 4 + i * M_PI / 2;
        cv.blossom(cx + std::cos(a) * w * 0.44, cy + std::sin(a) * w * 0.44, w * 0.09,
                   hex(0xf5c542), hex(0xb3122a));
    }
    suitMark(cv, suit, cx, cy, w * 0.62, fourColour);
}

}  // namespace

// Paints one back into the given box: white border, coloured ground, pattern, medallion, inner
// rim. The design wraps modulo 7, so 7 gives the same back as 0, but it must not be negative,
// since the remainder would be negative too and index before the tables. The cairo clip is
// restored before returning.
void drawCardBack(Canvas& cv, int design, double x, double y, double w, double h) {
    cairo_t* cr = cv.cr;
    // kBody and kInkC are read with the same index, as is the switch below, so a new design needs
    // an entry in both tables, a case, and a new modulus.
    static const unsigned kBody[] = {0xa3121f, 0x1b4fa8, 0x0e6b3b, 0x1a1a1e,
                                     0x5b2a86, 0xd0701a, 0x0c7a7a};
    static const unsigned kInkC[] = {0xf3c64d, 0xdce9ff, 0xf3c64d, 0xe8b949,
                                     0xf6d4ff, 0xfff0c0, 0xc8fff4};
    Rgb body = hex(kBody[design % 7]), ink = hex(kInkC[design % 7]);
    double r = w * 0.09;
    cv.roundRect(x + 0.5, y + 0.5, w - 1, h - 1, r);
    cv.fillKeep(hex(0xfbf8f0));
    cv.stroke(hex(0x6b6250), 0.9);
    double m = w * 0.08;
    double ix = x + m, iy = y + m, iw = w - 2 * m, ih = h - 2 * m;
    cairo_save(cr);
    cv.roundRect(ix, iy, iw, ih, r * 0.6);
    // The path is preserved so the ground can be filled with it. The clip stays on while the
    // pattern is drawn, which lets the loops below start before the edge and run past it.
    cairo_clip_preserve(cr);
    cv.vgrad(iy, iy + ih, body.shade(0.12), body.shade(-0.25));
    cairo_fill(cr);
    double cx = ix + iw / 2, cy = iy + ih / 2;
    switch (design % 7) {
        case 0: {  // gold lattice
            double step = iw / 5;
            // Starting at -ih brings in the diagonals that enter through the left side; starting
            // at 0 would leave that side bare.
            for (double d = -ih; d < iw + ih; d += step) {
                cairo_move_to(cr, ix + d, iy);
                cairo_line_to(cr, ix + d + ih, iy + ih);
                cairo_move_to(cr, ix + d, iy + ih);
                cairo_line_to(cr, ix + d + ih, iy);
            }
            // All the lines are stroked as one path, so the crossings do not become denser than
            // the lines despite the partial alpha.
            cv.stroke(ink.withAlpha(0.7), w * 0.022);
            break;
        }
        case 1: {  // stars on a grid
            double step = iw / 4;
            // Starting half a step in centres the stars in their cells: four columns at 1/8, 3/8,
            // 5/8 and 7/8 of the inner width.
            for (double yy = iy + step / 2; yy < iy + ih; yy += step)
                for (double xx = ix + step / 2; xx < ix + iw; xx += step) {
                    cv.star(xx, yy, step * 0.3, step * 0.13, 4, 0);
                    cv.fill(ink.withAlpha(0.55));
                }
            break;
        }
        case 2: {  // coins
            double step = iw / 3.2;
            int row = 0;
            for (double yy = iy; yy < iy + ih + step; yy += step * 0.8, ++row)
                for (double xx = ix + (row % 2) * step / 2; xx < ix + iw + step; xx += step) {
                    cv.circle(xx, yy, step * 0.42);
                    cv.stroke(ink.withAlpha(0.6), w * 0.025);
                    cairo_rectangle(cr, xx - step * 0.1, yy - step * 0.1, step * 0.2, step * 0.2);
                    cv.stroke(ink.withAlpha(0.6), w * 0.02);
                }
            break;
        }
        case 3: {  // dragon scales
            double step = iw / 4;
            int row = 0;
            for (double yy = iy; yy < iy + ih + step; yy += step * 0.5, ++row)
                for (double xx = ix + (row % 2) * step / 2 - step; xx < ix + iw + step;
                     xx += step) {
                    // A fresh sub-path stops cairo_arc from drawing a line from an earlier current
                    // point to the start of the arc.
                    cairo_new_sub_path(cr);
                    // From 0 to pi is the lower half circle. Its radius equals the row spacing of
                    // half a step, so each scale hangs down to the level where the next row
                    // begins.
                    cairo_arc(cr, xx, yy, step / 2, 0, M_PI);
                    cv.stroke(ink.withAlpha(0.75), w * 0.022);
                }
            break;
        }
        case 4: {  // lotus rings
            for (int i = 6; i >= 1; --i) {
                cv.circle(cx, cy, iw * 0.13 * i);
                cv.stroke(ink.withAlpha(0.25 + 0.06 * i), w * 0.02);
            }
            break;
        }
        case 5: {  // sunburst
            for (int i = 0; i < 24; ++i) {
                double a = i * M_PI / 12;
                cairo_move_to(cr, cx, cy);
                // The rays have length ih, more than half the panel's diagonal, so they reach the
                // corners and the clip cuts them.
                cairo_line_to(cr, cx + std::cos(a) * ih, cy + std::sin(a) * ih);
                cairo_line_to(cr, cx + std::cos(a + 0.12) * ih, cy + std::sin(a + 0.12) * ih);
                cairo_close_path(cr);
            }
            cv.fill(ink.withAlpha(0.35));
            break;
        }
        // Design 6 is the one value left for this branch, as the modulus rules out the rest.
        default: {  // waves
            double step = ih / 8;
            for (double yy = iy; yy < iy + ih + step; yy += step) {
                cairo_move_to(cr, ix, yy);
                // Each curve ends where the next begins, a quarter of the width further on. The
                // extra 1 absorbs rounding in the repeated additions; the segment starting at the
                // right edge is clipped away.
                for (double xx = ix; xx <= ix + iw + 1; xx += iw / 4)
                    cairo_curve_to(cr, xx + iw / 16, yy - step * 0.5, xx + iw * 3 / 16,
                                   yy + step * 0.5, xx + iw / 4, yy);
                cv.stroke(ink.withAlpha(0.55), w * 0.022);
            }
            break;
        }
    }
    cairo_restore(cr);
    // Centre medallion with a blossom.
    cv.circle(cx, cy, iw * 0.27);
    cv.fillKeep(body.shade(-0.35));
    cv.stroke(ink, w * 0.03);
    cv.blossom(cx, cy, iw * 0.2, ink, body.shade(-0.2));
    // The rim is drawn after the clip is gone, so its full width shows and it covers the cut ends
    // of the pattern.
    cv.roundRect(ix, iy, iw, ih, r * 0.6);
    cv.stroke(ink.withAlpha(0.9), w * 0.025);
}

// Registers the whole sheet. The lambdas capture by value, so they do not depend on the loop
// variables still existing when they run. Frame names are built from the tables here and are what
// a picture is looked up by, so renaming an entry renames the picture.
void addCards(Catalogue& c) {
    const double W = kCardW, H = kCardH;
    c.frame(kCards, "card_size.png", W, H, [](Canvas& cv) {
        cv.roundRect(0.5, 0.5, cv.w - 1, cv.h - 1, cv.w * 0.085);
        cv.fillKeep(hex(0xffffff, 0.08));
        cv.stroke(hex(0xffffff, 0.5), 1);
    });
    c.frame(kCards, "card_background.png", W, H,
            [](Canvas& cv) { cardFace(cv, 0, 0, cv.w, cv.h); });
    c.frame(kCards, "card_fade_black.png", W, H, [](Canvas& cv) {
        // The same inset and corner factor, 0.085 of the width, as in cardFace make the overlays
        // match the outline of the card beneath.
        cv.roundRect(0.5, 0.5, cv.w - 1, cv.h - 1, cv.w * 0.085);
        cv.fill(hex(0x000000, 0.5));
    });
    c.frame(kCards, "card_fade_blue.png", W, H, [](Canvas& cv) {
        cv.roundRect(0.5, 0.5, cv.w - 1, cv.h - 1, cv.w * 0.085);
        cv.vgrad(0, cv.h, hex(0x5aa0ff, 0.42), hex(0x1d5fd0, 0.42));
        cairo_fill_preserve(cv.cr);
        cv.stroke(hex(0x2a7bff, 0.95), 2.2);
    });
    // Thirteen ranks in four colours give 52 frames, named like "10_red.png". The order of
    // kColourNames must match the colour numbers that rankMark reads.
    const char* ranks[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
    const char* kColourNames[] = {"_black.png", "_red.png", "_green.png", "_blue.png"};
    for (const char* rank : ranks)
        for (int colour = 0; colour < 4; ++colour) {
            std::string name = std::string(rank) + kColourNames[colour];
            c.frame(kCards, name, kRankW, kRankH,
                    [rank = std::string(rank), colour](Canvas& cv) { rankMark(cv, rank, colour); });
        }
    // The suits' pictures, and again in the four-colour ink for clubs and diamonds.
    for (int four = 0; four < 2; ++four)
        for (int s = 0; s < 4; ++s) {
            // Spade and heart have the same stem in both passes, so going on would register the
            // same names twice. Six stems remain: four ordinary ones, club-green and diamond-blue.
            if (four && (s == 0 || s == 3)) continue;
            const std::string stem = suitStem(s, four);
            c.frame(kCards, stem + "_small.png", 16, 16, [s, four](Canvas& cv) {
                suitMark(cv, s, cv.w / 2, cv.h / 2, cv.h * 0.96, four);
            });
            c.frame(kCards, stem + "_big.png", 46, 50, [s, four](Canvas& cv) {
                suitMark(cv, s, cv.w / 2, cv.h / 2 - 2, cv.h * 0.82, four);
            });
            const char* courts[] = {"Jack", "Queen", "King"};
            // k serves both as the index into courts and as the kind for courtFigure, so the names
            // must stay in the order jack, queen, king. Suit 1 with four set gives
            // "Queen_club-green.png" for k = 1.
            for (int k = 0; k < 3; ++k)
                c.frame(kCards, std::string(courts[k]) + "_" + stem + ".png", kFigureW, kFigureH,
                        [k, s, four](Canvas& cv) { courtFigure(cv, k, s, four); });
            c.frame(kCards, std::string("Ace_") + stem + ".png", kFigureW, kFigureH,
                    [s, four](Canvas& cv) { aceFigure(cv, s, four); });
        }
    c.frame(kCards, "card-back-size.png", kBackW, kBackH, [](Canvas& cv) {
        cv.roundRect(0.5, 0.5, cv.w - 1, cv.h - 1, cv.w * 0.09);
        cv.fillKeep(hex(0xffffff, 0.08));
        cv.stroke(hex(0xffffff, 0.5), 1);
    });
    for (int d = 0; d < 7; ++d) {
        std::string n = std::to_string(d);
        c.frame(kCards, "card-back-" + n + ".png", kBackW, kBackH,
                [d](Canvas& cv) { drawCardBack(cv, d, 0, 0, cv.w, cv.h); });
        c.frame(kCards, "card-back-selected-" + n + ".png", kBackIconW, kBackIconH,
                [d](Canvas& cv) {
                    // The gold plate fills nearly the whole icon and the back is drawn 4.5 in from
                    // each side, so what remains visible is a gold border.
                    cv.roundRect(1, 1, cv.w - 2, cv.h - 2, 7);
                    cv.vgrad(0, cv.h, pal::kGoldLight, pal::kGoldDark);
                    cairo_fill(cv.cr);
                    drawCardBack(cv, d, 4.5, 4.5, cv.w - 9, cv.h - 9);
                    // A tick in a gold badge marks the choice.
                    cv.circle(cv.w - 11, cv.h - 11, 8);
                    cv.fillKeep(hex(0x2fa84f));
                    cv.stroke(hex(0xffffff), 1.5);
                    // In a 62 by 86 icon the badge is centred at (51, 75) and the tick runs
                    // through (47, 75), (50, 78) and (55, 71), inside its radius of 8.
                    cairo_move_to(cv.cr, cv.w - 15, cv.h - 11);
                    cairo_line_to(cv.cr, cv.w - 12, cv.h - 8);
                    cairo_line_to(cv.cr, cv.w - 7, cv.h - 15);
                    cv.stroke(hex(0xffffff), 2);
                });
        c.frame(kCards, "card-back-unselected-" + n + ".png", kBackIconW, kBackIconH,
                [d](Canvas& cv) {
                    // Uses the same 4.5 inset as the selected icon, so the back keeps its place
                    // and size when the choice changes. The dark veil goes on top of it.
                    drawCardBack(cv, d, 4.5, 4.5, cv.w - 9, cv.h - 9);
                    cv.roundRect(4.5, 4.5, cv.w - 9, cv.h - 9, 5);
                    cv.fill(hex(0x000000, 0.3));
                });
    }
}

}  // namespace assetgen
