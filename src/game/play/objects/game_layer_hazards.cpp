// Traps, fog, weights and enemies in the object pass, and the boss-death marker. Each kind has its turn here; the
// knives that enemies throw and the hook's chain are made in game_layer_enemies.cpp and enemy_hook.cpp.
//
// Delayed steps (a hit 0.1 s after the blow, a state change after a wind-up) run from the actions of the object or
// its skeleton. A kill stops the object's own pending steps, so that nothing brings a killed enemy back.
#include "engine/action/actions.h"
#include "game/model/game_manager.h"
#include "game/model/random.h"
#include "game/model/tables/sound_keys.h"
#include "game/play/objects/enemy_hook.h"
#include "game/play/objects/object_pass.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kAlertAhead = 2000;
constexpr float kAlertAheadMirrored = -500;
constexpr float kFinishAhead = 800;
constexpr int kSoundBossAlert = sound::kSeCre02;
constexpr int kSoundHit = sound::kSePr15;
constexpr int kEffectAlertLeft = 11;
constexpr int kEffectAlertRight = 12;
constexpr int kEffectBomb = 13;
constexpr int kEffectKill = 14;
constexpr int kEffectCharmed = 128;
constexpr int kEffectHit = 192;
constexpr int kEffectSleep = 311;
constexpr int kEffectShadowHold = 166;
constexpr int kEffectFanOn = 168;
constexpr int kEffectZ = 6;
constexpr int kSleepEffectTag = 40000;
constexpr int kShadowHoldTag = 166;
constexpr int kShadowHoldZ = 4;
constexpr int kStoneZ = 6;
constexpr int kFallingMaceRow = 60;
constexpr int kPoisonMaceRow = 65;
constexpr int kTriggerEnemyKilled = 2;
constexpr int kTriggerTrapBroken = 3;
constexpr int kPassiveEnemySleeps = 156;
constexpr int kPassiveLighterWeights = 154;
constexpr float kSleepRange = 600;
constexpr float kFogAhead = 600;
constexpr float kWeightAhead = 700;
constexpr char kMudSkeleton[] = "spine_creature/effect_enemy_mud.json";
constexpr char kMudAtlas[] = "spine_creature/effect_enemy_mud.atlas";
constexpr float kMudScale = 0.6f;
constexpr float kHookRaise = 40;
constexpr float kHookThrowTime = 1.0f;

enum KillCount { kKillsNear = 0, kKillsMiddle = 1, kKillsFar = 2, kKillsObstacles = 3 };

Vec2 HeroAt(const GameLayer& layer) { return layer.hero_.hero_pos_; }
Vec2 SkeletonAt(const GameObject& o) { return o.skeleton_->getPosition(); }

bool KillContact(ObjectTurn& t) { return t.layer.hero_.gorilla_attacking_ && t.layer.CollisionPlayerGet(t.box()); }

void Kill(ObjectTurn& t) {
  GameObject& o = t.object;
  o.stopAllActions();
  PlaySe(kSoundHit);
  t.layer.SetEffect(kEffectKill, t.x(), t.y(), kEffectZ, true, 1, false);
  t.layer.ActionAbility(kTriggerEnemyKilled);
  o.state_ = OBJ_STATE_REMOVED;
}

void CountKill(int which) { ++GameManager::GetInstance()->kill_counts_[which]; }

void HitEffectAtHero(GameLayer& layer) {
  const Vec2 hero = HeroAt(layer);
  layer.SetEffect(kEffectHit, hero.x, hero.y, kEffectZ, false, 1, false);
}

void Poison(GameLayer& layer, int damage) {
  layer.poison_.poison_ticks_ = 3;
  layer.poison_.poison_tick_ms_ = 1000;
  layer.poison_.poison_damage_ = damage;
  ++GameManager::GetInstance()->poison_cnt_;
  layer.SetHespinColor({0, 255, 0});
}

void PlayThen(GameObject& o, const char* first, const char* then, bool loop, float delay) {
  o.skeleton_->setAnimation(0, first, false);
  o.skeleton_->addAnimation(0, then, loop, delay);
}

// A hit that lands a moment after the blow, when the hero may have been hit otherwise already.
FiniteTimeAction* LateHit(GameLayer& layer, int damage) {
  return CallFunc::create([&layer, damage] { layer.PlayerDamaged(damage); });
}

// Calls one of the layer's object callbacks on the object itself, from whichever node runs the sequence.
FiniteTimeAction* OnObject(GameLayer& layer, GameObject& o, void (GameLayer::*callback)(Node*)) {
  return CallFunc::create([&layer, callback, weak = Weak<GameObject>(&o)] {
    if (GameObject* object = weak.get()) (layer.*callback)(object);
  });
}

// Some enemies may fall asleep once, when they first come near the hero; a sleeping enemy cannot reach him.
void SleepRoll(ObjectTurn& t) {
  GameObject& o = t.object;
  const float percent = t.layer.PassiveValue(kPassiveEnemySleeps);
  const float hx = HeroAt(t.layer).x;
  if (percent <= 0 || o.sleep_ != 0 || !(hx - kSleepRange < t.x() && t.x() < hx + kSleepRange)) return;
  if (static_cast<float>(RandInt(0, 100)) < percent) {
    o.sleep_ = 2;
    AddEffect(o.skeleton_, kEffectSleep, 0, 0, 0, true, 1, kSleepEffectTag);
  } else {
    o.sleep_ = 1;
  }
}

void Trap(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  if (o.state_ != OBJ_STATE_ACTIVE) return;
  if (layer.hero_.coin_charm_time_ > 0) {
    o.state_ = OBJ_STATE_REMOVED;
    layer.SetEffect(kEffectCharmed, t.x(), t.y(), kEffectZ, true, 1, false);
    layer.PushObject(ObjectType_Gold, static_cast<int>(t.x()), static_cast<int>(t.y()));
    return;
  }
  if (o.spine_id_ == kFallingMaceRow && KillContact(t)) {
    PlaySe(kSoundHit);
    layer.SetEffect(kEffectBomb, t.x(), t.y(), kEffectZ, false, 1, false);
    layer.ActionAbility(kTriggerTrapBroken);
    o.state_ = OBJ_STATE_REMOVED;
    CountKill(kKillsObstacles);
    return;
  }
  if (o.spine_id_ == kPoisonMaceRow && KillContact(t)) {
    o.state_ = OBJ_STATE_REMOVED;
    CountKill(kKillsObstacles);
    Poison(layer, o.param_);
    return;
  }
  if (!layer.CollisionPlayer(t.box())) return;
  if (o.poison_ == 0) {
    layer.PlayerDamaged(o.param_);
  } else {
    Poison(layer, o.param_);
  }
  PlaySe(kSoundHit);
  layer.SetEffect(kEffectBomb, t.x(), t.y(), kEffectZ, false, 1, false);
  o.state_ = OBJ_STATE_REMOVED;
}

void Fog(ObjectTurn& t) {
  GameObject& o = t.object;
  if (o.state_ == OBJ_STATE_ACTIVE && t.x() <= kCameraX + kFogAhead) {
    o.state_ = OBJ_STATE_ATTACK;
    t.layer.SetSmog(o.life_limit_);
    o.life_time_ = o.life_limit_;
  } else if (o.state_ == OBJ_STATE_ATTACK) {
    o.life_time_ -= t.dt;
    if (o.life_time_ <= 0) o.state_ = OBJ_STATE_REMOVED;
  }
}

void Weight(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  if (o.state_ == OBJ_STATE_ACTIVE && t.x() <= kCameraX + kWeightAhead) {
    o.state_ = OBJ_STATE_ATTACK;
    o.skeleton_->stopAllActions();
    o.skeleton_->setVisible(true);
    o.skeleton_->setAnimation(0, "appear", false);
  } else if (o.state_ == OBJ_STATE_ATTACK) {
    layer.CheckObjectMagnetMove(&o, t.dt);
    if (!layer.CollisionPlayer(t.box())) return;
    float hold = o.life_limit_;
    if (const float percent = layer.PassiveValue(kPassiveLighterWeights); percent > 0) hold -= hold * percent / 100;
    layer.hero_.hold_time_ = hold;
    if (SkeletonAnimation* weight = layer.weight_skel_) {
      weight->stopAllActions();
      weight->setAnimation(0, "idle", true);
    }
    o.state_ = OBJ_STATE_REMOVED;
  }
}

void SmallOrMedium(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  if (o.state_ != OBJ_STATE_ACTIVE) return;
  SleepRoll(t);
  if (KillContact(t)) {
    Kill(t);
    CountKill(o.kind_ == ObjectType_Small ? kKillsNear : kKillsMiddle);
    return;
  }
  if (!layer.CollisionAttackRect(&o)) return;
  HitEffectAtHero(layer);
  if (o.kind_ == ObjectType_Small && o.attack_rect_.getMidX() + t.x() < HeroAt(layer).x) {
    // Behind the hero, it turns round to strike.
    o.skeleton_->setScaleX(-1);
    o.skeleton_->setPositionX(o.skeleton_->getPositionX() + t.box().size.width);
  }
  o.state_ = OBJ_STATE_ATTACK;
  o.skeleton_->setAnimation(0, "attack", false);
  o.skeleton_->runAction(Sequence::create(DelayTime::create(0.1f), LateHit(layer, o.param_)));
}

void Strong(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  if (o.state_ != OBJ_STATE_ACTIVE) return;
  o.attack_time_ -= t.dt;
  SleepRoll(t);
  if (KillContact(t)) return Kill(t);
  if (o.attack_time_ > 0) return;
  o.attack_time_ = o.attack_period_;
  if (!layer.CollisionAttackRect(&o)) return PlayThen(o, "attack", "idle", true, 0);
  PlayThen(o, "attack", "escape", false, 0);
  HitEffectAtHero(layer);
  o.skeleton_->runAction(Sequence::create(DelayTime::create(0.1f), LateHit(layer, o.param_), DelayTime::create(2),
                                          OnObject(layer, o, &GameLayer::CallObjStateRemove)));
  o.state_ = OBJ_STATE_ATTACK;
}

void Thrower(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  const Vec2 at = SkeletonAt(o);
  if (o.state_ != OBJ_STATE_ACTIVE || !(HeroAt(layer).x + 2000 > at.x)) return;
  o.attack_time_ -= t.dt;
  if (KillContact(t)) {
    Kill(t);
    o.skeleton_->setVisible(false);
    CountKill(kKillsFar);
  } else if (layer.CollisionAttackRect(&o)) {
    // Once the hero comes close it runs, and never throws again.
    o.state_ = OBJ_STATE_ATTACK;
    o.skeleton_->setAnimation(0, "escape", false);
  } else if (o.attack_time_ <= 0) {
    o.attack_time_ = o.attack_period_;
    PlayThen(o, "attack", "idle", true, 0.3f);
    if (o.kind_ == ObjectType_Large) {
      layer.ShootEnemyKnife(at.x - 100, at.y, o.param_, o.spine_id_);
    } else {
      layer.ShootEnemyKnifeMulti(at.x - 100, at.y + 100, o.param_, o.spine_id_);
    }
  }
}

void RockWizard(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  HeroRecord& hero = layer.hero_;
  if (!(HeroAt(layer).x + 1200 > SkeletonAt(o).x)) return;
  if (o.state_ != OBJ_STATE_REMOVED && KillContact(t)) return Kill(t);
  if (o.state_ == OBJ_STATE_ATTACK) o.attack_time_ -= t.dt;
  GameObject* floor = layer.cur_floor_.get();
  if (hero.player_state_ == PLAYER_STATE_STAND && floor && floor->skeleton_ && o.state_ == OBJ_STATE_ACTIVE) {
    // A mud stone gathers over the floor the hero stands on.
    o.target_floor_ = floor;
    o.skeleton_->setAnimation(0, "attack_ready", true);
    auto* stone = SkeletonAnimation::create(kMudSkeleton, kMudAtlas, kMudScale);
    stone->setAnimation(0, "ready", true);
    const Rect box = floor->skeleton_->getBoundingBox();
    stone->setPosition(floor->skeleton_->getPositionX() + static_cast<float>(static_cast<int>(box.size.width / 2)),
                       floor->skeleton_->getPositionY() + static_cast<float>(static_cast<int>(box.size.height + 230)));
    stone->runAction(layer.GetRepeatAction(0, 1.0f, layer.scroll_.map_speed_, 0));
    o.addChild(stone, kStoneZ, "stone");
    o.state_ = OBJ_STATE_ATTACK;
    return;
  }
  if (o.state_ != OBJ_STATE_ATTACK || o.attack_time_ > 0) return;
  PlayThen(o, "attack", "idle", true, 0.5f);
  auto* stone = o.getChildByName<SkeletonAnimation>("stone");
  if (o.target_floor_.get() && stone) {
    stone->setAnimation(0, "attack", false);
    o.attack_rect_ = {stone->getPositionX() - 100, stone->getPositionY() - 350, 400, 500};
    if (layer.CollisionPlayer(o.attack_rect_)) {
      layer.PlayerDamaged(o.param_);
      PlaySe(kSoundHit);
      HitEffectAtHero(layer);
    }
  }
  o.state_ = OBJ_STATE_BUSY;
  o.runAction(Sequence::create(DelayTime::create(1),
                               CallFuncN::create([&layer](Node* n) { layer.CallChangeObjState_MOVE(n); })));
  o.state_ = OBJ_STATE_DONE;
  o.attack_time_ = o.attack_period_;
}

void Shadow(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  HeroRecord& hero = layer.hero_;
  if (o.state_ == OBJ_STATE_ACTIVE) {
    if (!layer.CollisionAttackRect(&o)) return;
    o.state_ = OBJ_STATE_ATTACK;
    o.skeleton_->stopAllActions();
    o.skeleton_->setAnimation(0, "attack", false);
    // Another shadow holds the hero already: the holds add up.
    if (hero.shadow_hold_time_ > 0) hero.shadow_hold_time_ += o.life_limit_;
    return;
  }
  if (o.state_ != OBJ_STATE_ATTACK || !layer.hero_node_) return;
  Node* hold = layer.hero_node_->getChildByTag(kShadowHoldTag);
  if (!hold) {
    if (SkeletonAnimation* grip = layer.GetSpineData(kEffectShadowHold)) {
      grip->setAnimation(0, "attack", true);
      layer.hero_node_->addChild(grip, kShadowHoldZ, kShadowHoldTag);
      hold = grip;
    }
    hero.shadow_hold_time_ = o.life_limit_;
  }
  hero.shadow_hold_time_ -= t.dt;
  if (hero.shadow_hold_time_ >= 0) return;
  if (auto* grip = dynamic_cast<SkeletonAnimation*>(hold)) grip->setAnimation(0, "disappear", false);
  o.runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFuncN::create([&layer](Node* n) { layer.CallChangeObjState_REMOVE(n); })));
  o.state_ = OBJ_STATE_VANISHING;
  hero.shadow_hold_time_ = 0;
}

// A hero the hook may take: one playing on in his own form, not yet held.
bool Hookable(const HeroRecord& hero) {
  const int state = hero.player_state_;
  return hero.player_type_ == PLAYER_SPN_NONE &&
         (state == PLAYER_STATE_JUMP || state == PLAYER_STATE_FALL || state == PLAYER_STATE_PUSHED ||
          state == PLAYER_STATE_SUSPEND || state == PLAYER_STATE_STAND);
}

void HoldHero(GameLayer& layer, GameObject& o, EnemyHook* claw) {
  o.hooked_node_ = claw;
  layer.hook_link_ = claw;
  layer.hero_.player_state_ = PLAYER_STATE_HOOKED;
  if (layer.hero_node_) layer.hero_node_->stopAllActions();
}

void Hook(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  HeroRecord& hero = layer.hero_;
  SkeletonAnimation* skeleton = o.skeleton_;
  if (!(HeroAt(layer).x + 800 > SkeletonAt(o).x)) return;
  o.attack_time_ -= t.dt;
  auto* head = skeleton->getChildByName<EnemyHookHead>("hook");
  if (o.state_ == OBJ_STATE_ACTIVE && !head && o.attack_time_ <= 0) {
    const Vec2 from = SkeletonAt(o), to = HeroAt(layer);
    head = EnemyHookHead::create();
    head->InitHook(from, to);
    head->HookThrow(from, to);
    head->setPositionY(head->getPositionY() + kHookRaise);
    skeleton->addChild(head, 0, "hook");
    o.state_ = OBJ_STATE_BUSY;
    // The hook comes back a second after each throw, whatever the map asks.
    o.attack_time_ = kHookThrowTime;
    PlayThen(o, "attack", "idle", true, 0.3f);
  }
  if (o.attack_time_ <= 0 && o.state_ == OBJ_STATE_BUSY && head) {
    if (EnemyHook* claw = head->tip_link_) {
      head->HookBackThrow();
      o.hooked_node_ = claw;
      o.state_ = OBJ_STATE_ATTACK;
      if (Hookable(hero)) HoldHero(layer, o, claw);
    } else {
      // A chain without a claw catches nothing.
      skeleton->removeChildByName("hook");
      head = nullptr;
      o.state_ = OBJ_STATE_ACTIVE;
    }
  }
  if (head && head->tip_link_ && o.state_ == OBJ_STATE_BUSY && Hookable(hero)) {
    const Vec2 c = PositionIn(*head->tip_link_, layer);
    if (layer.CollisionPlayer({c.x - 50, c.y, 50, 100})) {
      layer.PlayerDamaged(o.param_);
      head->HookBackThrow();
      o.state_ = OBJ_STATE_ATTACK;
      HoldHero(layer, o, head->tip_link_);
    }
  }
  auto* claw = dynamic_cast<EnemyHook*>(o.hooked_node_.get());
  if (o.state_ == OBJ_STATE_ATTACK && claw && claw->back_done_) {
    if (layer.hook_link_ == claw) layer.ReleaseHook();
    skeleton->removeChildByName("hook");
    o.state_ = OBJ_STATE_ACTIVE;
    o.hooked_node_.reset();
  }
}

void ElectricFan(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  HeroRecord& hero = layer.hero_;
  SkeletonAnimation* skeleton = o.skeleton_;
  if (o.state_ == OBJ_STATE_ACTIVE && HeroAt(layer).x + 1400 > SkeletonAt(o).x) {
    o.attack_time_ -= t.dt;
    if (o.attack_time_ <= 0) {
      skeleton->setAnimation(0, "attack", true);
      if (!skeleton->getChildByName("on")) {
        if (SkeletonAnimation* on = layer.GetSpineData(kEffectFanOn)) {
          on->setAnimation(0, "03_on", true);
          skeleton->addChild(on, 0, "on");
        }
      }
      o.attack_time_ = o.attack_period_ + o.fan_extra_;
      o.state_ = OBJ_STATE_ATTACK;
      o.runAction(Sequence::create(DelayTime::create(o.fan_extra_),
                                   CallFuncN::create([&layer](Node* n) { layer.CallChangeObjState_MOVE(n); })));
    }
  } else if (o.state_ == OBJ_STATE_ATTACK && layer.CollisionAttackRect(&o)) {
    // One blow a cycle, backwards and up off whatever he stands on.
    if (hero.player_state_ == PLAYER_STATE_STAND) hero.player_state_ = PLAYER_STATE_FALL;
    if (layer.hero_node_) {
      layer.hero_node_->runAction(
          Sequence::create(MoveBy::create(0.3f, {static_cast<float>(-o.param_), 50}),
                           CallFuncN::create([&layer](Node* n) { layer.CallChangePlayerState_Step_On(n); })));
    }
    o.state_ = OBJ_STATE_BUSY;
  }
  if (o.state_ != OBJ_STATE_REMOVED && KillContact(t)) Kill(t);
}

void AirLarge(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  SkeletonAnimation* skeleton = o.skeleton_;
  if (skeleton->isVisible() && o.state_ != OBJ_STATE_REMOVED && KillContact(t)) {
    Kill(t);
    skeleton->setVisible(false);
    return;
  }
  if (o.state_ == OBJ_STATE_ACTIVE && HeroAt(layer).x + 1000 > SkeletonAt(o).x) {
    // It swoops in to a corner of the screen and stays there.
    o.state_ = OBJ_STATE_BUSY;
    skeleton->runAction(FadeIn::create(0.5f));
    skeleton->setPosition(1550, 800);
    o.runAction(Sequence::create(DelayTime::create(0.5f),
                                 CallFuncN::create([&layer](Node* n) { layer.CallSpineAllStopAction(n); }),
                                 CallFuncN::create([&layer](Node* n) { layer.CallChangeObjState_ATTACK(n); })));
    return;
  }
  if (o.state_ != OBJ_STATE_ATTACK) return;
  o.attack_time_ -= t.dt;
  if (o.attack_time_ > 0) return;
  o.attack_time_ = o.attack_period_;
  PlayThen(o, "attack", "idle", true, 0.3f);
  const Vec2 at = SkeletonAt(o), hero = HeroAt(layer);
  layer.ShootEnemyKnifeAir(at.x - 100, at.y + 100, o.param_, o.spine_id_,
                           {at.x - hero.x + t.box().size.width, at.y - hero.y});
}

void SelfBoom(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  const Vec2 hero = HeroAt(layer);
  if (o.state_ == OBJ_STATE_ACTIVE && hero.x + 800 > SkeletonAt(o).x &&
      layer.hero_.player_state_ == PLAYER_STATE_STAND) {
    // It leaps next to the hero, winds up and bursts.
    o.skeleton_->setAnimation(0, "jump", false);
    o.state_ = OBJ_STATE_BUSY;
    o.skeleton_->runAction(MoveTo::create(0.3f, {hero.x - t.box().size.width, hero.y}));
    o.runAction(Sequence::create(
        DelayTime::create(0.4f), CallFuncN::create([&layer](Node* n) { layer.CallAnimationAttackReady(n); }),
        DelayTime::create(1), CallFuncN::create([&layer](Node* n) { layer.CallAnimationAttack(n); }),
        DelayTime::create(0.6f), CallFuncN::create([&layer](Node* n) { layer.CallChangeObjState_ATTACK(n); })));
  } else if (o.state_ == OBJ_STATE_ATTACK && layer.CollisionAttackRect(&o)) {
    o.state_ = OBJ_STATE_DONE;
    layer.PlayerDamaged(o.param_);
  }
}

void Knife(ObjectTurn& t) {
  GameObject& o = t.object;
  GameLayer& layer = t.layer;
  if (o.state_ != OBJ_STATE_ACTIVE) return;
  if (KillContact(t)) {
    PlaySe(kSoundHit);
    layer.SetEffect(kEffectKill, t.x(), t.y(), kEffectZ, true, 1, false);
    o.state_ = OBJ_STATE_REMOVED;
  } else if (layer.CollisionPlayer(t.box())) {
    HitEffectAtHero(layer);
    layer.PlayerDamaged(o.param_);
    o.state_ = OBJ_STATE_REMOVED;
  }
}

}  // namespace

bool IsHazardKind(int kind) {
  return kind == ObjectType_Trap || (kind >= ObjectType_Smog && kind <= ObjectType_EnemyKnife);
}

Turn UpdateHazard(ObjectTurn& turn) {
  if (!turn.object.skeleton_) return Turn::kNext;
  switch (turn.object.kind_) {
    case ObjectType_Trap: Trap(turn); break;
    case ObjectType_Smog: Fog(turn); break;
    case ObjectType_Hold: Weight(turn); break;
    case ObjectType_Small:
    case ObjectType_Medium: SmallOrMedium(turn); break;
    case ObjectType_StrongSmall:
    case ObjectType_StrongMedium: Strong(turn); break;
    case ObjectType_Large:
    case ObjectType_MultiLarge: Thrower(turn); break;
    case ObjectType_RockWizard: RockWizard(turn); break;
    case ObjectType_Shadow: Shadow(turn); break;
    case ObjectType_Hook: Hook(turn); break;
    case ObjectType_ElectricFan: ElectricFan(turn); break;
    case ObjectType_AirLarge: AirLarge(turn); break;
    case ObjectType_SelfBoom: SelfBoom(turn); break;
    case ObjectType_EnemyKnife: Knife(turn); break;
    default: break;
  }
  return Turn::kNext;
}

void RetireHazard(GameLayer& layer, GameObject& o) {
  if (o.kind_ != ObjectType_Hook) return;
  // A hook enemy that leaves takes its chain, and lets go of the hero.
  if (Node* claw = o.hooked_node_.get(); claw && layer.hook_link_ == claw) layer.ReleaseHook();
  o.hooked_node_.reset();
  if (o.skeleton_) o.skeleton_->removeChildByName("hook");
}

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
  HitEffectAtHero(layer);
}

}  // namespace game
