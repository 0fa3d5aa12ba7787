// Building the course from the mode's tile maps: the stage map, the six event maps laid end to end, or the endless
// segments (their stream is in game_layer_endless.cpp). Both builders, the main list's and the event dungeon's, are
// one implementation that differs by where objects go and how end markers count.
#include "engine/base/log.h"
#include "engine/sprite/sprite.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/game_manager.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/play/course/course_build.h"
#include "game/play/course/object_grammar.h"
#include "game/play/effects/spine_rows.h"
#include "game/play/game_layer.h"
#include "game/prelude.h"

namespace game {
namespace {

// The groups of a map, in the order they are read, with the kind their objects start with.
struct GroupSpec {
  const char* name;
  int kind;
};
// Objects are appended to the list in this order, group after group, and each group is read by a
// builder of its own, so a "begin" point does not carry over into the next group.
constexpr GroupSpec kGroups[] = {
    {"ground", ObjectType_Ground}, {"floor1", ObjectType_Floor1}, {"floor2", ObjectType_Floor2},
    {"floor3", ObjectType_Floor3}, {"gold", ObjectType_Gold},     {"trap", ObjectType_Trap},
    {"point", ObjectType_Point},   {"suri", ObjectType_Suri},     {"item", ObjectType_Random},
};

constexpr int kObjectZ = 1;
constexpr int kFogZ = 5;
constexpr int kGoalFrontZ = 5;
// DivideBossTargetObject looks the zone up by this same number when it splits the floor.
constexpr int kSafetyZoneTag = 10002;
constexpr int kEndlessThemeRow = 13;
constexpr int kTypeLimit = 127;
constexpr int kTextArmourGuide = 611;
constexpr int kTextSafeZone = 612;
constexpr int kTextJumpHere = 613;
constexpr int kTeleportHeight = 170;
constexpr std::string_view kArmourGuideLayout = "ui/ingame/hespin_ingame_armor_guide.csb";
// Indexed directly by the group kind, which relies on the kinds from ObjectType_Floor1 to
// ObjectType_Floor3 being 0, 1 and 2.
constexpr std::string_view kSafetyZoneLayouts[3] = {"ui/ingame/hespin_ingame_safety_zone_1.csb",
                                                    "ui/ingame/hespin_ingame_safety_zone_2.csb",
                                                    "ui/ingame/hespin_ingame_safety_zone_3.csb"};
constexpr std::string_view kSegmentEndSprite = "etc/ingame_point.png";

void SetLayoutText(Node* tree, std::string_view path, int text) {
  // A layout without a label at this path is left as it is.
  if (auto* label = LayoutChild<Text>(tree, path)) label->setString(TextOf(text));
}

// Where one map's objects go and how its markers count.
struct Target {
  ObjectList& list;
  bool last_map;
  int chunk;
  bool event;  // the event dungeon's twin
};

// What a course looks like, from the run's theme and the player's equipment.
struct Looks {
  CourseLooks course;
  std::string floor_skin;
  std::string pet_skin;
  bool armour_guide = false;
};

Looks LooksOfRun() {
  const GameManager& run = *GameManager::GetInstance();
  const UserManager& user = *UserManager::GetInstance();
  Looks looks;
  // A row outside the theme table leaves the floor skin empty, and Build then sets no theme skin
  // on the floors.
  const int theme = CourseThemeRow(run.game_mode_, run.cur_stage_.chapter, run.reverse_mode_);
  if (theme >= 0 && theme < kMapThemeCount) {
    looks.floor_skin = g_map_theme_data[theme].skin;
    std::copy(std::begin(g_map_theme_data[theme].enemy_effect), std::end(g_map_theme_data[theme].enemy_effect),
              looks.course.enemy_rows);
  }
  if (user.equip_weapon_ >= 0 && user.equip_weapon_ < kWeaponCount) {
    looks.course.weapon_effect = g_weapon_data[user.equip_weapon_].effect_id;
  }
  if (user.equip_pet_ >= 0 && user.equip_pet_ < kPetCount) looks.pet_skin = g_pet_data[user.equip_pet_].skin_name;
  const _stStageData& stage = run.cur_stage_;
  looks.armour_guide =
      stage.chapter == 1 && (stage.stage == 6 || stage.stage == 9) && stage.stage_type != STAGE_TYPE_ENDLESS;
  return looks;
}

// Objects of the stage's last map repeat unless the stage type ends the run at its goal.
bool StageRecycles() {
  // These three types get a goal instead: MarkEnd turns an end marker that does not repeat into
  // the goal floor.
  const int type = GameManager::GetInstance()->cur_stage_.stage_type;
  return type != STAGE_TYPE_NORMAL && type != STAGE_TYPE_BOSS_CHASE && type != STAGE_TYPE_JUMP_LIMIT;
}

class GroupBuilder {
 public:
  GroupBuilder(GameLayer& layer, const Target& target) : layer_(layer), target_(target), looks_(LooksOfRun()) {}

  void Build(TMXTiledMap* map, std::string_view group_name, int group_kind);

 private:
  void MarkEnd(GameObject& o, float x, float y);
  void AddGuides(GameObject& o, int group_kind);
  void MakeGoalPiece(GameObject& goal, int row, int skeleton_z);

  GameLayer& layer_;
  // Held by reference, so the target has to outlive the builder. BuildGroup keeps to this by
  // creating and using the builder within one expression.
  const Target& target_;
  Looks looks_;
  Vec2 begin_;  // movements are measured from the group's "begin" point
  Vec2 goal_position_;
  // Set by MarkEnd while the group is being read; the goal pieces are added only after the loop.
  bool goal_pending_ = false;
};

// Turns one group of the map into game objects: reads the kind and look, attaches a skeleton,
// handles start and end markers, sets up movement and appends the object to the target list. A
// missing map or group adds nothing.
void GroupBuilder::Build(TMXTiledMap* map, std::string_view group_name, int group_kind) {
  const TMXObjectGroup* group = map ? map->getObjectGroup(group_name) : nullptr;
  if (!group) return;
  Log("group {} loaded", group_name);
  CourseRecord& c = layer_.course_;
  const int mode = GameManager::GetInstance()->game_mode_;
  const bool recycles = StageRecycles();

  for (const ValueMap& properties : group->getObjects()) {
    const float map_x = properties["x"].asFloat();
    const float y = properties["y"].asFloat();
    // Stage maps keep their own coordinates. Elsewhere the chunk offset is added and the fraction
    // dropped: 130.6 with an offset of 5200 becomes 5330.
    const float x = mode == GAME_MODE_STAGE ? map_x : std::trunc(map_x + c.chunk_offset_x_);
    const std::string type = properties["type"].asString().substr(0, kTypeLimit);
    if (type == "begin") {
      // Applies to the objects read after it, so the marker has to come before the moving objects
      // it serves.
      begin_ = {x, y};
      continue;
    }

    RefPtr<GameObject> object = GameObject::create();
    GameObject& o = *object;
    o.kind_ = group_kind;
    o.move_mode_ = MOVE_NONE;
    o.course_ = c.load_course_;
    o.chunk_ = target_.chunk;
    ApplyKeywords(o, type, c.enemy_hp_cut_);
    // This call can replace the group's kind with a more specific one, which is why the tests
    // below read o.kind_. On failure the object is in no list and no layer yet, and is released
    // with the local pointer.
    if (!ApplyKindRow(o, group_kind, type, properties["name"].asInt(), looks_.course)) {
      Log("load error : group={}", group_name);
      continue;
    }
    if (o.kind_ == ObjectType_Gold) ++c.coin_total_[o.spine_id_ == 27 ? 0 : 1];
    // Relies on the looks of score items starting at row 33: row 35 counts in slot 2.
    if (o.kind_ == ObjectType_Point) ++c.score_item_total_[o.spine_id_ - 33];

    layer_.addChild(&o, kObjectZ);
    SkeletonAnimation* skeleton = o.skeleton_ = layer_.GetSpineData(o.spine_id_);
    // Made invisible through its opacity only; the object is built and stays in play like the
    // others.
    if (o.kind_ == ObjectType_AirLarge) skeleton->setOpacity(0);
    if (o.kind_ == ObjectType_BossFloor) {
      // The boss floor kind serves only to set the flag, after which the object is an ordinary
      // floor of its group. This has to happen before AddGuides, which tests the flag and the
      // group kind.
      o.kind_ = group_kind;
      o.is_boss_target_ = true;
    }
    AddGuides(o, group_kind);
    if (o.kind_ < ObjectType_BossDeath && !looks_.floor_skin.empty()) skeleton->setSkin(looks_.floor_skin);
    if (o.kind_ == ObjectType_Point && !looks_.pet_skin.empty()) skeleton->setSkin(looks_.pet_skin);
    // Time, electric and teleport floors are measured in their first pose; the hero meets the last three on a
    // rectangle of that width and a fixed height.
    const bool measured = o.kind_ == ObjectType_TimeFloor || o.kind_ == ObjectType_Electric ||
                          o.kind_ == ObjectType_TeleportStart || o.kind_ == ObjectType_TeleportEnd;
    if (measured) {
      skeleton->setAnimation(0, "idle", false);
      // Applies the first pose without advancing time, so that the bounding box belongs to it.
      skeleton->update(0);
      const Rect box = skeleton->getBoundingBox();
      o.width_ = static_cast<int>(box.size.width);
      o.height_ = o.kind_ == ObjectType_TimeFloor ? static_cast<int>(box.size.height) : kTeleportHeight;
    }
    o.inset_ = StandInset(o.spine_id_);
    const bool alt_idle = o.kind_ == ObjectType_TimeFloor && o.alt_phase_;
    // Also replaces the unlooped animation that was set for measuring.
    skeleton->setAnimation(0, alt_idle ? "idle_2" : layer_.GetSpineAni(o.spine_id_), true);
    layer_.addChild(skeleton, o.kind_ == ObjectType_Smog ? kFogZ : kObjectZ);
    if (o.kind_ == ObjectType_Smog || o.kind_ == ObjectType_Hold) skeleton->setVisible(false);

    o.state_ = OBJ_STATE_ACTIVE;
    o.pos_x_ = x;
    o.pos_y_ = y;
    skeleton->setPosition(x, y);
    // Has to be set before the markers are handled, because MarkEnd reads it to decide between
    // repeating and a goal.
    o.is_recyclable_ = target_.last_map && recycles;

    if (type.size() > 1) {
      if (type == "start") {
        // Only the first start marker of a course counts. SetGameObjects raises the flag, so of
        // the event dungeon's maps laid end to end just one supplies the start.
        if (c.await_start_) {
          layer_.start_obj_ = &o;
          if (!target_.event) c.start_pos_x_ = x, c.start_pos_y_ = y;
          c.await_start_ = false;
          o.is_start_ = true;
          c.start_x_ = static_cast<int>(x);
          c.start_y_ = static_cast<int>(y);
          // Puts the skeleton into its idle pose before the start floor's size is taken.
          skeleton->update(0);
          const Rect box = skeleton->getBoundingBox();
          c.start_h_ = static_cast<int>(box.size.height);
          c.start_w_ = static_cast<int>(box.size.width);
          Log("map start x={} y={} start_x_gap={} type={} h={}, w={}", x, y, c.start_x_, o.kind_, c.start_h_,
              c.start_w_);
        }
      } else if (type == "end") {
        MarkEnd(o, x, y);
      } else if (o.kind_ != ObjectType_Spring && !(o.kind_ >= ObjectType_Smog && o.kind_ <= ObjectType_SelfBoom)) {
        // Springs and the kinds from ObjectType_Smog to ObjectType_SelfBoom are left out, so their
        // type text is not read as a movement.
        ApplyMoveWords(o, type);
      }
    }
    if (o.move_mode_ > MOVE_NONE) {
      // The object's place on the map is the far end of its movement. With begin at (400, 200) and
      // the object at (700, 300) the offset is (300, 100), and the skeleton starts at begin while
      // pos_x_ and pos_y_ keep the map position.
      o.move_dx_ = x - begin_.x;
      o.move_dy_ = y - begin_.y;
      o.skeleton_->setPosition(begin_);
    }
    // A teleport's end pairs with the object just before it; with none there is nothing to pair.
    if (o.kind_ == ObjectType_TeleportEnd && !target_.list.empty()) {
      // Stores the jump on the start, not on the end: a start at x = 500 and an end at x = 1400
      // give a teleport_dx_ of 900. The start must therefore directly precede its end in the list.
      GameObject& start = *target_.list.back();
      start.teleport_dx_ = x - start.pos_x_;
      start.teleport_dy_ = y - start.pos_y_;
    }
    if (!target_.event && mode == GAME_MODE_ENDLESS && c.segment_count_ > 0) {
      // Laps of a repeating chunk are laid by the loop marker, which stands one gap past the lap before, so an
      // object is recorded by where its skeleton starts within its chunk: a moving one at its group's begin point.
      o.loop_x_ = o.skeleton_->getPositionX() - c.chunk_offset_x_;
      o.loop_y_ = o.skeleton_->getPositionY();
      // Segments laid after the first one are set moving as soon as they are built.
      StartObjectMoves(layer_, o);
    }
    target_.list.push_back(object);
  }

  // In the endless mode the goal pieces are held back until more than four segments have been
  // counted.
  if (!goal_pending_ || (!target_.event && mode == GAME_MODE_ENDLESS && c.segment_count_ <= 4)) return;
  RefPtr<GameObject> back = GameObject::create();
  // The back piece is drawn on the layer of the course objects and the front piece above them.
  MakeGoalPiece(*back, kRowGoalBack, kObjectZ);
  RefPtr<GameObject> front = GameObject::create();
  MakeGoalPiece(*front, kRowGoalFront, kGoalFrontZ);
}

void GroupBuilder::MarkEnd(GameObject& o, float x, float y) {
  CourseRecord& c = layer_.course_;
  const int mode = GameManager::GetInstance()->game_mode_;
  if (target_.event) layer_.event_end_objs_[target_.chunk] = &o;
  // The event dungeon's last end does not repeat, whatever the stage type says, and so becomes the
  // goal below.
  if (target_.event && target_.last_map) o.is_recyclable_ = false;
  // Recorded before the early return, since SetGameObjects places the next event map by it even
  // when this map is not the last.
  c.map_end_x_ = x;
  if (mode != GAME_MODE_STAGE && !target_.last_map) return;
  o.is_end_ = true;
  layer_.end_obj_ = &o;
  if (!o.is_recyclable_) {
    // The end of the run: a goal floor, with the goal pieces added after the group.
    goal_position_ = {x, y};
    // The old skeleton leaves the layer before the pointer is overwritten; afterwards nothing here
    // could reach it to remove it. Children attached to it, such as guides, go with it.
    o.skeleton_->removeFromParent();
    o.skeleton_ = layer_.GetSpineData(kRowGoalFloor);
    o.skeleton_->setAnimation(0, layer_.GetSpineAni(kRowGoalFloor), true);
    o.skeleton_->setPosition(x, y);
    o.skeleton_->setScaleX(static_cast<float>(layer_.scroll_.map_dir_));
    layer_.addChild(o.skeleton_, kObjectZ);
    goal_pending_ = true;
  }
  c.map_total_x_ += static_cast<int>(x);
  c.map_end_pos_ += static_cast<int>(x);
  Log("map end x={} y={}", x, y);
  if (mode == GAME_MODE_ENDLESS && !target_.event) {
    auto* point = Sprite::create(kSegmentEndSprite);
    if (!point) return;
    const float width = o.skeleton_->getBoundingBox().size.width;
    // Placed relative to the end floor's width: a floor 500 wide puts the sign at x = 385. As a
    // child of the skeleton it moves along with the floor.
    point->setPosition(width / 2 + 135, 295);
    point->setScale(1.5f);
    point->setName("last_Img");
    o.skeleton_->addChild(point, 0);
  }
}

void GroupBuilder::MakeGoalPiece(GameObject& goal, int row, int skeleton_z) {
  goal.kind_ = ObjectType_Goal;
  goal.move_mode_ = MOVE_NONE;
  goal.state_ = OBJ_STATE_ACTIVE;
  goal.is_end_ = true;
  goal.spine_id_ = row;
  // Uses the position MarkEnd stored, so this may run only once an end has been marked.
  goal.pos_x_ = goal_position_.x;
  goal.pos_y_ = goal_position_.y;
  goal.skeleton_ = layer_.GetSpineData(row);
  goal.skeleton_->setAnimation(0, layer_.GetSpineAni(row), true);
  goal.skeleton_->setBlendMode(BlendMode::kNormal);
  goal.skeleton_->setPosition(goal_position_);
  goal.skeleton_->setScaleX(static_cast<float>(layer_.scroll_.map_dir_));
  layer_.addChild(goal.skeleton_, skeleton_z);
  layer_.addChild(&goal, kObjectZ);
  // Gives the list a reference of its own, so the piece lives on after Build drops its local
  // pointer.
  target_.list.emplace_back(&goal);
}

// The armour guide over weapon pick-ups and the safety zone over boss-target floors.
void GroupBuilder::AddGuides(GameObject& o, int group_kind) {
  // The guides are attached to the object's skeleton, not to the layer, so they scroll and move
  // with it.
  SkeletonAnimation* skeleton = o.skeleton_;
  if (o.kind_ == ObjectType_Suri && looks_.armour_guide) {
    if (target_.event) {
      auto* guide = SkeletonAnimation::create("spine_effect/armor_guide.json", "spine_effect/effect_2.atlas", 1.0f);
      guide->setAnimation(0, "idle", true);
      skeleton->addChild(guide);
    } else {
      Node* guide = LayoutReader::load(kArmourGuideLayout);
      SetLayoutText(guide, "node_armor/armor_arrow/armor_text", kTextArmourGuide);
      skeleton->addChild(guide);
      LayoutReader::playTimeline(guide, "idle", true);
    }
  }
  // The safety zone exists for the three floor kinds only, and this test also keeps the layout
  // index in range.
  if (!o.is_boss_target_ || group_kind < ObjectType_Floor1 || group_kind > ObjectType_Floor3) return;
  if (target_.event) {
    SkeletonAnimation* zone = layer_.GetSpineData(kRowSafetyZone);
    zone->setAnimation(0, layer_.GetSpineAni(kRowSafetyZone + group_kind), true);
    // The tag is how the boss attack finds the zone again when the floor splits.
    skeleton->addChild(zone, 0, kSafetyZoneTag);
  } else {
    Node* zone = LayoutReader::load(kSafetyZoneLayouts[group_kind]);
    SetLayoutText(zone, "node_safe/node_safe_mark/safe_text", kTextSafeZone);
    SetLayoutText(zone, "node_safe/here_text", kTextJumpHere);
    skeleton->addChild(zone, 0, kSafetyZoneTag);
    LayoutReader::playTimeline(zone, "idle", true);
  }
}

void BuildGroup(GameLayer& layer, TMXTiledMap* map, std::string_view group, int kind, const Target& target) {
  GroupBuilder(layer, target).Build(map, group, kind);
}

}  // namespace

int CourseThemeRow(int game_mode, int chapter, bool reverse) {
  if (game_mode != GAME_MODE_STAGE) return kEndlessThemeRow;
  // Chapter 2 gives row 2, or row 5 when reversed. The result is not limited to the table, and
  // chapter 0 gives -2, so callers check the range before they use it.
  return (chapter - 1) * 2 + (reverse ? 3 : 0);
}

void StartObjectMoves(GameLayer& layer, GameObject& o) {
  SkeletonAnimation* skeleton = o.skeleton_;
  if (!skeleton) return;
  // Makes the call repeatable: without it a second call would add a second scroll, and the object
  // would run at twice the speed.
  skeleton->stopAllActions();
  skeleton->runAction(layer.GetRepeatAction(0, 1.0f, layer.scroll_.map_speed_, 0));
  // An object that waits for a landing still scrolls; only its own movement is left for later.
  if (o.move_mode_ == MOVE_NONE || o.move_on_land_) return;
  const int dx = static_cast<int>(o.move_dx_);
  if (o.move_mode_ == MOVE_CEND) {
    // The second distance is the size of dx, not move_dy_: a dx of -300 passes -300 and 300.
    skeleton->runAction(layer.GetRepeatAction(2, o.move_time_, dx, std::abs(dx)));
  } else {
    skeleton->runAction(layer.GetRepeatAction(1, o.move_time_, dx, static_cast<int>(o.move_dy_)));
  }
}

void BuildCourseMap(GameLayer& layer, TMXTiledMap* map, ObjectList& list, bool last_map, int chunk, bool event) {
  const Target target{list, last_map, chunk, event};
  for (const GroupSpec& group : kGroups) BuildGroup(layer, map, group.name, group.kind, target);
}

// Removes the object for good, where PutOutOfPlay only takes it out of use. Loops have to go on
// from the returned iterator, as the one passed in is no longer valid.
ObjectList::iterator DiscardObject(ObjectList& list, ObjectList::iterator it) {
  GameObject& o = **it;
  if (o.skeleton_) o.skeleton_->removeFromParent();
  o.skeleton_ = nullptr;
  o.removeFromParent();
  // Comes last because the list may hold the final reference to the object, and o must not be used
  // once it is erased.
  return list.erase(it);
}

// The object stays in its list and in the layer, so this can be called while the list is being
// walked.
void PutOutOfPlay(GameObject& o) {
  if (SkeletonAnimation* skeleton = o.skeleton_) {
    skeleton->stopAllActions();
    skeleton->setVisible(false);
    skeleton->pause();
  }
  o.stopAllActions();
  o.setVisible(false);
  o.pause();
  o.state_ = OBJ_STATE_REMOVED;
}

// Resets the counters and builds the course for the current mode. The resets come first because
// the builder adds to the totals and reads the start flag and the chunk offset.
void GameLayer::SetGameObjects() {
  CourseRecord& c = course_;
  scroll_.freeze_time_ = 0;
  c.await_start_ = true;
  c.map_total_x_ = c.map_end_pos_ = 0;
  c.map_end_x_ = c.chunk_offset_x_ = 0;
  std::fill(std::begin(c.coin_total_), std::end(c.coin_total_), 0);
  std::fill(std::begin(c.score_item_total_), std::end(c.score_item_total_), 0);
  GameManager& run = *GameManager::GetInstance();

  switch (run.game_mode_) {
    case GAME_MODE_STAGE: {
      const bool master = UserManager::GetInstance()->master_mode_;
      run.hit_penalty_ = master ? run.cur_stage_.master_hit_penalty : run.cur_stage_.hit_penalty;
      const std::string_view file = master ? run.cur_stage_.master_map_file : run.cur_stage_.map_file;
      Log("==== stage mode load map : {} ===== ", file);
      // Held only while the course is built from it. If the map cannot be loaded, the builder
      // finds no groups and adds no objects.
      RefPtr<TMXTiledMap> map = TMXTiledMap::create(file);
      BuildCourseMap(*this, map.get(), object_list_, true, 0, false);
      if (scroll_.map_dir_ == -1) ChangeFirstToLast();
      return;
    }
    case GAME_MODE_EVENT_DUNGEON:
      for (int i = 0; i < kEventMaps; ++i) {
        const _stEventStageData& row = g_event_stage_data[i];
        Log("==== stage mode load map : {} ===== ", row.map_file);
        RefPtr<TMXTiledMap> map = TMXTiledMap::create(row.map_file);
        // Set before the map is built, because Build copies it into each object.
        c.load_course_ = row.chapter;
        BuildCourseMap(*this, map.get(), event_lists_[i], i == kEventMaps - 1, i, true);
        // The end already includes this map's own offset, so the maps line up one after another:
        // an end at 5000 starts the next map at 5200.
        c.chunk_offset_x_ = c.map_end_x_ + kChunkGap;
      }
      return;
    default:
      // Has to be zero before the first segment is loaded, since Build treats objects differently
      // once segments have been counted.
      c.segment_count_ = 0;
      c.chunk_count_ = 1;
      std::fill(std::begin(run.endless_course_values_), std::end(run.endless_course_values_), 0);
      std::fill(std::begin(c.course_first_row_), std::end(c.course_first_row_), -1);
      std::fill(std::begin(c.course_row_count_), std::end(c.course_row_count_), 0);
      LoadNextGameObjects(true);
      return;
  }
}

void GameLayer::SetObjGroup(TMXTiledMap* map, const char* group, int kind, bool last_map, int chunk) {
  // The temporary target lives until the call returns, which is as long as the builder needs it.
  BuildGroup(*this, map, group, kind, {object_list_, last_map, chunk, false});
}

void GameLayer::SetObjGroup2(TMXTiledMap* map, const char* group, int kind, ObjectList& list, bool last_map,
                             int map_index) {
  BuildGroup(*this, map, group, kind, {list, last_map, map_index, true});
}

void GameLayer::ChangeFirstToLast() {
  for (const RefPtr<GameObject>& o : object_list_) {
    // At most one object carries this flag, because Build accepts a single start marker.
    if (!o->is_start_) continue;
    o->pos_x_ = static_cast<float>(course_.start_x_);
    o->pos_y_ = static_cast<float>(course_.start_y_);
    if (o->skeleton_) o->skeleton_->setPosition(o->pos_x_, o->pos_y_);
  }
}

// The namespace has to be written out; an unqualified call would find this member and recurse
// without end. The same holds for GetSpineAni below.
SkeletonAnimation* GameLayer::GetSpineData(int id) { return game::GetSpineData(id); }

std::string GameLayer::GetSpineAni(const int& id) { return game::GetSpineAni(id); }

}  // namespace game
