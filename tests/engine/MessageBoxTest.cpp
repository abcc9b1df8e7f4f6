#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MessageBox.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::MessageBox;
using engine::testing::HeadlessApp;

TEST(MessageBoxTest, BoxesQueueShowOneAtATimeAndNothingBlocks) {
    HeadlessApp app;
    int closed = 0;
    MessageBox::show("Bạn chỉ được chọn tối đa 3 nhân vật!", "THÔNG BÁO", [&] { ++closed; });
    MessageBox::show("Bạn bị phạt 200 chip!", "CHEAT CHIP");
    EXPECT_FALSE(MessageBox::isShowing());  // from the next frame
    app.step();
    ASSERT_TRUE(MessageBox::isShowing());
    EXPECT_EQ(MessageBox::currentTitle(), "THÔNG BÁO");
    EXPECT_EQ(MessageBox::pendingCount(), 2u);
    // The OK button sits at the bottom middle of the panel.
    auto* ok = engine::Director::getInstance().getOverlay()->findByName("message-box-ok");
    ASSERT_NE(ok, nullptr);
    engine::Vec2 at = ok->convertToWorldSpace(engine::Vec2(ok->getContentSize().width / 2, 10));
    app.tap(at.x, at.y);
    EXPECT_EQ(closed, 1);
    app.step();
    EXPECT_EQ(MessageBox::currentTitle(), "CHEAT CHIP");
    app.pressBack();
    app.step();
    EXPECT_FALSE(MessageBox::isShowing());
    EXPECT_EQ(MessageBox::pendingCount(), 0u);
}

TEST(MessageBoxTest, WhileShownTheScreenUnderneathGetsNoTouchOrBackKey) {
    HeadlessApp app;
    int pressed = 0, backs = 0;
    auto item = engine::MenuItemSprite::create(
        engine::LayerColor::create(engine::Color4B(200, 0, 0, 255), 800, 480), nullptr,
        [&](engine::MenuItem*) { ++pressed; });
    item->setPosition(400, 240);
    struct Screen : engine::Layer {
        int* backs;
        void onKeyReleased(engine::KeyCode) override { ++*backs; }
    };
    auto screen = std::make_shared<Screen>();
    screen->backs = &backs;
    screen->setKeyboardEnabled(true);
    screen->addChild(engine::Menu::create(item));
    app.scene().addChild(screen);
    MessageBox::show("text", "title");
    app.step();
    app.tap(20, 20);
    EXPECT_EQ(pressed, 0);
    app.pressBack();  // closes the box only
    EXPECT_EQ(backs, 0);
    app.tap(20, 20);
    EXPECT_EQ(pressed, 1);
    // The frame loop kept running: the screen's pixels show again.
    EXPECT_EQ(app.pixel(20, 20).r, 200);
}

TEST(MessageBoxTest, EnterClosesTheBoxLikeOkButNotTheReleaseOfTheEnterThatOpenedIt) {
    HeadlessApp app;
    int closed = 0;
    MessageBox::show("Bạn chỉ được chọn tối đa 3 nhân vật!", "THÔNG BÁO", [&] { ++closed; });
    app.step();
    ASSERT_TRUE(MessageBox::isShowing());
    app.key(engine::KeyCode::Enter);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(MessageBox::isShowing());

    // An Enter held down while a box opens: its release leaves the box up.
    engine::Director::getInstance().pushKey(engine::KeyCode::Enter, true);
    app.step();
    MessageBox::show("Tên không hợp lệ", "THÔNG BÁO", [&] { ++closed; });
    app.step();
    ASSERT_TRUE(MessageBox::isShowing());
    engine::Director::getInstance().pushKey(engine::KeyCode::Enter, false);
    app.step();
    EXPECT_TRUE(MessageBox::isShowing());
    EXPECT_EQ(closed, 1);
    app.key(engine::KeyCode::Enter);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(MessageBox::isShowing());
}

}  // namespace
