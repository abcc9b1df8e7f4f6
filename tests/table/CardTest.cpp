#include "table/Card.h"

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "profile/Settings.h"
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

TEST_F(CardTest, TheFourColourDeckGivesClubsAndDiamondsTheirOwnInk) {
    struct Case {
        const char* card;
        const char* picture;
        const char* suit;
        const char* rank;
    };
    const Case cases[] = {
        {"2h", "heart_big.png", "heart_small.png", "2_red.png"},
        {"3s", "spade_big.png", "spade_small.png", "3_black.png"},
        {"Kd", "King_diamond-blue.png", "diamond-blue_small.png", "K_blue.png"},
        {"Qc", "Queen_club-green.png", "club-green_small.png", "Q_green.png"},
        {"Td", "diamond-blue_big.png", "diamond-blue_small.png", "10_blue.png"},
        {"Ac", "Ace_club-green.png", "club-green_small.png", "A_green.png"},
        {"Jc", "Jack_club-green.png", "club-green_small.png", "J_green.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        const int code = Cards(c.card)[0];
        // Chosen before the card enters, and switched on a card already shown.
        Settings::FourColourCards = true;
        auto card = Card::createCard(code);
        scene->addChild(card);
        Settings::FourColourCards = false;
        auto later = Card::createCard(code);
        scene->addChild(later);
        later->setFourColour(true);
        for (Card* shown : {card.get(), later.get()}) {
            EXPECT_TRUE(shown->isFourColour());
            EXPECT_TRUE(Shows(shown->getPicture(), c.picture));
            EXPECT_TRUE(Shows(shown->getSmallSuit(), c.suit));
            EXPECT_TRUE(Shows(shown->getRankSprite(), c.rank));
        }
        later->setFourColour(false);
        EXPECT_TRUE(Shows(later->getRankSprite(), Card::RankFrame(code)));
        card->removeFromParent();
        later->removeFromParent();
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
