/*
 * Puts plays straight onto a dealt table and checks what follows: the sound, the spoken line, the
 * bomb banner and where the cards come to rest. One table serves every row of the case list, so
 * each row first notes the sound count and hides the banners. The clock then moves in steps, with
 * the banner looked at before the cards have settled.
 */
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "tests/table/TableFixture.h"

namespace {

class PlaySceneTableCardsTest : public TableFixture {};

// Whether file is among the sounds asked for since the count was before.
bool Heard(const PlayScene& table, int before, const std::string& file) {
    const auto& sounds = table.getPlayedSounds();
    // Only the last fresh entries are searched, so sounds from earlier rows cannot match. The list
    // must still hold that many, or the range would start before its beginning.
    const int fresh = table.getPlayedSoundCount() - before;
    return std::find(sounds.end() - fresh, sounds.end(), file) != sounds.end();
}

}  // namespace

TEST_F(PlaySceneTableCardsTest, EachPlayFliesInWithItsSoundBannerAndVoice) {
    struct Case {
        const char* name;
        const char* cards;
        bool sound;
        const char* effect;  // the sound of the play
        int banner;          // index of the banner label, -1 for none
        const char* voice;   // an extra spoken line, or ""
    };
    // Successive rows need not beat one another, since the plays skip the turn flow. The same four
    // sevens come twice: with sound on they expect banner 2, with sound off neither sound nor
    // banner.
    const Case cases[] = {
        {"a single three", "3s", true, "sounds/playing_cards.wav", -1, ""},
        {"a single two", "2d", true, "sounds/playing_cards.wav", -1, "sounds/sfx-haine.wav"},
        {"a pair of twos", "2s 2h", true, "sounds/playing_cards.wav", -1,
         "sounds/sfx-doiheone.wav"},
        {"a pair of aces", "As Ah", true, "sounds/playing_cards.wav", -1, ""},
        {"three pairs", "3s 3c 4s 4c 5s 5c", true, "sounds/bomb.wav", 0, ""},
        {"four pairs", "6s 6c 7s 7c 8s 8c 9s 9c", true, "sounds/bomb.wav", 1, ""},
        {"four sevens", "7s 7c 7d 7h", true, "sounds/bomb.wav", 2, ""},
        {"four twos", "2s 2c 2d 2h", true, "sounds/playing_cards.wav", -1, ""},
        {"four sevens with sound off", "7s 7c 7d 7h", false, "", -1, ""},
    };
    open(4);
    dealt();
    const float W = 800;
    const float cardWidth = table->getCardSize().width;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::IsSoundEnable = c.sound;
        const int heard = table->getPlayedSoundCount();
        // A banner left over from the row before would pass for a new one in the opacity check
        // below.
        for (int i = 0; i < 4; ++i) table->getBombLabel(i)->setOpacity(0);
        const std::vector<int> cards = Cards(c.cards);
        table->UpdateTableCards(1, cards);
        if (c.sound) {
            EXPECT_TRUE(Heard(*table, heard, c.effect));
        } else {
            EXPECT_EQ(table->getPlayedSoundCount(), heard);
        }
        if (*c.voice) {
            EXPECT_TRUE(Heard(*table, heard, c.voice));
        }
        app->advance(0.3f);
        for (int i = 0; i < 4; ++i) {
            // An expected index of -1 equals no i, so all four labels must then be invisible.
            EXPECT_EQ(table->getBombLabel(i)->getOpacity() > 0, i == c.banner) << "banner " << i;
        }
        // The cards fly from the top seat, turning upright and growing.
        EXPECT_EQ(table->getLastTableCards(), cards);
        app->advance(0.3f);
        // Cards stand a full width apart unless the row would pass half the screen: eight cards
        // get at most 400 / 8 = 50 each.
        const float spacing = std::min(cardWidth, W / 2 / cards.size());
        for (size_t k = 0; k < cards.size(); ++k) {
            Card* card = table->getCardSprite(table->getTableCards()[k]);
            EXPECT_FLOAT_EQ(card->getScale(), 1);
            // Whole turns count as upright, so 360 or 720 degrees passes.
            EXPECT_NEAR(std::fmod(card->getRotation(), 360.0f), 0, 0.01);
            if (k > 0) {
                const Card* before = table->getCardSprite(table->getTableCards()[k - 1]);
                EXPECT_NEAR(card->getPositionX() - before->getPositionX(), spacing, 0.01);
            }
        }
        app->advance(2.0f);
    }
}
