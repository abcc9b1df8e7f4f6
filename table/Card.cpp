#include "table/Card.h"

#include <cstdio>

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"

using engine::Sprite;

namespace {

const char* const kSuitNames[4] = {"spade", "club", "diamond", "heart"};

}  // namespace

std::shared_ptr<Card> Card::createCard(int code) {
    return std::make_shared<Card>(code);
}

Card::Card(int code) : id(code) {}

std::string Card::PictureFrame(int code) {
    static const char* const kCourts[4] = {"Jack", "Queen", "King", "Ace"};
    const int rank = code / 4;
    const char* suit = kSuitNames[code % 4];
    if (rank >= 8 && rank <= 11) return std::string(kCourts[rank - 8]) + "_" + suit + ".png";
    return std::string(suit) + "_big.png";
}

std::string Card::RankFrame(int code) {
    static const char* const kHigh[5] = {"J", "Q", "K", "A", "2"};
    const int rank = code / 4;
    std::string text;
    if (rank >= 8) {
        text = kHigh[rank - 8];
    } else {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", rank + 3);
        text = digits;
    }
    return text + (code % 4 < 2 ? "_black.png" : "_red.png");
}

std::string Card::SmallSuitFrame(int code) {
    return std::string(kSuitNames[code % 4]) + "_small.png";
}

void Card::onEnter() {
    engine::Node::onEnter();
    // The 52 cards live as long as the screen; entering again keeps the face.
    if (background) return;
    size = Sprite::createWithSpriteFrameName("card_size.png")->getContentSize();
    const float w = size.width;
    const float h = size.height;

    background = Sprite::createWithSpriteFrameName("card_background.png");
    picture = Sprite::createWithSpriteFrameName(PictureFrame(id));
    smallSuit = Sprite::createWithSpriteFrameName(SmallSuitFrame(id));
    rankSprite = Sprite::createWithSpriteFrameName(RankFrame(id));
    blackShade = Sprite::createWithSpriteFrameName("card_fade_black.png");
    blueShade = Sprite::createWithSpriteFrameName("card_fade_blue.png");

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
