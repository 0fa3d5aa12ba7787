#include "game/model/heart_manager.h"

#include "engine/base/clock.h"

namespace game {

void HeartMananger::SetFromServer(int count, int last_refill_time, int interval, int cap) {
  heart_cnt_ = count;
  last_refill_time_ = last_refill_time;
  refill_interval_ = interval;
  heart_max_ = cap;
  GapAdjustCount();
}

void HeartMananger::GapAdjustCount() {
  remain_sec_ = static_cast<int>(refill_interval_ + last_refill_time_ - engine::WallClockSeconds());
}

void HeartMananger::RefillHeart() {
  if (heart_cnt_ >= heart_max_) return;
  ++heart_cnt_;
  remain_sec_ = refill_interval_;
}

bool HeartMananger::ConfirmHeart(int n) {
  if (heart_cnt_ < n) return false;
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

}  // namespace game
