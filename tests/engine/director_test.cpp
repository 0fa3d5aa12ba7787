/*
 * Drives the director step by step and checks the order in which scenes, timers, touches and
 * posted work take effect. Hook nodes and touch listeners write to one shared log, and the tests
 * compare that log as a whole, so a missing, extra or misplaced event fails them. Queued touches
 * and scene changes wait for a step, which is why a test makes its request, runs Steps and only
 * then reads the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/transition.h"
#include "support/engine_fixture.h"
#include "support/hook_node.h"

namespace {

using namespace engine;
using test::HookNode;

class DirectorTest : public test::EngineTest {
 protected:
  // Hook nodes hold a pointer to `log` and write to it even when destroyed. Resetting the director
  // here releases its scenes while the log still exists; the base destructor would run after the
  // log is gone.
  ~DirectorTest() override { Director::Reset(); }
  // A scene with one child, both logging.
  Scene* LoggingScene(const std::string& name) {
    Scene* next = Scene::create();
    next->addChild(HookNode::create(&log, name));
    return next;
  }
  // A listener on `node` that logs the touches it claims.
  void Listen(Node* node, const std::string& name) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, name](Touch*, Node*) {
      log.push_back(name + ".touch");
      // Returning true claims the touch, and only a listener that claimed it is told of its end or
      // cancellation.
      return true;
    };
    listener->onTouchEnded = [this, name](Touch*, Node*) { log.push_back(name + ".ended"); };
    listener->onTouchCancelled = [this, name](Touch*, Node*) { log.push_back(name + ".cancelled"); };
    director().getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, node);
  }
  void Tap() {
    director().QueueTouchBegan({5, 5});
    director().QueueTouchEnded({5, 5});
  }
  HookNode::Log log;
};

TEST_F(DirectorTest, PauseHoldsTimeButNotDrawingInputOrPostedWork) {
  Node* node = LayerColor::create({10, 20, 30, 255});
  scene()->addChild(node);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0, "tick");
  node->runAction(MoveBy::create(1, {60, 0}));
  Listen(scene(), "scene");
  director().pause();
  int posted = 0, frame_ends = 0;
  director().PostToMainThread([&] { ++posted; });
  director().AddFrameEndHook([&] { ++frame_ends; });
  Tap();
  Steps(3);
  EXPECT_GT(director().Draw(), 0);
  EXPECT_EQ(ticks, 0);
  // Three steps have run, yet neither the timer nor the action moved on, while the touch, the
  // posted call and the frame-end hooks below all came through.
  EXPECT_EQ(node->getPositionX(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"scene.touch", "scene.ended"}));
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(frame_ends, 3);

  // The background stops the clock; pause and resume are its own business.
  director().stopAnimation();
  director().resume();
  // Advance returns the number of steps it ran. With the clock stopped it is 0, even though the
  // director is no longer paused.
  EXPECT_EQ(director().Advance(1.0 / 60), 0);
  EXPECT_FALSE(director().isPaused());
  director().startAnimation();
  // One step, not two: the time offered while the clock was stopped is not made up.
  EXPECT_EQ(director().Advance(1.0 / 60), 1);
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(node->getPositionX(), 1, 1e-4f);
}

TEST_F(DirectorTest, ReplacingTheSceneAndEndingWaitForTheStepToFinish) {
  Scene* first = scene();
  first->addChild(HookNode::create(&log, "first"));
  // Nothing holds this scene until the timer passes it to replaceScene. That must happen in the
  // very next step, as a step drains the pool.
  Scene* second = LoggingScene("second");
  Node* timers = Node::create();
  first->addChild(timers);
  timers->scheduleOnce([&](float) { director().replaceScene(second); }, 0, "replace");
  timers->scheduleOnce([&](float) { log.push_back("same step"); }, 0, "after");
  // The first scene is already running, so its hook node logged its entry when it was added; that
  // is dropped here.
  log.clear();
  Steps(1);
  EXPECT_EQ(director().getRunningScene(), first);
  EXPECT_EQ(log, (std::vector<std::string>{"same step"}));
  // The change comes with the next step. The old scene leaves and is destroyed before the new one
  // enters.
  Steps(1);
  EXPECT_EQ(director().getRunningScene(), second);
  EXPECT_EQ(log,
            (std::vector<std::string>{"same step", "first.exit", "first.destroyed", "second.enter", "second.entered"}));

  log.clear();
  Node* ender = Node::create();
  second->addChild(ender);
  ender->scheduleOnce([&](float) { director().end(); }, 0, "end");
  ender->scheduleOnce([&](float) { log.push_back("same step"); }, 0, "after");
  // Ending does not wait for another step: the remaining timer still runs, then the scene is torn
  // down before this step returns.
  Steps(1);
  EXPECT_TRUE(director().hasEnded());
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"same step", "second.exit", "second.destroyed"}));
}

TEST_F(DirectorTest, ASceneNotYetRunningHearsNothingUntilItRuns) {
  Scene* next = LoggingScene("early");
  next->getChildren()[0]->addChild(HookNode::create(&log, "deep"));
  EXPECT_TRUE(log.empty());
  director().replaceScene(next);
  EXPECT_TRUE(log.empty());
  Steps(1);
  // Each logs after the base hook, which reaches its children first.
  EXPECT_EQ(log, (std::vector<std::string>{"deep.enter", "early.enter", "deep.entered", "early.entered"}));
}

TEST_F(DirectorTest, AFadeTicksTheOutgoingSceneBlocksInputAndEntersAtItsEnd) {
  Scene* out = scene();
  out->addChild(HookNode::create(&log, "out"));
  Listen(out, "out");
  int out_ticks = 0;
  out->schedule([&](float) { ++out_ticks; }, 0, "tick");
  RefPtr<Scene> in = LoggingScene("in");  // held across the step below, which drains the pool
  Listen(in, "in");
  // A touch held when the fade starts is cancelled, and its release goes nowhere.
  director().QueueTouchBegan({5, 5});
  Steps(1);
  director().replaceScene(TransitionFade::create(1, in, Color3B::kWhite));
  // Drops the entries of the setup, among them the touch that was claimed, so the log starts with
  // what the fade causes.
  log.clear();
  Steps(1);
  director().QueueTouchEnded({5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"out.cancelled", "in.enter"}));
  // A node added to the incoming scene during the fade enters at once and hears the end with the rest.
  in->addChild(HookNode::create(&log, "late"));
  // A whole tap during the fade reaches neither scene, though both have a listener.
  Tap();
  Steps(30);
  EXPECT_EQ(log, (std::vector<std::string>{"out.cancelled", "in.enter", "late.enter"}));
  EXPECT_GE(out_ticks, 30);
  EXPECT_GT(director().Draw(), 0);  // the overlay
  // With the 31 steps before, this makes 61, one past the fade's second. The old scene leaves
  // first, and only then does the new one hear that it has fully entered.
  Steps(30);
  EXPECT_EQ(director().getRunningScene(), in);
  EXPECT_EQ(log, (std::vector<std::string>{"out.cancelled", "in.enter", "late.enter", "out.exit", "out.destroyed",
                                           "in.entered", "late.entered"}));
  const int ticks_at_end = out_ticks;
  // The same tap as before now reaches the new scene, so the block ended with the fade.
  Tap();
  Steps(3);
  EXPECT_EQ(out_ticks, ticks_at_end);
  EXPECT_EQ(log.back(), "in.ended");
  EXPECT_EQ(std::count(log.begin(), log.end(), "out.ended"), 0);
}

}  // namespace
