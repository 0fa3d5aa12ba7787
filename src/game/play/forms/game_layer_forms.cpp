// The transformation forms: turning into a beast, the dash that carries the form, each form's controls and its
// clocks, being hit while transformed, and turning back. The bonus maps and their objects are in
// game_layer_bonus.cpp.
#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/ui/loading_bar.h"
#include "game/model/game_manager.h"
#include "game/model/random.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/user_manager.h"
#include "game/play/forms/form_data.h"
#include "game/play/game_bg.h"
#include "game/play/game_layer.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr int kFormSkeletonTag = 10000;
constexpr int kOldFlashTag = 166;
constexpr int kFlashZ = 6;
constexpr int kBaseFormMs = 15000;
constexpr int kAllFormsPassive = 7;
constexpr int kFoxSpeedPassive = 147;
constexpr int kTriggerFormEnded = 29;
constexpr int kDashRise = 800;  // background speed added by a dash and the eagle
constexpr float kRiseY = 900;
constexpr float kEagleTop = 900;
constexpr float kEagleBottom = 40;
constexpr float kEagleSpeed = 800;  // px per second
constexpr int kFoxMaxSpeed = 5000;
constexpr int kFoxMinSpeed = 50;
constexpr int kFoxTap = 40;
constexpr int kRacoonShotMs = 400;
constexpr float kMeteorPeriod = 2.0f;
constexpr int kPunchCooldownMs = 500;
constexpr int kPunchWindowMs = 300;
constexpr float kGorillaTouchLeft = 840;
constexpr float kGorillaTouchUpY = 200;
constexpr float kNoPickSeconds = 0.75f;
constexpr float kHitSeconds = 2.0f;
constexpr float kReturnDrop = 200;
constexpr float kReturnAbove = 150;      // a hero who turned with no item comes back this far above his floor
constexpr float kReturnEdgeMargin = 60;  // and at least this far inside its far edge

// The fox's speed falls by more the faster it runs: 10 a 200-ms tick below 1000, up to 70 from 4000 on.
int FoxDecay(int speed) {
  // The comparisons are strict, so a limit belongs to the faster step: 999 loses 10 and 1000 loses
  // 20.
  if (speed < 1000) return 10;
  if (speed < 2000) return 20;
  if (speed < 3000) return 40;
  if (speed < 4000) return 60;
  return 70;
}

// Null while there is no interface, so callers test the result before they add a banner.
engine::Node* Hud() { return g_interface ? g_interface->EffectHolder() : nullptr; }

}  // namespace

// Relies on the forms lying in one unbroken run from PLAYER_SPN_FOX to PLAYER_SPN_GORILLA, the
// same range that TransInto accepts.
void GameLayer::TransPlayer() { TransInto(RandInt(PLAYER_SPN_FOX, PLAYER_SPN_GORILLA)); }

// Prepares the turn and starts the form's clock at once, then lets a chain of actions do the rest:
// the hero rises, changes body and map at the top, settles, and TransDone hands over control.
// Without a hero node or with a form out of range nothing happens.
void GameLayer::TransInto(int form) {
  if (!hero_node_ || form < PLAYER_SPN_FOX || form > PLAYER_SPN_GORILLA) return;
  if (engine::Node* old = hero_node_->getChildByTag(kOldFlashTag)) {
    old->stopAllActions();
    old->removeFromParent();
  }
  // A hero who turns where he stands keeps his floor to come back to, as an unoccupied floor of the course.
  if (GameObject* floor = cur_floor_.get(); floor && hero_.player_state_ == PLAYER_STATE_STAND) {
    floor->state_ = OBJ_STATE_ACTIVE;
    cur_floor_.reset();
  }
  PlaySe(sound::kSeTr01);
  hero_.player_state_ = PLAYER_STATE_TRANS_IN;
  if (pet_skel_) pet_skel_->setVisible(false);

  const FormLook& look = LookOf(form);
  // The two passives add whole seconds, with fractions cut off: 2.9 from the form's own passive
  // and 1 from the common one make 15000 + 2000 + 1000 = 18000 ms.
  int duration = kBaseFormMs;
  if (const float extra = PassiveValue(look.bonus_passive); extra > 0) duration += 1000 * static_cast<int>(extra);
  if (const float extra = PassiveValue(kAllFormsPassive); extra > 0) duration += 1000 * static_cast<int>(extra);

  PauseObjects(10000, false);
  auto* flash = engine::SkeletonAnimation::create(kFlashSkeleton, kFlashAtlas);
  flash->setBlendMode(engine::BlendMode::kAdditive);
  flash->setAnimation(0, "trans_effect", false);
  hero_node_->addChild(flash, kFlashZ);
  if (engine::Node* hud = Hud()) {
    auto banner = std::make_unique<GameSpn>(kFlashSkeleton, kFlashAtlas);
    if (auto* node = banner->node()) {
      node->setSkin(look.name);
      hud->addChild(node, kFlashZ);
      banner->setCallbackCompleteVisible();
      banner->setPosition(640, 360);
      banner->setAni(0, "trans_start", false);
      // effect_list_ takes over the banner, which would otherwise be destroyed with its unique_ptr
      // at the end of this block.
      effect_list_.push_back(std::move(banner));
    }
  }

  // The record is wiped so that clocks, speed and shown level of the last turn do not leak into
  // this one. The place to come back to has to survive, as TransEndDown reads it at the end; any
  // further value set before the turn and needed after it must be carried across the same way.
  const engine::Vec2 return_pos = form_.trans_return_pos_;
  const float saved_x = form_.layer_saved_x_;
  form_ = FormRecord{};
  form_.trans_return_pos_ = return_pos;
  form_.layer_saved_x_ = saved_x;
  form_.form_ = form;
  form_.eagle_first_frame_ = true;
  for (auto* gauge : jump_gauges_)
    if (gauge) gauge->setVisible(false);
  if (exit_gauge_bar_) exit_gauge_bar_->setVisible(false);
  // The min ends a running hold but leaves one already at 0 alone, so no hold is started by this.
  hero_.hold_time_ = std::min(hero_.hold_time_, 0.001f);  // a clinging weight drops on the next frame

  SetDash(duration, form);
  boss_state_.start_lock_ = 0;
  SetBossTx();
  // The gem mark replaces the score's, and the gorilla's punch buttons come with it.
  if (g_interface) g_interface->SetFormMarks(true, form == PLAYER_SPN_GORILLA);
  hero_.fog_time_ = std::min(hero_.fog_time_, 0.001f);  // and a fog lifts

  // The added scroll speed is not taken off by hand: UpdateDash sets the background back to
  // bg_speed_ when the time is up.
  if (form == PLAYER_SPN_EAGLE) {
    scroll_.bg_scroll_ += kDashRise;
    if (g_gamebg) g_gamebg->ChangeMapScroll(scroll_.bg_scroll_);
  } else if (form == PLAYER_SPN_RACOON) {
    // The first flyer comes after 100 to 300 ms. UpdateDash draws the later waits from the same
    // lower bound, up to 200 above it.
    form_.racoon_spawn_min_ = 100;
    form_.spawn_time_ = RandInt(100, 300);
  } else if (form == PLAYER_SPN_GORILLA) {
    form_.spawn_time_ = RandInt(1000, 1200);
  }
  // The entry point is mirrored about the middle with the running direction: an entry_dx of 200
  // gives 440 with map_dir_ 1 and 840 with -1.
  const float entry_x = 640 - static_cast<float>(scroll_.map_dir_) * look.entry_dx;
  using namespace engine;
  // Whatever moved the hero before, such as the endless bobbing of a dash, would fight with the
  // rise below.
  hero_node_->stopAllActions();
  hero_node_->runAction(Sequence::create(EaseIn::create(MoveTo::create(1.0f, {entry_x, kRiseY}), 0.3f),
                                         CallFunc::create([this, form] {
                                           // SetPlayerType comes first, because setTransAni looks
                                           // the form's skeleton up by its tag on the hero node.
                                           // The callback runs a second after TransInto has
                                           // returned, so it takes the form by value and looks its
                                           // FormLook up again.
                                           SetPlayerType(form);
                                           ChangeMap(kTransformMap);
                                           if (form == PLAYER_SPN_FOX || form == PLAYER_SPN_EAGLE) {
                                             SetTransObjects(form);
                                           } else {
                                             const FormLook& look = LookOf(form);
                                             setTransAni(look.in_animation, false);
                                             addTransAni(look.idle_animation, true, 0.8f);
                                           }
                                         }),
                                         EaseOut::create(MoveTo::create(0.8f, {entry_x, look.settle_y}), 0.3f),
                                         CallFunc::create([this] { TransDone(); })));
}

// Gives the point from which a hero with no item drops back after the form. It has to be asked for
// before TransInto, which lets go of cur_floor_ and ends PLAYER_STATE_STAND; after that the result
// is just the point 150 above him.
engine::Vec2 GameLayer::ReturnAboveHero() const {
  if (!hero_node_) return {};
  const engine::Vec2 at = hero_node_->getPosition();
  engine::Vec2 back = at + engine::Vec2{0, kReturnAbove};
  const GameObject* floor = cur_floor_.get();
  // A floor that does not move (held, or on a still course) is under him where he stood.
  if (!floor || !floor->skeleton_ || hero_.player_state_ != PLAYER_STATE_STAND ||
      floor->skeleton_->getNumberOfRunningActions() == 0)
    return back;
  // The course moves on again as he reappears, so his floor travels while he drops (straight down, the last
  // kReturnAbove of a kReturnDrop move eased by t^2.5). Coming down where he stood would miss it when he stood on its
  // far part: there he comes back as far ahead as still lands him inside its far edge.
  const float drop_time = charge_.jump_fall_time_ * std::pow(kReturnAbove / kReturnDrop, 0.4f);
  const float travel = static_cast<float>(scroll_.map_speed_) * drop_time;
  const engine::Rect box = floor->skeleton_->getBoundingBox();
  const float dir = static_cast<float>(scroll_.map_dir_);
  // With map_dir_ 1, a jump_fall_time_ of 1 s and a map_speed_ of -300, the drop takes about 0.89
  // s and the floor travels -267. A far edge at 900 then gives 900 - 267 - 60 = 573, so a hero at
  // 700 comes back at 573, while one at 500 keeps his x. Multiplying by the direction lets the
  // same test serve both ways.
  const float far_edge = (dir > 0 ? box.getMaxX() : box.getMinX()) + travel - dir * kReturnEdgeMargin;
  if (dir * (back.x - far_edge) > 0) back.x = far_edge;
  return back;
}

// PLAYER_STATE_TRANS is what opens the form's controls: UpdateDash and TouchGorilla do nothing for
// the form before it.
void GameLayer::TransDone() {
  hero_.player_state_ = PLAYER_STATE_TRANS;
  if (form_.form_ == PLAYER_SPN_FOX && fox_gauge_) fox_gauge_->setVisible(true);
  CheckPopTuto();
}

// A nonzero keep, as TransInto passes with its form, sets just the two clocks. With 0 it is the
// plain dash, which also speeds up the background and takes over the hero's animation and
// movement.
void GameLayer::SetDash(int ms, int keep) {
  hero_.dash_time_ = ms;
  hero_.dash_total_ = ms;
  if (keep) return;
  scroll_.bg_scroll_ += kDashRise;
  if (g_gamebg) g_gamebg->ChangeMapScroll(scroll_.bg_scroll_);
  SetBossTx();
  SetHespinAni("dash", true, true);
  if (!hero_node_) return;
  using namespace engine;
  const float x = hero_.hero_start_x_;
  hero_node_->stopAllActions();
  // Swings the hero between two points above his start place without end; it takes a later
  // stopAllActions to free him.
  hero_node_->runAction(RepeatForever::create(
      Sequence::create(MoveTo::create(0.5f, {x + 200, 1200}), MoveTo::create(0.5f, {x + 50, 1000}))));
}

// Runs the clock for the plain dash and for the forms alike. The time is taken off before the
// state is checked, so a frame spent here while the hero is still turning counts against the form
// too.
void GameLayer::UpdateDash(const float& dt) {
  const int ms = static_cast<int>(dt * 1000);
  hero_.dash_time_ -= ms;
  form_.trans_nopick_time_ = std::max(0.0f, form_.trans_nopick_time_ - dt);
  if (hero_.dash_time_ < 1) {
    hero_.dash_time_ = 0;
    scroll_.bg_scroll_ = scroll_.bg_speed_;
    if (g_gamebg) g_gamebg->ChangeMapScroll(scroll_.bg_speed_);
    // form_ tells the two uses apart: a plain dash ends in a jump, a form in TransEnd. The
    // background is back at its normal speed before either starts.
    if (form_.form_ == PLAYER_SPN_NONE) {
      JumpStart();
    } else {
      TransEnd();
    }
    return SetBossTx();
  }
  if (hero_.player_state_ != PLAYER_STATE_TRANS) return;
  switch (hero_.player_type_) {
    case PLAYER_SPN_FOX: {
      if (fox_gauge_) {
        if (auto* bar = dynamic_cast<engine::LoadingBar*>(fox_gauge_->getChildByName("gauge_bar")))
          bar->setPercent(static_cast<float>(form_.fox_speed_) / 50);
        // The marker rides the bar, from its left end.
        if (engine::Node* marker = fox_gauge_->getChildByName("marker"))
          marker->setPositionX(form_.fox_bar_width_ * (static_cast<float>(form_.fox_speed_) / kFoxMaxSpeed - 0.5f) -
                               13);
      }
      form_.fox_decay_time_ += ms;
      form_.fox_idle_time_ += ms;
      // Subtracting 200 instead of clearing the clock carries the remainder over to the next tick.
      // After more than 500 ms without a tap a tick costs 400 extra: 3200 falls to 3200 - 60 - 400
      // = 2740. The speed never ends below 50 here, so the maps keep running.
      if (form_.fox_decay_time_ > 200) {
        form_.fox_decay_time_ -= 200;
        form_.fox_speed_ -= FoxDecay(form_.fox_speed_);
        if (form_.fox_idle_time_ > 500) form_.fox_speed_ -= 400;
        form_.fox_speed_ = std::max(form_.fox_speed_, kFoxMinSpeed);
      }
      form_.fox_tick_ += ms;
      if (form_.fox_tick_ > 500) {
        form_.fox_tick_ -= 500;
        ChangeFoxObjSpeed();
      }
      // The fox and the gorilla return here, while the eagle and the racoon break out to the
      // meteor clock below the switch.
      return;
    }
    case PLAYER_SPN_EAGLE: {
      if (form_.eagle_first_frame_) {
        form_.eagle_first_frame_ = false;
      } else if (hero_node_) {
        const float y = hero_node_->getPositionY();
        // The limit is tested before the step, so the eagle can pass it by one step: from 895 a
        // frame of 0.02 s takes him to 911.
        if (form_.eagle_rising_ && y < kEagleTop) hero_node_->setPositionY(y + dt * kEagleSpeed);
        if (!form_.eagle_rising_ && y > kEagleBottom) hero_node_->setPositionY(y - dt * kEagleSpeed);
      }
      break;
    }
    case PLAYER_SPN_RACOON: {
      form_.racoon_shot_time_ += ms;
      form_.spawn_time_ -= ms;
      // The shot clock goes on while the racoon is recovering from a hit, so he shoots as soon as
      // that time is over.
      if (form_.racoon_shot_time_ > kRacoonShotMs && hero_.trans_hit_time_ <= 0) {
        form_.racoon_shot_time_ = 0;
        setTransAni("3_shot", false);
        ShootSuri(1, 0, 0);
      }
      if (form_.spawn_time_ < 0) {
        form_.spawn_time_ = RandInt(form_.racoon_spawn_min_, form_.racoon_spawn_min_ + 200);
        PushEnemy(ObjectType_TransFlyer, 0, 0);
      }
      break;
    }
    case PLAYER_SPN_GORILLA: {
      form_.gorilla_cooldown_ = std::max(0, form_.gorilla_cooldown_ - ms);
      if (form_.gorilla_attack_time_ > 0) {
        form_.gorilla_attack_time_ -= ms;
        if (form_.gorilla_attack_time_ < 0) {
          form_.gorilla_attack_time_ = 0;
          hero_.gorilla_attacking_ = false;
        }
      }
      form_.spawn_time_ -= ms;
      if (form_.spawn_time_ < 0) {
        form_.spawn_time_ = RandInt(500, 900);
        PushEnemy(ObjectType_TransBrute, 0, 0);
      }
      return;
    }
    default: return;
  }
  // The eagle and the racoon dodge meteors.
  form_.meteor_time_ += dt;
  if (form_.meteor_time_ > kMeteorPeriod) {
    form_.meteor_time_ = 0;
    PushEnemy(ObjectType_TransMeteor, 0, 0);
  }
}

void GameLayer::TouchFox(float /*x*/, float /*y*/) {
  PlaySe(sound::kSeTr08);
  form_.fox_idle_time_ = 0;
  int speed = form_.fox_speed_ + kFoxTap;
  // The passive is a percentage of the tap, not of the whole speed: at 1000 with a passive of 50 a
  // tap gives 1000 + 40 + 20 = 1060. The cap at 5000 matches a full gauge bar.
  if (const float v = PassiveValue(kFoxSpeedPassive); v > 0)
    speed = static_cast<int>(static_cast<float>(speed) + v * kFoxTap / 100);
  form_.fox_speed_ = std::min(speed, kFoxMaxSpeed);
}

void GameLayer::TouchGorilla(int up) {
  if (hero_.player_state_ != PLAYER_STATE_TRANS || hero_.player_type_ != PLAYER_SPN_GORILLA) return;
  // A hit blocks punching for 0.75 s, and a punch blocks the next for 500 ms. The punch itself
  // lasts 300 ms, so there is a gap in which a brute gets through.
  if (form_.trans_nopick_time_ > 0 || form_.gorilla_cooldown_ > 0) return;
  PlaySe(sound::kSeTr10);
  form_.gorilla_cooldown_ = kPunchCooldownMs;
  form_.gorilla_attack_time_ = kPunchWindowMs;
  hero_.gorilla_attacking_ = true;
  // UpdateTransObjects compares this with the brute's sub_phase_, so 1 must stay the high side and
  // 0 the low one.
  form_.gorilla_dir_ = up;
  setTransAni(up == 1 ? "4_attack_up" : "4_attack_down", false);
  addTransAni("4_idle", true, 0.3f);
}

// Only touches from x 840 on count as punches; y 200 and above is the upper one.
void GameLayer::TouchGorilla(float x, float y) {
  if (x < kGorillaTouchLeft) return;
  TouchGorilla(y >= kGorillaTouchUpY ? 1 : 0);
}

// Called for a hit by an object of the bonus game. It sets 0.75 s without pick-ups and 2 s without
// further hits, then blinks the hero. An unexpected form is logged and goes on with the eagle's
// look.
void GameLayer::SetTransSuperTimeBlink() {
  form_.trans_nopick_time_ = kNoPickSeconds;
  hero_.trans_hit_time_ = kHitSeconds;
  if (!hero_node_) return;
  const int form = hero_.player_type_;
  if (form != PLAYER_SPN_EAGLE && form != PLAYER_SPN_RACOON && form != PLAYER_SPN_GORILLA)
    engine::Log("SetTransSuperTimeBlink Error transtype:{}", form);
  const FormLook& look = LookOf(form == PLAYER_SPN_RACOON || form == PLAYER_SPN_GORILLA ? form : PLAYER_SPN_EAGLE);
  using namespace engine;
  auto tint = [this](Color3B colour) { return CallFunc::create([this, colour] { SetTransColor(colour); }); };
  // Clears both sequences of an earlier hit, so they do not overlap with the new ones. The blink
  // ends on white, which leaves the hero in his normal colour even if the old one was cut off
  // while red.
  hero_node_->stopAllActions();
  hero_node_->runAction(Sequence::create(DelayTime::create(0.1f), tint({255, 0, 0}), DelayTime::create(0.1f),
                                         tint(Color3B::kWhite), DelayTime::create(0.1f), tint({255, 0, 0}),
                                         DelayTime::create(0.1f), tint(Color3B::kWhite), DelayTime::create(0.1f),
                                         tint({255, 0, 0}), DelayTime::create(0.1f), tint(Color3B::kWhite)));
  // The names are copied because the callback needs the idle name a second later, when this
  // function has long returned.
  const std::string damage = look.damage_animation, idle = look.idle_animation;
  setTransAni(damage.c_str(), false);
  hero_node_->runAction(
      Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, idle] { setTransAni(idle.c_str(), true); })));
}

// First half of turning back: the bonus objects go and the hero leaves the screen in his form. The
// gem mark stays up but the punch buttons go. TransEndDown finishes the job, either from the end
// of the action or directly when there is no hero node.
void GameLayer::TransEnd() {
  hero_.player_state_ = PLAYER_STATE_TRANS_OUT;
  ClearTransObjects();
  PauseObjects(1.0f, false);
  if (fox_gauge_) fox_gauge_->setVisible(false);
  if (g_interface) g_interface->SetFormMarks(true, false);
  if (engine::Node* hud = Hud()) {
    auto banner = std::make_unique<GameSpn>(kFlashSkeleton, kFlashAtlas);
    if (auto* node = banner->node()) {
      hud->addChild(node, kFlashZ);
      banner->setCallbackCompleteVisible();
      banner->setPosition(640, 360);
      banner->setAni(0, "trans_end", false);
      effect_list_.push_back(std::move(banner));
    }
  }
  if (!hero_node_) return TransEndDown();
  using namespace engine;
  hero_node_->stopAllActions();
  auto down = CallFunc::create([this] { TransEndDown(); });
  if (hero_.player_type_ == PLAYER_SPN_FOX) {
    // ChangeFoxObjSpeed has sped the skeleton up with the running speed, so it is put back to
    // normal pace for the way out.
    if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(hero_node_->getChildByTag(kFormSkeletonTag)))
      skeleton->setTimeScale(1);
    const float x = hero_node_->getPositionX();
    hero_node_->runAction(Sequence::create(EaseIn::create(MoveBy::create(0.4f, {0, 600}), 0.4f),
                                           DelayTime::create(0.1f),
                                           EaseOut::create(MoveTo::create(0.5f, {x, 140}), 0.4f), down));
  } else {
    hero_node_->runAction(Sequence::create(EaseOut::create(MoveBy::create(1.0f, {-1000, 0}), 0.3f), down));
  }
}

// Swaps body and map back, clears the form and drops the hero from the saved return point. After
// the drop FreeFalling takes over, which lets him land or fall on.
void GameLayer::TransEndDown() {
  SetPlayerType(PLAYER_SPN_TURN_BACK);
  ChangeMap(UserManager::GetInstance()->last_sel_chapter_);
  if (pet_skel_) pet_skel_->setVisible(true);
  form_.form_ = PLAYER_SPN_NONE;
  if (hero_node_) {
    using namespace engine;
    hero_node_->stopAllActions();
    hero_node_->setPosition(form_.trans_return_pos_);
    JumpDown();
    // ReturnAboveHero works out the floor's travel from this very move. A change to its distance,
    // its time or the 0.4 ease must be matched there, or the hero may miss his floor.
    hero_node_->runAction(
        Sequence::create(EaseOut::create(MoveBy::create(charge_.jump_fall_time_, {0, -kReturnDrop}), 0.4f),
                         CallFunc::create([this] { FreeFalling(); })));
  }
  if (g_interface) g_interface->SetFormMarks(false, false);
  // Fired last, so abilities waiting for the end of a form find form_ already cleared and the
  // chapter's map back.
  ActionAbility(kTriggerFormEnded);
}

// Replaces what the form's skeleton is playing. Without a hero or a form skeleton it does nothing,
// so callers need no check of their own.
void GameLayer::setTransAni(const char* name, bool loop) {
  if (!hero_node_) return;
  if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(hero_node_->getChildByTag(kFormSkeletonTag)))
    skeleton->setAnimation(0, name, loop);
}

// Queues behind the current animation instead of replacing it, so it belongs after setTransAni,
// which would discard the queue.
void GameLayer::addTransAni(const char* name, bool loop, const float& delay) {
  if (!hero_node_) return;
  if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(hero_node_->getChildByTag(kFormSkeletonTag)))
    skeleton->addAnimation(0, name, loop, delay);
}

}  // namespace game
