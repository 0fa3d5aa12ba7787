/*
 * Plays the hero's skeleton effects on child skeletons that are built once and then reused.
 * Effects are looked up by id in the effects table, which gives the animation and whether it
 * blends additively. The in and out effects have two skeletons each, with busy flags freed by a
 * timer, so that a second effect can overlap the first. The attack effect is simpler: a body and
 * an additive shot, driven by animation name. CreateSpine has to come first; until then the play
 * calls find no skeleton to show.
 */
#include "game/play/hero/dragon_eff.h"

#include "engine/action/actions.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"
#include "game/prelude.h"

namespace game {
namespace {

SkeletonAnimation* MakeSkeleton(Node* parent, std::string_view skeleton, std::string_view atlas, bool hidden) {
  auto* node = SkeletonAnimation::create(skeleton, atlas, 1.0f);
  node->setVisible(!hidden);
  parent->addChild(node);
  return node;
}

}  // namespace

// Index 0 builds nothing here, unlike in DragonAttEff, and leaves the play calls without effect.
void DragonEff::CreateSpine(int hespin_index) {
  if (hespin_index <= 0 || hespin_index >= kHespinCount) return;
  const _stHespinData& hero = g_hespin_data[hespin_index];
  // Children in the order single 0, 1, 2, in A, out A, single 5, in B, out B; each hidden until it plays.
  for (int i = 0; i < 3; ++i) singles_[i] = MakeSkeleton(this, hero.effect_skeleton, hero.effect_atlas, true);
  in_[0] = MakeSkeleton(this, hero.effect_skeleton, hero.effect_atlas, true);
  out_[0] = MakeSkeleton(this, hero.effect_skeleton, hero.effect_atlas, true);
  singles_[3] = MakeSkeleton(this, hero.effect_skeleton, hero.effect_atlas, true);
  in_[1] = MakeSkeleton(this, hero.effect_skeleton, hero.effect_atlas, true);
  out_[1] = MakeSkeleton(this, hero.effect_skeleton, hero.effect_atlas, true);
}

// The first three slots index the array by their own value; kSingle5 is kept in the fourth place.
SkeletonAnimation* DragonEff::single(int slot) const {
  switch (slot) {
    case kSingle0:
    case kSingle1:
    case kSingle2: return singles_[slot];
    case kSingle5: return singles_[3];
    default: return nullptr;
  }
}

// False when the skeleton was not built or the table has no such effect; nothing changes then.
bool DragonEff::Play(SkeletonAnimation* skeleton, int effect_id, bool loop) {
  const _stSpineEffectData* row = FindSpineEffect(effect_id);
  if (!skeleton || !row) return false;
  skeleton->setVisible(true);
  skeleton->setAnimation(0, std::string(row->ani), loop);
  if (row->additive) skeleton->setBlendMode(BlendMode::kAdditive);
  return true;
}

// Takes the first member when it is free and the second while the first is busy. With both busy
// the request is dropped, so a running effect is not cut short.
void DragonEff::PlayPair(std::array<SkeletonAnimation*, 2>& pair, std::array<bool, 2>& busy, int effect_id, bool loop) {
  int member = -1;
  if (!busy[0] && pair[0]) {
    member = 0;
  } else if (busy[0] && !busy[1] && pair[1]) {
    member = 1;
  }
  if (member < 0) return;
  busy[member] = true;
  Play(pair[member], effect_id, loop);
  bool* flag = &busy[member];
  // The timer frees the member after kBusyTime, whatever the length of the animation. It runs on
  // this node, which also holds the flag it writes to.
  runAction(Sequence::create(DelayTime::create(kBusyTime), CallFunc::create([flag] { *flag = false; })));
}

void DragonEff::PlayAni(E_SPINE_ID slot, const int& effect_id, int /*unused*/, bool loop) {
  if (effect_id < 0) return;
  switch (slot) {
    case kIn: return PlayPair(in_, in_busy_, effect_id, loop);
    case kOut: return PlayPair(out_, out_busy_, effect_id, loop);
    default: Play(single(slot), effect_id, loop);
  }
}

void DragonEff::PlayInOutAni(const int& effect_id, int /*unused*/, bool loop) {
  const _stSpineEffectData* row = FindSpineEffect(effect_id);
  if (!row) return;
  // Set both ways, so a skeleton that last played an additive effect goes back to normal blending.
  const BlendMode blend = row->additive ? BlendMode::kAdditive : BlendMode::kNormal;
  auto play = [&](SkeletonAnimation* skeleton) {
    if (!skeleton) return;
    skeleton->setVisible(true);
    skeleton->setAnimation(0, std::string(row->ani), loop);
    skeleton->setBlendMode(blend);
  };
  auto free_later = [this](bool* flag) {
    runAction(Sequence::create(DelayTime::create(kBusyTime), CallFunc::create([flag] { *flag = false; })));
  };
  if (!in_busy_[0]) {
    in_busy_[0] = true;
    play(in_[0]);
    play(out_[0]);
    free_later(&in_busy_[0]);
  } else if (!in_busy_[1]) {
    in_busy_[1] = true;
    play(in_[1]);
    free_later(&in_busy_[1]);
  }
  if (out_busy_[0] && !out_busy_[1]) {
    out_busy_[1] = true;
    play(out_[1]);
    free_later(&out_busy_[1]);
  }
}

// Singles are hidden at once, but a pair member still marked busy is left to play on.
void DragonEff::SpineAllVisibleFalse() {
  for (SkeletonAnimation* skeleton : singles_) {
    if (skeleton) skeleton->setVisible(false);
  }
  for (int k = 0; k < 2; ++k) {
    if (in_[k] && !in_busy_[k]) in_[k]->setVisible(false);
    if (out_[k] && !out_busy_[k]) out_[k]->setVisible(false);
  }
}

// Both skeletons come from the same data and are visible from the start; the shot is added after
// the body.
void DragonAttEff::CreateSpine(int hespin_index) {
  if (hespin_index < 0 || hespin_index >= kHespinCount) return;
  const _stHespinData& hero = g_hespin_data[hespin_index];
  body_ = MakeSkeleton(this, hero.attack_skeleton, hero.attack_atlas, false);
  shot_ = MakeSkeleton(this, hero.attack_skeleton, hero.attack_atlas, false);
}

void DragonAttEff::PlayAni(const std::string& body_anim, const std::string& shot_anim, int /*unused*/, bool loop,
                           int /*unused2*/) {
  if (body_) body_->setAnimation(0, body_anim, loop);
  if (!shot_) return;
  shot_->setAnimation(0, shot_anim, loop);
  shot_->setBlendMode(BlendMode::kAdditive);
}

void DragonAttEff::PlayShotAni(int /*unused*/, bool loop, int shot) {
  static constexpr const char* kShots[3] = {"shot_a", "shot_b", "shot_c"};
  if (!shot_ || shot < 0 || shot > 2) return;
  // Track 1 lets the shot's animation run on top of the one PlayAni set on track 0, without
  // replacing it.
  shot_->setAnimation(1, kShots[shot], loop);
}

}  // namespace game
