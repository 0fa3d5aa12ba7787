// The entry tickets that runs cost: the count, the cap, and the countdown to the next refill of one ticket. The
// server is the authority and every answer that carries them sets them all; locally the lobby's top bar counts down
// and refills, and the run-starting screens take tickets. Time is the wall clock, so tests and the driver can move it.
#pragma once

#include "game/model/singleton.h"

namespace game {

class HeartMananger final : public ISingleton<HeartMananger> {
 public:
  // Sets what an answer's goods row [100, count, last refill time, interval, cap] carries, and the countdown.
  void SetFromServer(int count, int last_refill_time, int interval, int cap);
  // The countdown from the server's last refill: interval + last refill time - now.
  void GapAdjustCount();
  // Below the cap: one ticket more and the countdown restarts at the interval.
  void RefillHeart();
  // Takes n tickets when that many are held; otherwise changes nothing and returns false.
  bool ConfirmHeart(int n);
  // The top bar's one-second tick: below the cap the countdown runs and refills at 0; at the cap it stands.
  void TickSecond();

  // Notices over the running scene, and their one user: taking tickets with a notice when too few are held. No
  // screen uses them; runs take their tickets with ConfirmHeart.
  void SubstractHeart(int n);
  void InformMsgThatYouNeedMoreHeart();
  void InformMsgThatDontGetMoreHeart();
  void InformMsgThatDontReciveMoreHeart();
  void LevelUpEvent();
  // Friends' tickets are not part of the game; these stay empty.
  void DontGetStaminaMore() {}
  void LimitCountOfFriendStamina() {}
  void GetHeartAndRemainTimeThatPlayerisQuiescence() {}

  int last_cost_ = 0;
  int heart_cnt_ = 10;
  int heart_max_ = 5;
  int last_refill_time_ = 0;  // epoch seconds
  int remain_sec_ = 5;
  int refill_interval_ = 900;  // seconds

 private:
  friend class ISingleton<HeartMananger>;
  HeartMananger() = default;
};

}  // namespace game
