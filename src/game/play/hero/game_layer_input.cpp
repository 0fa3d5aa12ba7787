// The play layer's touch input, the space key forwarded by the display, and the camera. The whole screen is one
// button: a resting touch charges a jump on a floor, a tap in the air spins once a jump, a tap frees a suspended
// hero or counts down a sticky floor's taps.
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/app/director.h"
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/play/game_bg.h"
#include "game/play/game_layer.h"
#include "game/play/play_sound.h"

namespace game {
namespace {

constexpr int kTriggerThirdSpin = 23;
constexpr int kTriggerFifthSpin = 24;
// The hero moves 2.5 px for each pixel the finger moves.
constexpr float kRacoonDragGain = 2.5f;
constexpr float kRacoonTop = 1000;

bool Paused() { return GameManager::GetInstance()->get_pause(); }

}  // namespace

// TouchBeganFunc runs first, so the held flag is set for every hero type; the switch then adds
// what the current type does with the touch.
bool GameLayer::OnTouchBegan(engine::Touch* touch, engine::Node* /*target*/) {
  if (Paused()) return false;
  TouchBeganFunc();
  if (hero_.player_type_ == PLAYER_SPN_NONE || hero_.player_state_ == PLAYER_STATE_TRANS_OUT) return true;
  const engine::Vec2 at = touch->getLocation();
  switch (hero_.player_type_) {
    case PLAYER_SPN_FOX: TouchFox(at.x, at.y); break;
    case PLAYER_SPN_EAGLE: form_.eagle_rising_ = true; break;
    case PLAYER_SPN_RACOON:
      if (hero_.player_state_ == PLAYER_STATE_TRANS) {
        // The hero's height and the finger's height are stored together, so OnTouchMoved can work
        // from the start of the drag and adds up no rounding from move to move.
        form_.drag_start_y_ = hero_node_ ? hero_node_->getPositionY() : 0;
        form_.drag_touch_y_ = static_cast<int>(at.y);
      }
      break;
    case PLAYER_SPN_GORILLA: TouchGorilla(at.x, at.y); break;
    default: break;
  }
  return true;
}

// What a press means for the untransformed hero depends on his state. A standing hero with no
// sticky taps left gets only touch_held_ here; UpdateStanding turns that flag into a charge on its
// next update.
void GameLayer::TouchBeganFunc() {
  if (Paused()) return;
  hero_.touch_held_ = true;
  if (hero_.player_type_ != PLAYER_SPN_NONE) return;
  switch (hero_.player_state_) {
    case PLAYER_STATE_JUMP:
    case PLAYER_STATE_FALL:
      // One spin a jump: the window's clock is reset only by the next jump.
      if (hero_.gorilla_attacking_ || hero_.attack_window_ms_ != 0) return;
      PlaySe(sound::kSePr10);
      // UpdatePlayer counts attack_window_ms_ up while this flag is set and leaves the count
      // standing when the flag drops. That non-zero count is what refuses a second tap until
      // JumpStart clears it.
      hero_.gorilla_attacking_ = true;
      hero_.attack_window_ms_ = 0;
      SetHespinAni("spin", false, true);
      judge_.spin_count_ += 1;
      // The fifteenth spin is a multiple of both, so it fires both triggers, this one first.
      if (judge_.spin_count_ % 3 == 0) ActionAbility(kTriggerThirdSpin);
      if (judge_.spin_count_ % 5 == 0) ActionAbility(kTriggerFifthSpin);
      return PetAttack();
    case PLAYER_STATE_SUSPEND: return FreeFalling();
    case PLAYER_STATE_STAND:
      if (hero_.sticky_taps_ <= 0) return;
      hero_.sticky_taps_ -= 1;
      // The tap is used up here. Left set, the flag would make UpdateStanding start a charge from
      // it. With three taps to go, the third one reaches 0 and drops the hero.
      hero_.touch_held_ = false;
      if (hero_.sticky_taps_ == 0) FreeFalling();
      return;
    default: return;
  }
}

void GameLayer::OnTouchMoved(engine::Touch* touch, engine::Node* /*target*/) {
  if (hero_.player_type_ != PLAYER_SPN_RACOON || hero_.player_state_ != PLAYER_STATE_TRANS || !hero_node_) return;
  // With the hero at 400 and the touch at 300 when the drag began, a finger at 340 gives 400 -
  // (300 - 340) * 2.5 = 500.
  const int touch_y = static_cast<int>(touch->getLocation().y);
  const float y = static_cast<float>(
      static_cast<int>(form_.drag_start_y_ - static_cast<float>(form_.drag_touch_y_ - touch_y) * kRacoonDragGain));
  hero_node_->setPositionY(std::clamp(y, 0.0f, kRacoonTop));
}

void GameLayer::OnTouchEnded(engine::Touch* /*touch*/, engine::Node* /*target*/) { TouchEndFunc(); }

void GameLayer::TouchEndFunc() {
  // The flag drops before the pause check, so a finger lifted during a pause does not still count
  // as held afterwards.
  hero_.touch_held_ = false;
  if (Paused()) return;
  if (hero_.player_type_ != PLAYER_SPN_NONE) {
    form_.eagle_rising_ = false;
    return;
  }
  if (!hero_.charging_) return;
  hero_.charging_ = false;
  Jump();
}

void GameLayer::CheckViewPoint() {
  if (hero_.player_state_ == PLAYER_STATE_CLEAR || !hero_node_) return;
  const auto& run = *GameManager::GetInstance();
  if (run.game_mode_ == GAME_MODE_ENDLESS) return;
  const int mode = run.cur_stage_.placement_mode;
  if (mode != 1 && mode != 2) return;
  const float threshold = mode == 1 ? 500.0f : 700.0f;
  const float hero_y = hero_node_->getPositionY();
  if (hero_y <= threshold) return;
  // In mode 1 a hero at 620 is 120 above the threshold, so the layer and the background both go to
  // -120 times the zoom.
  scroll_.view_dy_ = hero_y - threshold;
  const float y = -scroll_.view_dy_ * scroll_.zoom_target_;
  setPositionY(y);
  if (g_gamebg) g_gamebg->setPositionY(y);
}

void GameLayer::CheckViewPointHorizon() {
  if (!hero_node_) return;
  // Reads the jump_dx_ that JumpStart computed, so it needs a jump already started.
  const float landing = hero_node_->getPositionX() + static_cast<float>(charge_.jump_dx_) + 50;
  runAction(engine::MoveBy::create(1, {hero_.hero_start_x_ - landing, 0}));
}

void GameLayer::AdjustObjects(const float& dt) {
  const float step = static_cast<float>(scroll_.map_speed_) * dt;
  if (hero_node_) hero_node_->setPositionX(hero_node_->getPositionX() + step);
  ForEachObject([step](GameObject* object) {
    if (object->skeleton_) object->skeleton_->setPositionX(object->skeleton_->getPositionX() + step);
  });
}

// Measured on the director's steps, so that a replayed run measures the same.
int GameLayer::GetElapsedTime() {
  // Multiplying before dividing keeps the rounding from piling up: frames 1, 2 and 3 give 16, 33
  // and 50 ms. The result is the time since the previous call, because each call moves the mark.
  const auto now = static_cast<int64_t>(engine::Director::getInstance()->frames() * 1000 / 60);
  const int64_t elapsed = now - elapsed_mark_ms_;
  elapsed_mark_ms_ = now;
  return static_cast<int>(elapsed);
}

}  // namespace game
