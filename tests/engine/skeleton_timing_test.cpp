// When animations start, complete, end and take over from each other on a skeleton's tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_animation.h"
#include "skeleton_fixture.h"

namespace {

using engine::SkeletonAnimation;

// Runs a skeleton through sixty steps a second and checks which animation its track holds and in
// what order its listeners fire. Hero() puts a skeleton in the scene with listeners that write
// each callback to `log` as text, RunTo() advances to a time on the test's clock, and the tests
// then compare the log, the playing animation or the bounding box. The box serves as a pose probe,
// since the walk carries it right by 100 a second. Times given to RunTo() must not go backwards
// unless RestartClock() comes between.
class SkeletonTimingTest : public test::SkeletonTest {
 protected:
  SkeletonAnimation* Hero() {
    auto* hero = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
    scene()->addChild(hero);
    // The name is looked up while the listener runs, so the new entry must already be the track's
    // current one by then; otherwise the log would read "start -".
    hero->setStartListener([this, hero](int track) { log.push_back("start " + Playing(hero, track)); });
    hero->setCompleteListener(
        [this](int track, int loops) { log.push_back(fmt::format("complete {} {}", track, loops)); });
    hero->setEndListener([this](int track) { log.push_back(fmt::format("end {}", track)); });
    hero->setEventListener([this](int, const std::string& name) { log.push_back("event " + name); });
    return hero;
  }
  // The animation that plays on a track, or "-" when none does yet.
  static std::string Playing(SkeletonAnimation* hero, int track) {
    // An entry still waiting out its delay has a negative track time, so being current is not
    // enough to count as playing.
    const auto* entry = hero->getCurrent(track);
    return entry && entry->getTrackTime() >= 0 ? entry->getAnimationName() : "-";
  }
  // Counts time from now on.
  void RestartClock() { steps_ = 0; }
  // Runs to `seconds` since the test began or the clock was restarted.
  void RunTo(float seconds) {
    // Each target is rounded from the full time, so rounding errors do not add up over several
    // calls. For example 0.78 s is step 47 and 0.82 s is step 49, one on each side of a change at
    // step 48.
    const int target = static_cast<int>(std::lround(seconds * 60));
    Steps(target - steps_);
    steps_ = target;
  }

  // Callbacks in the order they came. Nothing empties it between checks, so a test that wants only
  // the newest ones clears it first.
  std::vector<std::string> log;

 private:
  int steps_ = 0;
};

// One entry of a track's queue. The delay goes unused when the entry is set rather than added.
struct Queued {
  const char* name;
  bool loop;
  float delay;
};

struct QueueCase {
  const char* what;
  std::vector<Queued> queue;  // the first is set, unless `add_first` says it is queued on the empty track
  bool add_first;
  // Must be in rising order, because the clock only runs forwards within a case.
  std::vector<std::pair<float, const char*>> playing;  // what plays at these times
};

// Times are kept clear of the step on which a change happens.
TEST_F(SkeletonTimingTest, QueuedAnimationsTakeOverAtTheirDelay) {
  // The expected times follow from the lengths: walk 1 s, jump 0.5 s, turn 0.25 s. In the first
  // case jump starts at 0.3 and wave at 0.3 + 0.5 = 0.8. In the second, turn starts at 0.5 + 4.2 =
  // 4.7 and dim at 4.7 + 0.25 = 4.95.
  const std::vector<QueueCase> cases = {
      {"a delay counts from the start of the one before; 0 means after its end",
       {{"walk", false, 0}, {"jump", false, 0.3f}, {"wave", true, 0}},
       false,
       {{0.25f, "walk"}, {0.35f, "jump"}, {0.78f, "jump"}, {0.82f, "wave"}, {3, "wave"}}},
      {"the fog: start, a looping middle and an end, each delay from the start before",
       {{"jump", false, 0}, {"walk", true, 0.5f}, {"turn", false, 4.2f}, {"dim", false, 0}},
       true,
       {{0.45f, "jump"},
        {0.55f, "walk"},
        {4.65f, "walk"},
        {4.75f, "turn"},
        {4.92f, "turn"},
        {4.98f, "dim"},
        {6, "dim"}}},
      {"on an empty track the first waits out its delay",
       {{"walk", false, 0.5f}},
       true,
       {{0.45f, "-"}, {0.55f, "walk"}}},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the second case would ask for 27 - 180 steps, as the first one ends at 3 s.
    RestartClock();
    SkeletonAnimation* hero = Hero();
    for (size_t i = 0; i < c.queue.size(); ++i) {
      const Queued& q = c.queue[i];
      if (i == 0 && !c.add_first) {
        hero->setAnimation(0, q.name, q.loop);
      } else {
        hero->addAnimation(0, q.name, q.loop, q.delay);
      }
    }
    for (const auto& [time, name] : c.playing) {
      RunTo(time);
      EXPECT_EQ(Playing(hero, 0), name) << "at " << time << " s";
    }
    hero->removeFromParent();
  }
}

TEST_F(SkeletonTimingTest, AnAnimationAddedAfterALoopOrALongFinishedOneStartsCleanly) {
  SkeletonAnimation* hero = Hero();
  hero->setAnimation(0, "walk", true);
  RunTo(1.2f);
  // The loop under way began at 1 s, so the takeover falls at 2 s, not at the first loop's end,
  // which has already passed.
  hero->addAnimation(0, "jump", false, 0);  // at the end of the loop it is in
  RunTo(1.95f);
  EXPECT_EQ(Playing(hero, 0), "walk");
  RunTo(2.05f);
  EXPECT_EQ(Playing(hero, 0), "jump");
  RunTo(4);
  hero->addAnimation(0, "walk", false, 0);  // jump ended long ago: walk starts at its beginning
  // Exactly one step further, step 241.
  RunTo(4 + 1 / 60.0f);
  ASSERT_EQ(Playing(hero, 0), "walk");
  // If walk were counted from jump's end at 2.5 s, its track time would already be about 1.5 s
  // here.
  EXPECT_LE(hero->getCurrent(0)->getTrackTime(), 1 / 60.0f + 1e-4f);
}

TEST_F(SkeletonTimingTest, CompletionFiresEachLoopAndEndOnlyOnReplaceOrClear) {
  SkeletonAnimation* hero = Hero();
  hero->setAnimation(0, "walk", true);
  // Two whole loops and 0.4 s of a third, which has not yet reached its "step" event.
  RunTo(2.4f);
  EXPECT_EQ(log, (std::vector<std::string>{"start walk", "event step", "complete 0 1", "event step", "complete 0 2"}));
  log.clear();
  hero->setAnimation(0, "jump", false);
  EXPECT_TRUE(log.empty()) << "listeners wait for the step";
  RunTo(2.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"end 0", "start jump"}));
  log.clear();
  // Jump began at 2.4 s and is over by 2.9 s; the two seconds after that must add nothing to the
  // log.
  RunTo(5);
  EXPECT_EQ(log, (std::vector<std::string>{"complete 0 1"})) << "a finished animation does not end by itself";
  log.clear();
  hero->clearTrack(0);
  RunTo(5.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"end 0"}));
}

TEST_F(SkeletonTimingTest, AQueuedSuccessorEndsThePreviousOne) {
  SkeletonAnimation* hero = Hero();
  hero->setAnimation(0, "jump", false);
  hero->addAnimation(0, "turn", false, 0);
  // Both are over by 0.75 s. Turn's loop count starts again at 1, and no second "end 0" follows
  // because nothing replaces turn.
  RunTo(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start jump", "complete 0 1", "end 0", "start turn", "complete 0 1"}));
}

TEST_F(SkeletonTimingTest, AFinishedAnimationHoldsItsLastPose) {
  SkeletonAnimation* hero = Hero();
  hero->setAnimation(0, "walk", false);
  RunTo(3);
  ASSERT_NE(hero->getCurrent(0), nullptr);
  EXPECT_EQ(hero->getCurrent(0)->getAnimationName(), "walk");
  EXPECT_TRUE(hero->getCurrent(0)->isComplete());
  // The walk leaves the root at x = 100, and the box's left edge lies 30 to the left of the root.
  EXPECT_FLOAT_EQ(hero->getBoundingBox().getMinX(), 100 - 30);
}

TEST_F(SkeletonTimingTest, TimeScaleSlowsAndStopsTheAnimation) {
  SkeletonAnimation* hero = Hero();
  hero->setTimeScale(0.5f);
  hero->setAnimation(0, "walk", false);
  RunTo(1);
  // One second at half speed is 0.5 s of the walk, which puts the root at 50.
  EXPECT_NEAR(hero->getBoundingBox().getMinX(), 50 - 30, 0.01f);
  hero->setTimeScale(0);
  RunTo(2);
  EXPECT_NEAR(hero->getBoundingBox().getMinX(), 50 - 30, 0.01f);
  // The walk stands still at 0.5 s of its 1 s, so it never reaches completion.
  EXPECT_EQ(std::count(log.begin(), log.end(), "complete 0 1"), 0);
}

TEST_F(SkeletonTimingTest, TracksPlayTogetherAndTheHigherOneWins) {
  SkeletonAnimation* hero = Hero();
  hero->setAnimation(0, "walk", false);
  hero->setAnimation(1, "jump", false);
  // Late enough that jump, 0.5 s long, is over while walk is still moving; jump's last pose must
  // go on counting.
  RunTo(0.75f);
  // Walk moves the root right, jump (stepped) has lifted the body by 200; both show.
  const engine::Rect box = hero->getBoundingBox();
  EXPECT_NEAR(box.getMinX(), 75 - 30, 0.01f);
  EXPECT_FLOAT_EQ(box.getMinY(), 200);
  EXPECT_EQ(std::count(log.begin(), log.end(), "complete 1 1"), 1);
}

TEST_F(SkeletonTimingTest, AListenerMayRemoveTheNode) {
  SkeletonAnimation* hero = Hero();
  // Does not keep the node alive, so it shows whether anything else still does.
  engine::Weak<SkeletonAnimation> watch(hero);
  hero->setCompleteListener([hero](int, int) {
    hero->removeFromParent();
    hero->setAnimation(0, "walk", false);  // still usable to the end of the call
  });
  hero->setAnimation(0, "turn", false);
  // Turn completes at 0.25 s. Removal takes the node from the scene, so it has to survive until
  // the listener returns and be gone afterwards.
  RunTo(0.5f);
  EXPECT_FALSE(watch);
}

}  // namespace
