#include "screens/CharactersLayer.h"

#include "engine/MenuItemToggle.h"
#include "engine/PageView.h"
#include "engine/store/Store.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class CharactersLayerTest : public ScreenFixture {
protected:
    CharactersLayer* openCharacters() {
        screen = open(std::make_shared<CharactersLayer>(), true);
        return screen;
    }
    void goToPage(int page) {
        while (static_cast<int>(screen->getPageView()->getCurrentPageIndex()) < page) {
            tapNamed(screen, "nextButton");
            app->advance(0.4f);
        }
        while (static_cast<int>(screen->getPageView()->getCurrentPageIndex()) > page) {
            tapNamed(screen, "prevButton");
            app->advance(0.4f);
        }
    }
    void choose(int n) {
        goToPage(n / CharactersLayer::kPerPage);
        tap(screen->getToggle(n));
    }
    int stored(int slot) {
        engine::Store again(folder.string());
        return again.getInt(CharactersLayer::slotKey(slot), -7);
    }

    CharactersLayer* screen = nullptr;
};

TEST_F(CharactersLayerTest, AFourthCharacterIsRefused) {
    openCharacters();
    choose(1);
    choose(2);
    choose(9);
    EXPECT_EQ(screen->getChoice().Selected(), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(screen->getToggle(9)->getSelectedIndex(), 1u);
    choose(10);
    EXPECT_EQ(dismissMessage(), "Bạn chỉ được chọn tối đa 3 nhân vật!");
    EXPECT_EQ(screen->getToggle(10)->getSelectedIndex(), 0u);
    EXPECT_EQ(screen->getChoice().Selected(), (std::vector<int>{1, 2, 9}));

    // Unchoosing one of the three frees a slot.
    choose(2);
    EXPECT_EQ(screen->getToggle(2)->getSelectedIndex(), 0u);
    EXPECT_EQ(dismissMessage(), "");
    choose(10);
    EXPECT_EQ(screen->getChoice().Selected(), (std::vector<int>{1, 9, 10}));
}

TEST_F(CharactersLayerTest, LeavingStoresTheChoiceAndReopeningShowsIt) {
    openCharacters();
    choose(12);
    app->pressBack();
    app->step();
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(stored(0), 12);
    EXPECT_EQ(stored(1), -1);
    EXPECT_EQ(stored(2), -1);

    openCharacters();
    EXPECT_EQ(screen->getChoice().Selected(), (std::vector<int>{12}));
    EXPECT_EQ(screen->getToggle(12)->getSelectedIndex(), 1u);
    EXPECT_EQ(screen->getToggle(11)->getSelectedIndex(), 0u);
    choose(31);
    sounds.clear();
    tapNamed(screen, "turnBackButton");
    app->step();
    EXPECT_EQ(stored(0), 12);
    EXPECT_EQ(stored(1), 31);
    EXPECT_EQ(sounds, (std::vector<std::string>{Sound::kBubble}));
}

TEST_F(CharactersLayerTest, PageButtonsStopAtBothEnds) {
    openCharacters();
    sounds.clear();
    tapNamed(screen, "prevButton");
    app->advance(0.4f);
    EXPECT_EQ(screen->getPageView()->getCurrentPageIndex(), 0u);
    EXPECT_EQ(sounds, (std::vector<std::string>{Sound::kClick}));
    goToPage(3);
    EXPECT_EQ(screen->getPageView()->getCurrentPageIndex(), 3u);
    sounds.clear();
    tapNamed(screen, "nextButton");
    app->advance(0.4f);
    EXPECT_EQ(screen->getPageView()->getCurrentPageIndex(), 3u);
    EXPECT_EQ(sounds, (std::vector<std::string>{Sound::kClick}));

    Settings::IsSoundEnable = false;
    sounds.clear();
    tapNamed(screen, "prevButton");
    app->advance(0.4f);
    EXPECT_EQ(screen->getPageView()->getCurrentPageIndex(), 2u);
    EXPECT_TRUE(sounds.empty());
}

}  // namespace
