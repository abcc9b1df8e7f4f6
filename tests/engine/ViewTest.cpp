/*
 * Checks how the 800x480 design size is fitted to frames of other shapes, first through the static
 * computation alone, then through a headless app whose director converts points between scene and
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::Director;
using engine::Size;

TEST(ViewTest, FixedWidthKeepsTheDesignWidthAndFollowsTheAspect) {
    struct Case {
        const char* name;
        Size frame;
        Size visible;
    } cases[] = {
        {"800x480", {800, 480}, {800, 480}},     {"1280x768", {1280, 768}, {800, 480}},
        {"1920x1080", {1920, 1080}, {800, 450}}, {"1024x768 (4:3)", {1024, 768}, {800, 600}},
        {"1280x720", {1280, 720}, {800, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width stays 800 and the height follows the frame: 1024x768 gives 800 * 768 / 1024 =
        // 600.
        Size v =
            Director::computeVisibleSize({800, 480}, c.frame, engine::ResolutionPolicy::FixedWidth);
        EXPECT_FLOAT_EQ(v.width, c.visible.width);
        EXPECT_FLOAT_EQ(v.height, c.visible.height);
    }
}

TEST(ViewTest, HeadlessFrameMapsDesignPointsToPixels) {
    engine::testing::HeadlessApp app(1920, 1080);
    Director& d = Director::getInstance();
    EXPECT_EQ(d.getVisibleSize(), Size(800, 450));
    EXPECT_EQ(d.getVisibleOrigin(), engine::Vec2(0, 0));
    EXPECT_EQ(d.getFrameSize(), Size(1920, 1080));
    EXPECT_EQ(app.scene().getContentSize(), Size(800, 450));
    // One design point covers 1920 / 800 = 2.4 pixels, so x 400 becomes 960. Scene y grows upwards
    // and frame y downwards, hence 0 maps to 1080.
    engine::Vec2 p = d.convertSceneToFrame({400, 0});
    EXPECT_FLOAT_EQ(p.x, 960);
    EXPECT_FLOAT_EQ(p.y, 1080);
    engine::Vec2 back = d.convertFrameToScene({0, 0});
    EXPECT_FLOAT_EQ(back.x, 0);
    EXPECT_FLOAT_EQ(back.y, 450);
}

}  // namespace
