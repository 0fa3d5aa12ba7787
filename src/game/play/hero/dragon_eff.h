// The equipped hero's own effect skeletons: DragonEff plays the per-state effects (a few single skeletons, and two
// pairs that take turns so that quick repeats overlap), DragonAttEff the dragon attack's body and shot.
#pragma once

#include <array>

#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class DragonEff final : public engine::Node {
 public:
  // Which skeleton PlayAni uses: 3 and 4 take A of their pair, or B while A is busy.
  enum E_SPINE_ID { kSingle0 = 0, kSingle1 = 1, kSingle2 = 2, kIn = 3, kOut = 4, kSingle5 = 5 };
  // A pair member stays busy this long after it was given an animation, seconds.
  static constexpr float kBusyTime = 1.0f;

  static DragonEff* create() { return engine::Create<DragonEff>(); }

  // Builds the eight skeletons from the hero's effect files; the first hero has none.
  void CreateSpine(int hespin_index);
  // Plays effect row `effect_id` on the skeleton of `slot`; a negative id, a missing skeleton or a slot outside the
  // table does nothing, and a pair whose two members are busy drops the request.
  void PlayAni(E_SPINE_ID slot, const int& effect_id, int unused, bool loop);
  void PlayInOutAni(const int& effect_id, int unused, bool loop);
  // Hides the single skeletons and the pair members that are not busy.
  void SpineAllVisibleFalse();
  void EndTag(int /*unused*/) {}

  void CallAniStateEnd() { in_busy_[0] = false; }
  void CallAniStateEnd2() { in_busy_[1] = false; }
  void CallAniStateOutEnd() { out_busy_[0] = false; }
  void CallAniStateOutEnd2() { out_busy_[1] = false; }

  bool in_busy(int k) const { return in_busy_[k]; }
  bool out_busy(int k) const { return out_busy_[k]; }
  engine::SkeletonAnimation* single(int slot) const;
  engine::SkeletonAnimation* in(int k) const { return in_[k]; }

 private:
  // Plays on one skeleton; false when there is none.
  bool Play(engine::SkeletonAnimation* skeleton, int effect_id, bool loop);
  // Plays on A, or on B while A is busy, and frees the member after kBusyTime.
  void PlayPair(std::array<engine::SkeletonAnimation*, 2>& pair, std::array<bool, 2>& busy, int effect_id, bool loop);

  std::array<engine::SkeletonAnimation*, 4> singles_{};  // slots 0, 1, 2 and 5
  std::array<engine::SkeletonAnimation*, 2> in_{};
  std::array<engine::SkeletonAnimation*, 2> out_{};
  std::array<bool, 2> in_busy_{};
  std::array<bool, 2> out_busy_{};
};

class DragonAttEff final : public engine::Node {
 public:
  static DragonAttEff* create() { return engine::Create<DragonAttEff>(); }

  void CreateSpine(int hespin_index);
  void PlayAni(const std::string& body_anim, const std::string& shot_anim, int unused, bool loop, int unused2);
  // "shot_a", "shot_b" or "shot_c" (shot 0, 1, 2) on the shot's track 1.
  void PlayShotAni(int unused, bool loop, int shot);

  engine::SkeletonAnimation* body() const { return body_; }
  engine::SkeletonAnimation* shot() const { return shot_; }

 private:
  engine::SkeletonAnimation* body_ = nullptr;
  engine::SkeletonAnimation* shot_ = nullptr;
};

}  // namespace game
