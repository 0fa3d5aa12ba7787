// The boss's attacks and the hero's: floors that split before an attack (and ordinary dividing floors), the attack
// run across the screen, the thrown weapon and the dragon attack, and what a hit does to the boss.
#include <array>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "game/model/game_manager.h"
#include "game/model/random.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/play.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/user_manager.h"
#include "game/play/boss/boss_kinds.h"
#include "game/play/course/course_build.h"
#include "game/play/course/object_grammar.h"
#include "game/play/hero/dragon_eff.h"
#include "game/play/objects/object_pass.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr int kPieceZ = 1;
constexpr int kShotZ = 6;
constexpr int kEffectZ = 6;
// Equals the tag under which the course builder attaches the safety zone to a floor's skeleton.
// DivideBossTargetObject finds the zone by it, so the two constants have to change together.
constexpr int kSafetyZoneTag = 10002;
constexpr int kEffectAlertUp = 11;
constexpr int kEffectAlertDown = 12;
constexpr int kEffectAttackBase = 193;
constexpr int kEffectBossHit = 191;
constexpr int kSoundAlert = sound::kSeCre02;
constexpr int kSoundThrow = sound::kSePr12;
constexpr int kSoundRacoonThrow = sound::kSeTr05;
constexpr int kPassiveCritical = 1;
constexpr int kPassiveHealOnHit = 2;
constexpr int kPassiveAttackBoost = 108;
constexpr int kPassiveCriticalBonus = 143;
constexpr float kAttackBoostTime = 5;
// Distance gained per point of damage in chase and endless stages: 50 damage pushes the boss 400
// further back.
constexpr int kPushBackPerDamage = 8;
constexpr int kBossWarnOff = 3099;
// The highest costume index, not a count. Three costumes exist, and a costume's shot animation
// sits kMaxCostume + 1 entries after its body animation.
constexpr int kMaxCostume = 2;
constexpr char kRacoonShot[] = "spine_effect/transform_attack.json";
constexpr char kRacoonAtlas[] = "spine_effect/effect_1.atlas";
constexpr char kDragonScene[] = "DragonAttEffScene";

// The piece looks of split floors by floor kind: boss target, ordinary divide.
constexpr int kTargetPieceRows[3] = {71, 80, 89};
constexpr int kDividePieceRows[3] = {74, 83, 92};

// Damage multipliers by level: weapon hits, aimed and screen dragon attacks.
constexpr float kWeaponMultiplier[3] = {1.0f, 2.0f, 3.0f};
constexpr float kAimedMultiplier[3] = {1.0f, 2.0f, 3.0f};
constexpr float kScreenMultiplier[3] = {1.0f, 2.0f, 3.0f};

enum DragonMode { kModeThrow = 0, kModeAimed = 1, kModeScreen = 2 };

struct Piece {
  Vec2 at;
  // Null gives the piece no movement of its own; it still scrolls with the course.
  Action* move = nullptr;
};

// Where the pieces of a split floor go and how they move, for 2 or 3 pieces and a movement pattern 0, 2, 3 or 4.
std::array<Piece, 3> LayPieces(GameLayer& layer, const GameObject& floor, int count, int m) {
  const float x = floor.pos_x_, y = floor.pos_y_;
  // Multiplied into the horizontal offsets, so that a course running the other way gets the
  // mirrored layout.
  const auto d = static_cast<float>(layer.scroll_.map_dir_);
  const auto r = [] { return static_cast<float>(RandInt(60, 120)); };
  const auto rep = [&layer](float t, int type, int dx, int dy) { return layer.GetRepeatAction(type, t, dx, dy); };
  if (count == 2) {
    switch (m) {
      // The travel equals the height gap. For a floor at (1000, 300) and d = 1 the pieces start at
      // (1150, 450) and (850, 150), and offsets of -300 and +300 lead each to the other's height.
      case 2: return {{{{x + 150 * d, y + 150}, rep(1, 1, 0, -300)}, {{x - 150 * d, y - 150}, rep(1, 1, 0, 300)}}};
      case 3: return {{{{x + 150 * d, y + 150}, rep(1, 1, -400, 0)}, {{x - 150 * d, y - 150}, rep(1, 1, 400, 0)}}};
      case 4: return {{{{x + 200 * d, y}, rep(1.5f, 2, -400, -400)}, {{x - 200 * d, y}, rep(1.5f, 2, 400, 400)}}};
      default: {
        // The random part comes on top of a fixed 100, so with r() between 60 and 120 a piece lies
        // 160 to 220 above or below the floor.
        const float up = r(), down = r();
        return {{{{x + 150 * d, y + 100 + up}}, {{x, y - 100 - down}}}};
      }
    }
  }
  switch (m) {
    case 2: {
      // Converting to float before dividing keeps the tenths: a roll of 7 gives 1.7 seconds. Each
      // piece draws its own time, so the three need not move in step.
      const auto t = [] { return 1 + static_cast<float>(RandInt(0, 10)) / 10; };
      const float t1 = t(), t2 = t(), t3 = t();
      return {{{{x + 300 * d, y + 200}, rep(t1, 1, 0, -300)},
               {{x, y - 150}, rep(t2, 1, 0, 300)},
               {{x - 300 * d, y + 200}, rep(t3, 1, 0, -300)}}};
    }
    case 3: {
      // The time of a pass depends on the scroll speed: a map_speed_ of 400 gives 1.6 seconds, one
      // of -400 gives 0.8.
      const auto u = static_cast<float>(layer.scroll_.map_speed_ * 0.001 + 1.2);
      return {{{{x + 80 - 250 * d, y + 250}, rep(u, 1, 500, 0)},
               {{x + 200 * d, y}, rep(u, 1, -500, 0)},
               {{x - 80 - 250 * d, y - 250}, rep(u, 1, 500, 0)}}};
    }
    case 4: {
      Vec2 centre{x, y};
      std::array<Piece, 3> pieces;
      for (int i = 0; i < 3; ++i) {
        Vec2 q{x - 300 * d, y};
        // Turns the start point around the floor's old place, so the three pieces form a triangle
        // of radius 300. With d = 1 they stand at (x - 300, y), (x + 150, y + 260) and (x + 150, y
        // - 260), rounded, and each circle action is given the same angle as its piece.
        if (i > 0) MovePointAngle(q, centre, 120 * i);
        pieces[i] = {q, layer.GetRepeatCircleAction(1.5f, 600, 600, 120 * i)};
      }
      return pieces;
    }
    default: {
      const float up = r(), down = r();
      return {{{{x + 200 * d, y + 130 + up}}, {{x, y}}, {{x - 200 * d, y - 130 - down}}}};
    }
  }
}

// The list a split floor's pieces join: the one its floor was built into.
ObjectList& ListOf(GameLayer& layer, const GameObject& floor) {
  if (GameManager::GetInstance()->game_mode_ != GAME_MODE_EVENT_DUNGEON) return layer.object_list_;
  // The clamp keeps the index inside the event lists even for a floor whose chunk number is out of
  // range.
  return layer.event_lists_[std::clamp(floor.chunk_, 0, kEventMaps - 1)];
}

// A further piece of `floor`, of look `row`, at `piece.at`.
GameObject& AddPiece(GameLayer& layer, const GameObject& floor, int row, const Piece& piece, bool moves) {
  // The local pointer owns the piece until the layer and the list hold it too. That is why the
  // reference returned at the end is still valid for the caller.
  RefPtr<GameObject> object = GameObject::create();
  GameObject& o = *object;
  o.kind_ = floor.kind_;
  // A piece belongs where its floor does, so that landing on it tells the course and the map it is part of.
  o.course_ = floor.course_;
  o.chunk_ = floor.chunk_;
  o.is_divided_ = true;
  o.state_ = OBJ_STATE_ACTIVE;
  o.pos_x_ = piece.at.x;
  o.pos_y_ = piece.at.y;
  o.spine_id_ = row;
  o.inset_ = StandInset(row);
  layer.addChild(&o, kPieceZ);
  o.skeleton_ = layer.GetSpineData(row);
  o.skeleton_->setPosition(piece.at);
  o.skeleton_->setAnimation(0, "idle", true);
  const GameManager& run = *GameManager::GetInstance();
  const int theme = CourseThemeRow(run.game_mode_, run.cur_stage_.chapter, run.reverse_mode_);
  // The row is range-checked because CourseThemeRow does not limit its result. An empty skin name
  // leaves the skeleton with its default look.
  if (theme >= 0 && theme < kMapThemeCount && !g_map_theme_data[theme].skin.empty())
    o.skeleton_->setSkin(std::string(g_map_theme_data[theme].skin));
  // Scrolling and the piece's own movement are two separate actions that run side by side on the
  // skeleton. A new skeleton has neither, so both are started here.
  o.skeleton_->runAction(layer.GetRepeatAction(0, 1.0f, layer.scroll_.map_speed_, 0));
  if (moves && piece.move) o.skeleton_->runAction(piece.move);
  layer.addChild(o.skeleton_, kPieceZ);
  ListOf(layer, floor).push_back(object);
  return o;
}

// Turns the existing floor into one of the pieces. Its running actions are not stopped, so a
// scroll already under way carries on and just the piece's movement is added.
void MoveFloorTo(GameObject& floor, const Piece& piece, bool moves) {
  floor.is_safe_ = true;
  floor.is_divided_ = true;
  floor.pos_x_ = piece.at.x;
  floor.pos_y_ = piece.at.y;
  floor.skeleton_->setPosition(piece.at);
  if (moves && piece.move) floor.skeleton_->runAction(piece.move);
}

// Limits the kind to the three entries of the piece look tables; a kind of 7 would use the last
// look.
int FloorKind(const GameObject& floor) { return std::clamp(floor.kind_, 0, 2); }

int Costume() {
  const UserManager& user = *UserManager::GetInstance();
  return std::clamp(user.GetHespinCostume(user.equip_hespin_, false), 0, kMaxCostume);
}

// Null when the equipped index lies outside the hero table, so callers test the result before
// reading it.
const _stHespinData* EquippedHero() {
  const int hero = UserManager::GetInstance()->equip_hespin_;
  return hero >= 0 && hero < kHespinCount ? &g_hespin_data[hero] : nullptr;
}

// Levels outside 1 to 3 count as the nearest of these. Power 45 gives 90 at level 2, and 135 at
// level 3 or at level 9. Fractions are dropped.
int Multiplied(int power, const float (&table)[3], int level) {
  return static_cast<int>(static_cast<float>(power) * table[std::clamp(level, 1, 3) - 1]);
}

}  // namespace

// Angle of the line from one point to the other in degrees, 0 to the right and positive upward:
// from (0, 0) to (100, 100) it is about 45. Callers convert it to a node rotation themselves, by
// negating it or taking it from 180.
float GetAngle(Vec2 from, Vec2 to) {
  const auto a = static_cast<float>(std::atan2(to.y - from.y, to.x - from.x)) * 180;
  return static_cast<float>(static_cast<double>(a) / 3.14);
}

// Turns the point in place, clockwise when y points up: (100, 0) turned by 90 about the origin
// becomes (0, -100). The centre is only read.
void MovePointAngle(Vec2& point, Vec2& centre, int degrees) {
  const float r = 3.141592f / (180.0f / static_cast<float>(degrees));
  const double dy = point.y - centre.y, dx = point.x - centre.x;
  point = {static_cast<float>(dy * std::sin(r) + dx * std::cos(r) + centre.x),
           static_cast<float>(dy * std::cos(r) - dx * std::sin(r) + centre.y)};
}

// Splits a boss-target floor and sends the boss off to prepare his attack. The floor itself
// becomes the safe piece, at a shuffled place among the others, and the added pieces are marked as
// targets without the safe flag.
void GameLayer::DivideBossTargetObject(GameObject* floor) {
  GameObject& f = *floor;
  const int count = f.divide_count_;
  // LayPieces knows layouts for two and three pieces only. Other counts leave the floor whole and
  // the boss where he is.
  if (count != 2 && count != 3) {
    Log("DivideBossTargetObject error : divide_cnt={}", count);
    return;
  }
  // A value of 1 asks for a random pattern from 2 to 4; other values go to LayPieces as they
  // stand, and 0 means pieces that do not move.
  const int m = f.divide_move_ == 1 ? RandInt(2, 4) : f.divide_move_;
  const std::array<Piece, 3> pieces = LayPieces(*this, f, count, m);
  std::array<int, 3> order{0, 1, 2};
  // Shuffles just the first count entries. With two pieces the third slot of the layout is never
  // filled, so index 2 must stay out of the places handed out.
  for (int i = 0; i < count; ++i) std::swap(order[i], order[RandInt(0, count - 1)]);

  // With an order of {2, 0, 1} the safe floor takes the third place and the new pieces take the
  // first and second.
  MoveFloorTo(f, pieces[order[0]], m != 0);
  if (Node* zone = f.skeleton_->getChildByTag(kSafetyZoneTag)) zone->setVisible(true);
  for (int i = 1; i < count; ++i) {
    GameObject& piece = AddPiece(*this, f, kTargetPieceRows[FloorKind(f)], pieces[order[i]], m != 0);
    piece.is_boss_target_ = true;
  }

  const auto d = static_cast<float>(scroll_.map_dir_);
  SetEffectUI(RandInt(0, 10) > 5 ? kEffectAlertDown : kEffectAlertUp, 640, 360, kEffectZ, false, d);
  PlaySe(kSoundAlert);
  boss_->state_ = BOSS_STATE_AWAY;
  if (SkeletonAnimation* skeleton = boss_->skeleton_) {
    // Without this the retreat would be added to whatever movement the boss is still running.
    skeleton->stopAllActions();
    skeleton->runAction(MoveBy::create(1.0f, {1000 * d, 0}));
  }
}

void GameLayer::DivideRandomFloor(GameObject* floor) {
  GameObject& f = *floor;
  Log("DivideRandomFloor object_x={}", f.pos_x_);
  // Unlike the boss version, a count out of range is corrected instead of refused: 0 splits in
  // two, 7 in three.
  const int count = std::clamp(f.divide_count_, 2, 3);
  // Here the value is a plain switch: whatever is not 0 picks a random pattern from 2 to 4,
  // including a value of 3.
  const int m = f.divide_move_ != 0 ? RandInt(2, 4) : 0;
  const std::array<Piece, 3> pieces = LayPieces(*this, f, count, m);
  // The places are not shuffled, so the original floor takes the first one of the layout.
  MoveFloorTo(f, pieces[0], m != 0);
  for (int i = 1; i < count; ++i) {
    GameObject& piece = AddPiece(*this, f, kDividePieceRows[FloorKind(f)], pieces[i], m != 0);
    // Pattern 4 is laid with type 2 or circle actions, and StartObjectMoves likewise gives
    // MOVE_CEND a type 2 action. The other patterns go with MOVE_MEND.
    piece.move_mode_ = m == 4 ? MOVE_CEND : MOVE_MEND;
  }
}

void GameLayer::SetBossAttack(bool safe) {
  const GameManager& run = *GameManager::GetInstance();
  GameObject& boss = *boss_;
  PlaySe(run.cur_creature_.sound_ids[1]);
  SetEffect(kEffectAttackBase, 640, 410, 0, false, 1, false);
  boss.state_ = BOSS_STATE_ATTACK;
  boss_state_.boss_fx_ms_ = 0;
  SkeletonAnimation* skeleton = boss.skeleton_;
  if (!skeleton) return;
  // Clears earlier movement so that the attack sequence alone moves the boss. Its last step calls
  // BossAttackDone, so stopping the skeleton's actions before then also cancels that call.
  skeleton->stopAllActions();
  // On the safe floor the run passes above or below the hero; otherwise it comes at his height.
  int y = 0;
  if (safe) {
    // A hero at height 500 sees the run placed at -200, one at 300 sees it at 560.
    y = hero_.hero_pos_.y > 460 ? -200 : 560;
    Log("tmpy={}", y);
  } else {
    y = static_cast<int>(hero_.hero_pos_.y - 300);
  }
  skeleton->setPositionY(static_cast<float>(y));
  const auto d = static_cast<float>(scroll_.map_dir_);
  if (boss_state_.attack_kind_ == BOSS_ATTACK_NONE) {
    // The run covers 7000 units against the course direction in 0.7 seconds; with the pause,
    // BossAttackDone follows 0.9 seconds after the start.
    skeleton->runAction(Sequence::create(CallFunc::create([this] { SetBossAni(BOSS_ANI_RUN, true); }),
                                         MoveBy::create(0.7f, {-7000 * d, 0}), DelayTime::create(0.2f),
                                         CallFunc::create([this] { BossAttackDone(); })));
  } else {
    // For the other attack kinds the boss stays at his home position, plays the run animation once
    // and is done after two seconds.
    skeleton->setPositionX(boss_state_.home_x_);
    skeleton->runAction(Sequence::create(CallFunc::create([this] { SetBossAni(BOSS_ANI_RUN, false); }),
                                         DelayTime::create(2.0f), CallFunc::create([this] { BossAttackDone(); })));
  }
}

// Returns the new shot, or null when the hero's form cannot throw or no skeleton could be made. A
// raccoon shot joins trans_object_list_ and flies straight on, while an ordinary one joins
// shot_list_ and is aimed at the boss.
GameObject* GameLayer::ShootSuri(int kind, int /*unused*/, int level) {
  const int form = hero_.player_type_;
  if (form != PLAYER_SPN_NONE && form != PLAYER_SPN_RACOON) return nullptr;
  RefPtr<GameObject> shot = GameObject::create();
  GameObject& o = *shot;
  addChild(&o, kShotZ);
  // Keeps the level with the shot, since DamageSuri needs it for the multiplier when the shot
  // arrives.
  o.param_ = level;
  o.state_ = OBJ_STATE_ACTIVE;
  const Vec2 hero = hero_.hero_pos_;

  if (form == PLAYER_SPN_RACOON) {
    PlaySe(kSoundRacoonThrow);
    o.kind_ = ObjectType_PlayerSuri;
    o.skeleton_ = SkeletonAnimation::create(kRacoonShot, kRacoonAtlas, 1.0f);
    // The shot is already a child of the layer, so it has to be taken off again when its skeleton
    // fails.
    if (!o.skeleton_) return o.removeFromParent(), nullptr;
    o.skeleton_->setAnimation(0, "idle", true);
    o.pos_x_ = hero.x + 150;
    o.pos_y_ = hero.y + 150;
    o.skeleton_->setPosition(o.pos_x_, o.pos_y_);
    addChild(o.skeleton_, kShotZ);
    o.skeleton_->runAction(MoveBy::create(3.0f, {3000, 0}));
    trans_object_list_.push_back(shot);
    return &o;
  }

  PlaySe(kSoundThrow);
  const _stHespinData* record = EquippedHero();
  // The record is tested first, so a missing hero row never reaches the skeleton lookup.
  if (!record || !(o.skeleton_ = SkeletonAnimation::create(record->attack_skeleton, record->attack_atlas, 1.0f))) {
    o.removeFromParent();
    return nullptr;
  }
  const int costume = Costume();
  o.skeleton_->setAnimation(0, std::string(record->attack_anis[costume]), false);
  const GameObject& boss = *boss_;
  const bool left_of_boss = hero.x < boss.pos_x_;
  // Starts the shot on the side facing the boss. With an offset of 80 and the boss at x = 900, a
  // hero at 300 throws from 380 and one at 1100 from 1020.
  const float s = left_of_boss ? 1.0f : -1.0f;
  o.pos_x_ = hero.x + s * costume_.shot_offset_.x;
  o.pos_y_ = hero.y + costume_.shot_offset_.y;
  o.kind_ = kind;
  o.skeleton_->setPosition(o.pos_x_, o.pos_y_);
  addChild(o.skeleton_, kShotZ);
  const bool battle = GameManager::GetInstance()->cur_stage_.stage_type == STAGE_TYPE_BOSS_BATTLE;
  // Aims beside the boss and well above his origin: a boss at (1000, 140) is targeted at (840,
  // 640) in a boss battle and at (1160, 640) elsewhere.
  const Vec2 target{boss.pos_x_ + (battle ? -160.0f : 160.0f), boss.pos_y_ + 500};
  if (kind == 0) {
    // The flight runs on the skeleton, and the shot may be gone before it ends. The weak reference
    // then yields null and no damage is done.
    o.skeleton_->runAction(Sequence::create(MoveTo::create(0.3f, target), CallFunc::create([this, weak = Weak(&o)] {
                                              if (GameObject* spent = weak.get()) DamageSuri(spent);
                                            })));
  }
  if (!left_of_boss) SetPlayerDir(-400);
  o.skeleton_->setScaleX(-1);
  o.skeleton_->setRotation(-GetAngle({o.pos_x_, o.pos_y_}, target));
  o.skeleton_->setBlendMode(BlendMode::kAdditive);
  SetHespinAni("attack", false, false);
  shot_list_.push_back(shot);
  // The boost is a share of the base power, so repeated throws add equal steps: base 100 with a
  // boost of 20 goes from 100 to 120 to 140. Each throw also starts the boost time again.
  if (const float boost = PassiveValue(kPassiveAttackBoost); boost > 0) {
    hero_.power_ =
        static_cast<int>(static_cast<float>(hero_.power_) + static_cast<float>(hero_.base_power_) * boost / 100);
    hero_.power_boost_time_ = kAttackBoostTime;
  }
  if (auto* effect = hero_node_ ? hero_node_->getChildByName<DragonAttEff>("DragonAttEff") : nullptr)
    effect->PlayShotAni(0, false, 0);
  return &o;
}

namespace {

// The hit animation, the damage with its critical and heal rolls, and what it does to the boss; false when the
// boss cannot be hurt now (the hero is over, or the boss is catching him or being replaced).
bool HitBoss(GameLayer& layer, const float (&table)[3], int level) {
  GameObject& boss = *layer.boss_;
  // The hit animation plays only over the idle one, so it does not cut off another animation or an
  // attack.
  if (boss.state_ == BOSS_STATE_FOLLOW && boss.sub_phase_ == BOSS_ANI_IDLE) layer.SetBossAni(BOSS_ANI_HIT, false);
  int d = Multiplied(layer.hero_.power_, table, level);
  if (const float critical = layer.PassiveValue(kPassiveCritical);
      critical > 0 && static_cast<float>(RandInt(0, 100)) <= critical) {
    // The critical doubles the damage first and the bonus applies to the doubled value: 100
    // becomes 200, and a bonus of 25 makes it 250.
    d = d + d;
    if (const float bonus = layer.PassiveValue(kPassiveCriticalBonus); bonus > 0)
      d = static_cast<int>(static_cast<float>(d) + static_cast<float>(d) * bonus / 100);
    Log("Critical Damaged : {}", d);
  }
  // Heals a tenth of the damage after any critical, in whole numbers: 255 gives 25 and less than
  // 10 gives 0. The roll stands before the state test below and so does not depend on it.
  if (const float heal = layer.PassiveValue(kPassiveHealOnHit); heal > 0 && static_cast<float>(RandInt(0, 100)) <= heal)
    layer.AddStamina(static_cast<float>(d * 10 / 100));
  if (layer.hero_.player_state_ == PLAYER_STATE_GAME_OVER || boss.state_ == BOSS_STATE_CATCH ||
      boss.state_ == BOSS_STATE_CHANGE)
    return false;
  const int type = GameManager::GetInstance()->cur_stage_.stage_type;
  if (type == STAGE_TYPE_BOSS_BATTLE) {
    layer.BossDamage(d);
  } else if (type == STAGE_TYPE_BOSS_CHASE || type == STAGE_TYPE_ENDLESS) {
    BossRecord& b = layer.boss_state_;
    // In these stages a hit gains distance instead of taking health, and the distance is capped at
    // 10000.
    b.boss_distance_ = std::min(b.boss_distance_ + d * kPushBackPerDamage, 10000);
    if (g_interface && g_interface->boss_warning_on() && b.boss_distance_ > kBossWarnOff)
      g_interface->SetBossWarning(false);
    layer.SetBossTx();
  }
  // Also reached for stage types that neither branch handles, so a thrown shot is used up there
  // too.
  return true;
}

}  // namespace

void GameLayer::DamageSuri(GameObject* shot) {
  const GameManager& run = *GameManager::GetInstance();
  PlaySe(run.cur_creature_.sound_ids[3]);
  if (SkeletonAnimation* skeleton = boss_->skeleton_)
    SetEffect(kEffectBossHit, skeleton->getPositionX(), skeleton->getPositionY(), kEffectZ, false, 1, false);
  // A shot that could not hurt the boss stays where it arrived.
  if (HitBoss(*this, kWeaponMultiplier, shot->param_)) shot->state_ = OBJ_STATE_REMOVED;
}

void GameLayer::ShootDragonAttEff(int /*unused*/, int /*unused2*/, int level) {
  SetHespinAni("attack", false, false);
  UserManager& user = *UserManager::GetInstance();
  const int costume = user.GetHespinCostume(user.equip_hespin_, false);
  const _stHespinData* record = EquippedHero();
  // A missing hero row or a costume out of range falls back to the throw. The aimed and screen
  // branches below therefore have a valid record and costume and read attack_anis without testing
  // again.
  const int mode = record && costume >= 0 && costume <= kMaxCostume ? record->attack_kinds[costume] : kModeThrow;
  // The delay matches the 0.3 seconds a thrown weapon needs to reach the boss.
  runAction(
      Sequence::create(DelayTime::create(0.3f), CallFuncN::create([this](Node* n) { CallCheckBossDamgeSound(n); })));
  const Vec2 hero = hero_.hero_pos_;
  const GameObject& boss = *boss_;
  if (hero.x > boss.pos_x_) SetPlayerDir(-400);
  if (mode != kModeAimed && mode != kModeScreen) {
    ShootSuri(0, 0, level);
    return;
  }
  auto* scene = getChildByName<DragonAttEff>(kDragonScene);
  // The effect node is made once and found by name on later attacks, so its skeleton is that of
  // the hero equipped at the first one.
  if (!scene) {
    scene = DragonAttEff::create();
    scene->CreateSpine(UserManager::GetInstance()->equip_hespin_);
    addChild(scene, kShotZ, kDragonScene);
  }
  const std::string body(record->attack_anis[costume]);
  // Costume 1 uses entry 1 for the body and entry 4 for the shot.
  const std::string shot(record->attack_anis[costume + kMaxCostume + 1]);
  auto* own = hero_node_ ? hero_node_->getChildByName<DragonAttEff>("DragonAttEff") : nullptr;
  // The node is reused, and a screen attack in a boss battle leaves it mirrored, so the scale is
  // reset before each attack.
  scene->setScaleX(1);
  if (mode == kModeAimed) {
    scene->setRotation(180 - GetAngle(hero, {boss.pos_x_, boss.pos_y_ + 400}));
    scene->setPosition(hero);
    scene->PlayAni(body, shot, 0, false, 0);
    if (own) own->PlayShotAni(0, false, 0);
    // The damage is dealt at once, without waiting for the animation.
    HitBoss(*this, kAimedMultiplier, level);
    return;
  }
  scene->setRotation(0);
  scene->setPosition(640, 360);
  scene->PlayAni(body, shot, 0, false, 0);
  if (own) own->PlayShotAni(0, false, 0);
  // The same test as in HitBoss, made earlier: here it also skips the hit animation and the
  // critical and heal rolls, which the aimed attack still goes through.
  if (hero_.player_state_ == PLAYER_STATE_GAME_OVER || boss.state_ == BOSS_STATE_CATCH ||
      boss.state_ == BOSS_STATE_CHANGE)
    return;
  // In a boss battle the screen attack sweeps toward the boss, from the other side.
  if (GameManager::GetInstance()->cur_stage_.stage_type == STAGE_TYPE_BOSS_BATTLE) scene->setScaleX(-1);
  HitBoss(*this, kScreenMultiplier, level);
}

void GameLayer::BossDamage(int damage) {
  GameObject& boss = *boss_;
  boss.hp_ -= damage;
  // Everything below belongs to the defeat. Health is held at 0, so 50 damage against 30 health
  // does not leave it negative.
  if (boss.hp_ >= 1) return;
  boss.hp_ = 0;
  if (guide_node_) guide_node_->setVisible(false);
  for (Node* gauge : jump_gauges_)
    if (gauge) gauge->setVisible(false);
  PlaySe(GameManager::GetInstance()->cur_creature_.sound_ids[2]);
  // A boss beaten in another form starts no fever, and one beaten already starts no second.
  if (hero_.player_type_ == PLAYER_SPN_NONE && boss.state_ != BOSS_STATE_FEVER) SetFeverMode();
}

}  // namespace game
