// Abilities in play: the run's passive values and their pop-ups, the triggers that fire abilities, the timed
// abilities, the items that abilities spawn, the magnet and the random box.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/game_manager.h"
#include "game/model/random.h"
#include "game/model/tables/play.h"
#include "game/model/tables/sound_keys.h"
#include "game/play/abilities/ability_acts.h"
#include "game/play/game_layer.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Runs the abilities during play. SetGameAbilities starts a run by refreshing the ability data and
// queuing pop-ups for the passives in force. ActionAbility, for an event, and
// UpdateAbilityTimeAct, for the clocks, decide when an ability acts; both hand the effect to
// ApplyAbilityAct and then queue a pop-up. The pop-ups wait hidden in one shared list, which
// UpdateAbilityEffect shows one by one and empties. Spawned items go through CreateAbilityObject
// into the spawn list, and SetMagnet serves abilities and the random box alike.
constexpr char kPopLayout[] = "ui/ingame/hespin_ingame_option_text.csb";
constexpr char kPopPanel[] = "Node_position/panel_option_text";
constexpr char kBonusPointsKey[] = "option_text_27";
constexpr int kPopZ = 6;
constexpr float kPopGap = 0.6f;    // seconds between two pop-ups
constexpr float kPopShown = 1.0f;  // seconds a pop-up stays
constexpr int kItemZ = 1;
constexpr float kWidgetDy = 70;
constexpr int kWidgetOption = 1;
// The same category number that ability::IsTimed compares with; the two must change together.
constexpr int kTriggerTimed = 1;
constexpr int kAttackBoostSeconds = 5;
constexpr int kMagnetMs = 5000;
constexpr int kBoxCoins = 30;
constexpr float kBoxHeal = 0.2f;
constexpr int kTwinkleEffect = 126;
constexpr int kAppearEffect = 127;
constexpr int kCoinsOrMagnetAbility = 11;

// The passive abilities the run start reads, in the order their pop-ups queue.
constexpr int kPassiveOrder[] = {3,   6,   5,   4,   7,   1,   2,   8,   17,  9,   19,  22,  24,  25,  26,
                                 27,  28,  29,  108, 133, 135, 136, 143, 144, 145, 146, 147, 149, 150, 154,
                                 155, 148, 151, 152, 153, 156, 157, 158, 159, 64,  70,  23,  134};
constexpr int kPassiveMagnetTime = 146;
constexpr int kPassiveHealItem = 133;
constexpr int kAbilityAttackPercent = 97;
constexpr int kAbilityStaminaPercent = 112;

// The effect row each spawned kind shows; 0 keeps the skin the caller gave.
int SpawnRow(int kind) {
  // Gold and score items fall to the default, because their look comes from the skin that SpawnOf
  // returns.
  switch (kind) {
    case ObjectType_Peach: return 118;
    case ObjectType_StarCoin: return 119;
    case ObjectType_CoinCharm: return 120;
    case ObjectType_JellyParty: return 121;
    case ObjectType_Magnet: return 32;
    case ObjectType_Trans: return 28;
    case ObjectType_Stamina: return 38;
    default: return 0;
  }
}

bool BossPresent() {
  const int type = GameManager::GetInstance()->cur_stage_.stage_type;
  return type == STAGE_TYPE_BOSS_CHASE || type == STAGE_TYPE_BOSS_BATTLE || type == STAGE_TYPE_ENDLESS;
}

}  // namespace

// Can run again for a new run: pop-ups left over from the last one are taken off the layer and
// dropped before new ones are queued.
void GameLayer::SetGameAbilities() {
  auto& run = *GameManager::GetInstance();
  // Comes before the passive values and the cache are read below, so that both reflect the current
  // run.
  run.refreshGameAbility();
  for (auto& pop : ability_pop_list_) pop->removeFromParent();
  ability_pop_list_.clear();
  ability_pop_timer_ = 0;
  for (const int id : kPassiveOrder) GetGamePasiveAbilityData(id);
  if (run.ability_cache_[kCacheHespinAttack] > 0 || run.ability_cache_[kCacheWeaponAttack] > 0)
    PushAbilityEffect(kAbilityAttackPercent, 0);
  if (run.ability_cache_[kCacheHespinHp] > 0) PushAbilityEffect(kAbilityStaminaPercent, 0);
}

// Reads the value and also queues its pop-up when it is above zero. Code that needs the number
// during play, such as SetMagnet, calls PassiveValue instead, so no pop-up is repeated.
float GameLayer::GetGamePasiveAbilityData(int id) {
  const float value = PassiveValue(id);
  if (value > 0) PushAbilityEffect(id, static_cast<int>(value));
  return value;
}

float GameLayer::PassiveValue(int ability_id) const {
  return GameManager::GetInstance()->getGameAbilityData(ability_id);
}

// Builds the pop-up hidden and appends it; UpdateAbilityEffect shows it later. An ability with no
// table row or no option key gets none.
void GameLayer::PushAbilityEffect(const int& id, int value) {
  engine::Log("PushAbilityEffect type={} data={}", id, value);
  const _stAbilityData* row = FindAbility(id);
  if (!row || row->option_key.empty()) return;
  engine::Node* layout = engine::LayoutReader::load(kPopLayout);
  if (!layout) return;
  const std::string path = std::string(kPopPanel) + "/" + std::string(row->option_key);
  // The layout holds a panel per option key; the one named by this ability's row is switched on.
  if (engine::Node* panel = layout->findByPath(path)) {
    panel->setVisible(true);
    ChangeLanguageLabel_Avility(panel, id);
    if (row->option_key == kBonusPointsKey)
      if (auto* score = dynamic_cast<engine::Text*>(panel->getChildByName("num_score")))
        score->setString(std::to_string(value));
  }
  engine::RefPtr<WidgetEffectObject> pop = WidgetEffectObject::create();
  pop->layout_ = layout;
  pop->timer_ = 0;
  pop->addChild(layout);
  pop->setVisible(false);
  addChild(pop.get(), kPopZ);
  ability_pop_list_.push_back(pop);
}

void GameLayer::ChangeLanguageLabel_Avility(engine::Node* panel, int id) {
  const _stAbilityData* row = FindAbility(id);
  if (!panel || !row) return;
  const std::pair<const char*, int> texts[] = {{"text_1", row->play_text1}, {"text_2", row->play_text2}};
  // A text id of -1 leaves the words that the layout already has.
  for (const auto& [name, text_id] : texts) {
    auto* text = dynamic_cast<engine::Text*>(panel->getChildByName(name));
    if (text && text_id != -1) text->setString(GetString(text_id));
  }
}

void GameLayer::UpdateAbilityEffect(const float& dt) {
  // The gap timer stands still while the list is empty and keeps its reading. If it stopped at
  // 0.4, the next pop-up shows after a little over 0.2 s.
  if (ability_pop_list_.empty()) return;
  ability_pop_timer_ += dt;
  if (ability_pop_timer_ > kPopGap) {
    ability_pop_timer_ = 0;
    // New pop-ups are appended, so the first hidden one is the oldest, and they show in the order
    // they were queued.
    auto waiting = std::find_if(ability_pop_list_.begin(), ability_pop_list_.end(),
                                [](const auto& pop) { return !pop->isVisible(); });
    if (waiting != ability_pop_list_.end()) {
      WidgetEffectObject& pop = **waiting;
      pop.setVisible(true);
      // Placed where the hero is when the pop-up shows, not where he was when it was queued.
      pop.setPosition(hero_.hero_pos_);
      engine::LayoutReader::playTimeline(pop.layout_, "idle", false);
    }
  }
  for (auto it = ability_pop_list_.begin(); it != ability_pop_list_.end();) {
    WidgetEffectObject& pop = **it;
    // A waiting pop-up does not age: its shown time starts counting once it is visible.
    if (!pop.isVisible()) {
      ++it;
      continue;
    }
    pop.timer_ += dt;
    if (pop.timer_ <= kPopShown) {
      ++it;
      continue;
    }
    pop.removeFromParent();
    // erase returns the next element, so the loop must not advance the iterator itself here.
    it = ability_pop_list_.erase(it);
  }
}

void GameLayer::ActionAbility(const int& trigger) {
  auto& run = *GameManager::GetInstance();
  // Acting can spawn items and change the list's owner's state, never the list itself; copy it all the same.
  const std::vector<GameAbility> abilities = run.ability_list_;
  for (const GameAbility& ability : abilities) {
    if (ability.category != trigger) continue;
    // The value is the chance: the act happens when the roll is below it, so a value of 30 passes
    // rolls 0 to 29. skill_always_ forces roll 0, which passes for values of 1 and up; a fraction
    // below 1 is cut to 0 and fails.
    const int roll = run.skill_always_ ? 0 : RandInt(0, 100);
    const int v = static_cast<int>(ability.value);
    PlaySe(sound::kSePr16);
    const ability::Act act = ability::TriggeredAct(ability.id);
    // For these two acts the value is an amount, not a chance, so they skip the roll.
    const bool always = act == ability::Act::kScore || act == ability::Act::kReviveStamina;
    if (!always && roll >= v) continue;
    ApplyAbilityAct(act, ability.id, ability.value);
    const bool pays = act == ability::Act::kCoins || act == ability::Act::kScore;
    PushAbilityEffect(ability.id, pays ? v : 0);
  }
}

void GameLayer::UpdateAbilityTimeAct(const float& dt) {
  // Clocks hold while the hero is in another form, and go on from the same reading afterwards.
  if (hero_.player_type_ != PLAYER_SPN_NONE) return;
  auto& run = *GameManager::GetInstance();
  // Taken by reference, unlike the copy in ActionAbility, because the timer has to be written back
  // to the run's list.
  for (GameAbility& ability : run.ability_list_) {
    if (ability.category != kTriggerTimed) continue;
    ability.timer += dt;
    // For a timed ability the value is its period in seconds: 10 acts on the first frame that
    // takes the timer past 10. The overshoot is dropped, as the timer restarts from 0.
    if (ability.timer <= ability.value) continue;
    ability.timer = 0;
    PlaySe(sound::kSePr16);
    engine::Log("game_ability->type ={}", ability.id);
    int shown = ability.id;
    int value = 0;
    const ability::Act act = ability::TimedAct(ability.id);
    if (act == ability::Act::kCoinsOrMagnet) {
      // Settles the mixed act here, since ApplyAbilityAct does nothing for kCoinsOrMagnet. The
      // real id 11 is still passed on, so that the magnet shows its widget.
      const bool coins = RandInt(2, 3) == 2;
      ApplyAbilityAct(coins ? ability::Act::kCoins : ability::Act::kMagnet, ability.id, ability::kTimedCoins);
      // Borrows the pop-up of the ability that does just this: 15 is the timed coins one and 16
      // the timed magnet.
      shown = coins ? 15 : 16;
    } else {
      ApplyAbilityAct(act, ability.id, ability.value);
      if (act == ability::Act::kScore) value = ability::kTimedScore;
    }
    PushAbilityEffect(shown, value);
  }
}

// Whether the act is a timed one is worked out from the id through IsTimed, not passed in. A
// caller may therefore choose another act, but must hand over the ability's own id.
void GameLayer::ApplyAbilityAct(ability::Act act, int id, float value) {
  using ability::Act;
  const Vec2 at = hero_.hero_pos_;
  const int v = static_cast<int>(value);
  auto widget = [&](int sub, int shown) {
    SetWidgetEffect(this, kWidgetOption, sub, shown, at.x, at.y + kWidgetDy, 6);
  };
  // Adds to the present power, so a second boost within the time stacks, while the time is set
  // back to 5 instead of growing. Shares are whole numbers: a tenth of a base of 95 is 9.
  auto boost = [&](int extra) {
    hero_.power_ += extra;
    hero_.power_boost_time_ = kAttackBoostSeconds;
  };
  switch (act) {
    case Act::kNone: return;
    case Act::kCoins: {
      // Timed coin abilities pay a fixed amount; triggered ones their value.
      const int coins = ability::IsTimed(id) ? ability::kTimedCoins : v;
      PlaySe(sound::kSeIte03);
      widget(15, coins);
      return AddCoin(coins);
    }
    case Act::kScore: {
      const int points = ability::IsTimed(id) ? ability::kTimedScore : v;
      PlaySe(ability::IsTimed(id) ? sound::kSeIte01 : sound::kSeIte03);
      widget(14, points);
      return AddScore(points);
    }
    case Act::kMagnet:
      // Only the coins-or-magnet ability shows its magnet; the magnet ability shows its own pop-up alone.
      if (id == kCoinsOrMagnetAbility) widget(16, 0);
      return SetMagnet(kMagnetMs);
    case Act::kStaminaTenth:
      if (ability::IsTimed(id)) PlaySe(sound::kSeIte03), widget(12, 0);
      // Cut to a whole number before it is added: a maximum of 125 gives 12, not 12.5.
      return AddStamina(static_cast<float>(static_cast<int>(hero_.max_stamina_ * 0.1f)));
    // Id 119 gives 12 percent and id 132 gives 38, so with a maximum of 200 id 119 restores 24.
    case Act::kComboStamina: return AddStamina(static_cast<float>((id - 113) * 2) * hero_.max_stamina_ / 100);
    case Act::kReviveStamina: hero_.stamina_ += value * hero_.max_stamina_ / 100; return;
    case Act::kTransform:
      // No item was taken: the hero comes back above his floor, to drop onto it.
      form_.trans_return_pos_ = ReturnAboveHero();
      widget(13, 5);
      return TransPlayer();
    case Act::kShield:
      hero_.shield_count_ += ability::IsTimed(id) ? v : 1;
      hero_.shield_pending_ = false;
      return;
    case Act::kAttackTenth: return boost(hero_.base_power_ / 10);
    case Act::kAttack15: return boost(hero_.base_power_ * 15 / 100);
    case Act::kAttackFifth: return boost(hero_.base_power_ / 5);
    case Act::kAttackByValue:
      // The percentage is of the base, added to the present power: power 120, base 100 and value
      // 20 make 140.
      hero_.power_ =
          static_cast<int>(static_cast<float>(hero_.power_) + static_cast<float>(hero_.base_power_) * value / 100);
      hero_.power_boost_time_ = kAttackBoostSeconds;
      return;
    case Act::kThrowAtBoss:
      // Stage types without a boss to hit skip the throw.
      if (!BossPresent()) return;
      SetWidgetEffect(this, kWidgetOption, 1, 0, at.x, at.y + kWidgetDy, 6);
      ShootSuri(0, 0, 1);
      return;
    case Act::kSpawn: {
      const ability::Spawn spawn = ability::SpawnOf(id);
      CreateAbilityObject(spawn.kind, spawn.skin);
      return;
    }
    // UpdateAbilityTimeAct has already turned this into coins or a magnet.
    case Act::kCoinsOrMagnet: return;
  }
}

// Puts an item near the hero and returns a borrowed pointer, since the layer and the spawn list
// hold the references. Returns null when the item has no skeleton data.
GameObject* GameLayer::CreateAbilityObject(const int& kind, int skin) {
  RefPtr<GameObject> item = GameObject::create();
  GameObject& o = *item;
  addChild(&o, kItemZ);
  o.kind_ = kind;
  o.move_mode_ = MOVE_NONE;
  o.course_ = course_.load_course_;
  const int row = SpawnRow(kind);
  // The kind's fixed row comes first, then the caller's skin for gold and score items. Ability 82,
  // for example, passes gold with skin 27, and SpawnRow gives 0 for gold, so 27 is used.
  o.spine_id_ = row != 0 ? row : (kind == ObjectType_Gold || kind == ObjectType_Point ? skin : o.spine_id_);
  if (kind == ObjectType_StarCoin) o.life_time_ = o.life_limit_ = 5;
  if (kind == ObjectType_Stamina) o.param_ = 10;
  o.skeleton_ = GetSpineData(o.spine_id_);
  if (!o.skeleton_) {
    // The object was added to the layer before its skeleton was known, so it has to be taken off
    // again; it has not reached the spawn list yet.
    o.removeFromParent();
    return nullptr;
  }
  o.skeleton_->setAnimation(0, GetSpineAni(o.spine_id_), true);
  addChild(o.skeleton_, kItemZ);
  o.state_ = OBJ_STATE_ACTIVE;
  const Vec2 hero = hero_.hero_pos_;
  // Between 200 and 500 px from the hero on the side map_dir_ points to: direction 1 and a roll of
  // 120 put it 320 px to his right.
  o.pos_x_ = hero.x + static_cast<float>(scroll_.map_dir_ * (RandInt(0, 300) + 200));
  // Star coins take a height of their own, from 460 up, whatever the hero's; other items appear at
  // least 100 above him.
  o.pos_y_ = kind == ObjectType_StarCoin ? static_cast<float>(460 + RandInt(0, 200))
                                         : hero.y + 100 + static_cast<float>(RandInt(0, 200));
  o.skeleton_->setPosition(o.pos_x_, o.pos_y_);
  o.is_recyclable_ = false;
  // Other kinds get the map speed so that they drift with the course; a star coin has an action
  // that does not use it.
  o.skeleton_->runAction(kind == ObjectType_StarCoin ? GetRepeatAction(3, 1, 0, 0)
                                                     : GetRepeatAction(0, 1, scroll_.map_speed_, 0));
  if (kind == ObjectType_Peach || kind == ObjectType_CoinCharm || kind == ObjectType_JellyParty)
    AddEffect(o.skeleton_, kTwinkleEffect, 0, 0, 1, true, 1, 0);
  AddEffect(o.skeleton_, kAppearEffect, 0, 0, 1, false, 1, 0);
  o.skeleton_->setOpacity(0);
  o.blink_time_ = 0.5f;
  SpawnList().push_back(item);
  return &o;
}

// Sets the time instead of adding to it, so a new magnet replaces what was left of the last. The
// passive lengthens it by percent: 5000 ms with a value of 20 becomes 6000.
void GameLayer::SetMagnet(int ms) {
  if (const float value = PassiveValue(kPassiveMagnetTime); value > 0)
    ms = static_cast<int>(static_cast<float>(ms) + static_cast<float>(ms) * value / 100);
  hero_.magnet_ms_ = ms;
  PlaySe(sound::kSeIte04);
}

int GameLayer::GetRandomBox() {
  const auto& run = *GameManager::GetInstance();
  const int type = run.cur_stage_.stage_type;
  const bool no_form = run.game_mode_ == GAME_MODE_ENDLESS || run.cur_stage_.placement_mode != 0 ||
                       type == STAGE_TYPE_BOSS_BATTLE || type == STAGE_TYPE_BOSS_BATTLE_2;
  // Starting the roll at 35 rules out prize 0, whose band ends at 34, without touching the other
  // bands.
  const int roll = RandInt(no_form ? 35 : 0, 100);
  // Rolls 35 to 56 heal, 57 to 78 pay coins, and higher ones give a magnet; a roll of 60 pays
  // coins.
  const int prize = roll <= 34 ? 0 : roll <= 56 ? 1 : roll <= 78 ? 2 : 3;
  engine::Log("get rand box rand_num={}, pop_item={}", roll, prize);
  switch (prize) {
    case 1: {
      float heal = hero_.max_stamina_ * kBoxHeal;
      // The passive raises the heal itself, not the share of the maximum: with a maximum of 200
      // the heal is 40, and a value of 50 makes it 60.
      if (const float value = PassiveValue(kPassiveHealItem); value > 0) heal += heal * value / 100;
      AddStamina(heal);
      break;
    }
    case 2: AddCoin(kBoxCoins); break;
    case 3: SetMagnet(kMagnetMs); break;
    // Prize 0 changes nothing here; the returned number tells the caller about it.
    default: break;
  }
  return prize;
}

}  // namespace game
