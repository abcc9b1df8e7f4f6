#include "shell/MenuScaleItem.h"

#include <algorithm>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "tests/shell/ShellFixture.h"

namespace {

class MenuScaleItemTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        if (IsSkipped()) return;
        app = std::make_unique<engine::testing::HeadlessApp>();
        engine::FileUtils::getInstance().setSearchPaths({"small"});
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("double-chip.plist");
    }

    // A button on screen at (400, 240) counting its handler calls.
    MenuScaleItem* place(const std::string& image, float factor) {
        auto item = MenuScaleItem::create(image, [this](engine::MenuItem*) { ++calls; });
        item->setScaleFactor(factor);
        item->setPosition(400, 240);
        auto menu = engine::Menu::create(item);
        menu->setPosition(0, 0);
        app->scene().addChild(menu);
        app->step();
        return item.get();
    }

    float scaleNow(MenuScaleItem* item) { return item->getNormalImage()->getScale(); }

    int calls = 0;
};

TEST_F(MenuScaleItemTest, PressGrowsReleaseShrinksAndTheHandlerWaitsForTheEnd) {
    MenuScaleItem* item = place("buttons/turnback-button.png", 1.0f);
    const engine::Size size = item->getContentSize();
    EXPECT_GT(size.width, 0);
    app->press(400, 240);
    float most = 0;
    for (int i = 0; i < 15; ++i) {
        app->step();
        most = std::max(most, scaleNow(item));
        EXPECT_EQ(item->getContentSize(), size);
    }
    EXPECT_NEAR(most, 1.2f, 0.01f);
    EXPECT_FLOAT_EQ(scaleNow(item), 1.0f);
    EXPECT_TRUE(item->isSelected());

    app->release(400, 240);
    float least = 2;
    int frames = 0;
    while (calls == 0 && frames < 60) {
        app->step();
        ++frames;
        least = std::min(least, scaleNow(item));
        most = std::max(most, frames > 8 ? scaleNow(item) : 0.0f);
    }
    EXPECT_NEAR(least, 0.75f, 0.01f);
    EXPECT_EQ(calls, 1);
    // 0.25 s at 60 frames a second, give or take the frame the release lands in.
    EXPECT_NEAR(frames * app->dt(), 0.25f, 2.5f * app->dt());
    EXPECT_FLOAT_EQ(scaleNow(item), 1.0f);
}

TEST_F(MenuScaleItemTest, FactorZeroStaysStillAndStillCalls) {
    MenuScaleItem* item = place("buttons/turnback-button.png", 0.0f);
    app->press(400, 240);
    for (int i = 0; i < 12; ++i) {
        app->step();
        EXPECT_FLOAT_EQ(scaleNow(item), 1.0f);
    }
    app->release(400, 240);
    for (int i = 0; i < 12; ++i) {
        app->step();
        EXPECT_FLOAT_EQ(scaleNow(item), 1.0f);
    }
    app->advance(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuScaleItemTest, ATouchEndingOutsideAnimatesButDoesNotCall) {
    MenuScaleItem* item = place("buttons/turnback-button.png", 1.0f);
    app->press(400, 240);
    app->advance(0.05f);
    EXPECT_GT(scaleNow(item), 1.0f);
    app->move(10, 10);
    app->release(10, 10);
    app->advance(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(MenuScaleItemTest, ASecondPressCancelsTheFirstReleasesCall) {
    place("buttons/turnback-button.png", 1.0f);
    app->tap(400, 240);
    app->advance(0.1f);
    app->tap(400, 240);
    app->advance(0.2f);
    EXPECT_EQ(calls, 0);
    app->advance(0.1f);
    EXPECT_EQ(calls, 1);
    app->advance(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuScaleItemTest, AtlasFrameWhenNoFileAndSameImageChangesNothing) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().hasSpriteFrame("btn-xem.png"));
    MenuScaleItem* item = place("btn-xem.png", 1.0f);
    ASSERT_NE(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getNormalImage()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("btn-xem.png"));
    EXPECT_EQ(item->getContentSize(), item->getNormalImage()->getContentSize());

    auto same = std::static_pointer_cast<engine::Sprite>(item->getNormalImage()->getShared());
    const size_t children = item->getChildrenCount();
    item->setNormalImage(same);
    EXPECT_EQ(item->getChildrenCount(), children);
    EXPECT_EQ(item->getNormalImage(), same.get());

    auto other = engine::Sprite::create("buttons/turnback-button.png");
    item->setNormalImage(other);
    EXPECT_EQ(item->getChildrenCount(), children);
    EXPECT_EQ(item->getNormalImage(), other.get());
    EXPECT_EQ(item->getContentSize(), other->getContentSize());
    EXPECT_EQ(other->getPosition(),
              engine::Vec2(other->getContentSize().width / 2, other->getContentSize().height / 2));
}

}  // namespace
