/*
 * Keeps a ticket count and a countdown in seconds to the next ticket. SetFromServer overwrites
 * both and works the countdown out from the wall clock; after that TickSecond counts on its own
 * and calls RefillHeart. Spending tickets leaves the countdown alone.
 */
#include "game/model/heart_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "game/ui/message_box_popup.h"

namespace game {
namespace {

// Without a running scene the notice is dropped.
void Notice(const char* text) {
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) AddMsgBox(scene, text, MSGBOX_CLOSE);
}

}  // namespace

void HeartMananger::SetFromServer(int count, int last_refill_time, int interval, int cap) {
  heart_cnt_ = count;
  last_refill_time_ = last_refill_time;
  refill_interval_ = interval;
  heart_max_ = cap;
  // Must come after the assignments, as it reads the new interval and refill time.
  GapAdjustCount();
}

void HeartMananger::GapAdjustCount() {
  // The answer's times may be anything: the sum is taken wide, and what is left kept within an int.
  const int64_t remain = int64_t{refill_interval_} + last_refill_time_ - engine::WallClockSeconds();
  remain_sec_ =
      static_cast<int>(std::clamp<int64_t>(remain, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void HeartMananger::RefillHeart() {
  if (heart_cnt_ >= heart_max_) return;
  ++heart_cnt_;
  remain_sec_ = refill_interval_;
}

bool HeartMananger::ConfirmHeart(int n) {
  if (heart_cnt_ < n) return false;
  // Recorded only when the tickets are really taken; SubstractHeart does not set it.
  last_cost_ = n;
  heart_cnt_ -= n;
  return true;
}

void HeartMananger::TickSecond() {
  if (heart_cnt_ >= heart_max_) return;
  if (remain_sec_ <= 0) {
    RefillHeart();
  } else {
    --remain_sec_;
  }
}

void HeartMananger::SubstractHeart(int n) {
  if (heart_cnt_ - n < 0) {
    InformMsgThatYouNeedMoreHeart();
    return;
  }
  heart_cnt_ -= n;
}

void HeartMananger::InformMsgThatYouNeedMoreHeart() { Notice("YouNeedMoreHeart"); }

void HeartMananger::InformMsgThatDontGetMoreHeart() { Notice("DontGetMoreHeart"); }

void HeartMananger::InformMsgThatDontReciveMoreHeart() { Notice("DontReciveMoreHeart"); }

void HeartMananger::LevelUpEvent() { Notice("Level Up"); }

}  // namespace game
