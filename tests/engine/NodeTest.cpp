#include <gtest/gtest.h>

#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::testing::HeadlessApp;

TEST(NodeTest, EqualZOrdersKeepTheOrderOfAddingAndReorderingMovesToTheEnd) {
    auto parent = Node::create();
    std::shared_ptr<Node> n[5];
    int z[5] = {1, 0, 1, -1, 0};
    for (int i = 0; i < 5; ++i) {
        n[i] = Node::create();
        n[i]->setTag(i);
        parent->addChild(n[i], z[i]);
    }
    parent->sortChildren();
    std::vector<int> order;
    for (auto& c : parent->getChildren()) order.push_back(c->getTag());
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 0, 2}));
    n[1]->setLocalZOrder(0);  // same z, but now the latest among the zeros
    parent->sortChildren();
    order.clear();
    for (auto& c : parent->getChildren()) order.push_back(c->getTag());
    EXPECT_EQ(order, (std::vector<int>{3, 4, 1, 0, 2}));
}

TEST(NodeTest, OpacityCascadesThroughTheTreeUnlessTurnedOff) {
    auto a = Node::create(), b = Node::create(), c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setOpacity(128);
    b->setOpacity(128);
    EXPECT_EQ(c->getDisplayedOpacity(), 255 * 128 / 255 * 128 / 255);
    b->setCascadeOpacityEnabled(false);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
}

TEST(NodeTest, TransformsHonourAnchorScaleRotationAndIgnoredAnchor) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    auto child = Node::create();
    child->setContentSize(engine::Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);
    EXPECT_EQ(child->getBoundingBox(), engine::Rect(-10, 0, 40, 20));
    Vec2 w = child->convertToWorldSpace(Vec2(20, 10));  // the anchor
    EXPECT_NEAR(w.x, 110, 1e-4);
    EXPECT_NEAR(w.y, 60, 1e-4);
    child->setScale(2);
    child->setRotation(90);  // clockwise: +x of the child points down
    Vec2 right = child->convertToWorldSpace(Vec2(30, 10));
    EXPECT_NEAR(right.x, 110, 1e-3);
    EXPECT_NEAR(right.y, 40, 1e-3);
    Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);
    child->setRotation(0);
    child->setScale(1);
    child->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(child->getBoundingBox(), engine::Rect(10, 10, 40, 20));
}

TEST(NodeTest, EnterAndExitReachTheSubtreeAndHandlersWaitOffTheScene) {
    HeadlessApp app;
    struct Counting : Node {
        int enters = 0, exits = 0, updates = 0;
        void onEnter() override {
            Node::onEnter();
            ++enters;
        }
        void onExit() override {
            Node::onExit();
            ++exits;
        }
        void update(float) override { ++updates; }
    };
    auto holder = Node::create();
    auto leaf = std::make_shared<Counting>();
    leaf->scheduleUpdate();
    holder->addChild(leaf);
    app.step(3);
    EXPECT_EQ(leaf->updates, 0);
    app.scene().addChild(holder);
    EXPECT_EQ(leaf->enters, 1);
    app.step(3);
    EXPECT_EQ(leaf->updates, 3);
    holder->removeFromParent();
    EXPECT_EQ(leaf->exits, 1);
    app.step(3);
    EXPECT_EQ(leaf->updates, 3);
}

TEST(NodeTest, ScheduledCallbacksRunAtTheirIntervalAndOnce) {
    HeadlessApp app;
    auto n = Node::create();
    app.scene().addChild(n);
    int ticks = 0, once = 0;
    n->schedule([&](float) { ++ticks; }, 1.0f, "refresh");
    n->scheduleOnce([&](float) { ++once; }, 0.5f, "later");
    app.advance(3.05f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(n->isScheduled("later"));
    n->unschedule("refresh");
    app.advance(2);
    EXPECT_EQ(ticks, 3);
}

TEST(NodeTest, RemovingItselfFromAHandlerIsSafeAndLeavesNothingAlive) {
    int before = Node::getAliveCount();
    {
        HeadlessApp app;
        auto layer = engine::LayerColor::create(engine::Color4B(1, 2, 3, 255));
        auto sprite = engine::Sprite::create();
        layer->addChild(sprite);
        app.scene().addChild(layer);
        Node* raw = layer.get();
        layer->schedule([raw](float) { raw->removeFromParent(); }, 0, "bye");
        layer.reset();
        sprite.reset();
        app.step(2);
        EXPECT_EQ(app.scene().getChildrenCount(), 0u);
    }
    EXPECT_EQ(Node::getAliveCount(), before);
}

TEST(NodeTest, FindsNodesByNameAndTag) {
    auto root = Node::create();
    auto a = Node::create();
    auto b = engine::Sprite::create();
    root->addChild(a, 0, "panel");
    a->addChild(b, 0, 42);
    b->setName("ok-button");
    EXPECT_EQ(root->getChildByName("panel"), a.get());
    EXPECT_EQ(a->getChildByTag(42), b.get());
    EXPECT_EQ(root->findByName<engine::Sprite>("ok-button"), b.get());
    EXPECT_EQ(root->findByName("nothing"), nullptr);
    // A node with a parent cannot be added twice.
    engine::Log::setQuiet(true);
    root->addChild(b);
    engine::Log::setQuiet(false);
    EXPECT_EQ(b->getParent(), a.get());
}

}  // namespace
