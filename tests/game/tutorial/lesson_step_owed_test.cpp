// A lesson step owed to a request: done only when the request goes through, and only once.
#include <gtest/gtest.h>

#include "game/model/singleton.h"
#include "game/model/user_manager.h"
#include "game/tutorial/lesson_step_owed.h"

namespace game {
namespace {

TEST(LessonStepOwed, AnOwedStepIsDoneOnlyWhenItsRequestGoesThrough) {
  UserManager& user = *UserManager::GetInstance();
  user.tuto_step_done_ = false;
  LessonStepOwed owed;
  owed.Owe();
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
