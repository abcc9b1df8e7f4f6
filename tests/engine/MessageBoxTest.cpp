#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MessageBox.h"
#include "engine/TextField.h"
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

TEST(MessageBoxTest, AQuestionAnswersYesByItsButtonOrEnterAndNoByItsButtonOrTheBackKey) {
    HeadlessApp app;
    std::vector<int> answers;
    auto ask = [&] {
        MessageBox::ask("Rời bàn?", "THÔNG BÁO", "Rời bàn", "Ở lại",
                        [&](bool yes) { answers.push_back(yes ? 1 : 0); });
        app.step();
        ASSERT_TRUE(MessageBox::isShowing());
    };
    auto press = [&](const char* name) {
        auto* button = engine::Director::getInstance().getOverlay()->findByName(name);
        ASSERT_NE(button, nullptr);
        engine::Vec2 at =
            button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2, 10));
        app.tap(at.x, at.y);
    };
    ask();
    EXPECT_EQ(engine::Director::getInstance().getOverlay()->findByName("message-box-ok"), nullptr);
    press("message-box-yes");
    ask();
    press("message-box-no");
    ask();
    app.key(engine::KeyCode::Enter);
    ask();
    app.pressBack();
    EXPECT_EQ(answers, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_FALSE(MessageBox::isShowing());
}

TEST(MessageBoxTest, AClosedWindowAsksTheGuardFirst) {
    engine::Director& director = engine::Director::getInstance();
    {
        HeadlessApp app;
        int asked = 0;
        director.setCloseGuard([&] { return ++asked > 1; });
        director.pushClose();
        app.step();
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(director.isEnding());
        director.pushClose();
        app.step();
        EXPECT_EQ(asked, 2);
        EXPECT_TRUE(director.isEnding());
    }
    // Shutting down forgets the guard: the next window closes at once.
    HeadlessApp app;
    director.pushClose();
    app.step();
    EXPECT_TRUE(director.isEnding());
}

TEST(MessageBoxTest, TheSystemsQuitEndsWithoutAskingTheGuard) {
    engine::Director& director = engine::Director::getInstance();
    HeadlessApp app;
    int asked = 0;
    director.setCloseGuard([&] {
        ++asked;
        return false;
    });
    director.pushQuit();
    app.step();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(director.isEnding());
}

TEST(MessageBoxTest, LettersReachKeyListenersButNotWhileTextIsTyped) {
    HeadlessApp app;
    struct Screen : engine::Layer {
        std::vector<engine::KeyCode> keys;
        void onKeyReleased(engine::KeyCode key) override { keys.push_back(key); }
    };
    auto screen = std::make_shared<Screen>();
    screen->setKeyboardEnabled(true);
    app.scene().addChild(screen);
    app.step();
    for (engine::KeyCode key : {engine::KeyCode::A, engine::KeyCode::H, engine::KeyCode::P}) {
        app.key(key);
    }
    EXPECT_EQ(screen->keys, (std::vector<engine::KeyCode>{engine::KeyCode::A, engine::KeyCode::H,
                                                          engine::KeyCode::P}));
    // Typing a name: the letters are text only.
    auto field = engine::TextField::create(engine::Size(200, 40), "fonts/arial.ttf", 14);
    field->setPosition(400, 300);
    app.scene().addChild(field);
    app.tap(400, 300);
    ASSERT_TRUE(field->isEditing());
    app.key(engine::KeyCode::H);
    EXPECT_EQ(screen->keys.size(), 3u);
    field->endEditing();
}

}  // namespace
