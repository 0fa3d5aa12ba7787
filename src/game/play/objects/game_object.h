// One object of the course (floor, ground piece, trap, item, enemy, projectile, goal piece), and the boss and the pet
// that the play layer holds. The object's place is its skeleton's place: the skeleton is a child of the play layer
// and the course scroll moves it; the object node itself only carries the record and the state callbacks' actions.
#pragma once

#include "engine/base/geometry.h"
#include "game/play/objects/base_object.h"
#include "game/play/objects/object_types.h"

namespace game {

class GameObject final : public BaseObject {
 public:
  static GameObject* create() { return engine::Create<GameObject>(); }

  engine::Rect attack_rect_;  // an enemy's reach, relative to its position
  int kind_ = 0;              // ObjectType
  int spine_id_ = 0;          // effect-table row of its skeleton
  int state_ = OBJ_STATE_NONE;
  int sub_phase_ = 0;  // sticky floor look 0..2; the boss's animation index
  int course_ = 0;     // endless course, or event map group, it was loaded for
  int chunk_ = 0;      // endless chunk, or event map index
  int hp_ = 0;
  int max_hp_ = 0;
  int param_ = 0;  // damage, spring power, conveyor speed, heal amount, seconds
  int poison_ = 0;
  int taps_ = 0;
  int width_ = 0;
  int height_ = 0;
  float pos_x_ = 0;
  float pos_y_ = 0;
  float teleport_dx_ = 0;
  float teleport_dy_ = 0;
  float inset_ = 0;  // how far the hero stands below the top of the box
  float loop_x_ = 0;
  float loop_y_ = 0;
  float life_time_ = 0;  // seconds
  float life_limit_ = 0;
  float attack_time_ = 0;  // seconds
  float attack_period_ = 0;
  float boss_timer_ = 0;
  bool is_start_ = false;
  bool is_end_ = false;
  bool is_weak_ = false;
  bool is_crumbling_ = false;
  float offscreen_time_ = 0;
  bool is_recyclable_ = false;
  bool move_on_land_ = false;
  bool is_divided_ = false;
  bool is_boss_target_ = false;
  bool is_safe_ = false;
  bool ready_played_ = false;
  int divide_move_ = 0;   // 0..4
  int divide_count_ = 0;  // 2 or 3; 0 none
  int boss_attack_effect_ = 0;
  int sleep_ = 0;  // 0 not rolled, 1 awake, 2 asleep
  bool is_powered_ = false;
  bool alt_phase_ = false;
  float phase_time_ = 0;
  float phase_period_ = 0;
  float magnet_time_ = 0;
  bool phase_warned_ = false;
  int move_mode_ = MOVE_NONE;
  float move_time_ = 0;
  float move_dx_ = 0;
  float move_dy_ = 0;
  float blink_time_ = 0;
  float fan_extra_ = 0;
  int boss_color_count_ = 0;
  float boss_color_time_ = 0;
  bool boss_color_flag_ = false;
  engine::Weak<GameObject> target_floor_;
  engine::Weak<engine::Node> hooked_node_;
};

}  // namespace game
