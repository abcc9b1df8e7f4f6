#include <gtest/gtest.h>

#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/PageView.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using engine::testing::HeadlessApp;

class PageViewTest : public ::testing::Test {
protected:
    HeadlessApp app;
    std::shared_ptr<engine::PageView> view = engine::PageView::create(engine::Size(400, 300));
    int pressed[3] = {0, 0, 0};
    void SetUp() override {
        view->setPosition(200, 100);
        uint8_t shades[3] = {60, 120, 180};
        for (int i = 0; i < 3; ++i) {
            auto page = engine::LayerColor::create(Color4B(shades[i], 0, 0, 255), 400, 300);
            auto item = engine::MenuItemSprite::create(
                engine::LayerColor::create(Color4B(0, 0, 255, 255), 100, 60), nullptr,
                [this, i](engine::MenuItem*) { ++pressed[i]; });
            item->setPosition(200, 150);
            auto menu = engine::Menu::create(item);
            page->addChild(menu);
            view->addPage(page);
        }
        app.scene().addChild(view);
        app.step();
    }
};

TEST_F(PageViewTest, ScrollsToAPageAndDrawsOnlyInsideItsBox) {
    EXPECT_EQ(app.pixel(220, 120).r, 60);
    view->scrollToPage(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    app.advance(0.4f);
    EXPECT_EQ(app.pixel(220, 120).r, 180);
    EXPECT_EQ(app.pixel(100, 120), Color4B(0, 0, 0, 255));  // left of the view
    view->scrollToPage(9);
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
}

TEST_F(PageViewTest, ASwipeTurnsOnePageAndTheButtonUnderItDoesNotFire) {
    size_t changedTo = 99;
    view->setPageChangedCallback([&](engine::PageView*, size_t i) { changedTo = i; });
    app.drag(Vec2(400, 250), Vec2(250, 250), 6);  // starts on page 0's button
    app.advance(0.4f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_EQ(changedTo, 1u);
    EXPECT_EQ(pressed[0], 0);
    EXPECT_EQ(app.pixel(220, 120).r, 120);
    // A short drag snaps back; a tap presses the visible page's button only.
    app.drag(Vec2(300, 150), Vec2(280, 150), 2);
    app.advance(0.4f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    app.tap(400, 250);
    EXPECT_EQ(pressed[1], 1);
    EXPECT_EQ(pressed[0] + pressed[2], 0);
    // Swiping right from the first page goes nowhere.
    view->setCurrentPageIndex(0);
    app.drag(Vec2(250, 150), Vec2(450, 150), 6);
    app.advance(0.4f);
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
}

TEST_F(PageViewTest, APopupOverThePagesKeepsItsTouchesFromThem) {
    struct Popup : engine::Layer {
        int touches = 0;
        bool onTouchBegan(engine::Touch&) override { return ++touches > 0; }
    };
    auto popup = std::make_shared<Popup>();
    popup->setTouchEnabled(true);
    app.scene().addChild(popup, 10);
    app.drag(Vec2(400, 250), Vec2(200, 250), 6);
    app.advance(0.4f);
    EXPECT_EQ(popup->touches, 1);
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
    EXPECT_EQ(pressed[0], 0);
}

}  // namespace
