/*
 * Checks when timers and per-node updates are called, and in what order. Each test attaches a node
 * to the running scene, registers callbacks that write to local logs, then advances by whole steps
 * and compares. Time comes from the fixed step, so the step at which a timer is due can be stated
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class SchedulerTest : public test::EngineTest {
 protected:
  Node* Running() {
    Node* node = Node::create();
    scene()->addChild(node);
    return node;
  }
  // The step being run, counting from 1.
  int StepNumber() { return static_cast<int>(director().frames()) + 1; }
};

// Logs every update it gets.
class Updating final : public Node {
 public:
  static Updating* create(std::vector<std::string>* log) {
    auto* node = Create<Updating>();
    node->log_ = log;
    return node;
  }
  void update(float) override { log_->push_back("update"); }

 private:
  std::vector<std::string>* log_ = nullptr;
};

TEST_F(SchedulerTest, TimersFireOnTimeWithTheElapsedTime) {
  struct Case {
    std::string name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> steps;  // when it fires, within three seconds
    std::vector<float> elapsed;
  };
  constexpr float kStep = Director::kStep;
  // The repeat count leaves out the first firing, so 2 means three in all. With a delay the first
  // firing waits for the delay alone: 0.5 s is step 30, then 0.25 s is 15 steps more, giving 45,
  // and dt reports 0.5 and 0.25.
  const std::vector<Case> cases = {
      {"every step, three times", 0, 2, 0, {1, 2, 3}, {kStep, kStep, kStep}},
      {"a tenth of a second", 0.1f, 2, 0, {6, 12, 18}, {0.1f, 0.1f, 0.1f}},
      {"a second", 1, Node::kRepeatForever, 0, {60, 120, 180}, {1, 1, 1}},
      {"after a delay", 0.25f, 1, 0.5f, {30, 45}, {0.5f, 0.25f}},
      {"once", 0, 0, 0.2f, {12}, {0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = Running();
    // Between steps StepNumber names the next one, so one less is the count already run, and the
    // first step of this case counts as 1.
    const int start = StepNumber() - 1;
    std::vector<int> steps;
    std::vector<float> elapsed;
    node->schedule(
        [&](float dt) {
          steps.push_back(StepNumber() - start);
          elapsed.push_back(dt);
        },
        c.interval, c.repeat, c.delay, "timer");
    Steps(180);
    EXPECT_EQ(steps, c.steps);
    ASSERT_EQ(elapsed.size(), c.elapsed.size());
    for (size_t i = 0; i < elapsed.size(); ++i) EXPECT_NEAR(elapsed[i], c.elapsed[i], 1e-4f) << i;
    EXPECT_EQ(node->isScheduled("timer"), c.repeat == Node::kRepeatForever);
    // Drops the timer before the vectors it refers to go out of scope; the endless one would
    // otherwise fire into the next case.
    node->removeFromParent();
  }
}

TEST_F(SchedulerTest, SchedulingTwiceDoesNotDoubleAndTimersAreApartFromTheUpdate) {
  std::vector<std::string> log;
  Updating* node = Updating::create(&log);
  scene()->addChild(node);
  node->scheduleUpdate();
  node->scheduleUpdate();
  node->schedule([&](float) { log.push_back("tick"); }, 0, "tick");
  node->schedule([&](float) { log.push_back("tock"); }, 0, "tick");  // the same key: replaces
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "tock"}));
  node->unschedule("tick");
  Steps(1);
  EXPECT_EQ(log.back(), "update");
  EXPECT_EQ(log.size(), 3u);
  node->schedule([&](float) { log.push_back("tick"); }, 0, "tick");
  node->unscheduleUpdate();
  Steps(1);
  EXPECT_EQ(log.back(), "tick");
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndWhatItSchedulesStartsNextStep) {
  Node* node = Running();
  std::vector<std::string> log;
  node->schedule(
      [&](float) {
        log.push_back("self@" + std::to_string(StepNumber()));
        // The call has just logged its own entry, so size 1 means the first step; the second call
        // sees 2 and unschedules the timer that is running.
        if (log.size() == 1) {
          node->scheduleOnce([&](float) { log.push_back("later@" + std::to_string(StepNumber())); }, 0, "later");
        } else {
          node->unschedule("self");
        }
      },
      0, "self");
  Steps(5);
  EXPECT_EQ(log, (std::vector<std::string>{"self@1", "self@2", "later@2"}));
}

TEST_F(SchedulerTest, ActionsStepBeforeUpdatesAndTimers) {
  std::vector<std::string> log;
  Updating* node = Updating::create(&log);
  scene()->addChild(node);
  // Registered before the update yet run after it: the order goes by kind, not by registration.
  node->schedule([&](float) { log.push_back("timer"); }, 0, "timer");
  node->scheduleUpdate();
  node->runAction(RepeatForever::create(CallFunc::create([&] { log.push_back("action"); })));
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"action", "update", "timer", "action", "update", "timer"}));
}

}  // namespace
