// The bonus games' objects: the coin maps of the fox and the eagle, the fox's looping maps and their speed, and the
// per-frame pass over every object of a bonus game (coins, gems, the racoon's flyers, the gorilla's brutes,
// meteors).
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "game/model/game_manager.h"
#include "game/model/random.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/user_manager.h"
#include "game/play/forms/form_data.h"
#include "game/play/game_bg.h"
#include "game/play/game_layer.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr int kFormSkeletonTag = 10000;
constexpr int kMeteorTailTag = 10003;
constexpr int kObjectZ = 6;
constexpr int kSkeletonZ = 5;
constexpr int kBurstEffect = 13;
constexpr int kPunchEffect = 191;
constexpr int kShotState = 5;  // a flyer hit by a splash, a brute knocked away, a meteor that hit
constexpr int kGoneState = 6;
constexpr float kScreenRight = 1800;
constexpr float kScreenLeft = -500;
constexpr float kLeaveLeft = -700;
constexpr float kFoxLoopBack = 650;
constexpr int kSplashSize = 300;
constexpr float kEagleMoveScale = 2.5f;
constexpr int kFlyerGems = 35;
constexpr int kBruteGems = 135;
constexpr int kGemPassive = 23;
constexpr int kSilverCoinPassive = 28;
constexpr int kGoldCoinPassive = 29;
constexpr int kScoreItemPassive[3] = {25, 26, 27};  // small, middle, large

// Gems of a score item of skin 33, 34, 35, in fox form and in the others.
constexpr int kItemGems[3][2] = {{1, 6}, {3, 12}, {6, 20}};

// The passive is a percentage on top: 35 gems with a passive of 10 make 38.5, and the cast drops
// that to 38. A passive of zero or less leaves the amount as it is.
int WithPassive(float gems, int ability) {
  const float v = GameManager::GetInstance()->getGameAbilityData(ability);
  return static_cast<int>(v > 0 ? gems + gems * v / 100 : gems);
}

// A fox map k has the tag kFoxMapTag + k, so the tag alone tells that an object loops and which
// end marker it loops by.
bool IsFoxMapObject(const GameObject& o) { return o.getTag() >= kFoxMapTag && o.getTag() < kFoxMapTag + kFoxMaps; }

}  // namespace

// The eagle gets one long run of chunks that is used up as it passes. The fox gets its maps laid
// over each other from x 0, and ChangeFoxObjSpeed later shows the one for the current speed level.
// Another form gets nothing here; the racoon's and the gorilla's objects come from the spawn
// clocks in UpdateDash.
void GameLayer::SetTransObjects(int form) {
  if (form == PLAYER_SPN_EAGLE) {
    int previous = -1;
    int start_x = 1680;
    for (int chunk = 0; chunk < kEagleChunks; ++chunk) {
      // Drawn again until it differs from the last chunk, so no map comes twice in a row. This
      // needs at least two eagle maps; with one the loop would not end.
      int index = RandInt(0, kEagleMaps - 1);
      while (index == previous) index = RandInt(0, kEagleMaps - 1);
      previous = index;
      RefPtr<TMXTiledMap> map = TMXTiledMap::create(kEagleMapFiles[index]);
      const int far_gold = SetObjGroupTrans(map.get(), "gold", ObjectType_TransGold, start_x, 100, kEagleMapTag);
      const int far_point = SetObjGroupTrans(map.get(), "point", ObjectType_TransPoint, start_x, 100, kEagleMapTag);
      // The far ends already contain start_x, so the next chunk simply begins 100 beyond the
      // farther one: with map_dir_ 1 and groups ending at 4200 and 3900 it starts at 4300.
      const int far = scroll_.map_dir_ == 1 ? std::max(far_gold, far_point) : std::min(far_gold, far_point);
      start_x = far + scroll_.map_dir_ * 100;
    }
    return;
  }
  if (form != PLAYER_SPN_FOX) return;
  for (int k = 0; k < kFoxMaps; ++k) {
    // ClearTransObjects does not touch the markers, so those of an earlier fox turn may still hang
    // on the layer and have to come off before the new ones take their slots.
    if (RefPtr<GameObject>& old = fox_end_markers_[k]) {
      old->stopAllActions();
      old->removeFromParent();
      old = nullptr;
    }
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(kFoxMapFiles[k]);
    const int far_gold = SetObjGroupTrans(map.get(), "gold", ObjectType_TransGold, 0, 300, kFoxMapTag + k);
    const int far_point = SetObjGroupTrans(map.get(), "point", ObjectType_TransPoint, 0, 300, kFoxMapTag + k);
    // The marker has no skeleton. It sits at the map's far end and is given the same move as the
    // map's objects, so its position tells SetAgainFoxObject where the next lap begins.
    RefPtr<GameObject> marker = GameObject::create();
    marker->is_end_ = true;
    marker->loop_x_ =
        static_cast<float>(scroll_.map_dir_ == 1 ? std::max(far_gold, far_point) : std::min(far_gold, far_point));
    marker->setPosition(marker->loop_x_, 0);
    marker->runAction(GetRepeatAction(0, 1, scroll_.map_speed_ - scroll_.map_dir_ * form_.fox_speed_, 0));
    addChild(marker.get());
    fox_end_markers_[k] = marker;
  }
}

// Returns the farthest x in the running direction, counting objects that are then skipped for
// their type. 0 means nothing was found, which also covers a null map and a missing group. The tag
// picks the behaviour: eagle objects move at once, fox objects wait hidden.
int GameLayer::SetObjGroupTrans(TMXTiledMap* map, const char* group, int kind, int start_x, int offset_y, int tag) {
  int far = 0;
  const TMXObjectGroup* objects = map ? map->getObjectGroup(group) : nullptr;
  if (!objects) return far;
  const int pet = UserManager::GetInstance()->equip_pet_;
  const std::string pet_skin = pet >= 0 && pet < kPetCount ? std::string(g_pet_data[pet].skin_name) : "";
  const bool eagle = tag == kEagleMapTag;
  // The eagle's objects run at 2.5 times the course's speed, so -400 becomes -1000. For the fox
  // its own speed comes on top in the running direction: with map_dir_ 1, a map_speed_ of -400 and
  // a fox speed of 1000 give -1400.
  const int move = eagle ? static_cast<int>(static_cast<float>(scroll_.map_speed_) * kEagleMoveScale)
                         : scroll_.map_speed_ - scroll_.map_dir_ * form_.fox_speed_;
  for (const ValueMap& properties : objects->getObjects()) {
    // The map is mirrored for the other direction, so the same file serves both: an x of 300 with
    // start_x 0 lands at 300 or at -300.
    const int x = static_cast<int>(properties["x"].asFloat()) * scroll_.map_dir_ + start_x;
    const int y = static_cast<int>(properties["y"].asFloat());
    far = far == 0 ? x : scroll_.map_dir_ == 1 ? std::max(far, x) : std::min(far, x);
    const std::string type = properties["type"].asString();
    int skin = 0;
    // The skin number is also what UpdateTransObjects pays by: 26 is the 50 coin, 27 the 10 coin,
    // and 33 to 35 choose the row of kItemGems. An unknown type leaves 0 and is skipped.
    if (kind == ObjectType_TransGold) skin = type == "1" ? 27 : type == "2" ? 26 : 0;
    if (kind == ObjectType_TransPoint) skin = type == "1" ? 33 : type == "2" ? 34 : type == "3" ? 35 : 0;
    if (skin == 0) continue;
    RefPtr<GameObject> object = GameObject::create();
    GameObject& o = *object;
    o.kind_ = kind;
    o.spine_id_ = skin;
    o.move_mode_ = MOVE_NONE;
    o.setTag(tag);
    o.skeleton_ = GetSpineData(skin);
    if (!o.skeleton_) continue;
    addChild(&o, kObjectZ);
    if (kind == ObjectType_TransPoint && !pet_skin.empty()) o.skeleton_->setSkin(pet_skin);
    o.state_ = OBJ_STATE_ACTIVE;
    // loop_x_ and loop_y_ keep the object's home within its map for the laps to come. pos_x_ and
    // pos_y_ cannot serve for that, as they are overwritten from the skeleton while the game runs.
    o.pos_x_ = o.loop_x_ = static_cast<float>(x);
    o.pos_y_ = o.loop_y_ = static_cast<float>(y + offset_y);
    o.skeleton_->setPosition(o.pos_x_, o.pos_y_);
    o.skeleton_->setAnimation(0, "idle", true);
    addChild(o.skeleton_, kSkeletonZ);
    o.skeleton_->runAction(GetRepeatAction(0, 1, move, 0));
    // The fox's maps lie on the same ground and would run through each other, so their objects
    // start still and hidden. OBJ_STATE_NONE also keeps them from being picked up until their
    // level is shown.
    if (!eagle) {
      o.state_ = OBJ_STATE_NONE;
      o.skeleton_->stopAllActions();
      o.skeleton_->setVisible(false);
    }
    trans_object_list_.push_back(object);
  }
  return far;
}

// UpdateDash calls this on a 500 ms tick, so taps and decay reach the objects here and not at
// once. A speed of 2000 plays the skeleton at 3 times its pace, scrolls the background at 3500 and
// means level 2; 1999 is still level 1.
void GameLayer::ChangeFoxObjSpeed() {
  if (hero_node_)
    if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(hero_node_->getChildByTag(kFormSkeletonTag)))
      skeleton->setTimeScale(static_cast<float>(form_.fox_speed_) / 1000 + 1);
  scroll_.bg_scroll_ = static_cast<int>(static_cast<float>(form_.fox_speed_) * 1.5f + 500);
  if (g_gamebg) g_gamebg->ChangeMapScroll(scroll_.bg_scroll_);
  form_.fox_level_ = form_.fox_speed_ < 2000 ? 1 : form_.fox_speed_ < 4000 ? 2 : 3;
  const int dir = scroll_.map_dir_;
  const float entry = dir == 1 ? kScreenRight : kScreenLeft;
  // The maps are swapped only when the level changes. Doing it on each call would throw the shown
  // map back to its start twice a second.
  if (form_.fox_level_ != form_.fox_level_shown_) {
    form_.fox_level_shown_ = form_.fox_level_;
    // The level counts from 1, the fox maps from 0. The match therefore relies on kFoxMapTag being
    // kEagleMapTag + 1, so that level 1 finds map 0 and the marker at index 0.
    const int tag = kEagleMapTag + form_.fox_level_;
    for (auto& object : trans_object_list_) {
      GameObject& o = *object;
      if (!o.skeleton_ || !IsFoxMapObject(o)) continue;
      const float x = o.skeleton_->getPositionX();
      if (o.getTag() == tag) {
        // The new map comes in whole from outside the entry edge, picked objects included: with
        // map_dir_ 1 a home of 300 goes to 2100.
        o.state_ = OBJ_STATE_ACTIVE;
        o.skeleton_->setVisible(true);
        o.skeleton_->setPosition(o.loop_x_ + entry, o.loop_y_);
      } else if (dir == 1 ? x > kScreenRight : x < kScreenLeft) {
        // Of the old map only what has not yet come into view is taken away. Objects on screen run
        // on, and SetAgainFoxObject hides them once they have left.
        o.state_ = OBJ_STATE_NONE;
        o.skeleton_->setVisible(false);
        o.skeleton_->stopAllActions();
      }
    }
    if (GameObject* marker = fox_end_markers_[form_.fox_level_ - 1].get())
      marker->setPosition(marker->loop_x_ + entry, 0);
  }
  // A running move keeps the speed it was made with, so it is stopped and replaced by one with the
  // new speed.
  const int move = scroll_.map_speed_ - dir * form_.fox_speed_;
  for (auto& object : trans_object_list_) {
    GameObject& o = *object;
    if (!o.skeleton_ || o.state_ != OBJ_STATE_ACTIVE) continue;
    if (o.kind_ != ObjectType_TransGold && o.kind_ != ObjectType_TransPoint) continue;
    o.skeleton_->stopAllActions();
    o.skeleton_->runAction(GetRepeatAction(0, 1, move, 0));
  }
  // The markers of the hidden maps are set to the new speed too, as a level can come back at any
  // tick.
  for (auto& marker : fox_end_markers_) {
    if (!marker) continue;
    marker->stopAllActions();
    marker->runAction(GetRepeatAction(0, 1, move, 0));
  }
}

// Lays an object that has left the screen into the next lap: with the marker at 1200, a home of
// 300 becomes 1500. The object must carry a fox map tag, because the tag is the index into the
// markers.
void GameLayer::SetAgainFoxObject(GameObject* object) {
  GameObject& o = *object;
  const GameObject* marker = fox_end_markers_[o.getTag() - kFoxMapTag].get();
  if (!o.skeleton_ || !marker) return;
  o.skeleton_->stopAllActions();
  o.skeleton_->setPosition(marker->getPositionX() + o.loop_x_, o.loop_y_);
  o.skeleton_->runAction(GetRepeatAction(0, 1, scroll_.map_speed_ - scroll_.map_dir_ * form_.fox_speed_, 0));
  o.skeleton_->setAnimation(0, "idle", true);
  o.skeleton_->setVisible(true);
  o.state_ = OBJ_STATE_ACTIVE;
  // An object of a map that is not the current level's goes on looping, but unseen and out of
  // reach of the hero.
  if (o.getTag() != kEagleMapTag + form_.fox_level_) {
    o.skeleton_->setVisible(false);
    o.state_ = OBJ_STATE_NONE;
  }
}

void GameLayer::UpdateTransObjects(const float& /*dt*/) {
  const int form = hero_.player_type_;
  if (form == PLAYER_SPN_NONE) return;
  const bool fox = form == PLAYER_SPN_FOX;
  const int dir = scroll_.map_dir_;
  // Pick-up effects follow the bonus map's scroll.
  auto pickup = [this](const GameObject& o, int first) {
    SetGetEffect(first + RandInt(0, 1), o.pos_x_, o.pos_y_, kObjectZ, true, 1.0f);
  };
  // Pays with the gem passive and shows two effects that belong together, 21 with 23 or 22 with
  // 24.
  auto gems = [&](const GameObject& o, int amount) {
    AddScore(WithPassive(static_cast<float>(amount), kGemPassive));
    const bool first = RandInt(0, 1) == 0;
    SetGetEffect(first ? 21 : 22, o.pos_x_, o.pos_y_, kObjectZ, true, 1.0f);
    SetGetEffect(first ? 23 : 24, o.pos_x_, o.pos_y_, kObjectZ, true, 1.0f);
  };
  for (auto it = trans_object_list_.begin(); it != trans_object_list_.end();) {
    // This reference keeps the object alive to the end of the pass, even after its parent and the
    // list have let go of it.
    RefPtr<GameObject> keep = *it;
    GameObject& o = *keep;
    SkeletonAnimation* skeleton = o.skeleton_;
    if (!skeleton) {
      o.removeFromParent();
      it = trans_object_list_.erase(it);
      continue;
    }
    o.pos_x_ = skeleton->getPositionX();
    o.pos_y_ = skeleton->getPositionY();
    const bool on_screen = o.pos_x_ >= kScreenLeft && o.pos_x_ <= kScreenRight;
    // The fox skips only what lies to the right of the screen, so objects beyond the left edge
    // still reach the looping step below. For the other forms both sides are skipped, and the
    // object is hidden until it is in range.
    if (fox ? o.pos_x_ > kScreenRight : !on_screen) {
      if (!fox) skeleton->setVisible(false);
      ++it;
      continue;
    }
    if (!fox && o.state_ != OBJ_STATE_REMOVED) skeleton->setVisible(o.state_ != kGoneState);
    const Rect box = skeleton->getBoundingBox();
    const bool touched = CollisionPlayerTrans(box);
    // Read anew for each object, because SetTransSuperTimeBlink sets both clocks: after one hit
    // the next object in the same frame can no longer hurt the hero.
    const bool can_pick = form_.trans_nopick_time_ <= 0;
    const bool can_hit = hero_.trans_hit_time_ <= 0;
    switch (o.kind_) {
      case ObjectType_TransFlyer:
        if (o.state_ == OBJ_STATE_ACTIVE && CollisionRacoonSuri(box)) {
          PlaySe(sound::kSeTr06);
          SetEffect(kBurstEffect, o.pos_x_, o.pos_y_, kObjectZ, false, 1.6f, false);
          CheckSplashDamage(o.pos_x_, o.pos_y_, kSplashSize);
        } else if (o.state_ == OBJ_STATE_ACTIVE && can_hit && touched) {
          SetEffect(kBurstEffect, o.pos_x_, o.pos_y_, kObjectZ, false, 1.0f, false);
          o.state_ = kGoneState;
          SetTransSuperTimeBlink();
        }
        // Not an else: a flyer that is in kShotState after the splash check above pays in this
        // same pass. Going on to kGoneState at once makes it pay a single time.
        if (o.state_ == kShotState) {
          gems(o, kFlyerGems);
          o.state_ = kGoneState;
        }
        break;
      case ObjectType_TransBrute:
        if (o.state_ == OBJ_STATE_ACTIVE && touched) {
          // A punch counts only while its window is open and when it goes the brute's way, 0 for
          // low and 1 for high. Otherwise the touch hurts the hero, unless he is still covered by
          // his last hit.
          if (hero_.gorilla_attacking_ && o.sub_phase_ == form_.gorilla_dir_) {
            o.state_ = kShotState;
            PlaySe(sound::kSeTr09);
            gems(o, kBruteGems);
            SetEffect(kPunchEffect, o.pos_x_, o.pos_y_, kObjectZ, false, 1.0f, false);
            const bool low = o.sub_phase_ == 0;
            skeleton->setAnimation(0, low ? "enemy_01_out" : "enemy_02_out", false);
            skeleton->stopAllActions();
            skeleton->runAction(MoveTo::create(0.5f, {o.pos_x_ + 1500, low ? -500.0f : 1500.0f}));
          } else if (can_hit) {
            SetEffect(kBurstEffect, o.pos_x_, o.pos_y_, kObjectZ, false, 1.0f, false);
            o.state_ = kGoneState;
            SetTransSuperTimeBlink();
          }
        } else if (o.state_ == kShotState && (o.pos_y_ > 1400 || o.pos_y_ < -1000)) {
          o.state_ = kGoneState;
        }
        break;
      case ObjectType_TransPoint:
        if (o.state_ == OBJ_STATE_ACTIVE && can_pick && touched) {
          o.state_ = kGoneState;
          skeleton->setVisible(false);
          PlaySe(sound::kSeIte01);
          const int size = std::clamp(o.spine_id_ - 33, 0, 2);
          const int base = kItemGems[size][fox ? 0 : 1];
          const float item = GameManager::GetInstance()->getGameAbilityData(kScoreItemPassive[size]);
          // The item's own passive is added before the percentage. Skin 34 outside fox form with
          // an item passive of 2 and a gem passive of 10 gives 12 + 2 = 14, then 15.4, paid as 15.
          AddScore(WithPassive(static_cast<float>(static_cast<int>(static_cast<float>(base) + item)), kGemPassive));
          pickup(o, 21);
        }
        break;
      case ObjectType_TransGold:
        if (o.state_ == OBJ_STATE_ACTIVE && can_pick && touched) {
          o.state_ = kGoneState;
          skeleton->setVisible(false);
          const bool gold = o.spine_id_ == 26;
          AddCoin(gold ? 50 + static_cast<int>(PassiveValue(kGoldCoinPassive))
                       : 10 + static_cast<int>(PassiveValue(kSilverCoinPassive)));
          PlaySe(sound::kSeIte02);
          SetGetEffect(gold ? 15 : 16, o.pos_x_, o.pos_y_, kObjectZ, true, 1.0f);
        }
        break;
      case ObjectType_TransMeteor:
        if (o.state_ == OBJ_STATE_ACTIVE && can_hit && touched) {
          // The meteor stays in kShotState until its next pass, which turns it to kGoneState and
          // lets it be removed. Having left OBJ_STATE_ACTIVE, it cannot hit twice.
          o.state_ = kShotState;
          PlaySe(sound::kSeTr06);
          SetEffect(kBurstEffect, o.pos_x_, o.pos_y_, kObjectZ, false, 1.6f, false);
          SetTransSuperTimeBlink();
        } else if (o.state_ == kShotState) {
          o.state_ = kGoneState;
        }
        break;
      default: break;
    }
    const bool passed = dir == 1 ? o.pos_x_ < kLeaveLeft : o.pos_x_ > 1500;
    // A picked fox object is not removed here but runs on hidden until it has passed, at -701 for
    // example with map_dir_ 1, since it is needed again for the next lap.
    if (!(o.pos_y_ < -100 || (o.state_ == kGoneState && !fox) || passed)) {
      ++it;
      continue;
    }
    if (IsFoxMapObject(o)) {
      SetAgainFoxObject(&o);
      ++it;
      continue;
    }
    // The skeleton and its object are separate children of the layer, so both have to be taken off
    // before the list entry goes.
    skeleton->removeChildByTag(kMeteorTailTag);
    skeleton->stopAllActions();
    skeleton->removeFromParent();
    o.removeFromParent();
    it = trans_object_list_.erase(it);
  }
  if (!fox) return;
  // Must come after the objects: those leaving in this frame still need the marker's old place to
  // line up with their lap. The marker then jumps about one map length, to the end of the lap just
  // laid; with a loop_x_ of 6000 it goes from -701 to 5350.
  for (auto& marker : fox_end_markers_) {
    if (!marker) continue;
    if (dir == 1 && marker->getPositionX() < kLeaveLeft) marker->setPositionX(marker->loop_x_ - kFoxLoopBack);
    if (dir == -1 && marker->getPositionX() > kScreenRight) marker->setPositionX(marker->loop_x_ + 1850);
  }
}

// Called by TransEnd. Flyers and brutes go up in a burst, while coins, gems and meteors just
// vanish. The sound is played once after the loop, however many burst.
void GameLayer::ClearTransObjects() {
  bool burst = false;
  for (auto& object : trans_object_list_) {
    GameObject& o = *object;
    if (SkeletonAnimation* skeleton = o.skeleton_) {
      if (o.kind_ == ObjectType_TransFlyer || o.kind_ == ObjectType_TransBrute) {
        SetEffect(kBurstEffect, skeleton->getPositionX(), skeleton->getPositionY(), kObjectZ, false, 1.0f, false);
        burst = true;
      }
      skeleton->stopAllActions();
      skeleton->removeFromParent();
    }
    o.removeFromParent();
  }
  trans_object_list_.clear();
  if (burst) PlaySe(sound::kSeTr06);
}

// The bonus game holds still while a page is up: its objects with their skeletons and the meteors' tails, and the
// fox maps' end markers, which carry the maps' loop and would otherwise run on alone.
void GameLayer::PauseTransObjects() {
  for (auto& object : trans_object_list_) {
    if (SkeletonAnimation* skeleton = object->skeleton_) {
      skeleton->pause();
      if (Node* tail = skeleton->getChildByTag(kMeteorTailTag)) tail->pause();
    }
    object->pause();
  }
  for (auto& marker : fox_end_markers_)
    if (marker) marker->pause();
}

// Has to reach the same nodes as PauseTransObjects; a node paused there and left out here would
// stay frozen.
void GameLayer::ResumeTransObjects() {
  for (auto& object : trans_object_list_) {
    if (SkeletonAnimation* skeleton = object->skeleton_) {
      skeleton->resume();
      if (Node* tail = skeleton->getChildByTag(kMeteorTailTag)) tail->resume();
    }
    object->resume();
  }
  for (auto& marker : fox_end_markers_)
    if (marker) marker->resume();
}

}  // namespace game
