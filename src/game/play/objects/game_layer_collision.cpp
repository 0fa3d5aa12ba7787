// Collision tests between the hero, his weapons and the course. Rectangles are (x, y, width, height) with (x, y)
// the lower-left corner, in play-layer pixels, y up; rectangles whose edges touch meet. The hero's position is the
// middle of his feet.
#include "engine/action/actions.h"
#include "game/play/game_layer.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr float kBodyHalfWidth = 20;
constexpr float kBodyHeight = 120;
constexpr float kLandingLineDepth = 50;  // the landing line lies this far below a rectangle's top
constexpr int kAirSpinRangeAbility = 145;
constexpr float kMagnetStep = 0.3f;  // seconds between pulls
constexpr int kTransFlyerShot = 5;
constexpr int kPlayerSuriSpent = 6;

// Touching edges meet, as the engine's intersection test counts them.
bool Meet(const Rect& a, const Rect& b) {
  return a.getMinX() <= b.getMaxX() && b.getMinX() <= a.getMaxX() && a.getMinY() <= b.getMaxY() &&
         b.getMinY() <= a.getMaxY();
}

// The hero's body widened by (w, h): w split evenly, h reaching 40 % below the feet.
Rect WidenedBody(Vec2 hero, float w, float h, bool below) {
  const double y = below ? static_cast<double>(hero.y) - h * 0.4 : hero.y;
  return {hero.x - kBodyHalfWidth - w * 0.5f, static_cast<float>(y), w + 2 * kBodyHalfWidth, h + kBodyHeight};
}

}  // namespace

bool GameLayer::CollisionPlayer(const Rect& r) {
  const Vec2 hero = hero_.hero_pos_;
  return Meet({hero.x - kBodyHalfWidth, hero.y, 2 * kBodyHalfWidth, kBodyHeight}, r);
}

bool GameLayer::CollisionPlayerLine(const Rect& r) {
  const Vec2 hero = hero_.hero_pos_;
  const float line = r.getMaxY() - kLandingLineDepth;
  return hero.x + kBodyHalfWidth >= r.getMinX() && hero.x - kBodyHalfWidth <= r.getMaxX() &&
         hero_.hero_prev_pos_.y >= line && hero.y <= line;
}

bool GameLayer::CollisionPlayerGet(const Rect& r) {
  float w = 0, h = 0;
  if (hero_.gorilla_attacking_) {
    const float p = PassiveValue(kAirSpinRangeAbility);
    w = p > 0 ? std::trunc(p * 300 / 100 + 300) : 300;
    h = p > 0 ? std::trunc(p * 280 / 100 + 280) : 280;
  }
  return Meet(WidenedBody(hero_.hero_pos_, w, h, true), r);
}

bool GameLayer::CollisionPlayerTrans(const Rect& r) {
  float w = 0, h = 0;
  switch (hero_.player_type_) {
    case PLAYER_SPN_FOX: w = 200, h = 400; break;
    case PLAYER_SPN_EAGLE: w = 150, h = 150; break;
    case PLAYER_SPN_GORILLA:
      w = hero_.gorilla_attacking_ ? 600 : 300;
      h = hero_.gorilla_attacking_ ? 650 : 400;
      break;
    default: break;
  }
  return Meet(WidenedBody(hero_.hero_pos_, w, h, false), r);
}

bool GameLayer::CollisionAttackRect(GameObject* o) {
  if (o->sleep_ == 2) return false;
  const Rect reach{o->attack_rect_.origin + Vec2{o->pos_x_, o->pos_y_}, o->attack_rect_.size};
  const Vec2 hero = hero_.hero_pos_;
  return reach.getMinX() <= hero.x && hero.x <= reach.getMaxX() && reach.getMinY() <= hero.y &&
         hero.y <= reach.getMaxY();
}

bool GameLayer::CollisionFloor(const float& x, const float& y) {
  const Rect probe{x, y, 25, 30};
  bool found = false;
  ForEachObject([&](GameObject* o) {
    if (found || !o->skeleton_ || !o->skeleton_->isVisible() || o->kind_ > ObjectType_BossFloor) return;
    const Rect box = o->skeleton_->getBoundingBox();
    found = Meet(probe, box) && std::abs(y - box.getMaxY()) < kLandingLineDepth;
  });
  return found;
}

void GameLayer::CheckObjectMagnetMove(GameObject* o, const float& dt) {
  o->magnet_time_ += dt;
  if (o->magnet_time_ <= kMagnetStep) return;
  o->magnet_time_ -= kMagnetStep;
  const float dx = hero_.hero_pos_.x - o->pos_x_, dy = hero_.hero_pos_.y - o->pos_y_;
  const auto range = static_cast<float>(hero_.magnet_range_);
  if (std::abs(dx) < range && std::abs(dy) < range && o->skeleton_) {
    o->skeleton_->runAction(MoveBy::create(kMagnetStep, {dx, dy}));
  }
}

void GameLayer::CheckSplashDamage(const float& x, const float& y, const int& size) {
  const auto half = static_cast<float>(size / 2);
  const Rect square{x - half, y - half, static_cast<float>(size), static_cast<float>(size)};
  for (const RefPtr<GameObject>& o : trans_object_list_) {
    if (o->kind_ != ObjectType_TransFlyer || o->state_ != OBJ_STATE_ACTIVE || !o->skeleton_) continue;
    if (Meet(o->skeleton_->getBoundingBox(), square)) o->state_ = kTransFlyerShot;
  }
}

bool GameLayer::CollisionRacoonSuri(const Rect& r) {
  for (const RefPtr<GameObject>& o : trans_object_list_) {
    if (o->kind_ != ObjectType_PlayerSuri || o->state_ != OBJ_STATE_ACTIVE || !o->skeleton_) continue;
    if (!Meet(o->skeleton_->getBoundingBox(), r)) continue;
    o->state_ = kPlayerSuriSpent;
    return true;
  }
  return false;
}

}  // namespace game
