// The endless stream of course segments, the hand-over between them, recycling passed objects, and freezing the
// course.
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "game/model/game_manager.h"
#include "game/play/course/course_build.h"
#include "game/play/game_bg.h"
#include "game/play/objects/object_pass.h"
#include "game/play/play_screens.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr int kEndlessSegments = 6;
constexpr int kChunksPerSegment = 3;
constexpr float kMeterHealStep = 400;  // metres between endless heal items
constexpr float kMeterHealLife = 7.0f;
constexpr int kObjectZ = 1;
// How long the hand-over between segments shows the dimmed course before the next one drops in, seconds.
constexpr float kHandOverTime = 1.2f;
constexpr char kHandOverKey[] = "segment_hand_over";

}  // namespace

void GameLayer::LoadNextGameObjects(bool first) {
  CourseRecord& c = course_;
  GameManager& run = *GameManager::GetInstance();
  if (!loop_marker_) {
    loop_marker_ = GameObject::create();
    addChild(loop_marker_.get());
  }
  if (first) {
    for (const _stEndlessStageData& row : g_endless_stage_data) {
      if (row.chapter >= 1 && row.chapter <= kEndlessCourseCount) ++c.course_row_count_[row.chapter - 1];
    }
  } else {
    // Only the newest segment may repeat: what is left of the earlier ones has been passed for good.
    for (const RefPtr<GameObject>& object : object_list_) object->is_recyclable_ = false;
    if (GameObject* end = end_obj_.get()) {
      end->is_end_ = false;
      c.map_end_x_ = end->skeleton_ ? end->skeleton_->getPositionX() : end->pos_x_;
      c.chunk_offset_x_ = c.map_end_x_ + kChunkGap;
    }
  }
  if (c.segment_count_ >= kEndlessSegments) return;

  const int course = c.segment_count_ + 1;
  int first_row = 0;
  for (int i = 0; i < course - 1; ++i) first_row += c.course_row_count_[i];
  const int rows = c.course_row_count_[course - 1];
  int previous = -1;
  for (int j = 0; j < kChunksPerSegment; ++j) {
    int draw = RandInt(0, rows - 1);
    // Neighbouring chunks are never the same map; a course of a single row can only repeat it.
    while (j > 0 && rows > 1 && draw == previous) draw = RandInt(0, rows - 1);
    previous = draw;
    const int row = first_row + draw;
    const _stEndlessStageData& data = g_endless_stage_data[row];
    if (j == 0) c.course_first_row_[course - 1] = row;
    c.load_course_ = data.chapter;
    run.endless_course_values_[row] = data.hit_penalty;
    Log("==== endless mode load map i={} j={}: {} ===== ", c.segment_count_, j, data.map_file);
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(data.map_file);
    BuildCourseMap(*this, map.get(), object_list_, j == kChunksPerSegment - 1, c.chunk_count_, false);
    c.chunk_offset_x_ = c.map_end_x_ + kChunkGap;
    ++c.chunk_count_;
  }
  ++c.segment_count_;
  if (first || scroll_.map_dir_ != 1) return;

  // The loop marker stands one gap past the segment's end, where a lap of its last chunk would begin.
  if (GameObject* end = end_obj_.get(); end && end->skeleton_) {
    c.loop_end_x_ = static_cast<int>(end->skeleton_->getPositionX());
  }
  loop_marker_->setPosition(static_cast<float>(c.loop_end_x_) + kChunkGap, 0);
  loop_marker_->stopAllActions();
  loop_marker_->runAction(GetRepeatAction(0, 1.0f, scroll_.map_speed_, 0));
}

// The hero drops onto the new segment's start and everything runs again.
void GameLayer::FinishSegmentHandOver() {
  if (fade_overlay_) fade_overlay_->runAction(FadeTo::create(0.3f, 0));
  if (g_interface) g_interface->setVisible(true);
  PauseHespin(false);
  if (boss_ && boss_->skeleton_) boss_->skeleton_->setVisible(false);
  hero_.player_state_ = PLAYER_STATE_FALL;
  // The fairy's carry froze with the paused layer; the hero is set down now, so the fairy leaves without it.
  fairy_carry_time_ = 0;
  unschedule("fairy_carry");
  if (HespinNode* hero = hero_node_) {
    hero->stopAllActions();
    hero->setPosition(course_.start_pos_x_ + 120, course_.start_pos_y_ + 300);
    hero->runAction(MoveBy::create(0.4f, {0, -1000}));
    hero_.hero_pos_ = hero_.hero_prev_pos_ = hero->getPosition();
  }
  for (SkeletonAnimation* fairy : {fairy_skel_, fairy2_skel_}) {
    if (fairy) fairy->runAction(MoveTo::create(2.0f, {-1000, 2000}));
  }
  resume();
  ResumeObjects();
  GameManager& run = *GameManager::GetInstance();
  run.endless_segment_ = std::min(run.endless_segment_ + 1, kEndlessSections - 1);
}

// The next segment goes in behind the cover, with the next course's background, frozen until the hero lands.
void GameLayer::LoadNextSegment() {
  LoadNextGameObjects(false);
  // The background takes the coming course's theme: the course counts on only when the hero lands in it.
  ++course_.cur_course_;
  ChangeMap(-1);
  --course_.cur_course_;
  PauseObjects(0, false);
}

void GameLayer::CallMapLoad(Node* /*node*/) {
  if (GameObject* end = end_obj_.get(); end && end->skeleton_) end->skeleton_->removeChildByName("last_Img");
  pause();
  PauseObjects(0, false);
  SetHespinAni("intro_spin", false, true);
  const Vec2 hero = hero_node_ ? hero_node_->getPosition() : hero_.hero_pos_;
  const Vec2 meet = hero + Vec2{50, 100};
  const Vec2 away{hero.x + 190, 1100};
  if (fairy_skel_) {
    fairy_skel_->setVisible(true);
    fairy_skel_->setAnimation(0, "clear_fairy_in", true);
    fairy_skel_->setScale(1.4f);
    fairy_skel_->setPosition(1500, 1000);
    fairy_skel_->runAction(
        Sequence::create(MoveTo::create(0.5f, meet), DelayTime::create(0.3f), MoveTo::create(0.5f, away)));
  }
  if (fairy2_skel_) {
    fairy2_skel_->setVisible(true);
    fairy2_skel_->setAnimation(0, "clear_fairy_out", true);
    fairy2_skel_->setScale(1.4f);
    fairy2_skel_->setPosition(-1000, 1000);
    fairy2_skel_->runAction(Sequence::create(MoveTo::create(0.5f, meet), DelayTime::create(0.3f),
                                             CallFuncN::create([this](Node* n) { CallEndlessNomarFairyEffect(n); }),
                                             MoveTo::create(0.5f, away)));
  }
  // The next segment's first start marker becomes the new start point.
  course_.await_start_ = true;
  if (OpenSectionResult(*this)) return;
  // With no section result to show, the layer loads the next segment itself and lets the hero drop in after a
  // moment, as the result would on closing.
  LoadNextSegment();
  Node* clock = getParent() ? getParent() : this;
  clock->scheduleOnce([this](float) { FinishSegmentHandOver(); }, kHandOverTime, kHandOverKey);
}

void GameLayer::SetAgainObject(GameObject* object) {
  GameObject& o = *object;
  SkeletonAnimation* skeleton = o.skeleton_;
  if (!skeleton || !loop_marker_) return;
  skeleton->stopAllActions();
  float x = loop_marker_->getPositionX() + o.loop_x_;
  if (scroll_.map_dir_ == -1) x -= static_cast<float>(course_.map_total_x_) + 100;
  skeleton->setPosition(x, o.loop_y_);
  StartObjectMoves(*this, o);
  skeleton->setVisible(true);

  switch (o.kind_) {
    case ObjectType_Suri:
    case ObjectType_StaminaPoint:
    case ObjectType_Stamina: skeleton->setAnimation(0, GetSpineAni(o.spine_id_), true); break;
    case ObjectType_TimeFloor:
      o.phase_time_ = o.phase_period_;
      o.phase_warned_ = false;
      skeleton->setAnimation(0, o.alt_phase_ ? "idle_2" : "idle", false);
      break;
    case ObjectType_Smog:
      skeleton->setAnimation(0, GetSpineAni(o.spine_id_), true);
      skeleton->setVisible(false);
      break;
    default: skeleton->setAnimation(0, "idle", true); break;
  }
  o.sleep_ = 0;
  o.state_ = OBJ_STATE_ACTIVE;
  o.is_divided_ = false;
  if (scroll_.map_dir_ == 1 && o.is_end_) loop_marker_->setPositionX(skeleton->getPositionX() + kChunkGap);
  if (scroll_.map_dir_ == -1 && o.is_start_) loop_marker_->setPositionX(skeleton->getPositionX() - kChunkGap);
}

void GameLayer::CheckEndlessCourseSpeed(int course) {
  if (GameManager::GetInstance()->game_mode_ != GAME_MODE_ENDLESS || course == course_.cur_course_) return;
  course_.cur_course_ = course;
  if (!boss_) return;
  boss_->state_ = BOSS_STATE_CHANGE;
  if (SkeletonAnimation* boss = boss_->skeleton_) {
    boss->runAction(MoveBy::create(0.5f, {static_cast<float>(scroll_.map_dir_ * -800), 0}));
    boss->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { ChangeEndlessBoss(); })));
  }
}

void GameLayer::CheckEndlessMeterPopHp() {
  GameManager& run = *GameManager::GetInstance();
  if (run.game_mode_ != GAME_MODE_ENDLESS) return;
  CourseRecord& c = course_;
  if (run.run_distance_ < static_cast<float>(c.meter_heal_count_ + 1) * kMeterHealStep) return;
  ++c.meter_heal_count_;
  RefPtr<GameObject> object = GameObject::create();
  GameObject& o = *object;
  o.kind_ = ObjectType_MeterStamina;
  o.move_mode_ = MOVE_NONE;
  o.course_ = c.load_course_;
  o.life_time_ = o.life_limit_ = kMeterHealLife;
  const bool big = c.meter_heal_count_ % 3 == 0;
  o.param_ = big ? 100 : 50;
  o.spine_id_ = big ? 40 : 38;
  addChild(&o, kObjectZ);
  o.skeleton_ = GetSpineData(o.spine_id_);
  o.skeleton_->setAnimation(0, GetSpineAni(o.spine_id_), true);
  addChild(o.skeleton_, kObjectZ);
  o.state_ = OBJ_STATE_ACTIVE;
  o.pos_x_ = hero_.hero_pos_.x + static_cast<float>(scroll_.map_dir_ * (RandInt(0, 300) + 200));
  o.pos_y_ = static_cast<float>(RandInt(0, 200) + 460);
  o.skeleton_->setPosition(o.pos_x_, o.pos_y_);
  o.is_recyclable_ = false;
  o.skeleton_->runAction(GetRepeatAction(3, 1.0f, 0, 0));
  object_list_.push_back(object);
}

void GameLayer::PauseObjects(const float& freeze_time, bool visible) {
  scroll_.freeze_time_ = freeze_time;
  if (loop_marker_) loop_marker_->pause();
  const bool clearing = hero_.player_state_ == PLAYER_STATE_CLEAR;
  ForEachObject([&](GameObject* object) {
    object->pause();
    if (!object->skeleton_) return;
    object->skeleton_->pause();
    if (!(clearing && object->is_end_)) object->skeleton_->setVisible(visible);
  });
}

void GameLayer::ResumeObjects() {
  if (loop_marker_) loop_marker_->resume();
  const int dir = scroll_.map_dir_;
  ForEachObject([dir](GameObject* object) {
    object->resume();
    if (!object->skeleton_) return;
    object->skeleton_->resume();
    // Collected and retired objects stay hidden, and so do fog and weights that have not been met yet and what stands
    // out of sight ahead, which the object pass shows as it comes near.
    const bool waiting =
        (object->kind_ == ObjectType_Smog || object->kind_ == ObjectType_Hold) && object->state_ == OBJ_STATE_ACTIVE;
    const bool ahead = OutOfSightAhead(*object, object->skeleton_->getPositionX(), dir);
    object->skeleton_->setVisible(object->state_ != OBJ_STATE_REMOVED && !waiting && !ahead);
  });
}

void GameLayer::PauseHespin(bool pause) {
  if (hero_node_) {
    if (pause) {
      hero_node_->pause();
    } else {
      hero_node_->resume();
    }
    if (hero_node_->skeleton_) {
      if (pause) {
        hero_node_->skeleton_->pause();
      } else {
        hero_node_->skeleton_->resume();
      }
      hero_node_->skeleton_->setVisible(!pause);
    }
  }
  if (pet_skel_) pet_skel_->setVisible(!pause);
}

}  // namespace game
