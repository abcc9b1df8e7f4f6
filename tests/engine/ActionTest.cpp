#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::testing::HeadlessApp;

class ActionTest : public ::testing::Test {
protected:
    HeadlessApp app;
    std::shared_ptr<engine::Node> node = engine::Node::create();
    void SetUp() override {
        ASSERT_TRUE(app.ok());
        app.scene().addChild(node);
    }
};

TEST_F(ActionTest, MoveIsHalfwayAtHalfTimeAndExactAtTheEnd) {
    node->setPosition(100, 100);
    node->runAction(engine::MoveTo::create(0.5f, engine::Vec2(300, 200)));
    app.advance(0.25f);
    EXPECT_NEAR(node->getPositionX(), 200, 0.01);
    EXPECT_NEAR(node->getPositionY(), 150, 0.01);
    app.advance(0.25f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(300, 200));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceCallbackFiresOnceAtItsEnd) {
    int calls = 0;
    node->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(10, 0)),
                                             engine::DelayTime::create(0.25f),
                                             engine::CallFunc::create([&] { ++calls; })));
    app.advance(0.7f);
    EXPECT_EQ(calls, 0);
    app.step();  // 0.7 + 1/60 < 0.75
    EXPECT_EQ(calls, 0);
    app.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    app.advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, ActionsRunSideBySideAndStack) {
    node->runAction(engine::MoveBy::create(0.5f, engine::Vec2(100, 0)));
    node->runAction(engine::MoveBy::create(0.5f, engine::Vec2(0, 50)));
    node->runAction(engine::RotateBy::create(0.2f, -360));
    node->runAction(engine::ScaleTo::create(0.5f, 2));
    app.advance(0.1f);
    EXPECT_NEAR(node->getRotation(), -180, 0.5);
    app.advance(0.4f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    EXPECT_NEAR(node->getRotation(), -360, 1e-3);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestAction) {
    bool done = false;
    node->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.25f, 0), engine::ScaleTo::create(1.0f, 3)),
        engine::CallFunc::create([&] { done = true; })));
    app.advance(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(done);
    app.advance(0.5f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
}

TEST_F(ActionTest, BezierEndsOnItsTargetThroughTheControlPoints) {
    node->setPosition(0, 0);
    engine::BezierConfig c{{0, 0}, {75, 250}, {100, 100}};
    node->runAction(engine::BezierTo::create(1.5f, c));
    app.advance(0.75f);
    // B(0.5) = 3/8 P2 + 1/8 P3 with P0 = P1 = 0.
    EXPECT_NEAR(node->getPositionX(), 0.375f * 75 + 0.125f * 100, 0.5);
    EXPECT_NEAR(node->getPositionY(), 0.375f * 250 + 0.125f * 100, 0.5);
    app.advance(0.75f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 100));
}

TEST_F(ActionTest, RepeatForeverAboutTheVerticalAxisAddsUpAndStopsOnDemand) {
    auto spin =
        node->runAction(engine::RepeatForever::create(engine::RotateBy::createAboutY(4, 360)));
    node->runAction(engine::RepeatForever::create(engine::RotateBy::createAboutY(4, 360)));
    app.advance(2);
    EXPECT_NEAR(node->getRotationY(), 360, 0.5);  // two half turns
    node->stopAction(spin);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    app.advance(2);
    EXPECT_NEAR(node->getRotationY(), 540, 0.5);
    node->stopAllActions();
    app.advance(1);
    EXPECT_NEAR(node->getRotationY(), 540, 0.5);
}

TEST_F(ActionTest, FadeAndTintReachTheirTargets) {
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.5f));
    node->runAction(engine::TintTo::create(0.5f, 0, 0, 255));
    app.advance(0.25f);
    EXPECT_NEAR(node->getOpacity(), 128, 2);
    app.advance(0.25f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), engine::Color3B(0, 0, 255));
    node->runAction(engine::FadeOut::create(0.1f));
    app.advance(0.1f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, CallbackMayStopItsOwnActionsAndRestartThem) {
    // The scaling button's press restarts its picture's animation from a call-back.
    int fired = 0;
    auto restart = engine::CallFunc::create([&] {
        ++fired;
        node->stopAllActions();
        node->runAction(engine::ScaleTo::create(0.1f, 5));
    });
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), restart,
                                             engine::CallFunc::create([&] { fired += 100; })));
    app.advance(0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(node->getScale(), 5);
}

TEST_F(ActionTest, RemoveSelfAtTheEndOfASequenceLeavesNoNode) {
    int before = engine::Node::getAliveCount();
    {
        auto sprite = engine::Sprite::create();
        app.scene().addChild(sprite);
        sprite->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
    }
    EXPECT_EQ(engine::Node::getAliveCount(), before + 1);
    app.advance(0.3f);
    EXPECT_EQ(engine::Node::getAliveCount(), before);
}

TEST_F(ActionTest, StopByTagAndActionsOfNodesOffTheSceneWait) {
    auto a = engine::MoveBy::create(1, engine::Vec2(10, 0));
    a->setTag(7);
    node->runAction(a);
    EXPECT_EQ(node->getActionByTag(7), a.get());
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    auto loose = engine::Node::create();
    loose->runAction(engine::MoveBy::create(0.1f, engine::Vec2(10, 0)));
    app.advance(0.5f);
    EXPECT_EQ(loose->getPositionX(), 0);
    app.scene().addChild(loose);
    app.advance(0.2f);
    EXPECT_NEAR(loose->getPositionX(), 10, 1e-4);
}

TEST_F(ActionTest, RepeatRunsItsCountAndSequenceCarriesLeftOverTime) {
    int n = 0;
    node->runAction(
        engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                        engine::CallFunc::create([&] { ++n; })),
                               3));
    app.advance(1);
    EXPECT_EQ(n, 3);
    // One big step runs a whole sequence, each part to its end.
    node->setPosition(0, 0);
    node->runAction(engine::Sequence::create(engine::MoveTo::create(0.1f, engine::Vec2(50, 0)),
                                             engine::MoveTo::create(0.1f, engine::Vec2(50, 80))));
    engine::Director::getInstance().step(1.0f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(50, 80));
}

}  // namespace
