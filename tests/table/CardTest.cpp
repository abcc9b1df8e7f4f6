#include "table/Card.h"

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "tests/cards/CardNotation.h"
#include "tests/table/TableFixture.h"

namespace {

class CardTest : public TableFixture {};

bool Shows(engine::Sprite* sprite, const std::string& frame) {
    return sprite && sprite->getSpriteFrame() &&
           sprite->getSpriteFrame() ==
               engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
}

}  // namespace

TEST_F(CardTest, FaceIsComposedFromTheFramesOfItsCode) {
    struct Case {
        const char* card;
        const char* picture;
        const char* suit;
        const char* rank;
    };
    const Case cases[] = {
        {"2h", "heart_big.png", "heart_small.png", "2_red.png"},
        {"3s", "spade_big.png", "spade_small.png", "3_black.png"},
        {"Kd", "King_diamond.png", "diamond_small.png", "K_red.png"},
        {"Qc", "Queen_club.png", "club_small.png", "Q_black.png"},
        {"Td", "diamond_big.png", "diamond_small.png", "10_red.png"},
        {"Js", "Jack_spade.png", "spade_small.png", "J_black.png"},
        {"Ah", "Ace_heart.png", "heart_small.png", "A_red.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        auto card = Card::createCard(Cards(c.card)[0]);
        scene->addChild(card);
        EXPECT_TRUE(Shows(card->getPicture(), c.picture));
        EXPECT_TRUE(Shows(card->getSmallSuit(), c.suit));
        EXPECT_TRUE(Shows(card->getRankSprite(), c.rank));
        const engine::Size size = card->getContentSize();
        EXPECT_GT(size.width, 0);
        // The big picture sits in the bottom right corner.
        const engine::Size p = card->getPicture()->getContentSize();
        EXPECT_FLOAT_EQ(card->getPicture()->getPositionX(), size.width / 2 - p.width / 2);
        EXPECT_FLOAT_EQ(card->getPicture()->getPositionY(), -size.height / 2 + p.height / 2);
        card->removeFromParent();
    }
}

TEST_F(CardTest, AtMostOneShadeShows) {
    auto fresh = Card::createCard(5);
    fresh->FadeToNormal();  // never entered: nothing to hide, no crash
    fresh->FadeToBlack();
    EXPECT_EQ(fresh->getBlackShade(), nullptr);

    auto card = Card::createCard(7);
    scene->addChild(card);
    card->FadeToBlack();
    EXPECT_TRUE(card->getBlackShade()->isVisible());
    EXPECT_EQ(card->getBlackShade()->getOpacity(), 0);
    app->advance(0.5f);
    EXPECT_EQ(card->getBlackShade()->getOpacity(), 255);
    card->FadeToBlue();
    EXPECT_FALSE(card->getBlackShade()->isVisible());
    EXPECT_TRUE(card->getBlueShade()->isVisible());
    card->FadeToNormal();
    EXPECT_FALSE(card->getBlackShade()->isVisible());
    EXPECT_FALSE(card->getBlueShade()->isVisible());
    card->removeFromParent();
}
