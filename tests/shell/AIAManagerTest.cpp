/*
 * Runs the menu's widget of promoted apps on the headless backend and checks its page order, its
 * timed turning, swipes, presses and the placing of its ribbon. The widget is found by name in the
 * launched menu, then driven by advancing the clock, by drags and taps, or by calling its turning
 * callback directly. Its current index, the page view's index and the one enabled page menu have
 * to stay in step, since that menu decides which link a tap opens.
 */
#include "shell/AIAManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/PageView.h"
#include "platform/PromotedApps.h"
#include "tests/shell/ShellFixture.h"

namespace {

class AIAManagerTest : public ShellFixture {};

TEST_F(AIAManagerTest, FivePagesWithoutThisGameTurningEveryEightSeconds) {
    std::vector<std::string> opened;
    launchToMenu();
    // Catches the links in a list, so a press can be checked by what it tried to open.
    Plugins::setLinkOpener([&](const std::string& url) { opened.push_back(url); });
    auto* widget = dynamic_cast<AIAManager*>(find("AIAManager"));
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->getPageCount(), 5u);
    // Index 1 is left out, so six indices give five pages and page 1 carries link 2.
    const std::vector<std::string> expected = {PromotedApps::link(0), PromotedApps::link(2),
                                               PromotedApps::link(3), PromotedApps::link(4),
                                               PromotedApps::link(5)};
    EXPECT_EQ(widget->getPageLinks(), expected);
    EXPECT_EQ(widget->getCurrentIndex(), 0);
    EXPECT_TRUE(widget->getPageMenu(0)->isEnabled());
    EXPECT_FALSE(widget->getPageMenu(1)->isEnabled());

    // Slid in from the left to a quarter of its width.
    app->advance(0.8f);
    EXPECT_NEAR(widget->getPositionX(), 0.25f * widget->getContentSize().width, 0.01);

    for (int turn = 1; turn <= 5; ++turn) {
        SCOPED_TRACE(turn);
        fastForward(8.0f);
        // Wraps round: the fifth turn gives 5 % 5 = 0, the first page again. Exactly one page menu
        // may be enabled at a time, or a tap could open the link of an icon out of sight.
        const int page = turn % 5;
        EXPECT_EQ(widget->getCurrentIndex(), page);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(widget->getPageMenu(i)->isEnabled(), i == page);
    }
    app->advance(0.5f);
    // A swipe to the left shows the next icon, which becomes the pressable one.
    const engine::Rect box = widget->getWorldBoundingBox();
    // Starts and ends 5 units inside the widget's edges, so the touch begins on the widget and
    // covers nearly its whole width.
    app->drag(engine::Vec2(box.getMaxX() - 5, box.getMidY()),
              engine::Vec2(box.getMinX() + 5, box.getMidY()));
    app->advance(0.5f);
    EXPECT_EQ(widget->getCurrentIndex(), 1);
    EXPECT_EQ(widget->getPageView()->getCurrentPageIndex(), 1u);
    EXPECT_TRUE(widget->getPageMenu(1)->isEnabled());
    EXPECT_FALSE(widget->getPageMenu(0)->isEnabled());
    // The swipe began on an icon but must not count as a press.
    EXPECT_TRUE(opened.empty());
    // Four turns from page 1 go through 2, 3 and 4 to 0, without waiting for the timer.
    widget->autochangeiconCallback();
    widget->autochangeiconCallback();
    widget->autochangeiconCallback();
    widget->autochangeiconCallback();
    app->advance(0.5f);
    ASSERT_EQ(widget->getCurrentIndex(), 0);
    // Forgets the earlier sounds, so the single click expected below belongs to this tap.
    sounds.clear();
    app->tap(box.getMidX(), box.getMidY());
    app->advance(0.3f);
    EXPECT_EQ(opened, std::vector<std::string>{expected[0]});
    EXPECT_EQ(sounds, std::vector<std::string>{Sound::kClick});
}

TEST_F(AIAManagerTest, TurningBeforeThePagesExistDoesNothing) {
    app = std::make_unique<engine::testing::HeadlessApp>();
    // Built alone and never put on a scene, so it has no pages; turning must cope with a count of
    // zero.
    AIAManager widget;
    widget.autochangeiconCallback();
    EXPECT_EQ(widget.getCurrentIndex(), 0);
    EXPECT_EQ(widget.getPageCount(), 0u);
}

// The "new" ribbon stands on the icon's lower left: it must cover none of the
// icon's white marks (its caption and its suit), on any page.
TEST_F(AIAManagerTest, RibbonLeavesEveryIconsCaptionInSight) {
    launchToMenu();
    app->advance(0.8f);
    auto* widget = dynamic_cast<AIAManager*>(find("AIAManager"));
    ASSERT_NE(widget, nullptr);
    engine::Node* ribbon = widget->findByName("ribbon");
    ASSERT_NE(ribbon, nullptr);
    engine::Director& director = engine::Director::getInstance();
    const engine::Rect box = widget->getWorldBoundingBox();
    for (size_t page = 0; page < widget->getPageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        widget->getPageView()->setCurrentPageIndex(page);
        // Draws a frame and reads one point per unit inside the widget. The points come in the
        // same order on each call, so index i is the same place in both pictures.
        auto look = [&] {
            director.drawFrame();
            std::vector<engine::Color4B> colours;
            for (float y = box.getMinY() + 1; y < box.getMaxY(); y += 1)
                for (float x = box.getMinX() + 1; x < box.getMaxX(); x += 1)
                    colours.push_back(director.readScenePixel(engine::Vec2(x, y)));
            return colours;
        };
        // The two pictures differ in the ribbon's visibility, so a changed point is one the ribbon
        // covers.
        ribbon->setVisible(false);
        const auto bare = look();
        ribbon->setVisible(true);
        const auto shown = look();
        int white = 0, covered = 0;
        for (size_t i = 0; i < bare.size(); ++i) {
            // A point counts as white when all three channels are at least 220 without the ribbon.
            if (bare[i].r < 220 || bare[i].g < 220 || bare[i].b < 220) continue;
            ++white;
            const int d =
                std::max({std::abs(bare[i].r - shown[i].r), std::abs(bare[i].g - shown[i].g),
                          std::abs(bare[i].b - shown[i].b)});
            // The largest change of a channel decides. White turning to (255, 200, 255) changes by
            // 55 and is covered; a change of 25 is let through as a slight shade.
            if (d > 40) ++covered;
        }
        // Without enough white points, finding none covered would prove nothing.
        EXPECT_GT(white, 40);
        EXPECT_EQ(covered, 0) << "of " << white << " white points";
    }
}

}  // namespace
