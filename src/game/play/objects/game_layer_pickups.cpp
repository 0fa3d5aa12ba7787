// What the hero collects in the object pass: coins, score items, weapon pick-ups, the transformation item, heal
// items, the magnet, the random box, the endless heal, the captive friend, peaches, star coins, the coin charm, the
// jelly party and jellies. A collected object goes out of play and is hidden by the next pass.
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/play/objects/object_pass.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"

namespace game {
namespace {

// Runs one turn for each collectible of the object pass. UpdatePickup picks a branch by the
// object's kind, tests the hero's touch, pays the reward through the layer and marks the object
// removed, so a later turn can't pay it again. Timers on the hero record link the kinds: magnet
// time pulls coins, score items and jellies, and jelly party time turns score items into jellies.
// The returned Turn tells the walk to go on, or, after a transformation, to take the object out
// and end the pass.
constexpr int kSoundScoreItem = sound::kSeIte01;
constexpr int kSoundCoin = sound::kSeIte02;
constexpr int kSoundItem = sound::kSeIte03;
constexpr int kSoundMagnet = sound::kSeIte04;
constexpr float kCollectSoundGate = 0.1f;
constexpr int kEffectZ = 6;
constexpr int kWidgetOption = 1;
constexpr int kWidgetGold = 15;
constexpr int kHealTrigger = 33;  // the ability trigger of a heal item
constexpr int kGoldCoinPointsAbility = 29;
constexpr int kSilverCoinPointsAbility = 28;
constexpr int kHealItemAbility = 133;
constexpr int kJellyPartyAbility = 64;
// Milliseconds, whereas the jelly party time and the sound gate are in seconds.
constexpr int kMagnetMs = 5000;
constexpr float kJellyPartyTime = 5;
constexpr float kJellyNearAhead = 1600;
constexpr float kJellyNearAheadMirrored = -400;

enum RandomPrize { kPrizeTransform = 0, kPrizeHeal = 1, kPrizeCoins = 2, kPrizeMagnet = 3 };

// Effects of pick-ups play at the object, in front, moving with the course.
void Effect(ObjectTurn& t, int id) { t.layer.SetEffect(id, t.x(), t.y(), kEffectZ, true, 1, false); }
void GetEffect(ObjectTurn& t, int id) { t.layer.SetGetEffect(id, t.x(), t.y(), kEffectZ, true, 1); }

// The state is tested first, so an object already collected neither pays twice nor has its box
// measured.
bool Touched(ObjectTurn& t) { return t.object.state_ == OBJ_STATE_ACTIVE && t.layer.CollisionPlayerGet(t.box()); }

void Collect(ObjectTurn& t) { t.object.state_ = OBJ_STATE_REMOVED; }

// Adds the ability's percentage on top: 200 with a 10 percent bonus gives 220. The caller still
// has to call Collect.
void Heal(ObjectTurn& t, float amount) {
  const float percent = t.layer.PassiveValue(kHealItemAbility);
  if (percent > 0) amount += amount * percent * 0.01f;
  t.layer.AddStamina(amount);
  PlaySe(kSoundItem);
  Effect(t, t.object.spine_id_ + 3);
  t.layer.ActionAbility(kHealTrigger);
}

// The transformation item leaves the course at once; the transformation then takes over the frame.
Turn TakeTransformation(ObjectTurn& t) {
  GameLayer& layer = t.layer;
  GameObject& o = t.object;
  // The place is read before the skeleton goes, because the skeleton carries the object's position
  // on the course.
  if (o.skeleton_) {
    layer.form_.trans_return_pos_ = o.skeleton_->getPosition();
    o.skeleton_->removeFromParent();
    o.skeleton_ = nullptr;
  }
  o.removeFromParent();
  layer.TransPlayer();
  // The state is never set to removed on this path, so taking the object out of its list rests on
  // the caller passing this value back to the walk.
  return Turn::kTakeOutThen;
}

void Coin(ObjectTurn& t) {
  GameLayer& layer = t.layer;
  GameObject& o = t.object;
  // The pull comes before the touch test, which is where the box gets measured, so the test sees
  // the place after any move.
  if (layer.hero_.magnet_ms_ > 0) layer.CheckObjectMagnetMove(&o, t.dt);
  if (!Touched(t)) return;
  PlayCollectSound(layer, kSoundCoin);
  layer.CheckSweep();
  // The event dungeon pays ten times the coins.
  const int scale = t.event ? 10 : 1;
  // Row 26 pays 5 coins, or 50 in an event, and row 27 pays 1 or 10. The ability score is cut to a
  // whole number and is not scaled by the event. Any other row is collected without pay.
  if (o.spine_id_ == 26) {
    layer.AddCoin(5 * scale);
    layer.AddScore(static_cast<int>(layer.PassiveValue(kGoldCoinPointsAbility)));
    GetEffect(t, 15);
  } else if (o.spine_id_ == 27) {
    layer.AddCoin(1 * scale);
    layer.AddScore(static_cast<int>(layer.PassiveValue(kSilverCoinPointsAbility)));
    GetEffect(t, 16);
  }
  Collect(t);
}

void ScoreItem(ObjectTurn& t) {
  GameLayer& layer = t.layer;
  GameObject& o = t.object;
  if (o.state_ != OBJ_STATE_ACTIVE) return;
  if (layer.hero_.magnet_ms_ > 0) layer.CheckObjectMagnetMove(&o, t.dt);
  // Limits the jelly swap to items not too far ahead. With map_dir_ 1, an item at x 1500 qualifies
  // and one at 1700 waits; in the other direction x must be above -400.
  const bool near =
      layer.scroll_.map_dir_ == 1 ? t.x() < kCameraX + kJellyNearAhead : t.x() > kCameraX + kJellyNearAheadMirrored;
  // The swap needs no touch and gives no score; the jelly pushed at the same place pays when
  // collected. Row 34 is exempt and stays a score item.
  if (layer.hero_.jelly_party_time_ > 0 && o.spine_id_ != 34 && near) {
    Collect(t);
    layer.PushObject(ObjectType_Jelly, static_cast<int>(t.x()), static_cast<int>(t.y()));
    return;
  }
  if (!Touched(t)) return;
  PlayCollectSound(layer, kSoundScoreItem);
  layer.CheckSweep();
  switch (o.spine_id_) {
    case 33: layer.AddScore(10), GetEffect(t, 182); break;
    case 34: layer.AddScore(30), GetEffect(t, 183); break;
    case 35: layer.AddScore(100), GetEffect(t, 184); break;
    default: break;
  }
  Collect(t);
}

// Star coins and endless heals wait a while, then go uncollected.
bool Expired(ObjectTurn& t) {
  // Returns true only on the turn the time runs out. Callers test this before Touched, so with
  // 0.01 s left and a step of 0.016 s the object is lost even if the hero touches it on that turn.
  GameObject& o = t.object;
  if (o.state_ != OBJ_STATE_ACTIVE) return false;
  o.life_time_ -= t.dt;
  if (o.life_time_ > 0) return false;
  Collect(t);
  return true;
}

Turn RandomBox(ObjectTurn& t) {
  GameLayer& layer = t.layer;
  Effect(t, 177);
  switch (layer.GetRandomBox()) {
    // Returns before Collect, since the object leaves through the Turn value instead of the
    // removed state.
    case kPrizeTransform: Effect(t, 176); return TakeTransformation(t);
    case kPrizeHeal:
      PlaySe(kSoundItem);
      Effect(t, 178);
      layer.ActionAbility(kHealTrigger);
      break;
    case kPrizeCoins: PlaySe(kSoundItem), Effect(t, 179); break;
    case kPrizeMagnet: PlaySe(kSoundMagnet), Effect(t, 181); break;
    default: break;
  }
  Collect(t);
  return Turn::kNext;
}

}  // namespace

// Lists the same kinds as the cases of UpdatePickup; a new pick-up has to be added to both.
bool IsPickupKind(int kind) {
  switch (kind) {
    case ObjectType_Gold:
    case ObjectType_Point:
    case ObjectType_Suri:
    case ObjectType_Trans:
    case ObjectType_StaminaPoint:
    case ObjectType_Stamina:
    case ObjectType_Magnet:
    case ObjectType_Random:
    case ObjectType_MeterStamina:
    case ObjectType_Friend:
    case ObjectType_Peach:
    case ObjectType_StarCoin:
    case ObjectType_CoinCharm:
    case ObjectType_JellyParty:
    case ObjectType_Jelly: return true;
    default: return false;
  }
}

void PlayCollectSound(GameLayer& layer, int id) {
  // The gate must be exactly 0 to let a sound through. Coins and score items share it, so a coin's
  // sound can mute a score item taken right after it.
  if (layer.hero_.pickup_sound_gate_ != 0) return;
  layer.hero_.pickup_sound_gate_ = kCollectSoundGate;
  PlaySe(id);
}

Turn UpdatePickup(ObjectTurn& t) {
  GameLayer& layer = t.layer;
  GameObject& o = t.object;
  HeroRecord& hero = layer.hero_;
  switch (o.kind_) {
    case ObjectType_Gold: Coin(t); break;
    case ObjectType_Point: ScoreItem(t); break;
    case ObjectType_Jelly:
      if (o.state_ == OBJ_STATE_ACTIVE && hero.magnet_ms_ > 0) layer.CheckObjectMagnetMove(&o, t.dt);
      if (!Touched(t)) break;
      PlaySe(kSoundItem);
      layer.AddJelly(12);
      GetEffect(t, 183);
      Collect(t);
      break;
    case ObjectType_Suri:
      if (!Touched(t)) break;
      if (o.param_ == 1) Effect(t, 187);
      if (o.param_ == 2) Effect(t, 188);
      layer.ShootDragonAttEff(0, 0, o.param_);
      Collect(t);
      break;
    case ObjectType_Trans:
      if (!Touched(t)) break;
      Effect(t, 176);
      return TakeTransformation(t);
    case ObjectType_StaminaPoint:
    case ObjectType_Stamina:
      if (!Touched(t)) break;
      // One kind holds plain stamina points, the other a percentage of the maximum: 30 with a
      // maximum of 500 gives 150. Heal then adds its bonus to either.
      Heal(t, o.kind_ == ObjectType_StaminaPoint ? static_cast<float>(o.param_)
                                                 : static_cast<float>(o.param_) * hero.max_stamina_ * 0.01f);
      Collect(t);
      break;
    case ObjectType_MeterStamina:
      if (Expired(t) || !Touched(t)) break;
      Heal(t, static_cast<float>(o.param_));
      Collect(t);
      break;
    case ObjectType_Magnet:
      if (!Touched(t)) break;
      layer.SetMagnet(kMagnetMs);
      Collect(t);
      break;
    case ObjectType_Random:
      if (!Touched(t)) break;
      return RandomBox(t);
    case ObjectType_Friend:
      // Touching the friend does nothing until the gorilla attack is on; until then the object
      // stays active.
      if (!hero.gorilla_attacking_ || !Touched(t)) break;
      Collect(t);
      if (o.skeleton_) o.skeleton_->setAnimation(0, "escape", false);
      break;
    case ObjectType_Peach:
      if (!Touched(t)) break;
      PlaySe(kSoundItem);
      layer.AddScore(50);
      GetEffect(t, 183);
      layer.AddCoin(2);
      layer.SetWidgetEffect(&layer, kWidgetOption, kWidgetGold, 20, hero.hero_pos_.x, hero.hero_pos_.y + 120, kEffectZ);
      Effect(t, 122);
      Collect(t);
      break;
    case ObjectType_StarCoin:
      if (Expired(t) || !Touched(t)) break;
      PlaySe(kSoundItem);
      layer.AddCoin(30);
      layer.SetWidgetEffect(&layer, kWidgetOption, kWidgetGold, 40, hero.hero_pos_.x, hero.hero_pos_.y + 70, kEffectZ);
      Effect(t, 123);
      Collect(t);
      break;
    case ObjectType_CoinCharm:
      if (!Touched(t)) break;
      PlaySe(kSoundItem);
      Collect(t);
      Effect(t, 124);
      hero.coin_charm_time_ = 1.0f;
      break;
    case ObjectType_JellyParty: {
      if (!Touched(t)) break;
      PlaySe(kSoundItem);
      Collect(t);
      Effect(t, 125);
      const double bonus = layer.PassiveValue(kJellyPartyAbility);
      // Sets the time instead of adding to it, so a second pick-up restarts the party. A bonus of
      // 20 gives 5 + 5 * 20 / 100 = 6 seconds.
      hero.jelly_party_time_ =
          bonus > 0 ? static_cast<float>(kJellyPartyTime + kJellyPartyTime * bonus / 100) : kJellyPartyTime;
      break;
    }
    default: break;
  }
  return Turn::kNext;
}

}  // namespace game
