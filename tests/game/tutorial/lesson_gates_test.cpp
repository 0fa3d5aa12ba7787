// The shops' lesson gates: the one touch each step awaits, the wait before it counts, and the touches whose step
// waits for their request.
#include <gtest/gtest.h>

#include "game/model/singleton.h"
#include "game/model/user_manager.h"
#include "game/tutorial/lesson_gates.h"

namespace game {
namespace {

using T = LessonTouch;

// Feeds fixed lesson positions to the gate functions and compares the verdicts, then follows a
// step owed to a request. In each gate call the first two numbers are the lesson's state and step,
// the third the wait still to run, the fourth the touched control. The gates answer through their
// return value alone here, while LessonStepOwed reports through tuto_step_done_ on the shared
// UserManager.
TEST(LessonGates, EachStepAwaitsItsOneTouch) {
  struct Case {
    const char* what;
    T verdict;
    T expected;
  };
  // Neighbouring rows vary one argument to pin the rule: in state 8, control 2 is the step's touch
  // at step 4 but is ignored at step 8, where control 3 is awaited.
  const Case cases[] = {
      {"hero card at 4", HeroShopGate(8, 4, 0, 2), T::kStep},
      {"hero level-up at 8", HeroShopGate(8, 8, 0, 3), T::kStep},
      {"hero card at 8", HeroShopGate(8, 8, 0, 2), T::kIgnore},
      {"hero shop outside the lesson", HeroShopGate(8, 0, 0, 5), T::kFree},
      {"hero shop in another lesson", HeroShopGate(6, 4, 0, 9), T::kFree},
      {"pet lottery button", PetShopGate(6, 4, 0, 1, false), T::kStep},
      {"the gift fairy, equipped by request", PetShopGate(6, 7, 0, 2, true), T::kStepOnAnswer},
      {"another fairy", PetShopGate(6, 7, 0, 2, false), T::kIgnore},
      {"armour lottery button", WeaponShopGate(7, 3, 0, 1, false), T::kStep},
      {"the gift armour", WeaponShopGate(7, 6, 0, 2, true), T::kStepOnAnswer},
      {"the fairy draw asks for the gift", LotteryGate(6, 5, 0, 1), T::kStepOnAnswer},
      {"the armour draw asks for the gift", LotteryGate(7, 4, 0, 4), T::kStepOnAnswer},
      {"a paid draw in the lesson", LotteryGate(7, 4, 0, 2), T::kIgnore},
      {"the lottery outside a gift", LotteryGate(9, 3, 0, 1), T::kFree},
      {"the level-up's confirm", LevelUpGate(8, 9, 0, 1), T::kStepOnAnswer},
      {"the level-up's result", LevelUpCompleteGate(8, 10, 0, 0), T::kStep},
      {"endless start", EndlessMenuGate(10, 6, 0, 1), T::kStep},
      {"endless start in the night lesson", EndlessMenuGate(11, 6, 0, 1), T::kStep},
      {"endless ranking in the lesson", EndlessMenuGate(10, 6, 0, 2), T::kIgnore},
      {"endless start before its step", EndlessMenuGate(10, 4, 0, 1), T::kIgnore},
  };
  for (const Case& c : cases) EXPECT_EQ(c.verdict, c.expected) << c.what;
}

TEST(LessonGates, TheAwaitedTouchCountsOnlyOnceTheStepsWaitIsOver) {
  // These calls returned kStep, kStepOnAnswer and kStep with a zero wait; only the third argument
  // differs, and even 0.01 is enough to block.
  EXPECT_EQ(HeroShopGate(8, 4, 0.3f, 2), T::kIgnore);
  EXPECT_EQ(LotteryGate(6, 5, 0.01f, 1), T::kIgnore);
  EXPECT_EQ(EndlessMenuGate(10, 6, 0.5f, 1), T::kIgnore);
}

TEST(LessonGates, AnOwedStepIsDoneOnlyWhenItsRequestGoesThrough) {
  UserManager& user = *UserManager::GetInstance();
  user.tuto_step_done_ = false;
  LessonStepOwed owed;
  owed.Owe();
  // A refusal also cancels the debt, so a later success completes nothing until Owe is called
  // again.
  owed.Answered(false);
  EXPECT_FALSE(user.tuto_step_done_);
  owed.Answered(true);  // nothing owed any more
  EXPECT_FALSE(user.tuto_step_done_);
  owed.Owe();
  owed.Answered(true);
  EXPECT_TRUE(user.tuto_step_done_);
  DestroySingletons();
}

}  // namespace
}  // namespace game
