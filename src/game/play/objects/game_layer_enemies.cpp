// Objects that enemies make while playing: thrown knives, the transformation bonus games' enemies, and the
// animation callbacks of enemy sequences; letting the hero go from a hook.
#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "game/model/game_manager.h"
#include "game/model/random.h"
#include "game/play/game_layer.h"
#include "game/play/hero/hespin_node.h"
#include "game/play/objects/enemy_hook.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr int kObjectZ = 1;
constexpr int kDashEnemyZ = 5;
constexpr float kMultiSpread = 60;
constexpr int kMultiRise = 200;
constexpr float kMultiTurn = 35;
constexpr float kDegreesPerRadian = 57.295776f;
constexpr char kDashSkeleton[] = "spine_effect/trap_enemy.json";
constexpr char kDashAtlas[] = "spine_effect/effect_2.atlas";
constexpr int kMeteorRow = 63;
constexpr int kMeteorTailRow = 64;
constexpr int kMeteorTailTag = 10003;
constexpr char kHeroSwing[] = "attack_surigum";

// Something an enemy throws, at (x, y) in the look of effect row `spine_id`, hurting by `damage`; it stays where
// it is until the caller moves it. Null when the row has no skeleton.
GameObject* Thrown(GameLayer& layer, float x, float y, int damage, int spine_id) {
  // The skeleton is fetched before anything joins the layer, so a row without one leaves nothing
  // to undo.
  SkeletonAnimation* skeleton = layer.GetSpineData(spine_id);
  if (!skeleton) return nullptr;
  RefPtr<GameObject> thrown = GameObject::create();
  GameObject& o = *thrown;
  layer.addChild(&o, kObjectZ);
  o.spine_id_ = spine_id;
  o.kind_ = ObjectType_EnemyKnife;
  o.state_ = OBJ_STATE_ACTIVE;
  o.param_ = damage;
  o.pos_x_ = x;
  o.pos_y_ = y;
  o.course_ = layer.course_.load_course_;
  o.skeleton_ = skeleton;
  skeleton->setPosition(x, y);
  // The skeleton is a child of the layer, beside the object and not under it. Moving a thrown
  // thing therefore means moving its skeleton; the object pass copies that position back into
  // `pos_x_` and `pos_y_`.
  layer.addChild(skeleton, kObjectZ);
  // The pass walks this list, so an object left out of it would be neither updated nor retired.
  layer.SpawnList().push_back(thrown);
  return &o;
}

}  // namespace

GameObject* GameLayer::ShootEnemyKnife(const float& x, const float& y, int damage, const int& spine_id) {
  GameObject* knife = Thrown(*this, x, y, damage, spine_id);
  if (!knife) return nullptr;
  SkeletonAnimation* skeleton = knife->skeleton_;
  skeleton->setAnimation(0, "knife", true);
  skeleton->runAction(GetRepeatAction(0, 1.0f, 2 * scroll_.map_speed_, 0));
  // The tail is optional: without a second skeleton the knife flies bare.
  if (SkeletonAnimation* tail = GetSpineData(spine_id)) {
    tail->setAnimation(0, "knife_tail", true);
    tail->setBlendMode(BlendMode::kAdditive);
    // `ShootEnemyKnifeAir` finds the tail by this name to turn it along the aim.
    tail->setName("tail");
    skeleton->addChild(tail);
  }
  return knife;
}

void GameLayer::ShootEnemyKnifeMulti(const float& x, const float& y, int damage, const int& spine_id) {
  GameObject* knives[3] = {};
  for (GameObject*& knife : knives) {
    knife = ShootEnemyKnife(x, y, damage, spine_id);
    // A failed knife ends the volley; those made before it keep flying level.
    if (!knife) return;
  }
  knives[1]->pos_y_ += kMultiSpread;
  knives[2]->pos_y_ -= kMultiSpread;
  const int speed = 2 * scroll_.map_speed_;
  // `ShootEnemyKnife` has already started a level flight. It must stop first, or both moves would
  // run on the skeleton at once.
  knives[1]->skeleton_->stopAllActions();
  knives[1]->skeleton_->runAction(GetRepeatAction(0, 1.0f, speed, kMultiRise));
  knives[1]->skeleton_->setRotation(kMultiTurn);
  knives[2]->skeleton_->stopAllActions();
  knives[2]->skeleton_->runAction(GetRepeatAction(0, 1.0f, speed, -kMultiRise));
  knives[2]->skeleton_->setRotation(-kMultiTurn);
}

GameObject* GameLayer::ShootEnemyKnifeAir(const float& x, const float& y, int damage, const int& spine_id, Vec2 dir) {
  GameObject* knife = ShootEnemyKnife(x, y, damage, spine_id);
  if (!knife) return nullptr;
  const auto s = static_cast<float>(2 * scroll_.map_speed_);
  // The knife keeps the course's pace sideways and climbs or drops to stay on the aim; a target straight above or
  // below (or no pace at all) leaves no sideways pace to follow, and the knife then flies straight at that speed.
  Vec2 move{s, 0};
  if (std::abs(dir.x) >= 1 && s != 0) {
    // `dir` is scaled so that its x part becomes `s`. With `s` = -800 and `dir` = (400, 100), 400
    // / -800 is -0.5 and 100 / -0.5 is -200, so the knife moves by (-800, -200) each second. The
    // test above keeps both divisors away from zero.
    move.y = static_cast<float>(static_cast<int>(dir.y / (dir.x / s)));
  } else if (dir.y != 0) {
    move = {0, dir.y > 0 ? -std::abs(s) : std::abs(s)};
  }
  knife->skeleton_->stopAllActions();
  knife->skeleton_->runAction(RepeatForever::create(MoveBy::create(1.0f, move)));
  if (Node* tail = knife->skeleton_->getChildByName("tail")) {
    // Radians become degrees with the sign turned: a `dir` of (100, 100) gives 0.785 radians and a
    // rotation of -45.
    tail->setRotation(-static_cast<float>(std::atan2(dir.y, dir.x)) * kDegreesPerRadian);
  }
  return knife;
}

GameObject* GameLayer::ShootEnemyKnifeHook(const float& x, const float& y, int damage, const int& spine_id) {
  return ShootEnemyKnife(x, y, damage, spine_id);
}

// Starts the ready animation once and no motion, so the rock hangs where it was made until the
// caller moves it; null when the row has no skeleton.
GameObject* GameLayer::ShootEnemyMagicRock(const float& x, const float& y, int damage, const int& spine_id) {
  GameObject* rock = Thrown(*this, x, y, damage, spine_id);
  if (rock) rock->skeleton_->setAnimation(0, "01_ready", false);
  return rock;
}

void GameLayer::Attack() {
  if (GameManager::GetInstance()->get_pause() || !hero_node_ || !hero_node_->skeleton_) return;
  // The swing is queued on track 1, which leaves the animation on track 0 running.
  hero_node_->skeleton_->addAnimation(1, kHeroSwing, false, 0);
}

// Makes one enemy for the three transformation kinds and returns null for others. It enters from
// the side that `map_dir_` selects and joins `trans_object_list_`, not the course lists, so the
// course object pass does not walk it.
GameObject* GameLayer::PushEnemy(const int& kind, const int& /*unused*/, const int& /*unused2*/) {
  if (kind != ObjectType_TransFlyer && kind != ObjectType_TransBrute && kind != ObjectType_TransMeteor) return nullptr;
  const int dir = scroll_.map_dir_;
  const Vec2 hero = hero_.hero_pos_;
  RefPtr<GameObject> enemy = GameObject::create();
  GameObject& o = *enemy;
  addChild(&o, kObjectZ);
  o.kind_ = kind;
  o.state_ = OBJ_STATE_ACTIVE;
  o.hp_ = o.max_hp_ = 1;
  Vec2 start;
  FiniteTimeAction* move = nullptr;
  if (kind == ObjectType_TransMeteor) {
    o.spine_id_ = kMeteorRow;
    o.skeleton_ = GetSpineData(kMeteorRow);
    if (o.skeleton_) o.skeleton_->setAnimation(0, GetSpineAni(kMeteorRow), true);
    // The tail is asked for only when there is a meteor to carry it.
    if (SkeletonAnimation* tail = o.skeleton_ ? GetSpineData(kMeteorTailRow) : nullptr) {
      tail->setAnimation(0, "tail", true);
      o.skeleton_->addChild(tail, 0, kMeteorTailTag);
    }
    const int hy = static_cast<int>(hero.y);
    // Starts within 50 px of the hero's height and crosses level: from 1780 to -800, or from -500
    // to 2080, is 2580 px in 3 seconds, or 860 px a second.
    start = {dir == 1 ? 1780.0f : -500.0f, static_cast<float>(RandInt(hy - 50, hy + 50))};
    move = MoveTo::create(3.0f, {dir == 1 ? -800.0f : 2080.0f, start.y});
  } else {
    o.skeleton_ = SkeletonAnimation::create(kDashSkeleton, kDashAtlas, 1.0f);
    if (o.skeleton_) o.skeleton_->setScaleX(static_cast<float>(dir));
    if (kind == ObjectType_TransFlyer) {
      if (o.skeleton_) o.skeleton_->setAnimation(0, "enemy_03", true);
      // The flyer ignores the hero's height and covers the same 2580 px in 4 seconds, 645 px a
      // second.
      start = {dir == 1 ? 1780.0f : -500.0f, static_cast<float>(RandInt(140, 920))};
      move = MoveTo::create(4.0f, {dir == 1 ? -800.0f : 2080.0f, start.y});
    } else {
      // One draw settles the look, the band of starting heights and the height aimed at, so these
      // three stay matched.
      o.sub_phase_ = RandInt(0, 1);
      if (o.skeleton_) o.skeleton_->setAnimation(0, o.sub_phase_ == 0 ? "enemy_01" : "enemy_02", true);
      const int ahead = RandInt(300, 1000);
      // Gives 1780 to 2480 for direction 1, and -500 to -1200 otherwise.
      start.x = dir == 1 ? static_cast<float>(1480 + ahead) : static_cast<float>(-200 - ahead);
      start.y =
          o.sub_phase_ == 0 ? static_cast<float>(190 + RandInt(0, 500)) : static_cast<float>(640 + RandInt(0, 800));
      const float rise = o.sub_phase_ == 0 ? 0.0f : 200.0f;
      // The first leg ends 600 px past the hero. With the hero at x 400 and direction 1, it ends
      // at -200 and the second leg runs on to -1200.
      const Vec2 meet{hero.x - static_cast<float>(600 * dir), hero.y + rise + static_cast<float>(RandInt(0, 100))};
      move = Sequence::create(MoveTo::create(2.0f, meet), MoveBy::create(1.0f, {static_cast<float>(-1000 * dir), 0}));
    }
  }
  // The object joined the layer before its look was known, so a missing skeleton means taking it
  // out again; it is not in the list yet.
  if (!o.skeleton_) {
    o.removeFromParent();
    return nullptr;
  }
  o.pos_x_ = start.x;
  o.pos_y_ = start.y;
  // The position is set before the action runs, because `MoveTo` travels from wherever the
  // skeleton stands when it starts.
  o.skeleton_->setPosition(start);
  o.skeleton_->runAction(move);
  addChild(o.skeleton_, kDashEnemyZ);
  trans_object_list_.push_back(enemy);
  return &o;
}

void GameLayer::CallAnimationAttack(Node* enemy) {
  // Null or a node that is not a game object falls through the cast and is ignored.
  if (auto* o = dynamic_cast<GameObject*>(enemy); o && o->skeleton_) o->skeleton_->setAnimation(0, "attack", false);
}

void GameLayer::CallAnimationAttackReady(Node* enemy) {
  if (auto* o = dynamic_cast<GameObject*>(enemy); o && o->skeleton_)
    o->skeleton_->setAnimation(0, "attack_ready", true);
}

void GameLayer::ReleaseHook() {
  // The link is dropped in whatever state the hero is, but only a hooked hero is sent into a jump.
  hook_link_.reset();
  if (hero_.player_state_ == PLAYER_STATE_HOOKED) JumpStart();
}

}  // namespace game
