#include <gtest/gtest.h>

#include <random>

#include "engine/Actions.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MessageBox.h"
#include "engine/PageView.h"
#include "engine/Sprite.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::Node;
using engine::Vec2;

// Random adds, removals, actions whose call-backs change the tree, taps and drags, for
// a few thousand frames: nothing may crash, and everything dies with the director.
TEST(SoakTest, RandomTreeChangesActionsAndTouchesNeverBreakTheFrameLoop) {
    int before = Node::getAliveCount();
    engine::Log::setQuiet(true);
    {
        engine::testing::HeadlessApp app;
        std::mt19937 rng(12345);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        std::vector<std::weak_ptr<Node>> known;
        auto anyNode = [&]() -> std::shared_ptr<Node> {
            for (int tries = 0; tries < 8 && !known.empty(); ++tries) {
                auto n = known[pick(static_cast<int>(known.size()))].lock();
                if (n && n->isRunning()) return n;
            }
            return app.sceneShared();
        };
        int activations = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            switch (pick(12)) {
                case 0: {
                    auto l = engine::LayerColor::create(
                        engine::Color4B(pick(256), pick(256), pick(256), 255), 20.0f + pick(200),
                        20.0f + pick(200));
                    l->setPosition(static_cast<float>(pick(800)), static_cast<float>(pick(480)));
                    anyNode()->addChild(l, pick(5) - 2);
                    known.push_back(l);
                    break;
                }
                case 1: {
                    auto item = engine::MenuItemSprite::create(
                        engine::LayerColor::create(engine::Color4B(200, 200, 0, 255), 60, 40),
                        nullptr, [&, frame](engine::MenuItem* self) {
                            ++activations;
                            if (frame % 2) self->getParent()->removeFromParent();
                            if (frame % 5 == 0) engine::MessageBox::show("x", "y");
                        });
                    item->setPosition(static_cast<float>(pick(800)), static_cast<float>(pick(480)));
                    auto menu = engine::Menu::create(item);
                    anyNode()->addChild(menu, pick(3));
                    known.push_back(menu);
                    break;
                }
                case 2: {
                    auto n = anyNode();
                    if (n.get() != &app.scene()) n->removeFromParent(pick(2) == 0);
                    break;
                }
                case 3: {
                    auto n = anyNode();
                    std::weak_ptr<Node> weak = n;
                    n->runAction(engine::Sequence::create(
                        engine::Spawn::create(engine::MoveBy::create(0.2f, Vec2(10, -5)),
                                              engine::RotateBy::create(0.3f, 45),
                                              engine::FadeTo::create(0.1f, 90)),
                        engine::CallFunc::create([weak, &app] {
                            if (auto s = weak.lock()) {
                                s->stopAllActions();
                                if (s.get() != &app.scene()) s->removeFromParent();
                            }
                        })));
                    break;
                }
                case 4:
                    anyNode()->runAction(engine::RepeatForever::create(engine::Sequence::create(
                        engine::ScaleTo::create(0.1f, 1.5f), engine::ScaleTo::create(0.1f, 1.0f))));
                    break;
                case 5:
                    app.tap(static_cast<float>(pick(800)), static_cast<float>(pick(480)));
                    break;
                case 6:
                    app.drag(Vec2(static_cast<float>(pick(800)), static_cast<float>(pick(480))),
                             Vec2(static_cast<float>(pick(800)), static_cast<float>(pick(480))), 3);
                    break;
                case 7:
                    anyNode()->setVisible(pick(3) != 0);
                    break;
                case 8: {
                    auto pv = engine::PageView::create(engine::Size(200, 120));
                    for (int i = 0; i < 3; ++i)
                        pv->addPage(
                            engine::LayerColor::create(engine::Color4B(9, 9, 9, 255), 200, 120));
                    pv->setPosition(static_cast<float>(pick(600)), static_cast<float>(pick(360)));
                    anyNode()->addChild(pv);
                    pv->scrollToPage(static_cast<size_t>(pick(4)));
                    known.push_back(pv);
                    break;
                }
                case 9:
                    anyNode()->addChild(engine::Sprite::create(pick(2) ? "missing.png" : ""));
                    break;
                case 10:
                    anyNode()->setLocalZOrder(pick(7) - 3);
                    break;
                default:
                    if (pick(10) == 0) app.pressBack();
                    break;
            }
            app.step();
        }
        EXPECT_GT(activations, 0);
        app.scene().removeAllChildren();
        app.step();
    }
    engine::Log::setQuiet(false);
    EXPECT_EQ(Node::getAliveCount(), before);
}

}  // namespace
