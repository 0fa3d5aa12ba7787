/*
 * Runs small node trees through a live director and checks what attaching, detaching, ordering and
 * removal do to them. The fixture supplies a running scene, and Steps moves the director on by
 * whole steps, which drive the timers, actions and queued touches. Hook nodes write their life
 * events to a shared log, so the tests compare order as well as outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "support/engine_fixture.h"
#include "support/hook_node.h"

namespace {

using engine::Node;
using engine::RefPtr;

class SceneGraphTest : public test::EngineTest {
 protected:
  // Nodes still pooled or attached write to the log as they go, so the director goes first.
  ~SceneGraphTest() override { engine::Director::Reset(); }
  // Hook nodes append to this through a raw pointer, as "a.enter" or "a.destroyed", so it must
  // outlive them.
  std::vector<std::string> log;
};

using test::HookNode;

TEST_F(SceneGraphTest, HooksFireOnAttachToRunningSceneOnly) {
  // The RefPtr keeps the node alive while it has no parent.
  RefPtr<Node> detached = Node::create();
  detached->addChild(HookNode::create(&log, "a"));
  EXPECT_TRUE(log.empty());
  scene()->addChild(detached);
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.entered"}));
  detached->removeFromParentAndCleanup(false);
  scene()->addChild(detached);
  EXPECT_EQ(log.back(), "a.entered");
  // Two entries from the first attach, one exit from the removal and two from the second attach
  // make 5.
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(SceneGraphTest, EqualZKeepsInsertionOrderAndLookupsGiveTheFirst) {
  Node* parent = Node::create();
  Node* b = Node::create();
  Node* a = Node::create();
  Node* c = Node::create();
  parent->addChild(b, 1, 7);
  parent->addChild(a, 0, 7);
  parent->addChild(c, 1, -3);
  const auto& children = parent->getChildren();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].get(), a);
  EXPECT_EQ(children[1].get(), b);
  EXPECT_EQ(children[2].get(), c);
  // Both a and b have tag 7; b was added first, but a's z of 0 sorts it ahead.
  EXPECT_EQ(parent->getChildByTag(7), a);
  EXPECT_EQ(parent->getChildByTag(-3), c);

  // Names: the first direct child, never a grandchild.
  Node* grandchild = Node::create();
  a->addChild(grandchild, 0, "deep");
  b->setName("twin");
  c->setName("twin");
  EXPECT_EQ(parent->getChildByName("twin"), b);
  EXPECT_EQ(parent->getChildByName("deep"), nullptr);
  a->setName("top");
  EXPECT_EQ(parent->findByPath("top/deep"), grandchild);
  EXPECT_EQ(parent->findByPath("twin/deep"), nullptr);
}

TEST_F(SceneGraphTest, ANodeRemovedInItsOwnTimerLivesToTheEndOfIt) {
  HookNode* node = HookNode::create(&log, "n");
  scene()->addChild(node);
  bool finished = false;
  node->scheduleOnce(
      [&](float) {
        node->removeFromParent();
        EXPECT_EQ(node->getName(), "n");  // still alive
        finished = true;
      },
      0, "remove");
  Steps(2);
  // This shows that the callback ran on past the removal; the last log entry shows that the node
  // did die within the two steps.
  EXPECT_TRUE(finished);
  EXPECT_EQ(log.back(), "n.destroyed");
}

TEST_F(SceneGraphTest, DetachedNodesKeepWhatTheyRunButDoNotTickAndCleanUpDropsIt) {
  RefPtr<Node> node = Node::create();
  scene()->addChild(node);
  int ticks = 0, touches = 0;
  node->schedule([&](float) { ++ticks; }, 0, "tick");
  // 60 points a second at 60 steps a second is 1 point a step, so x counts the steps the action
  // has run.
  node->runAction(engine::RepeatForever::create(engine::MoveBy::create(1, {60, 0})));
  auto* listener = engine::EventListenerTouchOneByOne::create();
  // Returning false leaves the touch unclaimed, so each tap counts once here and needs no end
  // callback.
  listener->onTouchBegan = [&](engine::Touch*, Node*) { return ++touches, false; };
  director().getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, node);
  auto tap = [&] {
    director().QueueTouchBegan({1, 1});
    director().QueueTouchEnded({1, 1});
  };
  tap();
  Steps(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(touches, 1);
  // Without cleanup the timer, action and listener stay with the node but pause: ticks and x both
  // stay at 3 until it is attached again.
  node->removeFromParentAndCleanup(false);
  tap();
  Steps(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(touches, 1);
  EXPECT_NEAR(node->getPositionX(), 3, 1e-4f);
  scene()->addChild(node);
  tap();
  Steps(1);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(touches, 2);
  EXPECT_NEAR(node->getPositionX(), 4, 1e-4f);
  node->removeFromParent();
  // The default removal cleans up, so attaching again revives nothing and ticks stays 4.
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(director().getEventDispatcher()->HasListeners(node));
  scene()->addChild(node);
  Steps(2);
  EXPECT_EQ(ticks, 4);
}

TEST_F(SceneGraphTest, HiddenNodesKeepRunning) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene()->addChild(parent);
  parent->setVisible(false);
  int ticks = 0;
  child->schedule([&](float) { ++ticks; }, 0, "tick");
  child->runAction(engine::MoveBy::create(0.1f, {6, 0}));
  // Six steps are 0.1 s, just the length of the move, so all 6 points are covered.
  Steps(6);
  EXPECT_EQ(ticks, 6);
  EXPECT_NEAR(child->getPositionX(), 6, 1e-4f);
}

TEST_F(SceneGraphTest, ReleaseIsPromptAndInDrawOrder) {
  Node* parent = Node::create();
  scene()->addChild(parent);
  parent->addChild(HookNode::create(&log, "b"), 1);
  parent->addChild(HookNode::create(&log, "a"), -1);
  parent->addChild(HookNode::create(&log, "c"), 1);
  Node* other = Node::create();
  scene()->addChild(other);
  other->addChild(HookNode::create(&log, "y"), 2);
  other->addChild(HookNode::create(&log, "x"), 0);
  Steps(1);  // the pool lets go
  log.clear();
  // Removing the parent sends all the exits before the first destruction, whereas
  // removeAllChildren below finishes each child before the next.
  parent->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.exit", "c.exit", "a.destroyed", "b.destroyed", "c.destroyed"}));
  log.clear();
  other->removeAllChildren();
  EXPECT_EQ(log, (std::vector<std::string>{"x.exit", "x.destroyed", "y.exit", "y.destroyed"}));
}

TEST_F(SceneGraphTest, LayerPositionPlacesTheCornerAndScalePivotsOnTheAnchor) {
  // The play layer at zoom 0.6 about (640, 0).
  engine::Layer* layer = engine::Layer::create();
  layer->setAnchorPoint({0.5f, 0});
  layer->setScale(0.6f);
  scene()->addChild(layer);
  const engine::Vec2 left_bottom = layer->convertToNodeSpace({0, 0});
  // The inverse of the zoom about x 640: 640 - 640 / 0.6 = -426.67 and 640 + 640 / 0.6 = 1706.67,
  // while y gives 720 / 0.6 = 1200.
  const engine::Vec2 right_top = layer->convertToNodeSpace({1280, 720});
  EXPECT_NEAR(left_bottom.x, -426.67f, 0.1f);
  EXPECT_NEAR(left_bottom.y, 0, 0.1f);
  EXPECT_NEAR(right_top.x, 1706.67f, 0.1f);
  EXPECT_NEAR(right_top.y, 1200, 0.1f);
}

TEST_F(SceneGraphTest, ReleaseInTheSameStepAsPressIsDeliveredOneStepLater) {
  auto* listener = engine::EventListenerTouchOneByOne::create();
  std::vector<uint64_t> began, ended;
  listener->onTouchBegan = [&](engine::Touch*, Node*) {
    began.push_back(director().frames());
    return true;
  };
  listener->onTouchEnded = [&](engine::Touch*, Node*) { ended.push_back(director().frames()); };
  director().getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, scene());
  director().QueueTouchBegan({10, 10});
  director().QueueTouchEnded({10, 10});
  Steps(2);
  ASSERT_EQ(began.size(), 1u);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], began[0] + 1);
}

}  // namespace
