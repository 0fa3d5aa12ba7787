/*
 * Turns the answer to an owed request into a finished tutorial step; a failed answer clears the
 * debt without finishing it.
 */
#include "game/tutorial/lesson_step_owed.h"

#include "engine/base/log.h"
#include "game/model/user_manager.h"

namespace game {

void MarkLessonStep() {
  UserManager& user = *UserManager::GetInstance();
  engine::Log("g_UserMgr->tuto_step_={}", user.tuto_step_);
  user.tuto_step_done_ = true;
}

void LessonStepOwed::Answered(bool ok) {
  if (owed_ && ok) MarkLessonStep();
  owed_ = false;
}

}  // namespace game
