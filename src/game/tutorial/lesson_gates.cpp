/*
 * Decides whether a touch counts for the running lesson. Each gate first returns kFree when its
 * lesson is not active or the step is 0, then hands a small table of awaited touches to Judge. The
 * gates change nothing themselves: the caller acts on the verdict and records progress through
 * MarkLessonStep or LessonStepOwed.
 */
#include "game/tutorial/lesson_gates.h"

#include "engine/base/log.h"
#include "game/model/user_manager.h"

namespace game {
namespace {

// One awaited touch of a lesson.
struct Awaited {
  int step;
  int tag;
  bool on_target;  // only on the lesson's own item
  LessonTouch touch;
};

template <std::size_t N>
LessonTouch Judge(const Awaited (&awaited)[N], int step, float step_delay, int tag, bool on_target) {
  // A touch without a matching row is ignored, and so is the right one while step_delay is above
  // 0. In the hero shop at step 4, tag 2 gives kStep once the delay has run out; tag 3 gives
  // kIgnore.
  for (const Awaited& a : awaited) {
    if (a.step != step || a.tag != tag || (a.on_target && !on_target)) continue;
    return step_delay <= 0 ? a.touch : LessonTouch::kIgnore;
  }
  return LessonTouch::kIgnore;
}

constexpr LessonTouch kStep = LessonTouch::kStep;
constexpr LessonTouch kOnAnswer = LessonTouch::kStepOnAnswer;

}  // namespace

LessonTouch HeroShopGate(int state, int step, float step_delay, int tag) {
  // Has to come before Judge, which never returns kFree and would block the screen outside the
  // lesson.
  if (state != TUTO_DRAGON_GIFT || step == 0) return LessonTouch::kFree;
  static constexpr Awaited kAwaited[] = {{4, 2, false, kStep}, {8, 3, false, kStep}, {11, 101, false, kStep}};
  return Judge(kAwaited, step, step_delay, tag, false);
}

LessonTouch PetShopGate(int state, int step, float step_delay, int tag, bool on_target) {
  if (state != TUTO_FAIRY_GIFT || step == 0) return LessonTouch::kFree;
  // At step 7 tag 2 counts only with on_target true; on any other item it is ignored.
  static constexpr Awaited kAwaited[] = {{4, 1, false, kStep}, {7, 2, true, kOnAnswer}};
  return Judge(kAwaited, step, step_delay, tag, on_target);
}

LessonTouch WeaponShopGate(int state, int step, float step_delay, int tag, bool on_target) {
  if (state != TUTO_ARMOR_GIFT || step == 0) return LessonTouch::kFree;
  static constexpr Awaited kAwaited[] = {{3, 1, false, kStep}, {6, 2, true, kOnAnswer}};
  return Judge(kAwaited, step, step_delay, tag, on_target);
}

// Two lessons use this screen, each with its own step and tag, so the state picks the table.
LessonTouch LotteryGate(int state, int step, float step_delay, int tag) {
  if (step == 0) return LessonTouch::kFree;
  if (state == TUTO_FAIRY_GIFT) {
    static constexpr Awaited kAwaited[] = {{5, 1, false, kOnAnswer}};
    return Judge(kAwaited, step, step_delay, tag, false);
  }
  if (state == TUTO_ARMOR_GIFT) {
    static constexpr Awaited kAwaited[] = {{4, 4, false, kOnAnswer}};
    return Judge(kAwaited, step, step_delay, tag, false);
  }
  return LessonTouch::kFree;
}

LessonTouch LevelUpGate(int state, int step, float step_delay, int tag) {
  if (state != TUTO_DRAGON_GIFT || step == 0) return LessonTouch::kFree;
  // Step 9 falls between the hero shop's steps 8 and 11, and LevelUpCompleteGate takes step 10, so
  // these numbers have to change together.
  static constexpr Awaited kAwaited[] = {{9, 1, false, kOnAnswer}};
  return Judge(kAwaited, step, step_delay, tag, false);
}

LessonTouch LevelUpCompleteGate(int state, int step, float step_delay, int tag) {
  if (state != TUTO_DRAGON_GIFT || step == 0) return LessonTouch::kFree;
  static constexpr Awaited kAwaited[] = {{10, 0, false, kStep}};
  return Judge(kAwaited, step, step_delay, tag, false);
}

LessonTouch EndlessMenuGate(int state, int step, float step_delay, int tag) {
  if ((state != TUTO_ENDLESS_MODE && state != TUTO_NIGHT_MODE) || step == 0) return LessonTouch::kFree;
  // Both lessons share this row, so the start button has to stay at step 6 in each.
  static constexpr Awaited kAwaited[] = {{6, 1, false, kStep}};
  return Judge(kAwaited, step, step_delay, tag, false);
}

void MarkLessonStep() {
  UserManager& user = *UserManager::GetInstance();
  engine::Log("g_UserMgr->tuto_step_={}", user.tuto_step_);
  // Only raises the flag; tuto_step_ itself is not advanced here.
  user.tuto_step_done_ = true;
}

void LessonStepOwed::Answered(bool ok) {
  if (owed_ && ok) MarkLessonStep();
  // Cleared on failure too, so a repeated touch has to call Owe again, and an answer nobody owes
  // marks nothing.
  owed_ = false;
}

}  // namespace game
