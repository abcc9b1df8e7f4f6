/*
 * Turns a card code into atlas frame names and builds the card's picture from them. A code is rank
 * * 4 + suit: ranks 0 to 12 run from 3 up to 2, the suits are spade, club, diamond, heart. The
 * sprites exist only after the first onEnter, and a set background is the sign that they do; the
 * shades start hidden, and showShade fades in one at a time.
 */
#include "table/Card.h"

#include <cstdio>

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "profile/Settings.h"

using engine::Sprite;

namespace {

const char* const kSuitNames[4] = {"spade", "club", "diamond", "heart"};
const char* const kFourColourSuitNames[4] = {"spade", "club-green", "diamond-blue", "heart"};

const char* SuitName(int code, bool fourColour) {
    const int suit = code % 4;
    if (fourColour) return kFourColourSuitNames[suit];
    return kSuitNames[suit];
}

}  // namespace

std::shared_ptr<Card> Card::createCard(int code) {
    return std::make_shared<Card>(code);
}

Card::Card(int code) : id(code) {}

// Ranks 8 to 11 have court pictures, the others a big suit mark. Code 46 is rank 11, suit 2:
// "Ace_diamond.png", or "Ace_diamond-blue.png" with four colours. Code 51, the 2 of hearts, gives
// "heart_big.png".
std::string Card::PictureFrame(int code, bool four) {
    static const char* const kCourts[4] = {"Jack", "Queen", "King", "Ace"};
    const int rank = code / 4;
    const char* suit = SuitName(code, four);
    if (rank >= 8 && rank <= 11) return std::string(kCourts[rank - 8]) + "_" + suit + ".png";
    return std::string(suit) + "_big.png";
}

std::string Card::RankFrame(int code, bool four) {
    static const char* const kHigh[5] = {"J", "Q", "K", "A", "2"};
    const int rank = code / 4;
    std::string text;
    if (rank >= 8) {
        text = kHigh[rank - 8];
    } else {
        char digits[16];
        // Rank 0 is the 3, so code 28 (rank 7) prints 10.
        std::snprintf(digits, sizeof digits, "%d", rank + 3);
        text = digits;
    }
    const int suit = code % 4;
    if (four && suit == 1) return text + "_green.png";
    if (four && suit == 2) return text + "_blue.png";
    return text + (suit < 2 ? "_black.png" : "_red.png");
}

std::string Card::SmallSuitFrame(int code, bool four) {
    return std::string(SuitName(code, four)) + "_small.png";
}

// Before the first entry this only stores the flag, and onEnter then replaces it with the
// profile's choice.
void Card::setFourColour(bool on) {
    fourColour = on;
    if (!background) return;
    picture->setSpriteFrame(PictureFrame(id, on));
    smallSuit->setSpriteFrame(SmallSuitFrame(id, on));
    rankSprite->setSpriteFrame(RankFrame(id, on));
}

void Card::onEnter() {
    engine::Node::onEnter();
    // The 52 cards live as long as the screen; entering again keeps the face.
    if (background) return;
    size = Sprite::createWithSpriteFrameName("card_size.png")->getContentSize();
    const float w = size.width;
    const float h = size.height;

    background = Sprite::createWithSpriteFrameName("card_background.png");
    fourColour = Settings::FourColourCards;
    picture = Sprite::createWithSpriteFrameName(PictureFrame(id, fourColour));
    smallSuit = Sprite::createWithSpriteFrameName(SmallSuitFrame(id, fourColour));
    rankSprite = Sprite::createWithSpriteFrameName(RankFrame(id, fourColour));
    blackShade = Sprite::createWithSpriteFrameName("card_fade_black.png");
    blueShade = Sprite::createWithSpriteFrameName("card_fade_blue.png");

    // Positions are offsets from the card's centre, so the right edge is w / 2 and the bottom edge
    // -h / 2.
    const engine::Size p = picture->getContentSize();
    // The big picture sits in the bottom right corner.
    picture->setPosition(w / 2 - p.width / 2, -h / 2 + p.height / 2);
    smallSuit->setPosition(-0.35f * w, 0.15f * h);
    rankSprite->setPosition(-0.35f * w, 0.35f * h);
    blackShade->setVisible(false);
    blueShade->setVisible(false);

    addChild(background, 1);
    addChild(picture, 1);
    addChild(smallSuit, 1);
    addChild(rankSprite, 1);
    addChild(blackShade, 1);
    addChild(blueShade, 1);
}

void Card::FadeToNormal() {
    if (blackShade) {
        blackShade->stopAllActions();
        blackShade->setVisible(false);
    }
    if (blueShade) {
        blueShade->stopAllActions();
        blueShade->setVisible(false);
    }
}

// Clearing both shades first stops a fade still running and keeps black and blue from showing
// together.
void Card::showShade(const std::shared_ptr<Sprite>& shade) {
    FadeToNormal();
    if (!shade) return;
    shade->setVisible(true);
    shade->setOpacity(0);
    shade->runAction(engine::FadeTo::create(0.5f, 255));
}

void Card::FadeToBlack() {
    showShade(blackShade);
}

void Card::FadeToBlue() {
    showShade(blueShade);
}
