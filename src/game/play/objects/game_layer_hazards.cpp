// Traps, fog, weights and enemies in the object pass, and the boss-death marker. The behaviours of traps, hazards
// and enemies come with the enemy code (UpdateHazard is where the pass hands them their turn); until then these
// objects only scroll, and an enemy that scrolls past alive is counted by the pass.
#include "engine/action/actions.h"
#include "game/model/random.h"
#include "game/model/tables/sound_keys.h"
#include "game/play/objects/object_pass.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr float kAlertAhead = 2000;
constexpr float kAlertAheadMirrored = -500;
constexpr float kFinishAhead = 800;
constexpr int kSoundBossAlert = sound::kSeCre02;
constexpr int kEffectAlertLeft = 11;
constexpr int kEffectAlertRight = 12;
constexpr int kEffectHit = 192;
constexpr int kEffectZ = 6;

}  // namespace

bool IsHazardKind(int kind) {
  return kind == ObjectType_Trap || (kind >= ObjectType_Smog && kind <= ObjectType_EnemyKnife);
}

Turn UpdateHazard(ObjectTurn& /*turn*/) { return Turn::kNext; }

// A boss-death marker coming near alerts the boss, which leaps in place; once it is 800 px ahead the boss grows
// and finishes the hero.
void UpdateBossDeathMarker(ObjectTurn& turn) {
  GameLayer& layer = turn.layer;
  GameObject* boss = layer.boss_.get();
  if (!boss) return;
  const int dir = layer.scroll_.map_dir_;
  const bool near = dir == 1 ? turn.x() < kCameraX + kAlertAhead : turn.x() > kCameraX + kAlertAheadMirrored;
  if (near && boss->state_ != BOSS_STATE_AWAY) {
    const int draw = RandInt(0, 10);
    layer.SetEffectUI(draw > 5 ? kEffectAlertRight : kEffectAlertLeft, 640, 360, kEffectZ, false,
                      static_cast<float>(dir));
    PlaySe(kSoundBossAlert);
    boss->state_ = BOSS_STATE_AWAY;
    if (boss->skeleton_) {
      boss->skeleton_->stopAllActions();
      boss->skeleton_->runAction(JumpBy::create(10, {0, 0}, 500, 10));
    }
  }
  if (turn.x() >= kCameraX + kFinishAhead) return;
  if (boss->skeleton_) {
    boss->skeleton_->stopAllActions();
    boss->skeleton_->runAction(Sequence::create(ScaleTo::create(1, 2.0f), ScaleTo::create(1, 1.0f)));
  }
  boss->state_ = BOSS_STATE_FINISH;
  layer.SetDying();
  const Vec2 hero = layer.hero_.hero_pos_;
  layer.SetEffect(kEffectHit, hero.x, hero.y, kEffectZ, false, 1, false);
}

}  // namespace game
