// What the boss files share: the kinds of a creature's attack, the boss's animations, and the angle helpers of the
// attacks and the split floors.
#pragma once

#include "engine/base/geometry.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class GameLayer;

// Decided by the creature's attack skeleton: none, one drawn at the boss, or one over the whole screen.
enum BossAttackKind { BOSS_ATTACK_NONE = 0, BOSS_ATTACK_SPINE = 1, BOSS_ATTACK_SCREEN = 2 };

enum BossActionAni {
  BOSS_ANI_LUNGE = 0,  // "attack_1", the catch
  BOSS_ANI_RUN = 1,    // "attack_2", the attack run
  BOSS_ANI_HIT = 2,    // "damage", then idle
  BOSS_ANI_IDLE = 3,
  BOSS_ANI_START = 4,  // the entrance
  BOSS_ANI_FEVER = 5,  // "damage" queued
};

// The current creature's skeleton, tagged as the boss and added to the layer; null when it cannot be made.
engine::SkeletonAnimation* MakeBossSkeleton(GameLayer& layer);

// The direction from `from` to `to` in degrees, with pi taken as 3.14.
float GetAngle(engine::Vec2 from, engine::Vec2 to);
// Turns `point` clockwise about `centre` by `degrees`.
void MovePointAngle(engine::Vec2& point, engine::Vec2& centre, int degrees);

}  // namespace game
