// One-shot effects, floating texts, the combo counter, the fog, the standing effect nodes and the fairy carry.
//
// Whatever these make, the layer owns and lets go of: one-shot effects are swept once their animation has hidden
// them, widgets when their fade ends, thrown weapons once spent, and a combo counter when the next one comes, so a
// long run does not grow.
#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/game_manager.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/play.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/play/game_bg.h"
#include "game/play/game_layer.h"
#include "game/play/hero/dragon_eff.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Upper bound for the row checks in Row and so for the ids that every caller in this file may
// pass.
constexpr int kEffectCount = kSpineEffectCount;
// The two widget types that SetWidgetEffect builds; it returns without adding anything for any
// other type.
constexpr int kWidgetOption = 1;
constexpr int kWidgetPoison = 7;
constexpr float kWidgetShowTime = 0.3f;
constexpr float kWidgetFadeTime = 1.0f;
constexpr float kPoisonWidgetTime = 2.0f;
// The state_ value at which UpdateEffect takes a thrown weapon off the layer and out of
// shot_list_.
constexpr int kShotSpent = 9;
constexpr float kWarnRepeatMs = 1200;
constexpr int kSoundWarn = sound::kSePr02Again49;
constexpr int kSoundLowStamina = sound::kSePr02;
constexpr int kFogReductionAbility = 54;
constexpr float kFogHoldFrom = 0.5f;  // seconds after the fog comes in
constexpr float kFogEndLead = 0.8f;   // seconds before it lifts that it starts to go
constexpr float kUnableJumpCooldown = 1.5f;
constexpr float kMeterMarkStep = 500;
constexpr float kFairyCarryTime = 2.0f;
constexpr char kFairyCarryKey[] = "fairy_carry";
constexpr char kComboPanelName[] = "combo_panel";
constexpr int kTextCombo = 644;
constexpr int kTextTouchGuide = 610;
constexpr int kTextReduce = 609;
constexpr int kOptionRow = 263;
constexpr int kGetEffectRow = 15;
// Same z as the pool members get in LoadGameSpn, so a pick-up drawn on its own skeleton sits at
// the same depth as a pooled one.
constexpr int kGetEffectZ = 6;
constexpr float kTopZ = 6;
// The night sky laid over a master-mode stage: its two layers and its fog.
constexpr int kNightOverlayRows[] = {256, 257, 258};
constexpr int kNightOverlayZ = 4;
// The flyers and brutes of the bonus games share this skeleton; it is read once here so that they start at once.
constexpr char kBonusEnemySkeleton[] = "spine_effect/trap_enemy.json";

// Combo counter sizes by tier (combo / 5, at most 5): scale, x of the leftmost digit, digit spacing.
struct ComboTier {
  // For combo 12 the tier is 12 / 5 = 2, the third row: scale 1.4, the "1" at hero x + 194 and the
  // "2" one spacing further, at hero x + 254.
  float scale;
  float x;
  float spacing;
};
constexpr ComboTier kComboTiers[6] = {{1.0f, 152, 54}, {1.2f, 172, 57}, {1.4f, 194, 60},
                                      {1.6f, 216, 63}, {1.8f, 238, 66}, {2.0f, 268, 70}};

// Null for a negative id or one past the table. The functions below take null as "no effect", so
// an id of -1 can be passed on without a check.
const _stSpineEffectData* Row(int id) { return id >= 0 && id < kEffectCount ? &g_spine_effect_data[id] : nullptr; }

// The holder keeps only a weak handle on its node, so the caller has to give the node a parent to
// keep it alive.
std::unique_ptr<GameSpn> MakeSpn(const _stSpineEffectData& row) {
  return std::make_unique<GameSpn>(row.json, row.atlas);
}

// Does nothing when the path is missing from the layout or names a node that is not a Text.
void SetText(Node* tree, std::string_view path, std::string_view text) {
  if (auto* label = LayoutChild<Text>(tree, path)) label->setString(text);
}

}  // namespace

void GameLayer::SetEffect(const int& id, const float& x, const float& y, const int& z, bool follow_map,
                          const float& scale, bool loop) {
  ShowOneShot(this, id, {x, y}, z, follow_map, scale, loop);
}

// Draws on the interface's holder, or on the layer itself while there is no interface. Either way
// the effect lands in effect_list_, so UpdateEffect sweeps it like the others.
void GameLayer::SetEffectUI(const int& id, const float& x, const float& y, const int& z, bool follow_map,
                            const float& scale) {
  ShowOneShot(g_interface ? g_interface->EffectHolder() : static_cast<Node*>(this), id, {x, y}, z, follow_map, scale,
              false);
}

// Visibility is the life sign of a one-shot effect: the complete callback hides the node, and the
// next UpdateEffect finds it hidden, detaches it and drops its holder. Hiding such a node by hand
// therefore ends it for good.
void GameLayer::ShowOneShot(Node* parent, int id, Vec2 at, int z, bool follow_map, float scale, bool loop) {
  const _stSpineEffectData* row = Row(id);
  if (!row) return;
  std::unique_ptr<GameSpn> effect = MakeSpn(*row);
  SkeletonAnimation* node = effect->node();
  parent->addChild(node, z);
  effect->setCallbackCompleteVisible();
  if (row->additive) node->setBlendMode(BlendMode::kAdditive);
  effect->setScale(scale);
  effect->setPosition(at.x, at.y);
  effect->setAni(0, std::string(row->ani), loop);
  // The drift uses the map speed of this moment, as a distance per second; a later change of
  // map_speed_ does not reach an effect that is already moving.
  if (follow_map) node->runAction(GetRepeatAction(0, 1.0f, scroll_.map_speed_, 0));
  effect_list_.push_back(std::move(effect));
}

// Borrows a hidden member of the pool that LoadGameSpn fills. If every member is still playing,
// the pick-up shows no effect, and before LoadGameSpn has run the empty members are skipped in the
// same way.
void GameLayer::SetGetEffect(const int& id, const float& x, const float& y, int /*unused*/, bool follow_map,
                             const float& scale) {
  const _stSpineEffectData* row = Row(id);
  if (!row) return;
  // The pool's skeletons hold the pick-up animations of one file; another file's (the pet's gem pick-ups) would
  // never play there, and so never complete and free their member: they play on a skeleton of their own.
  if (row->json != g_spine_effect_data[kGetEffectRow].json)
    return ShowOneShot(this, id, {x, y}, kGetEffectZ, follow_map, scale, false);
  for (std::unique_ptr<GameSpn>& member : get_effect_pool_) {
    if (!member || !member->node() || member->isVisible()) continue;
    SkeletonAnimation* node = member->node();
    // Showing the member is what marks it as taken; its complete callback hides it again and so
    // returns it to the pool.
    member->setVisible(true);
    // Set both ways, because the last use may have left the member additive.
    node->setBlendMode(row->additive ? BlendMode::kAdditive : BlendMode::kNormal);
    member->setScale(scale);
    member->setPosition(x, y);
    member->setAni(0, std::string(row->ani), false);
    // The drift of the last use repeats forever, even while the member is hidden. Without this
    // stop the old and the new drift would add up.
    node->stopAllActions();
    if (follow_map) node->runAction(GetRepeatAction(0, 1.0f, scroll_.map_speed_, 0));
    return;
  }
}

// Keeps one effect per name under its parent. These nodes are not in effect_list_, so nothing
// sweeps them when their animation ends: they stay until the next call with the same name and
// parent, or until the parent goes.
void GameLayer::SetPlayerAddEffect(const int& id, int z, bool loop, const char* name, int on_hero) {
  Node* parent = on_hero == 1 ? static_cast<Node*>(hero_node_) : static_cast<Node*>(this);
  if (!parent) return;
  // Comes before the row check, so a call with an id outside the table simply takes the named
  // effect away.
  parent->removeChildByName(name);
  const _stSpineEffectData* row = Row(id);
  if (!row) return;
  auto* node = SkeletonAnimation::create(row->json, row->atlas, 1.0f);
  // On the layer the effect is placed once, where the hero is now, and does not follow him; as a
  // child of the hero node it moves with him.
  if (on_hero != 1) node->setPosition(hero_.hero_pos_);
  parent->addChild(node, z, name);
  if (row->additive) node->setBlendMode(BlendMode::kAdditive);
  node->setAnimation(0, std::string(row->ani), loop);
}

// Builds an endless move by type: 0 drifts on, 1 goes out and back, 2 goes out and back on curves.
// An unknown type gives null. In type 0 the distance is covered once per duration, so with a
// duration of 1 second dx and dy are a speed.
engine::Action* GameLayer::GetRepeatAction(int type, float duration, int dx, int dy) {
  using namespace engine;
  const Vec2 delta{static_cast<float>(dx), static_cast<float>(dy)};
  switch (type) {
    case 0: return RepeatForever::create(MoveBy::create(duration, delta));
    case 1:
      return RepeatForever::create(Sequence::create(MoveBy::create(duration, delta), MoveBy::create(duration, -delta)));
    case 2: {
      // Integer division, so a dy of 101 gives 50. Each point of the way back is the negative of
      // its partner on the way out, so the two curves cancel and the node returns to its start
      // every round instead of creeping away.
      const float half = static_cast<float>(dy / 2);
      BezierConfig there{{0, half}, {static_cast<float>(dx), half}, {static_cast<float>(dx), 0}};
      BezierConfig back{{0, -half}, {static_cast<float>(-dx), -half}, {static_cast<float>(-dx), 0}};
      return RepeatForever::create(
          Sequence::create(BezierBy::create(duration, there), BezierBy::create(duration, back)));
    }
    case 3: {
      const float dir = static_cast<float>(scroll_.map_dir_);
      return RepeatForever::create(
          Sequence::create(MoveBy::create(1.0f, {dir * 200, 0}), MoveBy::create(1.0f, {dir + scroll_.map_speed_, 0})));
    }
    default: return nullptr;
  }
}

// The curves of GetRepeatAction type 2, turned by an angle in degrees around the start point.
engine::Action* GameLayer::GetRepeatCircleAction(float duration, int dx, int dy, int angle) {
  const float a = static_cast<float>(angle) * 3.14159265358979f / 180.0f;
  const float half = static_cast<float>(dy / 2), fx = static_cast<float>(dx);
  // Turns clockwise when y points up. At 90 degrees the cosine is 0 and the sine 1, so the point
  // (dx, 0) becomes (0, -dx) and a loop that ran to the right now runs downwards.
  auto turn = [a](Vec2 p) {
    return Vec2{p.x * std::cos(a) + p.y * std::sin(a), p.y * std::cos(a) - p.x * std::sin(a)};
  };
  const BezierConfig out{turn({0, half}), turn({fx, half}), turn({fx, 0})};
  const BezierConfig back{turn({0, -half}), turn({-fx, -half}), turn({-fx, 0})};
  return RepeatForever::create(Sequence::create(BezierBy::create(duration, out), BezierBy::create(duration, back)));
}

// The sub type picks which child of the option layout is shown; a sub outside 12..16 shows none.
// The value is written only for score (14), gold (15) and poison, where 30 reads "-30".
// UpdateWidgetEffect later fades the option widgets and takes every widget away.
void GameLayer::SetWidgetEffect(Node* parent, int type, int sub, int value, float x, float y, int z) {
  if (!parent) return;
  RefPtr<WidgetEffectObject> widget = WidgetEffectObject::create();
  widget->type_ = type;
  Node* layout = nullptr;
  if (type == kWidgetOption) {
    layout = LayoutReader::load("ui/ingame/hespin_ingame_option.csb");
    const char* child = nullptr;
    switch (sub) {
      case 12: child = "option_stamina"; break;
      case 13: child = "option_transform"; break;
      case 14: child = "option_score"; break;
      case 15: child = "option_gold"; break;
      case 16: child = "option_magnet"; break;
      default: break;
    }
    if (child) {
      const std::string path = std::string("Node_position/") + child;
      if (Node* shown = LayoutChild(layout, path)) shown->setVisible(true);
      if (sub == 14) {
        const int pet = UserManager::GetInstance()->equip_pet_;
        // The equipped pet's number indexes the pet table, so a number outside it leaves the score
        // widget without a pet look.
        if (pet >= 0 && pet < kPetCount) {
          if (Node* look = LayoutChild(layout, path + "/" + std::string(g_pet_data[pet].skin_name))) {
            look->setVisible(true);
          }
        }
      }
      if (sub == 14 || sub == 15) SetText(layout, path + "/num", std::to_string(value));
    }
    widget->timer_ = kWidgetShowTime;
  } else if (type == kWidgetPoison) {
    layout = LayoutReader::load("ui/ingame/hespin_ingame_poison.csb");
    SetText(layout, "node_hp_poison/Panel_hp_poison/hp_num", "-" + std::to_string(value));
    LayoutReader::playTimeline(layout, "hp_poison", false);
    widget->timer_ = kPoisonWidgetTime;
  } else {
    // Nothing has been added yet, and the local reference lets the unused widget go.
    return;
  }
  // The widget carries its layout, so that taking the widget away takes the layout with it.
  widget->layout_ = layout;
  parent->addChild(widget.get(), z);
  widget->addChild(layout);
  layout->setPosition(x, y);
  if (type == kWidgetOption) {
    // UpdateWidgetEffect sets the opacity on the layout's root alone; the children fade with it
    // only because of this.
    layout->setCascadeOpacityEnabled(true);
    layout->runAction(GetRepeatAction(0, 1.0f, scroll_.map_speed_, 0));
    // Runs beside the map drift, and the two moves add up. The widget rises 58 in the first 0.3
    // seconds, while it is still opaque, then 30 more in 0.6 seconds during the fade.
    layout->runAction(Sequence::create(MoveBy::create(0.3f, {0, 58}), MoveBy::create(0.6f, {0, 30})));
  }
  widget_list_.push_back(widget);
}

// An option widget stands for 0.3 seconds in phase 0, fades for 1 second in phase 1 and is taken
// away on the first update in phase 2. A poison widget has no phases and goes when its 2 seconds
// are up.
void GameLayer::UpdateWidgetEffect(float dt) {
  for (auto it = widget_list_.begin(); it != widget_list_.end();) {
    WidgetEffectObject& widget = **it;
    if (widget.timer_ > 0) widget.timer_ -= dt;
    bool done = false;
    if (widget.type_ == kWidgetOption) {
      if (widget.phase_ == 0 && widget.timer_ <= 0) {
        widget.phase_ = 1;
        widget.timer_ = kWidgetFadeTime;
      } else if (widget.phase_ == 1) {
        // The fall is taken whole before it is truncated, so that 255 runs out within the second at any frame
        // rate.
        widget.alpha_ = std::max(0, static_cast<int>(static_cast<float>(widget.alpha_) - dt * 255));
        if (widget.layout_) widget.layout_->setOpacity(static_cast<uint8_t>(widget.alpha_));
        if (widget.timer_ <= 0) {
          widget.phase_ = 2;
          widget.timer_ = kWidgetShowTime;
        }
      } else if (widget.phase_ == 2) {
        done = true;
      }
    } else if (widget.timer_ <= 0) {
      Log("erase widget eft type={}", widget.type_);
      done = true;
    }
    if (!done) {
      ++it;
      continue;
    }
    // The layout is a child of the widget and can go with it, so the plain pointer is cleared
    // first.
    widget.layout_ = nullptr;
    widget.removeFromParent();
    it = widget_list_.erase(it);
  }
}

// The per-frame upkeep: keeps the two holders of number pop-ups on the hero, repeats the warning
// sound, and sweeps finished effects and spent weapons.
void GameLayer::UpdateEffect(const float& dt) {
  hero_.pickup_sound_gate_ = std::max(0.0f, hero_.pickup_sound_gate_ - dt);
  if (heal_holder_) heal_holder_->setPosition(hero_.hero_pos_);
  if (reduce_holder_) reduce_holder_->setPosition(hero_.hero_pos_);

  // Adds whole milliseconds and drops the fraction. At 60 frames a second each frame counts 16,
  // and since 75 frames make exactly 1200, which is not yet past the limit, the sound comes on the
  // 76th.
  auto beep = [dt](int& timer, int sound) {
    timer += static_cast<int>(dt * 1000);
    if (static_cast<float>(timer) <= kWarnRepeatMs) return;
    timer = 0;
    PlaySe(sound);
  };
  // One warning sounds at a time, boss before jump before low stamina. Each has its own timer,
  // which stands still while another warning has the turn.
  if (g_interface && g_interface->boss_warning_on()) {
    beep(warn_.warn_timer_boss_, kSoundWarn);
  } else if (g_interface && g_interface->jump_warning_on()) {
    beep(warn_.warn_timer_jump_, kSoundWarn);
  } else if (g_interface && g_interface->low_stamina_warning_on()) {
    beep(warn_.warn_timer_stamina_, kSoundLowStamina);
  }

  for (auto it = effect_list_.begin(); it != effect_list_.end();) {
    SkeletonAnimation* node = (*it)->node();
    // A node that is already gone, for instance with its parent, reads as null here; its holder is
    // then erased without a detach.
    if (node && node->isVisible()) {
      ++it;
      continue;
    }
    if (node) node->removeFromParent();
    it = effect_list_.erase(it);
  }
  for (auto it = shot_list_.begin(); it != shot_list_.end();) {
    GameObject& shot = **it;
    if (shot.state_ != kShotSpent) {
      ++it;
      continue;
    }
    // Detached on its own, so the skeleton goes whichever parent it was added to; the pointer is
    // cleared before the weapon itself is let go.
    if (shot.skeleton_) shot.skeleton_->removeFromParent();
    shot.skeleton_ = nullptr;
    shot.removeFromParent();
    it = shot_list_.erase(it);
  }
}

// Shows the count beside the hero where he stands now; it does not follow him. The panel stays
// until the next call replaces it, while the digits hide when their animation completes and are
// swept by UpdateEffect.
void GameLayer::SetComboEffect() {
  // The clamp also guards the digit lookup below: a minus sign in the text would give a negative
  // index into the animation table.
  const int combo = std::max(0, judge_.combo_);
  // Combos 0 to 4 use the first tier, 5 to 9 the second, and everything from 25 on the last.
  const ComboTier& tier = kComboTiers[std::min(combo / 5, 5)];
  const Vec2 hero = hero_.hero_pos_;
  // The counter before this one has done its work by now.
  removeChildByName(kComboPanelName);
  Node* panel = LayoutReader::load("ui/ingame/hespin_ingame_combo.csb");
  panel->setName(kComboPanelName);
  addChild(panel, kTopZ);
  panel->setPosition(hero.x + 40, hero.y);
  panel->setScale(tier.scale);
  SetText(panel, "node_combo/node_combo_text/combo_text", TextOf(kTextCombo));
  LayoutReader::playTimeline(panel, "idle", false);

  const std::string digits = std::to_string(combo);
  const int n = static_cast<int>(digits.size());
  // Goes from the last digit to the first, so that at equal z the leftmost digit is added last and
  // lies over its right neighbour where they overlap.
  for (int k = n - 1; k >= 0; --k) {
    auto digit = std::make_unique<GameSpn>("spine_effect/ui_combo.json", "spine_effect/effect_2.atlas");
    addChild(digit->node(), kTopZ);
    digit->setCallbackCompleteVisible();
    digit->setPosition(hero.x + tier.x + static_cast<float>(k) * tier.spacing, hero.y);
    digit->setAni(0, std::string(g_combo_num_ani_data[digits[k] - '0']), false);
    digit->setScale(tier.scale);
    effect_list_.push_back(std::move(digit));
  }
}

// The hero table keeps, for each costume 0..2, the ids of six effects one after another: standing, charge, tap,
// spin behind, spin in front, landing (ids 0..17, -1 none), then whether the spin behind and the spin in front
// play on the hero himself (18, 19) rather than on the layer's copy.
void GameLayer::SetStateByEffect(const char* state) {
  auto* on_hero = hero_node_ ? dynamic_cast<DragonEff*>(hero_node_->getChildByName("DragonEff")) : nullptr;
  auto* on_scene = dynamic_cast<DragonEff*>(getChildByName("DragonEffScene"));
  for (DragonEff* effects : {on_hero, on_scene}) {
    if (effects) effects->SpineAllVisibleFalse();
  }
  const UserManager& user = *UserManager::GetInstance();
  const int hespin = user.equip_hespin_;
  const int costume = user.GetHespinCostume(hespin, false);
  // Keeps the table lookup in range; this comes after the clearing, so old effects do not linger
  // when the costume has no entry.
  if (hespin < 0 || hespin >= kHespinCount || costume < 0 || costume > 2) return;
  const int* ids = g_hespin_data[hespin].effect_ids;
  // Spin behind is field 3, so costume 1 reads ids[3 * 3 + 1] = ids[10]. The highest index,
  // landing with costume 2, is 17, just below the two flags.
  auto id = [&](int field) { return ids[field * 3 + costume]; };
  enum { kStand, kCharge, kTap, kSpinBack, kSpinFront, kLanding };
  const std::string_view name = state ? state : "";
  // The layer's copy is not a child of the hero, so it has to be brought to his place before it
  // plays.
  auto place_scene = [&] {
    if (on_scene && hero_node_) on_scene->setPosition(hero_node_->getPosition());
  };
  if (name == "idle" || name == "jump_ready") {
    if (on_hero) on_hero->PlayAni(DragonEff::kSingle0, id(kStand), 1, false);
    if (name == "jump_ready" && on_hero) on_hero->PlayAni(DragonEff::kSingle1, id(kCharge), 1, true);
  } else if (name == "jump_tap") {
    if (on_hero) on_hero->PlayAni(DragonEff::kSingle2, id(kTap), 1, true);
  } else if (name == "attack") {
    DragonEff* back = ids[18] ? on_hero : on_scene;
    DragonEff* front = ids[19] ? on_hero : on_scene;
    place_scene();
    if (back) back->PlayAni(DragonEff::kIn, id(kSpinBack), -1, false);
    if (on_scene) reorderChild(on_scene, -1);
    if (front) front->PlayAni(DragonEff::kOut, id(kSpinFront), 1, false);
    if (on_scene) reorderChild(on_scene, 1);
  } else if (name == "jump_miss" || name == "jump_normal") {
    place_scene();
    if (on_scene) on_scene->PlayAni(DragonEff::kSingle5, id(kLanding), 1, false);
  }
}

// The ability value is a percentage off the duration: 5 seconds with a value of 20 become 4.
void GameLayer::SetSmog(const float& seconds) {
  const float reduction = PassiveValue(kFogReductionAbility);
  hero_.fog_time_ = reduction > 0 ? seconds - seconds * reduction * 0.01f : seconds;
  if (fog_skel_) {
    fog_skel_->setAnimation(0, "start", false);
    fog_skel_->addAnimation(0, "idle", true, kFogHoldFrom);
    fog_skel_->addAnimation(0, "end", false, hero_.fog_time_ - kFogEndLead);
    fog_skel_->setVisible(true);
  }
  if (g_interface) g_interface->SetFrontFog(true);
}

// Handles switching on only; a call with false leaves the cooldown and the interface's warning as
// they are.
void GameLayer::SetUnableJumpWarn(bool on) {
  if (!on) return;
  hero_.unable_jump_time_ = kUnableJumpCooldown;
  if (g_interface) g_interface->SetUnableJumpWarning(true);
}

// Colours the hero node's child with tag 10000 and does nothing while there is no such child.
// SetHespinColor colours the hero's own skeleton instead.
void GameLayer::SetTransColor(const Color3B& color) {
  if (!hero_node_) return;
  if (Node* form = hero_node_->getChildByTag(10000)) form->setColor(color);
}

// meter_count_ is the number of marks already shown, so the first comes at 500, the next at 1000.
// A call shows one mark at most; if the distance has passed two, the second follows on the next
// call.
void GameLayer::CheckEndlessMeterEft() {
  GameManager& run = *GameManager::GetInstance();
  if (run.game_mode_ != GAME_MODE_ENDLESS) return;
  if (run.run_distance_ < static_cast<float>(course_.meter_count_ + 1) * kMeterMarkStep) return;
  ++course_.meter_count_;
  if (g_interface) g_interface->SetMeterEffect();
}

// Starts the carry that EndlessFairyEffectUpdate performs. Calling it again during a carry refills
// the time to the full 2 seconds.
void GameLayer::CallEndlessNomarFairyEffect(Node* /*node*/) {
  fairy_carry_time_ = kFairyCarryTime;
  schedule([this](float dt) { EndlessFairyEffectUpdate(dt); }, 0.01f, kFairyCarryKey);
}

void GameLayer::EndlessFairyEffectUpdate(float dt) {
  // Also stops the carry when the run is no longer endless, and catches a time that has landed
  // exactly on 0, which the check at the end lets through.
  if (GameManager::GetInstance()->game_mode_ != GAME_MODE_ENDLESS || fairy_carry_time_ <= 0) {
    fairy_carry_time_ = 0;
    unschedule(kFairyCarryKey);
    return;
  }
  // Hangs the hero 50 to the left of and 100 below the second fairy. Only the node is moved;
  // hero_.hero_pos_ keeps its value.
  if (hero_node_ && fairy2_skel_) hero_node_->setPosition(fairy2_skel_->getPosition() - Vec2{50, 100});
  fairy_carry_time_ -= dt;
  if (fairy_carry_time_ < 0) {
    fairy_carry_time_ = 0;
    unschedule(kFairyCarryKey);
  }
}

// Makes the standing nodes that the other methods show, hide and move later. The map direction
// must be set beforehand, since it decides which way the fairies and the intro hero face.
void GameLayer::LoadGameSpn() {
  const float dir = static_cast<float>(scroll_.map_dir_);
  fairy_skel_ = SkeletonAnimation::create("spine_effect/effect_fairy.json", "spine_effect/effect_2.atlas", 1.0f);
  fairy_skel_->setScaleX(dir * 1.4f);
  addChild(fairy_skel_, 0);
  fairy2_skel_ = SkeletonAnimation::create("spine_effect/effect_fairy.json", "spine_effect/effect_2.atlas", 1.0f);
  fairy2_skel_->setScaleX(dir * 1.4f);
  addChild(fairy2_skel_, 6);

  const UserManager& user = *UserManager::GetInstance();
  intro_hespin_ = std::make_unique<GameSpn>(user.GetHespinCostumeFile(user.equip_hespin_, false),
                                            user.GetHespinAtlasFile(user.equip_hespin_, false));
  addChild(intro_hespin_->node(), 0);
  intro_hespin_->setCallbackCompleteVisible();
  intro_hespin_->setVisible(false);
  intro_hespin_->node()->setScaleX(dir);

  fog_skel_ = SkeletonAnimation::create("spine_effect/effect_dark_fog.json", "spine_effect/effect_3.atlas", 1.0f);
  fog_skel_->setPosition(640, 360);
  fog_skel_->setVisible(false);
  addChild(fog_skel_, 6);
  fog_holder_ = Node::create();
  addChild(fog_holder_, 6);

  // The shared recipe for the magnet, barrier and option overlays: already looping and additive,
  // but hidden until something shows them.
  auto overlay = [this](const char* skeleton, const char* atlas) {
    auto* node = SkeletonAnimation::create(skeleton, atlas, 1.0f);
    node->setAnimation(0, "idle", true);
    node->setBlendMode(BlendMode::kAdditive);
    node->setVisible(false);
    addChild(node, 2);
    return node;
  };
  magnet_skel_ = overlay("spine_effect/effect_margnet.json", "spine_effect/effect_1.atlas");
  barrier_skel_ = overlay("spine_effect/effect_barrier.json", "spine_effect/effect_1.atlas");
  const _stSpineEffectData& option = g_spine_effect_data[kOptionRow];
  // The strings are made here to give the lambda terminated text; as temporaries they last until
  // the call has returned.
  option_skel_ = overlay(std::string(option.json).c_str(), std::string(option.atlas).c_str());

  touch_guide_ = LayoutReader::load("ui/ingame/hespin_ingame_tutorial_touch.csb");
  touch_guide_->setPosition(640, 360);
  touch_guide_->setVisible(false);
  addChild(touch_guide_, 100);
  SetText(touch_guide_, "node_line/text", TextOf(kTextTouchGuide));
  LayoutReader::playTimeline(touch_guide_, "idle", true);

  heal_holder_ = Node::create();
  heal_holder_->setVisible(false);
  addChild(heal_holder_, 6);
  for (size_t i = 0; i < heal_pops_.size(); ++i) {
    Node* pop = LayoutReader::load("ui/ingame/hespin_ingame_heal.csb");
    pop->setVisible(false);
    heal_holder_->addChild(pop);
    heal_pops_[i] = pop;
    heal_texts_[i] = LayoutChild(pop, "node_hp_up/Panel_hp_up/hp_num");
    // The layout itself serves as the timeline handle, as LayoutReader::playTimeline takes the
    // layout.
    heal_timelines_[i] = pop;
  }
  reduce_holder_ = Node::create();
  reduce_holder_->setVisible(false);
  addChild(reduce_holder_, 6);
  reduce_pop_ = LayoutReader::load("ui/ingame/hespin_ingame_reduce.csb");
  reduce_holder_->addChild(reduce_pop_);
  reduce_text_ = LayoutChild(reduce_pop_, "node_hp_reduce/Panel_reduce/hp_num");
  SetText(reduce_pop_, "node_hp_reduce/Panel_reduce/reduce", TextOf(kTextReduce));
  reduce_timeline_ = reduce_pop_;

  const _stSpineEffectData& pick = g_spine_effect_data[kGetEffectRow];
  // Every member loads the skeleton of row 15, which is why SetGetEffect sends rows of another
  // file elsewhere. They start hidden, which means free.
  for (std::unique_ptr<GameSpn>& member : get_effect_pool_) {
    member = std::make_unique<GameSpn>(pick.json, pick.atlas);
    addChild(member->node(), 6);
    member->setVisible(false);
    member->setCallbackCompleteVisible();
  }

  SkeletonAnimation::create(kBonusEnemySkeleton, "spine_effect/effect_2.atlas", 1.0f);

  // The marker and the two overlays are made only if they are not there yet. Both overlays start
  // fully transparent, with the cover one step above the dimming.
  if (!loop_marker_) {
    loop_marker_ = GameObject::create();
    addChild(loop_marker_.get());
  }
  // The dimming between endless segments and the cover while the next one is laid.
  if (!fade_overlay_) {
    fade_overlay_ = LayerColor::create({0, 0, 0, 0});
    addChild(fade_overlay_, 10);
  }
  if (!cover_overlay_) {
    cover_overlay_ = LayerColor::create({0, 0, 0, 0});
    addChild(cover_overlay_, 11);
  }
  const GameManager& run = *GameManager::GetInstance();
  if (user.master_mode_ && run.game_mode_ != GAME_MODE_ENDLESS) {
    for (int id : kNightOverlayRows) AddEffect(this, id, 640, 360, kNightOverlayZ, true, 1, 0);
  }
}

// zoom_scale_ holds the scale last asked for, not the one reached so far, so repeating a request
// does not restart a zoom under way. Layer and background get the same scale and duration to stay
// in step.
void GameLayer::SetZoomOut(const float& scale, const float& duration) {
  if (scale == scroll_.zoom_scale_) return;
  scroll_.zoom_scale_ = scale;
  runAction(engine::ScaleTo::create(duration, scale));
  if (g_gamebg) g_gamebg->runAction(engine::ScaleTo::create(duration, scale));
}

void GameLayer::SetHespinColor(const engine::Color3B& color) {
  if (hero_node_ && hero_node_->skeleton_) hero_node_->skeleton_->setColor(color);
}

// Endless mode is decided first, whatever the current stage says. Master mode changes the music of
// ordinary stages only; among boss battles stage 20 has its own.
void GameLayer::PlayStageBGM() {
  StopAllSounds();
  auto& run = *GameManager::GetInstance();
  if (run.game_mode_ == GAME_MODE_ENDLESS) return PlayRunMusic(sound::kBgmSt05);
  if (run.cur_stage_.stage_type != STAGE_TYPE_BOSS_BATTLE)
    return PlayRunMusic(UserManager::GetInstance()->master_mode_ ? sound::kBgmSt04 : sound::kBgmSt03);
  PlayRunMusic(run.cur_stage_.stage == 20 ? sound::kBgmSt02 : sound::kBgmSt01);
}

void GameLayer::ChangeMap(int n) {
  // The flag is true for map 12 alone, the number that form_data.h gives the background of the
  // bonus games.
  if (g_gamebg) g_gamebg->ChangeMap(n, n == 12);
}

}  // namespace game
