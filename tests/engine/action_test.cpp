/*
 * Runs actions on nodes of a live scene and checks the nodes after a counted number of steps. A
 * step is 1/60 s, so Steps(30) is half a second, and the expected values are worked out from that.
 * A test typically takes a node from Running, gives it actions with runAction, advances with Steps
 * and reads the node back. The tables of cases hold factories, not finished actions, so every node
 * gets an action of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class ActionTest : public test::EngineTest {
 protected:
  // A node on the running scene at `at`.
  Node* Running(Vec2 at = {}) {
    Node* node = Node::create();
    node->setPosition(at);
    scene()->addChild(node);
    return node;
  }
  // The step being run, counting from 1.
  int StepNumber() { return static_cast<int>(director().frames()) + 1; }
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(ActionTest, MovesOnOneNodeAddUpAndKeepAPositionSetMidway) {
  Node* both = Running({100, 100});
  // Three actions change one position at the same time, so each must add its own change since the
  // last step. If one wrote an absolute position instead, it would wipe out what the others had
  // added.
  both->runAction(MoveBy::create(1, {60, 0}));
  both->runAction(BezierBy::create(0.5f, {{0, 40}, {30, 40}, {30, 0}}));
  both->runAction(JumpBy::create(1, {0, 10}, 50, 2));
  Node* set = Running({0, 0});
  set->runAction(MoveTo::create(1, {60, 60}));
  Steps(30);
  // At half a second the move has given 30 of its 60, the bezier has finished with its full 30,
  // and the jump has given 5 of its 10 upwards. The sum is (160, 105).
  ExpectNear(both->getPosition(), {100 + 30 + 30, 100 + 5 + 0}, 0.01f);  // the hops are on the ground at t = 0.5
  ExpectNear(set->getPosition(), {30, 30});
  // Lifts the node from (30, 30) to (30, 130) halfway through a MoveTo. The action goes on adding
  // its remaining (30, 30) and ends at (60, 160), so an outside change is kept and the node does
  // not land on the target it was given.
  set->setPosition(set->getPosition() + Vec2{0, 100});
  Steps(30);
  ExpectNear(both->getPosition(), {190, 110});
  ExpectNear(set->getPosition(), {60, 160});
  EXPECT_EQ(both->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ChainsCarryLeftoverTimeSoTheyNeverDrift) {
  // 1/7 s is not a whole number of steps: each repeat ends part-way through one.
  Node* forever = Running();
  // 1/7 s is about 8.57 steps. If each repeat started on a fresh step, it would take 9, and 600
  // steps would give some 66.7 repeats, about 467 points, not the 490 checked below.
  forever->runAction(RepeatForever::create(MoveBy::create(1.0f / 7, {7, 0})));
  Node* counted = Running();
  // 70 repeats of 1/7 s are 10 s, exactly the 600 steps run below, so the action must also have
  // finished by the last step.
  auto* repeat = Repeat::create(MoveBy::create(1.0f / 7, {7, 0}), 70);
  counted->runAction(repeat);
  // Two chains of the same speed, 100 points a second, started together.
  Node* split = Running();
  // The delay of zero sits between the moves to show that a part without length uses up no time.
  // The sequence lasts 0.5 s and covers 50 points, as the single move of the next chain does.
  split->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(0.3f, {30, 0}), DelayTime::create(0), MoveBy::create(0.2f, {20, 0}))));
  Node* whole = Running();
  whole->runAction(RepeatForever::create(MoveBy::create(0.5f, {50, 0})));
  Node* sevenths = Running();
  std::vector<FiniteTimeAction*> parts;
  for (int i = 0; i < 7; ++i) parts.push_back(MoveBy::create(1.0f / 7, {100.0f / 7, 0}));
  sevenths->runAction(RepeatForever::create(Sequence::create(parts)));

  for (int step = 1; step <= 600; ++step) {
    director().Step();
    const float seconds = step / 60.0f;
    // Comparing at every step, not just at the end, also catches a chain that lags at a joint and
    // catches up later.
    ASSERT_NEAR(split->getPositionX(), whole->getPositionX(), 0.01f) << "step " << step;
    ASSERT_NEAR(sevenths->getPositionX(), seconds * 100, 0.02f) << "step " << step;
  }
  EXPECT_NEAR(forever->getPositionX(), 490, 0.01f);
  EXPECT_NEAR(counted->getPositionX(), 490, 0.01f);
  EXPECT_EQ(counted->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(whole->getPositionX(), 1000, 0.01f);
}

TEST_F(ActionTest, EachActionReachesItsEndAndPassesItsMiddle) {
  struct Case {
    std::string name;
    std::function<FiniteTimeAction*()> make;  // one second long
    std::function<void(Node*)> at_middle;
    std::function<void(Node*)> at_end;
  };
  // These helpers return checks that carry their expected value by copy, so a check can be stored
  // in the table and run later on whichever node it is given.
  auto position = [](Vec2 expected) { return [expected](Node* n) { ExpectNear(n->getPosition(), expected, 0.01f); }; };
  auto scale = [](float x, float y) {
    return [x, y](Node* n) {
      EXPECT_NEAR(n->getScaleX(), x, 1e-4f);
      EXPECT_NEAR(n->getScaleY(), y, 1e-4f);
    };
  };
  // Rotation is not wrapped to 0..360. From 350 the short way to 10 is 20 degrees forward, so the
  // node passes 360 and ends at 370.
  auto rotation = [](float r) { return [r](Node* n) { EXPECT_NEAR(n->getRotation(), r, 1e-3f); }; };
  // Opacity is compared exactly, so rounding matters: a fade in from 100 to 255 stands at 177.5
  // midway and must read 178.
  auto opacity = [](int o) { return [o](Node* n) { EXPECT_EQ(n->getOpacity(), o); }; };
  // Channels clamp only when shown: tinting 100 by 200 passes 200 midway and ends at 300, which
  // must read 255 and not wrap round.
  auto color = [](Color3B c) { return [c](Node* n) { EXPECT_EQ(n->getColor(), c); }; };
  auto visible = [](bool v) { return [v](Node* n) { EXPECT_EQ(n->isVisible(), v); }; };
  // Every node starts at (10, 10), scale 2, rotation 350, opacity 100, colour (100, 100, 100), visible.
  const std::vector<Case> cases = {
      {"move to",
       [] {
         return MoveTo::create(1, {30, -10});
       },
       position({20, 0}), position({30, -10})},
      {"jump to",
       [] {
         return JumpTo::create(1, {50, 10}, 40, 1);
       },
       position({30, 50}), position({50, 10})},
      {"jump by, two hops",
       [] {
         // Each hop takes half a second, so the middle falls between the two and the height is
         // back at 10.
         return JumpBy::create(1, {40, 0}, 40, 2);
       },
       position({30, 10}), position({50, 10})},
      {"bezier to",
       [] {
         // The three points are two controls and the end, in absolute positions. Midway the curve
         // is (start + 3 * first + 3 * second + end) / 8: x is (10 + 30 + 150 + 50) / 8 = 30 and y
         // is (10 + 150 + 150 + 10) / 8 = 40.
         return BezierTo::create(1, {{10, 50}, {50, 50}, {50, 10}});
       },
       position({30, 40}), position({50, 10})},
      {"scale to", [] { return ScaleTo::create(1, 4, 1); }, scale(3, 1.5f), scale(4, 1)},
      {"scale by", [] { return ScaleBy::create(1, 3); }, scale(4, 4), scale(6, 6)},
      {"rotate to, the short way", [] { return RotateTo::create(1, 10); }, rotation(360), rotation(370)},
      {"rotate by", [] { return RotateBy::create(1, -720); }, rotation(-10), rotation(-370)},
      {"fade to", [] { return FadeTo::create(1, 200); }, opacity(150), opacity(200)},
      {"fade in", [] { return FadeIn::create(1); }, opacity(178), opacity(255)},
      {"fade out", [] { return FadeOut::create(1); }, opacity(50), opacity(0)},
      {"tint to", [] { return TintTo::create(1, 200, 0, 100); }, color({150, 50, 100}), color({200, 0, 100})},
      {"tint by, clamped", [] { return TintBy::create(1, 200, -50, 0); }, color({200, 75, 100}), color({255, 50, 100})},
      {"blink, and back to shown", [] { return Blink::create(1, 2); }, visible(false), visible(true)},
      {"delay", [] { return DelayTime::create(1); }, position({10, 10}), position({10, 10})},
      {"place",
       [] {
         // The delay ends exactly at the middle check, so the instant after it must fire in step
         // 30 itself and not in the next one.
         return Sequence::create(DelayTime::create(0.5f), Place::create({-5, 7}));
       },
       position({-5, 7}), position({-5, 7})},
      {"hide", [] { return Sequence::create(DelayTime::create(0.5f), Hide::create()); }, visible(false),
       visible(false)},
      {"toggle twice",
       [] { return Sequence::create(ToggleVisibility::create(), DelayTime::create(1), ToggleVisibility::create()); },
       visible(false), visible(true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = Running({10, 10});
    node->setScale(2);
    node->setRotation(350);
    node->setOpacity(100);
    node->setColor({100, 100, 100});
    node->runAction(c.make());
    Steps(30);
    c.at_middle(node);
    // One step more than the second needs, so that rounding in the summed step times cannot leave
    // an action just short of its end.
    Steps(31);
    c.at_end(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTest, EasingBendsTimeByItsCurve) {
  struct Case {
    std::string name;
    std::function<ActionInterval*(ActionInterval*)> ease;
    float at_quarter;
  };
  // Expected values are the curve at t = 0.25. Ease in is t to the power of the rate, ease out is
  // t to the power of 1 / rate, so a rate of 0.4 gives 0.25 to the 2.5. In-out with rate 2 runs
  // the first half at double time and half height: 0.5 * 0.5 * 0.5 = 0.125.
  const std::vector<Case> cases = {
      {"ease in 0.4", [](ActionInterval* a) { return EaseIn::create(a, 0.4f); }, std::pow(0.25f, 0.4f)},
      {"ease in 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.0625f},
      {"ease out 0.4", [](ActionInterval* a) { return EaseOut::create(a, 0.4f); }, std::pow(0.25f, 2.5f)},
      {"ease out 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f},
      {"ease in-out 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.125f},
      {"cubic in-out", [](ActionInterval* a) { return EaseCubicInOut::create(a); }, 0.0625f},
      {"cubic in", [](ActionInterval* a) { return EaseCubicIn::create(a); }, 1.0f / 64},
      {"quadratic out", [](ActionInterval* a) { return EaseQuadraticOut::create(a); }, 1 - 0.5625f},
      {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 1 - std::cos(0.25f * 1.5707963f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = Running();
    node->runAction(c.ease(MoveBy::create(1, {100, 0})));
    // 15 steps are a quarter of the second; the 45 that follow complete it, and there the easing
    // must leave no offset.
    Steps(15);
    EXPECT_NEAR(node->getPositionX(), 100 * c.at_quarter, 0.01f);
    Steps(45);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
  }

  // The named curves start at 0, end at 1, and their Out is their In run backwards.
  using Curve = float (*)(float);
  // The order within a row matters, because the loop below unpacks it as in, out and in-out.
  const Curve families[][3] = {
      {curves::SineIn, curves::SineOut, curves::SineInOut},
      {curves::QuadraticIn, curves::QuadraticOut, curves::QuadraticInOut},
      {curves::CubicIn, curves::CubicOut, curves::CubicInOut},
      {curves::ExponentialIn, curves::ExponentialOut, curves::ExponentialInOut},
      {curves::BackIn, curves::BackOut, curves::BackInOut},
      {curves::ElasticIn, curves::ElasticOut, curves::ElasticInOut},
      {curves::BounceIn, curves::BounceOut, curves::BounceInOut},
  };
  for (const auto& [in, out, in_out] : families) {
    for (Curve curve : {in, out, in_out}) {
      EXPECT_NEAR(curve(0), 0, 1e-3f);
      EXPECT_NEAR(curve(1), 1, 1e-3f);
    }
    for (float t = 0.05f; t < 1; t += 0.1f) {
      EXPECT_NEAR(out(t), 1 - in(1 - t), 1e-4f) << t;
      // The first half of an in-out curve is the In curve at double speed and half height.
      // Dividing t by 2 keeps the argument within that half.
      EXPECT_NEAR(in_out(t / 2), in(t) / 2, 1e-4f) << t;
    }
  }
  // The bounce settles from below without leaving 0..1.
  for (float t = 0; t <= 1; t += 0.01f) {
    EXPECT_GE(curves::BounceOut(t), -1e-4f);
    EXPECT_LE(curves::BounceOut(t), 1 + 1e-4f);
  }
}

TEST_F(ActionTest, InstantsFireWhenTheTimePassesThemInOrder) {
  Node* node = Running();
  std::vector<std::string> fired;
  auto note = [&](const std::string& what) {
    // The text is copied into the callback, while `fired` is held by reference and must outlive
    // the steps that run it. The step number is read when the call fires, not when the action is
    // made.
    return CallFunc::create([&fired, what, this] { fired.push_back(what + "@" + std::to_string(StepNumber())); });
  };
  // Ten delays of 0.04 s are 0.4 s, 24 steps; a sequence that dropped leftovers would take 30.
  std::vector<FiniteTimeAction*> chain;
  for (int i = 0; i < 10; ++i) chain.push_back(DelayTime::create(0.04f));
  chain.push_back(note("tenths"));
  node->runAction(Sequence::create(chain));
  // 0.05 s is 3 steps, so a, b and c all fire in step 3, the zero delay costing none. The move
  // ends at 0.55 s, which is step 33, and d fires there. The closing nullptr is accepted as the
  // end of the list.
  node->runAction(Sequence::create(DelayTime::create(0.05f), note("a"), note("b"), DelayTime::create(0), note("c"),
                                   MoveBy::create(0.5f, {1, 0}), note("d"), nullptr));
  node->runAction(note("alone"));
  node->runAction(CallFuncN::create([&](Node* target) { fired.push_back(target == node ? "node" : "other"); }));
  Steps(40);
  EXPECT_EQ(fired, (std::vector<std::string>{"alone@1", "node", "a@3", "b@3", "c@3", "tenths@24", "d@33"}));
}

TEST_F(ActionTest, ACallMayStopItsNodesActionsOrRemoveItsNode) {
  // Wrappers that hold the call somewhere inside; the sanitizer build checks that none touches freed memory.
  struct Wrap {
    std::string name;
    std::function<Action*(FiniteTimeAction* call)> wrap;
  };
  const std::vector<Wrap> wraps = {
      {"sequence",
       [](FiniteTimeAction* call) {
         return Sequence::create(DelayTime::create(0.1f), call, MoveBy::create(0.1f, {5, 0}));
       }},
      {"spawn in a sequence",
       [](FiniteTimeAction* call) {
         return Sequence::create(
             Spawn::create(MoveBy::create(0.2f, {0, 1}), Sequence::create(DelayTime::create(0.1f), call)),
             MoveBy::create(0.1f, {5, 0}));
       }},
      {"repeat",
       [](FiniteTimeAction* call) { return Repeat::create(Sequence::create(DelayTime::create(0.1f), call), 3); }},
      {"forever",
       [](FiniteTimeAction* call) { return RepeatForever::create(Sequence::create(DelayTime::create(0.1f), call)); }},
      {"eased",
       [](FiniteTimeAction* call) {
         return EaseIn::create(Sequence::create(DelayTime::create(0.1f), call, MoveBy::create(0.1f, {5, 0})), 2);
       }},
      {"speed",
       [](FiniteTimeAction* call) { return Speed::create(Sequence::create(DelayTime::create(0.2f), call), 2); }},
  };
  // Three ways for a call to end its own action: stop everything on the node, take the node out of
  // the scene, or let a RemoveSelf action do the removing. The value is printed as a number in the
  // trace.
  enum class Then { kStopActions, kRemoveNode, kRemoveSelfAction };
  for (const Wrap& w : wraps) {
    for (Then then : {Then::kStopActions, Then::kRemoveNode, Then::kRemoveSelfAction}) {
      SCOPED_TRACE(w.name + " " + std::to_string(static_cast<int>(then)));
      const int nodes_before = Node::LiveCount();
      Node* node = Running();
      Weak<Node> weak(node);
      int calls = 0;
      FiniteTimeAction* call = nullptr;
      if (then == Then::kRemoveSelfAction) {
        call = Sequence::create(CallFunc::create([&] { ++calls; }), RemoveSelf::create());
      } else {
        call = CallFuncN::create([&, then](Node* target) {
          ++calls;
          if (then == Then::kStopActions) {
            target->stopAllActions();
          } else {
            target->removeFromParent();
          }
          // Reads the target after it was stopped or removed, so the node has to stay alive until
          // its own callback returns.
          EXPECT_EQ(target->getParent(), then == Then::kStopActions ? scene() : nullptr);  // alive to the end
        });
      }
      node->runAction(w.wrap(call));
      // A second action on the same node, running when the call comes, so that the call changes
      // the node's actions while more than one is in progress. It moves only along y and leaves
      // the x check below undisturbed.
      node->runAction(Sequence::create(DelayTime::create(0.05f), MoveBy::create(1, {0, 100})));
      Steps(60);
      // One second is long enough for the repeat to call three times and the endless one about
      // ten, so a count of one proves that the wrapper stopped with its node.
      EXPECT_EQ(calls, 1);
      if (then == Then::kStopActions) {
        ASSERT_TRUE(weak);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_NEAR(node->getPositionX(), 0, 1e-4f);  // nothing after the call ran
        // A stopped node is still in the scene and has to be taken out here, or the live count
        // below would be one too high.
        node->removeFromParent();
      } else {
        EXPECT_FALSE(weak);  // removed, and released at once
      }
      EXPECT_EQ(Node::LiveCount(), nodes_before);
    }
  }
}

TEST_F(ActionTest, SpeedScalesTimeAndPausesHoldActions) {
  Node* fast = Running();
  auto* speed = Speed::create(MoveBy::create(1, {60, 0}), 2);
  fast->runAction(speed);
  Steps(15);
  EXPECT_NEAR(fast->getPositionX(), 30, 1e-3f);
  // The new speed applies to the time still to come. 0.25 s at double speed gave 30 points; 0.5 s
  // at half speed adds 15, without a jump.
  speed->setSpeed(0.5f);
  Steps(30);
  EXPECT_NEAR(fast->getPositionX(), 45, 1e-3f);

  // Node pause holds the node's actions but not its children's; director pause holds all.
  Node* parent = Running();
  Node* child = Node::create();
  parent->addChild(child);
  parent->runAction(MoveBy::create(1, {60, 0}));
  child->runAction(MoveBy::create(1, {60, 0}));
  parent->pause();
  Steps(6);
  EXPECT_EQ(parent->getPositionX(), 0);
  EXPECT_NEAR(child->getPositionX(), 6, 1e-3f);
  // The parent is resumed before the director pauses, so what holds it at 0 in the next check is
  // the director's pause alone.
  parent->resume();
  director().pause();
  Steps(6);
  EXPECT_EQ(parent->getPositionX(), 0);
  EXPECT_NEAR(child->getPositionX(), 6, 1e-3f);
  director().resume();
  Steps(6);
  EXPECT_NEAR(parent->getPositionX(), 6, 1e-3f);
  EXPECT_NEAR(child->getPositionX(), 12, 1e-3f);

  // A paused node's new actions wait too.
  Node* later = Running();
  later->pause();
  later->runAction(MoveBy::create(0.1f, {10, 0}));
  Steps(10);
  EXPECT_EQ(later->getPositionX(), 0);
  // Time spent paused is not made up: after 10 waiting steps the action still needs its full 6
  // steps of 0.1 s.
  later->resume();
  Steps(6);
  EXPECT_NEAR(later->getPositionX(), 10, 1e-3f);
}

TEST_F(ActionTest, ClonesStartAfreshAndReversesUndo) {
  // Lasts 2 s, 120 steps: four parts of 0.5 s each, as the spawn takes as long as its longest
  // member. From (5, 5) it ends at x = 5 + 40 + 30 = 75 and y = 5 + 20 = 25, with the scale
  // doubled.
  auto* there = Sequence::create(MoveBy::create(0.5f, {40, 0}), JumpBy::create(0.5f, {0, 20}, 30, 1),
                                 Spawn::create(ScaleBy::create(0.5f, 2), RotateBy::create(0.25f, 90)),
                                 BezierBy::create(0.5f, {{10, 10}, {20, -10}, {30, 0}}), nullptr);
  Node* node = Running({5, 5});
  node->runAction(Sequence::create(there, there->reverse()));
  Node* copy = Running({5, 5});
  copy->runAction(there->clone());
  Steps(121);
  ExpectNear(copy->getPosition(), {75, 25});
  EXPECT_NEAR(copy->getScale(), 2, 1e-4f);
  // There and back is 240 steps; with the 121 already run, this goes one past the end.
  Steps(120);
  ExpectNear(node->getPosition(), {5, 5});
  EXPECT_NEAR(node->getScale(), 1, 1e-4f);
  EXPECT_NEAR(node->getRotation(), 0, 1e-3f);
  // A move to a fixed place has no reverse and yields nullptr. One such part makes a whole
  // sequence irreversible, so callers must check the result before they run it.
  EXPECT_EQ(MoveTo::create(1, {})->reverse(), nullptr);
  EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), CallFunc::create([] {}))->reverse(), nullptr);
}

TEST_F(ActionTest, FlipXMirrorsSprites) {
  Sprite* sprite = Sprite::create();
  scene()->addChild(sprite);
  // The reverse of flipping to true is flipping to false, whatever the sprite was before. The
  // first flip takes no time and shows after one step; the delay lasts 6 steps, and 7 are run.
  sprite->runAction(Sequence::create(FlipX::create(true), DelayTime::create(0.1f), FlipX::create(true)->reverse()));
  Steps(1);
  EXPECT_TRUE(sprite->isFlippedX());
  Steps(6);
  EXPECT_FALSE(sprite->isFlippedX());
}

}  // namespace
