// The per-frame pass over the course objects: culling, the floor family with every landing, the end of the course,
// retiring passed objects; the event dungeon's two lists; the objects' state callbacks; objects spawned during play.
// Pick-ups are in game_layer_pickups.cpp, traps, hazards and enemies in game_layer_hazards.cpp.
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/ui/loading_bar.h"
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/play/course/course_build.h"
#include "game/play/objects/object_pass.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr int kSoundTimeFloorArmed = sound::kSePr11;
constexpr int kSoundWeakFloor = sound::kSePr13;
constexpr int kSoundSpring = sound::kSePr14;
constexpr int kEffectHit = 192;
constexpr int kEffectZ = 6;
constexpr int kSafetyZoneTag = 10002;
constexpr int kShadowHoldTag = 166;
constexpr int kSleepEffectTag = 40000;
// Counted from `kCameraX`. A mirrored course brings its objects in from the left, so its limit
// lies on that side.
constexpr float kCullAhead = 1800;
constexpr float kCullAheadMirrored = -600;
constexpr float kNearAhead = 2000;  // dividing floors split once this near
constexpr float kNearAheadMirrored = -500;
constexpr float kFloorSink = -100;  // a floor landed on sinks this far
constexpr float kLooseContactDepth = 100;
constexpr float kConveyorOverhang = 50;
constexpr float kGroundCatchLeft = -380;
constexpr float kGroundCatchRight = 1600;
constexpr float kGoalFallBehind = 200;
constexpr int kHeroStandsTimeFloor = 30;  // a time floor carries the hero this far below its top
// Used twice: for the length of the fade at a segment's end and for the delay before the next map
// is loaded, so the load waits for the dimming.
constexpr float kSegmentEndDim = 0.3f;
constexpr int kJellyRow = 121;
constexpr int kGoldCoinRow = 26;
constexpr int kSilverCoinRow = 27;
constexpr int kPassiveCharmGold = 151;
constexpr uint8_t kSegmentEndOpacity = 120;

// Objects named here take their turn even far off. That lets a time floor count its phases before
// it comes into view, and lets the end floor report `map_end_pos_` from any distance.
bool NeverCulled(const GameObject& o) {
  switch (o.kind_) {
    case ObjectType_TimeFloor:
    case ObjectType_Smog:
    case ObjectType_Large:
    case ObjectType_MultiLarge:
    case ObjectType_Hook:
    case ObjectType_AirLarge: return true;
    default: return o.is_end_;
  }
}

// Kinds are compared by number, so the floor tests depend on the order of the enum: a kind
// inserted among the floors changes what these ranges cover.
bool IsPlainFloor(int kind) { return kind <= ObjectType_Floor3 || kind == ObjectType_BossDeath; }

bool IsFloorFamily(int kind) { return kind <= ObjectType_TeleportEnd && kind != ObjectType_GroundDecor; }

void PlayOnce(GameObject& o, const char* animation) {
  if (o.skeleton_) o.skeleton_->setAnimation(0, animation, false);
}

void Sink(GameObject& o, float seconds) {
  if (o.skeleton_) o.skeleton_->runAction(MoveBy::create(seconds, {0, kFloorSink}));
}

// Out of sight, an object is neither drawn nor animated until the pass finds it near again.
void PutOutOfSight(GameObject& o) {
  SkeletonAnimation* skeleton = o.skeleton_;
  if (!skeleton) return;
  if (skeleton->isVisible()) skeleton->setVisible(false);
  // The flag keeps the update from being unscheduled twice and tells `Take` that it has to be
  // scheduled again.
  if (!o.clock_stopped_) {
    skeleton->unscheduleUpdate();
    o.clock_stopped_ = true;
  }
}

// The pass over one list, shared by the main list and the event dungeon's two.
class Walk {
 public:
  Walk(GameLayer& layer, float dt, bool event) : layer_(layer), dt_(dt), event_(event) {}

  // False when the pass has ended.
  bool Run(ObjectList& list);
  // Set by a landing on an endless segment's end floor; `UpdateObjects` reads it once the whole
  // list has been walked.
  bool segment_end() const { return segment_end_; }

 private:
  // Steps of one object's turn up to its behaviour; culled objects, which lie where nothing can be passed, end
  // their turn early.
  Turn Take(GameObject& o);
  Turn Floor(ObjectTurn& turn);
  Turn PlainFloor(ObjectTurn& turn);
  Turn LandOnPlainFloor(ObjectTurn& turn);
  void Ground(ObjectTurn& turn);
  void TimeFloor(ObjectTurn& turn);
  void Sticky(ObjectTurn& turn);
  void Conveyor(ObjectTurn& turn);
  void Electric(ObjectTurn& turn);
  void Teleport(ObjectTurn& turn);
  void Spring(ObjectTurn& turn);
  void Goal(ObjectTurn& turn);
  // Returns true when the object stays in the list.
  bool Passed(ObjectList& list, ObjectList::iterator& it);

  bool Falling() const { return layer_.hero_.player_state_ == PLAYER_STATE_FALL; }
  bool Standing() const { return layer_.hero_.player_state_ == PLAYER_STATE_STAND; }
  // A hero in another state, such as one still rising, passes through the floor.
  bool FallingContact(const Rect& r) { return Falling() && layer_.CollisionPlayerLine(r); }
  // Built from the object's stored width and height, so unlike `turn.box()` it does not change
  // with the pose of the animation.
  Rect MapRect(const GameObject& o) const {
    return {o.pos_x_, o.pos_y_, static_cast<float>(o.width_), static_cast<float>(o.height_)};
  }
  // The hero rides on the floor by the offset stored at his landing: a floor at (300, 200) with an
  // offset of (20, 90) puts him at (320, 290).
  void Follow(const GameObject& o) {
    if (layer_.hero_node_) layer_.hero_node_->setPosition(Vec2{o.pos_x_, o.pos_y_} + layer_.hero_.floor_offset_);
  }
  // A hit of the boss's attack on an unsafe floor: a shield, or the hero's life.
  void BossAttackLanding(GameObject& o);

  GameLayer& layer_;
  float dt_;
  bool event_;
  bool segment_end_ = false;
};

bool Walk::Run(ObjectList& list) {
  for (auto it = list.begin(); it != list.end();) {
    RefPtr<GameObject> object = *it;  // kept for the turn, whatever the turn does to the list
    Turn turn = Take(*object);
    while (turn == Turn::kAgain) turn = Take(*object);
    if (turn == Turn::kEndPass) return false;
    if (turn == Turn::kTakeOutThen) {
      // Here and in `Passed`, `it` has to be valid still, so a behaviour must not erase its own
      // object from the list; it returns this value instead.
      list.erase(it);
      return false;
    }
    // When `Passed` discards the object it has already moved `it` to the next one, so the loop
    // steps on only for an object that stays.
    if (Passed(list, it)) ++it;
  }
  return true;
}

Turn Walk::Take(GameObject& o) {
  SkeletonAnimation* skeleton = o.skeleton_;
  if (!skeleton) return Turn::kNext;
  // Actions move the skeleton, not the object. The copy comes first because the culling, the
  // behaviours and `Passed` read `pos_x_`.
  o.pos_x_ = skeleton->getPositionX();
  o.pos_y_ = skeleton->getPositionY();
  const int dir = layer_.scroll_.map_dir_;
  if (!NeverCulled(o)) {
    if (OutOfSightAhead(o, o.pos_x_, dir)) {
      PutOutOfSight(o);
      return Turn::kNext;
    }
    if (o.clock_stopped_) {
      skeleton->scheduleUpdate();
      o.clock_stopped_ = false;
    }
    // A removed object is only hidden here; it stays in the list until it has scrolled past. As
    // the skeleton is visible just the first time, a shadow's hold on the hero is taken off once.
    if (o.state_ == OBJ_STATE_REMOVED) {
      if (skeleton->isVisible()) {
        skeleton->setVisible(false);
        if (o.kind_ == ObjectType_Shadow && layer_.hero_node_) {
          if (Node* hold = layer_.hero_node_->getChildByTag(kShadowHoldTag)) {
            hold->stopAllActions();
            hold->removeFromParent();
          }
        }
      }
    } else if (!skeleton->isVisible()) {
      skeleton->setVisible(true);
    }
  }
  if (o.blink_time_ > 0) {
    o.blink_time_ -= dt_;
    if (o.blink_time_ <= 0) {
      o.blink_time_ = 0;
      skeleton->setOpacity(255);
    }
  }
  ObjectTurn turn{layer_, o, dt_, event_};
  // The marker gets its own update and then goes on as a plain floor, so the hero can land on it.
  if (o.kind_ == ObjectType_BossDeath) UpdateBossDeathMarker(turn);
  if (IsFloorFamily(o.kind_) || o.kind_ == ObjectType_BossDeath) return Floor(turn);
  if (o.kind_ == ObjectType_Goal) {
    Goal(turn);
    return Turn::kNext;
  }
  if (IsPickupKind(o.kind_)) return UpdatePickup(turn);
  if (IsHazardKind(o.kind_)) return UpdateHazard(turn);
  return Turn::kNext;
}

Turn Walk::Floor(ObjectTurn& turn) {
  GameObject& o = turn.object;
  if (o.kind_ != ObjectType_Ground) {
    // The floor under the jump guide's target is tinted: with a box from x 300 to 500, a target at
    // 420 marks it. Others get 255 again each frame, which clears an old mark.
    const bool marked = layer_.guide_node_ && layer_.guide_node_->isVisible() &&
                        layer_.GuideTarget().x >= turn.box().getMinX() &&
                        layer_.GuideTarget().x <= turn.box().getMaxX();
    o.skeleton_->setColor(MakeTintColor(marked ? 0 : 255));
  }
  if (o.state_ == OBJ_STATE_ACTIVE) layer_.CheckCollisionJumpGuide(&o);
  if (o.kind_ != ObjectType_Spring && o.state_ == OBJ_STATE_LEFT && !o.skeleton_->isVisible()) {
    o.state_ = OBJ_STATE_REMOVED;
  }
  switch (o.kind_) {
    case ObjectType_Ground: Ground(turn); break;
    case ObjectType_Spring: Spring(turn); break;
    case ObjectType_TimeFloor: TimeFloor(turn); break;
    case ObjectType_Sticky: Sticky(turn); break;
    case ObjectType_Conveyor: Conveyor(turn); break;
    case ObjectType_Electric:
    case ObjectType_ElectricSwitch:
    case ObjectType_TeleportEnd: Electric(turn); break;
    case ObjectType_TeleportStart: Teleport(turn); break;
    default:
      if (IsPlainFloor(o.kind_)) return PlainFloor(turn);
      break;
  }
  return Turn::kNext;
}

Turn Walk::PlainFloor(ObjectTurn& turn) {
  GameObject& o = turn.object;
  HeroRecord& hero = layer_.hero_;
  const int dir = layer_.scroll_.map_dir_;
  // The sign makes the mirrored course comparable: x -400 in direction -1 is stored as 400.
  if (o.is_end_) layer_.course_.map_end_pos_ = static_cast<int>(static_cast<float>(dir) * o.pos_x_);

  if (o.state_ == OBJ_STATE_ACTIVE) {
    const bool near = dir == 1 ? o.pos_x_ < kCameraX + kNearAhead : o.pos_x_ > kCameraX + kNearAheadMirrored;
    if (o.divide_count_ > 0 && !o.is_divided_ && near) {
      if (o.is_boss_target_) {
        layer_.DivideBossTargetObject(&o);
      } else {
        layer_.DivideRandomFloor(&o);
      }
      // Marking the floor before asking for another turn prevents an endless loop in `Run`. The
      // new turn reads the position and the box afresh, since dividing may have changed the floor.
      o.is_divided_ = true;
      return Turn::kAgain;
    }
    BossRecord& boss = layer_.boss_state_;
    const bool boss_away = layer_.boss_ && layer_.boss_->state_ == BOSS_STATE_AWAY;
    // A target floor that slips more than 50 px left of the hero leaves the attack pending; it
    // then strikes at his next landing on a plain floor or on the ground.
    if (o.is_boss_target_ && boss_away && !boss.boss_attack_pending_ && o.pos_x_ < hero.hero_pos_.x - 50) {
      boss.boss_attack_pending_ = true;
    }
    // A suspended hero is let go when the end floor has come as far as his own x.
    if (o.is_end_ && !o.is_recyclable_ && hero.player_state_ == PLAYER_STATE_SUSPEND &&
        (dir == 1 ? o.pos_x_ <= hero.hero_pos_.x : o.pos_x_ >= hero.hero_pos_.x)) {
      layer_.FreeFalling();
    }
    const Rect& box = turn.box();
    bool contact = layer_.CollisionPlayerLine(box);
    // Moving, boss-target and dividing floors get a second, looser test: the hero may be up to 100
    // px below the top. With the top at 400, heights between 300 and 400 count.
    if (!contact && (o.move_mode_ != MOVE_NONE || o.is_boss_target_ || o.divide_count_ > 0)) {
      contact = layer_.CollisionPlayer(box) && box.getMaxY() - kLooseContactDepth < hero.hero_pos_.y &&
                hero.hero_pos_.y < box.getMaxY();
    }
    if (contact && (Falling() || hero.step_on_)) return LandOnPlainFloor(turn);
    return Turn::kNext;
  }
  if (o.state_ != OBJ_STATE_OCCUPIED) return Turn::kNext;
  if (Standing()) {
    Follow(o);
    if (o.pos_x_ < 0 && !o.ready_played_) {
      o.ready_played_ = true;
      PlayOnce(o, "jump_ready");
    }
  } else if (hero.player_state_ != PLAYER_STATE_PRE_DYING) {
    o.state_ = OBJ_STATE_LEFT;
    PlayOnce(o, Falling() ? "jump_fail" : "jump_perfect");
    if (o.is_boss_target_ && o.is_safe_) {
      if (Node* zone = o.skeleton_->getChildByTag(kSafetyZoneTag)) zone->setVisible(false);
    }
  }
  return Turn::kNext;
}

// The order matters: the hero is stopped and set on the floor, then `hero_pos_` is read from the
// node, and only then is the offset that `Follow` uses taken from it.
Turn Walk::LandOnPlainFloor(ObjectTurn& turn) {
  GameObject& o = turn.object;
  HeroRecord& hero = layer_.hero_;
  GameManager& run = *GameManager::GetInstance();
  const Rect box = turn.box();
  if (HespinNode* node = layer_.hero_node_) {
    node->stopAllActions();
    // He stands `inset_` below the top of the box: a top of 400 with an inset of 30 gives 370.
    node->setPositionY(box.getMaxY() - o.inset_);
  }
  if (o.is_end_) {
    // An endless run with fewer than six segments behind it goes on to another map. Otherwise an
    // end floor clears the stage, unless it is recyclable and serves as an ordinary floor.
    if (!event_ && run.game_mode_ == GAME_MODE_ENDLESS && layer_.course_.segment_count_ < 6) {
      layer_.pause();
      if (Node* fade = layer_.fade_overlay_) {
        fade->setColor(Color3B::kBlack);
        fade->runAction(FadeTo::create(kSegmentEndDim, kSegmentEndOpacity));
      }
      // The landing is still completed and the pass walks on; the change of map starts after the
      // pass.
      segment_end_ = true;
    } else if (!o.is_recyclable_) {
      layer_.SetClear();
      return Turn::kEndPass;
    }
  }
  layer_.CheckRank(box);
  // The time before a weak floor drops the hero. A full charge of 2 seconds gives 1.4, or 0.7
  // while `hold_time_` runs; the floor's sinking takes twice as long.
  float t = layer_.charge_.charge_full_time_ * 0.7f;
  if (hero.hold_time_ > 0) t *= 0.5f;
  if (o.is_weak_) PlaySe(kSoundWeakFloor);
  o.state_ = OBJ_STATE_OCCUPIED;
  layer_.cur_floor_ = &o;
  Sink(o, 2 * t);
  if (o.is_weak_ || o.move_on_land_) PlayOnce(o, "jump_ready");
  if (o.move_on_land_ && o.move_mode_ != MOVE_NONE) {
    const int dx = static_cast<int>(o.move_dx_);
    o.skeleton_->runAction(o.move_mode_ == MOVE_CEND
                               ? layer_.GetRepeatAction(2, o.move_time_, dx, std::abs(dx))
                               : layer_.GetRepeatAction(1, o.move_time_, dx, static_cast<int>(o.move_dy_)));
  }
  if (layer_.hero_node_) hero.hero_pos_ = layer_.hero_node_->getPosition();
  hero.player_state_ = PLAYER_STATE_STAND;
  hero.floor_kind_ = o.kind_;
  // `UpdateObjects` picks the event dungeon's current map from this index, so a landing is what
  // moves the dungeon on.
  run.event_map_index_ = o.chunk_;
  hero.heal_tick_ms_ = 0;
  layer_.CheckEndlessCourseSpeed(o.course_);
  hero.floor_offset_ = hero.hero_pos_ - Vec2{o.pos_x_, o.pos_y_};
  layer_.charge_.state_time_ = 0;
  layer_.charge_.charge_ratio_ = 0;
  layer_.charge_.jump_apex_y_ = static_cast<int>(hero.hero_pos_.y + 200);
  if (o.is_weak_) {
    if (layer_.hero_node_) {
      // The drop is an action on the hero's node, so `stopAllActions` at his next plain-floor
      // landing cancels one that is still waiting.
      layer_.hero_node_->runAction(
          Sequence::create(DelayTime::create(t), CallFunc::create([layer = &layer_] { layer->FreeFalling(); })));
    }
    layer_.SetHespinAni("jump_ready_2", false, true);
  } else {
    layer_.SetHespinAni("jump_ready", false, true);
  }
  const bool boss_away = layer_.boss_ && layer_.boss_->state_ == BOSS_STATE_AWAY;
  // The boss's strike goes before poison: a landing that takes it sets no poison, even on a
  // poisoned floor.
  if (boss_away && (o.is_boss_target_ || layer_.boss_state_.boss_attack_pending_)) {
    BossAttackLanding(o);
  } else if (o.poison_ > 0) {
    layer_.poison_.poison_ticks_ = 3;
    layer_.poison_.poison_tick_ms_ = 1000;
    layer_.poison_.poison_damage_ = o.poison_;
    ++run.poison_cnt_;
    layer_.SetHespinColor({0, 255, 0});
  }
  return Turn::kNext;
}

void Walk::BossAttackLanding(GameObject& o) {
  // Cleared before anything else, so one pending attack strikes once, whether the floor is safe, a
  // shield is spent or the hero falls.
  layer_.boss_state_.boss_attack_pending_ = false;
  layer_.SetBossAttack(o.is_safe_);
  if (o.is_safe_) return;
  if (layer_.hero_.shield_count_ >= 1) {
    --layer_.hero_.shield_count_;
  } else {
    layer_.SetPreDying(0.3f);
  }
}

void Walk::Ground(ObjectTurn& turn) {
  GameObject& o = turn.object;
  HeroRecord& hero = layer_.hero_;
  if (o.state_ == OBJ_STATE_ACTIVE) {
    const float hx = hero.hero_pos_.x;
    if (Falling() && layer_.CollisionPlayerLine(turn.box()) && kGroundCatchLeft < hx && hx < kGroundCatchRight) {
      // Score is lost only when the floor recorded for the hero is not ground already.
      if (hero.floor_kind_ != ObjectType_Ground) layer_.ReduceScore();
      layer_.DoFloorContact(&o, turn.box());
      layer_.SetHespinAni("jump_ready", false, true);
      const bool boss_away = layer_.boss_ && layer_.boss_->state_ == BOSS_STATE_AWAY;
      if (boss_away && layer_.boss_state_.boss_attack_pending_) BossAttackLanding(o);
    } else if (hero.step_on_) {
      hero.step_on_ = false;
      layer_.FreeFalling();
    }
    return;
  }
  if (o.state_ != OBJ_STATE_OCCUPIED) return;
  if (Standing()) {
    Follow(o);
  } else if (hero.player_state_ != PLAYER_STATE_PRE_DYING) {
    o.state_ = OBJ_STATE_LEFT;
  }
}

void Walk::Spring(ObjectTurn& turn) {
  GameObject& o = turn.object;
  // A spring fires once, whatever the hero is doing.
  if (o.state_ != OBJ_STATE_ACTIVE || !layer_.CollisionPlayerLine(turn.box())) return;
  o.state_ = OBJ_STATE_OCCUPIED;
  if (HespinNode* node = layer_.hero_node_) {
    node->setPositionY(turn.box().getMaxY() - o.inset_);
    // The hero's record has to match the node before `JumpStart`, as do the spring's height and
    // the emptied charge set below.
    layer_.hero_.hero_pos_ = node->getPosition();
  }
  PlaySe(kSoundSpring);
  PlayOnce(o, "jump");
  layer_.charge_.spring_height_ = o.param_;
  layer_.charge_.charge_ratio_ = 0;
  layer_.JumpStart();
}

void Walk::TimeFloor(ObjectTurn& turn) {
  GameObject& o = turn.object;
  HeroRecord& hero = layer_.hero_;
  if (o.state_ == OBJ_STATE_ACTIVE) {
    // The clock runs only while the floor waits, so the phase at the moment of landing holds for
    // as long as the hero stands there. With a period of 2 seconds, the warning plays after 1.4
    // and the phase flips at 2.
    o.phase_time_ -= dt_;
    if (o.phase_time_ <= 0.6f && !o.phase_warned_) {
      o.phase_warned_ = true;
      PlayOnce(o, o.alt_phase_ ? "idle_2_ready" : "idle_ready");
    }
    if (o.phase_time_ <= 0) {
      o.phase_time_ = o.phase_period_;
      o.alt_phase_ = !o.alt_phase_;
      o.phase_warned_ = false;
      PlayOnce(o, o.alt_phase_ ? "idle_2" : "idle");
    }
    if (!FallingContact(MapRect(o)) && !hero.step_on_) return;
    layer_.DoFloorContact(&o, turn.box());
    if (o.alt_phase_ && hero.shield_count_ > 0 && layer_.hero_node_) {
      layer_.hero_node_->setPositionY(o.pos_y_ + static_cast<float>(o.height_ - kHeroStandsTimeFloor));
    }
    Sink(o, 2 * layer_.charge_.charge_full_time_);
    return;
  }
  if (o.state_ != OBJ_STATE_OCCUPIED) return;
  if (!Standing()) {
    o.state_ = OBJ_STATE_LEFT;
    PlayOnce(o, Falling() ? "jump_fail" : "jump_perfect");
    return;
  }
  if (layer_.hero_node_) {
    layer_.hero_node_->setPosition(o.pos_x_ + hero.floor_offset_.x,
                                   o.pos_y_ + static_cast<float>(o.height_ - kHeroStandsTimeFloor));
  }
  // Only the alternate phase hurts. A shield marks itself as pending and spares the hero; without
  // one the cause of death is set before `SetDying` is called.
  if (!o.alt_phase_) return;
  PlaySe(kSoundTimeFloorArmed);
  if (hero.shield_count_ > 0) {
    hero.shield_pending_ = true;
    return;
  }
  layer_.SetDieType(DIE_TIME_FLOOR);
  layer_.SetDying();
  layer_.SetEffect(kEffectHit, hero.hero_pos_.x, hero.hero_pos_.y, kEffectZ, false, 1, false);
}

void Walk::Sticky(ObjectTurn& turn) {
  GameObject& o = turn.object;
  HeroRecord& hero = layer_.hero_;
  if (o.state_ == OBJ_STATE_ACTIVE) {
    if (!FallingContact(turn.box()) && !hero.step_on_) return;
    layer_.DoFloorContact(&o, turn.box());
    Sink(o, 2 * layer_.charge_.charge_full_time_);
    // The count of taps starts at the floor's own number, and the gauge shows what is left of it.
    hero.sticky_taps_ = o.taps_;
    o.sub_phase_ = 0;
    return;
  }
  if (o.state_ != OBJ_STATE_OCCUPIED) return;
  if (!Standing()) {
    o.state_ = OBJ_STATE_LEFT;
    PlayOnce(o, "jump_fail");
    // The gauge belongs to the layer and not to this floor, so it would stay on screen if leaving
    // did not hide it.
    if (layer_.floor_exit_gauge_) layer_.floor_exit_gauge_->setVisible(false);
    return;
  }
  // A sticky floor that needs no taps shows an empty gauge.
  const int percent = o.taps_ > 0 ? hero.sticky_taps_ * 100 / o.taps_ : 0;
  if (Node* gauge = layer_.floor_exit_gauge_) {
    if (!gauge->isVisible()) gauge->setVisible(true);
    gauge->setPosition(o.pos_x_, o.pos_y_);
  }
  if (layer_.exit_gauge_bar_) layer_.exit_gauge_bar_->setPercent(static_cast<float>(percent));
  Follow(o);
  // With 5 taps, 3 left is 60 percent and plays the first look; 1 left is 20 percent and plays the
  // second. The looks advance one per frame, so a sudden drop still goes through both.
  if (o.sub_phase_ == 0 && percent < 61) {
    o.sub_phase_ = 1;
    PlayOnce(o, "idle_1");
  } else if (o.sub_phase_ == 1 && percent < 31) {
    o.sub_phase_ = 2;
    PlayOnce(o, "idle_2");
  }
}

void Walk::Conveyor(ObjectTurn& turn) {
  GameObject& o = turn.object;
  HeroRecord& hero = layer_.hero_;
  if (o.state_ == OBJ_STATE_ACTIVE) {
    if (FallingContact(turn.box()) || hero.step_on_) layer_.DoFloorContact(&o, turn.box());
    return;
  }
  if (o.state_ != OBJ_STATE_OCCUPIED) return;
  if (!Standing()) {
    // Back to active and not left, so the hero can land on the same belt again.
    o.state_ = OBJ_STATE_ACTIVE;
    return;
  }
  // The belt's motion goes into the offset because `Follow` sets the position from it every frame.
  // A speed of 120 over 0.05 seconds adds 6 px.
  hero.floor_offset_.x += static_cast<float>(o.param_) * dt_;
  Follow(o);
  const float hx = hero.hero_pos_.x;
  if (hx > turn.box().getMaxX() + kConveyorOverhang || hx < turn.box().getMinX() - kConveyorOverhang) {
    layer_.FreeFalling();
  }
}

// Electric floors, their switches and teleport ends: landed on by a falling hero only.
void Walk::Electric(ObjectTurn& turn) {
  GameObject& o = turn.object;
  ElectricRecord& electric = layer_.electric_;
  if (o.kind_ == ObjectType_Electric) {
    // `is_powered_` is compared so that the animation changes only when the power does; setting it
    // each frame would restart it.
    if (electric.electric_off_ms_ < 1 && !o.is_powered_) {
      o.is_powered_ = true;
      o.skeleton_->setAnimation(0, "idle", true);
    } else if (electric.electric_off_ms_ >= 1 && o.is_powered_) {
      o.is_powered_ = false;
      o.skeleton_->setAnimation(0, "idle_2", true);
    }
  }
  if (o.state_ == OBJ_STATE_ACTIVE) {
    // A switch is tested by its drawn box, electric floors and teleport ends by their stored size.
    const Rect probe = o.kind_ == ObjectType_ElectricSwitch ? turn.box() : MapRect(o);
    if (!FallingContact(probe)) return;
    layer_.DoFloorContact(&o, turn.box());
    if (o.kind_ == ObjectType_Electric && electric.electric_off_ms_ < 1) {
      electric.electric_tick_ms_ = 200;
      electric.electric_damage_ = o.param_;
    } else if (o.kind_ == ObjectType_ElectricSwitch) {
      PlayOnce(o, "idle_2");
      // The switch gives seconds and the timer counts milliseconds: 3 becomes 3000.
      electric.electric_off_ms_ = o.param_ * 1000;
    } else if (o.kind_ == ObjectType_TeleportEnd) {
      Log("ObjectType_TeleportEnd contact");
    }
    return;
  }
  if (o.state_ != OBJ_STATE_OCCUPIED) return;
  if (Standing()) {
    Follow(o);
    // Power that returns under a standing hero starts the damage then. The test for zero damage
    // keeps a tick already running from being set back each frame.
    if (o.kind_ == ObjectType_Electric && electric.electric_off_ms_ < 1 && electric.electric_damage_ == 0) {
      electric.electric_tick_ms_ = 200;
      electric.electric_damage_ = o.param_;
    }
    return;
  }
  if (o.kind_ == ObjectType_Electric) {
    // An electric floor can be landed on again, while a switch or a teleport end is used up.
    o.state_ = OBJ_STATE_ACTIVE;
  } else {
    o.state_ = OBJ_STATE_LEFT;
    PlayOnce(o, "jump_perfect");
  }
}

void Walk::Teleport(ObjectTurn& turn) {
  GameObject& o = turn.object;
  HeroRecord& hero = layer_.hero_;
  if (o.state_ != OBJ_STATE_ACTIVE || !FallingContact(MapRect(o))) return;
  layer_.DoFloorContact(&o, turn.box());
  Log("do teleport : game_object->tx={} obj x={} y={}, floor_rect w={} h={}", o.teleport_dx_, o.pos_x_, o.pos_y_,
      o.width_, o.height_);
  o.state_ = OBJ_STATE_LEFT;
  PlayOnce(o, "jump_perfect");
  if (HespinNode* node = layer_.hero_node_) {
    // He keeps his offset from the entrance and comes out 100 px higher: a floor at x 500, an
    // offset of 20 and a `teleport_dx_` of 800 put him at x 1320.
    node->setPosition(o.pos_x_ + hero.floor_offset_.x + o.teleport_dx_,
                      o.pos_y_ + hero.floor_offset_.y + o.teleport_dy_ + 100);
  }
  layer_.FreeFalling();
  // Both positions take the new place; otherwise the previous one would still lie at the entrance
  // and the teleport would look like one long move.
  if (layer_.hero_node_) hero.hero_pos_ = hero.hero_prev_pos_ = layer_.hero_node_->getPosition();
}

void Walk::Goal(ObjectTurn& turn) {
  HeroRecord& hero = layer_.hero_;
  // A suspended hero falls once the goal is more than 200 px to his left: at x 500, when the goal
  // is below 300.
  if (hero.player_state_ != PLAYER_STATE_SUSPEND || turn.x() >= hero.hero_pos_.x - kGoalFallBehind) return;
  if (!event_) {
    if (GameObject* end = layer_.end_obj_.get(); end && end->skeleton_) {
      layer_.charge_.jump_apex_y_ = static_cast<int>(end->skeleton_->getPositionY() + 250);
    }
  }
  layer_.FreeFalling();
}

bool Walk::Passed(ObjectList& list, ObjectList::iterator& it) {
  GameObject& o = **it;
  const int dir = layer_.scroll_.map_dir_;
  // The side on which an object counts as passed follows the direction of the course; anything not
  // yet there stays in the list.
  if (dir == 1 ? o.pos_x_ >= kCameraX + kPassedLeft : o.pos_x_ <= kCameraX + kPassedRight) return true;
  GameManager& run = *GameManager::GetInstance();
  // One enemy that scrolls past while still active ends the claim that all were killed. The kinds
  // are a range of the enum, so its order matters here too.
  if (run.all_enemies_killed_ && o.state_ == OBJ_STATE_ACTIVE && o.kind_ >= ObjectType_Small &&
      o.kind_ <= ObjectType_SelfBoom) {
    run.all_enemies_killed_ = false;
  }
  if (IsHazardKind(o.kind_)) RetireHazard(layer_, o);
  if (o.skeleton_ && o.skeleton_->getChildByTag(kSleepEffectTag)) {
    o.skeleton_->removeChildByTag(kSleepEffectTag);
    Log("remove kTagEftSleep");
  }
  if (event_) {
    // The event dungeon keeps its objects to the end of the run.
    if (!o.isPaused()) PutOutOfPlay(o);
    return true;
  }
  // A recyclable object goes back into the course and keeps its place in the list, except in an
  // endless run before its sixth segment, where it is discarded like the rest.
  if (o.is_recyclable_ && (run.game_mode_ != GAME_MODE_ENDLESS || layer_.course_.segment_count_ == 6)) {
    layer_.SetAgainObject(&o);
    return true;
  }
  PutOutOfPlay(o);
  // The layer's own references are dropped along with the object, so that the hero's floor and the
  // end floor do not go on naming something taken out of play.
  if (layer_.cur_floor_ == &o) layer_.cur_floor_.reset();
  if (layer_.end_obj_ == &o) layer_.end_obj_.reset();
  it = DiscardObject(list, it);
  return false;
}

// After a pass that reached an endless segment's end: the display and the boss go, and the next segment comes.
void BeginSegmentEnd(GameLayer& layer) {
  if (g_interface) g_interface->setVisible(false);
  if (layer.boss_ && layer.boss_->skeleton_) layer.boss_->skeleton_->setVisible(false);
  // The layer itself is paused, so the delay runs on its parent.
  Node* clock = layer.getParent() ? layer.getParent() : &layer;
  clock->scheduleOnce([&layer](float) { layer.CallMapLoad(nullptr); }, kSegmentEndDim, "segment_end");
}

}  // namespace

bool OutOfSightAhead(const GameObject& o, float x, int map_dir) {
  if (NeverCulled(o)) return false;
  return map_dir == 1 ? x > kCameraX + kCullAhead : x < kCameraX + kCullAheadMirrored;
}

const Rect& ObjectTurn::box() {
  // The box is measured on first use and kept for the turn; moving the skeleton later in the same
  // turn does not change it.
  if (!measured_) {
    box_ = object.skeleton_ ? object.skeleton_->getBoundingBox() : Rect{object.pos_x_, object.pos_y_, 0, 0};
    measured_ = true;
  }
  return box_;
}

void GameLayer::UpdateObjects(const float& dt) {
  if (hero_.player_state_ == PLAYER_STATE_CLEAR) return;
  if (scroll_.freeze_time_ > 0) {
    scroll_.freeze_time_ -= dt;
    // The frame that ends the freeze only wakes the objects; the pass itself begins again with the
    // next frame.
    if (scroll_.freeze_time_ <= 0) {
      scroll_.freeze_time_ = 0;
      ResumeObjects();
    }
    return;
  }
  if (GameManager::GetInstance()->game_mode_ == GAME_MODE_EVENT_DUNGEON) {
    // The current map follows the hero: the map of the floor he last landed on.
    const int map = std::clamp(GameManager::GetInstance()->event_map_index_ + 1, 1, kEventMaps);
    // The maximum keeps the map from going back when the hero lands on an earlier map's floor.
    // Index 2 stands for map 3.
    course_.cur_course_ = std::max(course_.cur_course_, map);
    static ObjectList none;
    // Maps count from 1 and lists from 0, so `cur_course_` is itself the index of the next map's
    // list: on map 2 the current list is 1 and the next is 2. On the last map the empty list takes
    // its place.
    ObjectList& next = course_.cur_course_ < kEventMaps ? event_lists_[course_.cur_course_] : none;
    // The maps beyond the next lie far ahead, out of sight; what the pass never culls is left as it is.
    for (int i = course_.cur_course_ + 1; i < kEventMaps; ++i) {
      for (const RefPtr<GameObject>& object : event_lists_[i]) {
        if (!NeverCulled(*object)) PutOutOfSight(*object);
      }
    }
    return UpdateObjectsList(event_lists_[course_.cur_course_ - 1], next, dt);
  }
  Walk walk(*this, dt, false);
  // A pass that was cut short, as by clearing the stage, starts no new segment.
  if (walk.Run(object_list_) && walk.segment_end()) BeginSegmentEnd(*this);
}

void GameLayer::UpdateObjectsList(ObjectList& current, ObjectList& next, const float& dt) {
  Walk walk(*this, dt, true);
  // The next map is left alone when the first list ended the pass, and one list is not walked
  // twice in a frame.
  if (walk.Run(current) && &next != &current) walk.Run(next);
}

void GameLayer::CallChangeObjState_ATTACK(Node* node) {
  if (auto* o = dynamic_cast<GameObject*>(node)) o->state_ = OBJ_STATE_ATTACK;
}

void GameLayer::CallChangeObjState_REMOVE(Node* node) {
  if (auto* o = dynamic_cast<GameObject*>(node)) o->state_ = OBJ_STATE_REMOVED;
}

void GameLayer::CallObjStateRemove(Node* node) { CallChangeObjState_REMOVE(node); }

void GameLayer::CallChangeObjState_MOVE(Node* node) {
  auto* o = dynamic_cast<GameObject*>(node);
  if (!o) return;
  o->state_ = OBJ_STATE_ACTIVE;
  // The "stone" child hangs on the object and the "on" child on its skeleton. The idle animation
  // restarts only when "on" was there.
  o->removeChildByName("stone");
  if (o->skeleton_ && o->skeleton_->getChildByName("on")) {
    o->skeleton_->removeChildByName("on");
    o->skeleton_->setAnimation(0, "idle", true);
  }
}

void GameLayer::CallSpineAllStopAction(Node* node) {
  if (auto* o = dynamic_cast<GameObject*>(node); o && o->skeleton_) o->skeleton_->stopAllActions();
}

int GameLayer::GetRandToIdxSubtract(int index) {
  // Draws again until the result differs: index 1 leaves 0 or 2. An index outside 0 to 2 excludes
  // nothing.
  int draw = RandInt(0, 2);
  while (draw == index) draw = RandInt(0, 2);
  return draw;
}

GameObject* GameLayer::PushObject(const int& kind, const int& x, const int& y) {
  // Coins and jelly in place of another object; other kinds have no look. Every spawn joins the list that this
  // mode walks and is never recycled.
  RefPtr<GameObject> object = GameObject::create();
  GameObject& o = *object;
  o.kind_ = kind;
  o.state_ = OBJ_STATE_ACTIVE;
  o.course_ = course_.load_course_;
  o.pos_x_ = static_cast<float>(x);
  o.pos_y_ = static_cast<float>(y);
  if (kind == ObjectType_Jelly) o.spine_id_ = kJellyRow;
  if (kind == ObjectType_Gold) {
    // The coin-charm gold passive turns that percent of the charmed coins gold.
    const float gold = PassiveValue(kPassiveCharmGold);
    // A passive value of 30 makes the coin gold on draws 0 to 29; at 0 it is silver without a
    // draw.
    o.spine_id_ = gold > 0 && gold > static_cast<float>(RandInt(0, 100)) ? kGoldCoinRow : kSilverCoinRow;
  }
  if (o.spine_id_ > 0) o.skeleton_ = GetSpineData(o.spine_id_);
  if (o.skeleton_) {
    o.skeleton_->setAnimation(0, GetSpineAni(o.spine_id_), true);
    o.skeleton_->setPosition(o.pos_x_, o.pos_y_);
    // Moving at the course's own speed keeps the spawned object in step with what scrolls around
    // it.
    o.skeleton_->runAction(GetRepeatAction(0, 1.0f, scroll_.map_speed_, 0));
    addChild(o.skeleton_, 1);
  }
  addChild(&o, 1);
  SpawnList().push_back(object);
  return &o;
}

ObjectList& GameLayer::SpawnList() {
  if (GameManager::GetInstance()->game_mode_ != GAME_MODE_EVENT_DUNGEON) return object_list_;
  // The clamp keeps the index valid before a map has been set: a course of 0 uses the first list.
  return event_lists_[std::clamp(course_.cur_course_, 1, kEventMaps) - 1];
}

}  // namespace game
