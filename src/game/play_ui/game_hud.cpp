/*
 * Shows a run's heads-up display and routes its buttons and keys. The init method loads the
 * layouts once and caches pointers to their nodes, many of which may be null, so later code tests
 * them or goes through SetVisible. A scheduled Update then copies score, stamina, course progress
 * and warnings from the GameManager and the global play layer into those nodes every tenth of a
 * second. The play layer calls in for events such as warnings, fog, game over and tutorial pages.
 * Buttons meet in ButtonTouch by tag, and the back key walks the open popups in a fixed order in
 * OnBackKey.
 */
#include "game/play_ui/game_hud.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/action/actions.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play_ui/game_pause_layer.h"
#include "game/play_ui/game_result_layer.h"
#include "game/play_ui/revive_popups.h"
#include "game/play_ui/reward_popups.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Stacking order of the display's children. The blank tap button at 8 has to lie above the
// tutorial pages at 7 to receive the tap that closes them, and the revive popup at 100 lies above
// both.
constexpr int kIngameZ = 0;
constexpr int kAgainZ = 1;
constexpr int kPopupLayersZ = 7;
constexpr int kPopTutoZ = 7;
constexpr int kBlankZ = 8;
// The pop-up pages: they grow in from a fifth of their size, and close on a tap once the delay has run out, when
// the tap pointer shows.
constexpr float kPopTutoStartScale = 0.2f;
constexpr float kPopTutoGrowSeconds = 0.2f;
constexpr float kPopTutoCloseDelay = 2.0f;
constexpr const char* kTapPointerSkeleton = "spine_effect/ingame_tutorial_tap.json";
constexpr const char* kTapPointerAtlas = "spine_effect/tutorial.atlas";
constexpr engine::Vec2 kTapPointerAt{940, 200};
constexpr int kRevivePopupZ = 100;
constexpr engine::Vec2 kCentre{640, 360};
constexpr const char* kUpdateKey = "hud_update";

// Stamina bar: the hero's base HP maps 0..2500 onto 40..100 percent of the bar.
constexpr int kStaminaHpSpan = 2500;
constexpr int kStaminaPercentSpan = 60;
constexpr int kStaminaPercentFloor = 40;

// Start-item icons stand right to left from here.
constexpr float kStartItemRight = 1143;
// With icons held to 48 units a side, a step of 52 leaves a gap of 4 between neighbours.
constexpr float kStartItemStep = 52;
constexpr float kStartItemY = 648;
constexpr float kStartItemSide = 48;

constexpr float kWarnScale = 2.0f;
// One half of a warning's cycle. The scale pulse and the colour pulse both use it, so both repeat
// once a second.
constexpr float kWarnSeconds = 0.5f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kWarnColourMax = 255;
constexpr int kRecordStep = 100;  // metres between distance records

constexpr const char* kStartEndSkeleton = "spine_effect/event_start_end.json";
constexpr const char* kStartEndAtlas = "spine_effect/effect_2.atlas";
constexpr const char* kDangerSkeleton = "spine_effect/effect_danger.json";
constexpr const char* kDangerAtlas = "spine_effect/effect_2.atlas";
constexpr const char* kFogSkeleton = "spine_effect/effect_dark_fog.json";
constexpr float kFogHoldFrom = 0.5f;  // seconds after the fog comes in
constexpr float kFogEndLead = 0.8f;   // seconds before it lifts that it starts to go
constexpr const char* kFogAtlas = "spine_effect/effect_3.atlas";
constexpr const char* kFadeSkeleton = "spine_effect/effect_fade_all.json";
constexpr const char* kFadeAtlas = "spine_effect/tutorial.atlas";

// The boss panel's children by the creature they name; a creature without one shows none.
struct BossChild {
  std::string_view skin_prefix;
  const char* child;
  int name_text;
};
// Matched by prefix against the current creature's skin in BuildModePanels, so a skin with a
// suffix after one of these names still finds its child.
constexpr BossChild kBossChildren[] = {
    {"m_boss_snake", "boss_snake", text::kBossNameFirst},
    {"m_boss_drake", "boss_captain_skull", text::kDrake},
    {"m_boss_redstone", "boss_red_dragon", text::kFireRedstone},
    {"m_boss_titan", "boss_lion_person", text::kGoldTitan},
    {"m_boss_zeus", "boss_zeus", text::kZeusJunior},
    {"m_boss_miner", "boss_machine", text::kLargeLodeMiningMachine},
};

// The order matters: ShowModeNotice puts entry i into the node text_notice_(i+1) and picks one by
// its index here.
constexpr int kNoticeTexts[] = {text::kGetToTargetPoint, text::kGetAwayFromTheEnemies, text::kEliminateTheEnemies,
                                text::kReachTheTargetWithinThe};

GameManager& Run() { return *GameManager::GetInstance(); }
UserManager& User() { return *UserManager::GetInstance(); }

engine::Node* Child(engine::Node* tree, const char* path) { return engine::LayoutChild(tree, path); }
template <class T>
T* ChildAs(engine::Node* tree, const char* path) {
  return engine::LayoutChild<T>(tree, path);
}

// Accepts null so that the result of a layout lookup can be passed straight in; a layout without
// the node then just shows nothing.
void SetVisible(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

bool IsPaused() { return engine::Director::getInstance()->isPaused(); }

// How far the hero has come along the course and, in `length`, how long it is: from the start floor to the goal,
// as they stand now (the course moves under the hero). Nothing is known before both are placed.
float CourseProgress(const GameLayer& layer, float& length) {
  // A length of 0 tells SetGauge to leave its bar alone, so this early value covers the return
  // below where start, goal or hero is not there yet.
  length = 0;
  const GameObject* start = layer.start_obj_.get();
  const GameObject* goal = layer.end_obj_.get();
  if (!start || !goal || !start->skeleton_ || !goal->skeleton_ || !layer.hero()) return 0;
  const float from = start->skeleton_->getPositionX();
  // Absolute distances make this work for courses running either way. With the start at -300, the
  // goal at 700 and the hero at 200, the length is 1000 and the progress 500; past the goal the
  // progress stays at 1000.
  length = std::abs(goal->skeleton_->getPositionX() - from);
  return std::clamp(std::abs(layer.hero()->getPositionX() - from), 0.0f, length);
}

}  // namespace

GameHud::GameHud() = default;

GameHud::~GameHud() {
  // A listener left behind would call into a freed display.
  engine::Director::getInstance()->getEventDispatcher()->RemoveEventListenersForTarget(this);
}

// The order of the steps is binding: BuildPanels loads the layout that BuildModePanels and
// BuildStamina search, SetUIMode shows panels found by BuildModePanels, and SetStartItemIcons
// places icons made by BuildStartItems. Update is scheduled last, when the nodes it reads exist.
bool GameHud::init() {
  if (!GameUserInterface::init()) return false;
  restart_count_ = 1;
  BuildPanels();
  BuildModePanels();
  BuildStamina();
  BuildEffects();
  BuildStartItems();
  BuildOverlays();
  SetUIMode();
  SetStartItemIcons();
  // The interval is also the grain of the tutorial delay, which Update counts down by the dt it is
  // given.
  schedule([this](float dt) { Update(dt); }, 0.1f, kUpdateKey);
  return true;
}

void GameHud::BuildPanels() {
  ingame_node_ = engine::LayoutReader::load(kLayout);
  addChild(ingame_node_, kIngameZ, "hespin_ingame");
  score_label_ = ChildAs<engine::Text>(ingame_node_, "Panel_score/score_num");
  coin_label_ = ChildAs<engine::Text>(ingame_node_, "Panel_coin/coin_num");
  if (auto* score = ingame_node_->getChildByName("Panel_score")) {
    // The equipped fairy may be out of the table's range, for example negative when none is worn;
    // the empty skin then stands for no mark.
    const int pet = User().equip_pet_;
    const std::string_view skin = pet >= 0 && pet < kPetCount ? g_pet_data[pet].skin : std::string_view{};
    // A fairy without a mark of its own shows none.
    pet_mark_ = skin.empty() ? nullptr : score->getChildByName(skin);
    SetVisible(pet_mark_, true);
    gem_mark_ = score->getChildByName("zem");
    SetVisible(gem_mark_, false);
  }
  jump_guide_check_ = ChildAs<engine::CheckBox>(ingame_node_, "jump_guide");
  if (jump_guide_check_) {
    jump_guide_check_->setTag(kJumpGuide);
    jump_guide_check_->setSelected(!User().jump_guide_);
    jump_guide_check_->setVisible(false);
    jump_guide_check_->addTouchEventListener([this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); });
  }
  // The two buttons share the ButtonTouch handler and differ by tag. SetFormMarks decides when
  // their panel is seen.
  gorilla_panel_ = Child(ingame_node_, "Button_trans_gorlla");
  if (gorilla_panel_) {
    auto handler = [this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); };
    AddButtonStudio(gorilla_panel_, "button_up", kGorillaUp, handler);
    AddButtonStudio(gorilla_panel_, "button_down", kGorillaDown, handler);
  }
  AddButtonStudio(ingame_node_, "bt_pause", kPause,
                  [this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); });
  rebirth_panel_ = Child(ingame_node_, "Panel_rebirth");
}

// Collects the bar, its marker and its width for SetGauge. A panel without the bar yields an empty
// Gauge, which SetGauge skips; a bar without a marker still fills.
GameHud::Gauge GameHud::FindGauge(engine::Node* panel) {
  Gauge gauge;
  gauge.bar = ChildAs<engine::LoadingBar>(panel, "distance_gauge");
  if (!gauge.bar) return gauge;
  gauge.marker = Child(gauge.bar, "distance_player");
  if (gauge.marker) gauge.marker->setPositionX(0);
  // The marker is a child of the bar, so the bar's own content width is the range of the marker's
  // x position.
  gauge.width = gauge.bar->getContentSize().width;
  return gauge;
}

void GameHud::BuildModePanels() {
  meter_panel_ = Child(ingame_node_, "Panel_meter");
  meter_label_ = ChildAs<engine::Text>(meter_panel_, "meter_num");
  distance_panel_ = Child(ingame_node_, "Panel_distance");
  distance_gauge_ = FindGauge(distance_panel_);
  enemy_distance_panel_ = Child(ingame_node_, "Panel_distance_enemy");
  enemy_gauge_ = FindGauge(enemy_distance_panel_);
  enemy_title_label_ = AddTextStudio(enemy_distance_panel_, "distance_title", GetString(text::kEnemyRiot));
  enemy_distance_label_ = ChildAs<engine::Text>(enemy_distance_panel_, "enemy_distance");
  limit_panel_ = Child(ingame_node_, "Panel_limit_jump");
  limit_gauge_ = FindGauge(limit_panel_);
  limit_title_label_ = AddTextStudio(limit_panel_, "limit_title", GetString(text::kLimitCount));
  jump_label_ = ChildAs<engine::Text>(limit_panel_, "jump_num");
  boss_panel_ = Child(ingame_node_, "Panel_enemy");
  boss_hp_bar_ = ChildAs<engine::LoadingBar>(boss_panel_, "ProgressBar_45");
  // The loop below needs the boss panel; the other panels have been looked up by now, so leaving
  // here loses nothing else.
  if (!boss_panel_) return;
  const std::string_view skin = Run().cur_creature_.skin;
  for (const BossChild& boss : kBossChildren) {
    engine::Node* child = boss_panel_->getChildByName(boss.child);
    if (!child) continue;
    AddTextStudio(child, "boss_name", GetString(boss.name_text));
    // The empty check keeps a run without a creature from showing a boss. A skin shorter than the
    // prefix is no problem, since substr from 0 gives what there is and the comparison fails.
    child->setVisible(!skin.empty() && skin.substr(0, boss.skin_prefix.size()) == boss.skin_prefix);
  }
}

// Sizes the stamina bar to the equipped hero: a hero with more base HP gets a longer bar, and
// Update later fills it in proportion to that length. A hero outside the table counts as 0 HP and
// gets the shortest bar.
void GameHud::BuildStamina() {
  auto* panel = Child(ingame_node_, "Panel_stamina");
  const int hero = User().equip_hespin_;
  const int hp = hero >= 0 && hero < kHespinCount ? g_hespin_data[hero].hp_base : 0;
  // Whole-number arithmetic, multiplying before dividing to keep the precision. 1250 HP gives 1250
  // * 60 / 2500 + 40 = 70 percent; 0 gives 40, and 2500 or more gives 100.
  stamina_base_percent_ =
      std::clamp(hp, 0, kStaminaHpSpan) * kStaminaPercentSpan / kStaminaHpSpan + kStaminaPercentFloor;
  stamina_bar_ = ChildAs<engine::LoadingBar>(panel, "stamina_gauge");
  if (auto* base = Child(panel, "gauge_base")) base->setScaleX(static_cast<float>(stamina_base_percent_) / 100);
  if (!stamina_bar_) return;
  stamina_bar_->setPercent(static_cast<float>(stamina_base_percent_));
  stamina_cover_ = Child(stamina_bar_, "gauge_cover");
  // The cover's x position at full stamina, one unit inside the end of the fill. At 70 percent of
  // a bar 400 wide that is 279; Update scales it down with the stamina.
  stamina_cover_x_ = static_cast<float>(stamina_base_percent_) * stamina_bar_->getContentSize().width / 100 - 1;
}

// Creates the animations once and keeps them for the whole life of the display; the Show and Set
// methods later restart or uncover them.
void GameHud::BuildEffects() {
  // A hidden node used as a clock: its x position swings between 0 and 255, and Update reads it as
  // the strength of the warning colour. Both warnings read the same node and so blink in step.
  warn_pulse_node_ = engine::Node::create();
  warn_pulse_node_->setVisible(false);
  addChild(warn_pulse_node_);
  warn_pulse_node_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveTo::create(kWarnSeconds, {kWarnColourMax, 0}), engine::MoveTo::create(kWarnSeconds, {0, 0}))));

  // Start, clear and over each get their own instance of the same skeleton, so one can be shown or
  // hidden without touching the animation of another.
  const auto make_spn = [this] {
    auto spn = std::make_unique<GameSpn>(kStartEndSkeleton, kStartEndAtlas);
    if (auto* node = spn->node()) {
      addChild(node);
      node->setPosition(kCentre);
    }
    spn->setCallbackEventTag();
    return spn;
  };
  start_spn_ = make_spn();
  clear_spn_ = make_spn();
  over_spn_ = make_spn();

  const auto make_skeleton = [this](const char* json, const char* atlas, engine::BlendMode blend) {
    auto* node = engine::SkeletonAnimation::create(json, atlas, 1.0f);
    if (!node) return node;
    node->setBlendMode(blend);
    node->setPosition(kCentre);
    addChild(node);
    return node;
  };
  danger_spn_ = make_skeleton(kDangerSkeleton, kDangerAtlas, engine::BlendMode::kAdditive);
  if (danger_spn_) {
    // The loop is set going once while hidden; Update afterwards just switches the visibility.
    danger_spn_->setAnimation(0, "idle", true);
    danger_spn_->setVisible(false);
  }
  fog_spn_ = make_skeleton(kFogSkeleton, kFogAtlas, engine::BlendMode::kNormal);
  SetVisible(fog_spn_, false);
  fade_spn_ = make_skeleton(kFadeSkeleton, kFadeAtlas, engine::BlendMode::kNormal);
  SetVisible(fade_spn_, false);
}

// Makes the icons hidden and sized; SetStartItemIcons places and shows those the player has
// chosen. A kind without an icon leaves its slot null, and that method skips it.
void GameHud::BuildStartItems() {
  for (int kind = 0; kind < kStartItemCount; ++kind) {
    auto& user = User();
    engine::Node* icon = user.getGoodsIcon(user.getGoodsInfoId(g_start_item_data[kind].goods_type));
    if (!icon) continue;
    icon->setAnchorPoint({0, 0});
    // The marks stand in a row of 52-px steps that ends left of the pause button.
    const engine::Size size = icon->getContentSize();
    // The longer side decides, so the proportions are kept: an icon of 96 by 60 is scaled by 0.5
    // to 48 by 30. Smaller icons are not enlarged.
    if (const float side = std::max(size.width, size.height); side > kStartItemSide)
      icon->setScale(kStartItemSide / side);
    icon->setVisible(false);
    addChild(icon);
    start_item_icons_[static_cast<size_t>(kind)] = icon;
  }
}

void GameHud::BuildOverlays() {
  record_node_ = engine::LayoutReader::load(kRecordLayout);
  record_node_->setVisible(false);
  addChild(record_node_);
  AddTextStudio(record_node_, "node_distance_record/distance_text", GetString(text::kPassed));
  record_label_ = ChildAs<engine::Text>(record_node_, "node_distance_record/distance_num");
  // Each timeline is run on its node once here; the methods that show the effect later call play
  // on the kept pointer.
  record_timeline_ = engine::LayoutReader::timeline(kRecordLayout);
  record_node_->runAction(record_timeline_);

  border_node_ = engine::LayoutReader::load(kBorderLayout);
  addChild(border_node_);
  AddTextStudio(border_node_, "node_message/message", GetString(text::kYouCantJumpFromThe));
  border_timeline_ = engine::LayoutReader::timeline(kBorderLayout);
  border_node_->runAction(border_timeline_);

  // The boss's screen attack uses the creature's attack skeleton; a creature without one has none.
  const _stCreatureData& creature = Run().cur_creature_;
  // The boss is looked up at this moment, so it has to exist in the play layer before the display
  // is initialised, otherwise there is no screen attack.
  if (g_gamelayer && g_gamelayer->boss_ && !creature.attack_skeleton.empty()) {
    boss_spn_ = engine::SkeletonAnimation::create(creature.attack_skeleton, creature.attack_atlas, 1.0f);
    if (boss_spn_) {
      boss_spn_->setBlendMode(engine::BlendMode::kAdditive);
      boss_spn_->setVisible(false);
      // The skeleton is mirrored by the direction of the course: a map direction of 1 gives a
      // horizontal scale of -1, and -1 gives 1.
      boss_spn_->setScaleX(-static_cast<float>(g_gamelayer->scroll_.map_dir_));
      addChild(boss_spn_);
    }
  }

  pause_layer_ = GamePauseLayer::create();
  // Both layers are created hidden up front and later just made visible. Creation may fail, so the
  // methods that use them test the pointer first.
  if (pause_layer_) {
    pause_layer_->setVisible(false);
    addChild(pause_layer_, kPopupLayersZ);
  }
  result_layer_ = GameResultLayer::create();
  if (result_layer_) {
    result_layer_->setVisible(false);
    addChild(result_layer_, kPopupLayersZ);
  }
  // The tutorial layer comes from a hook that may be unset and may return null; either way the run
  // goes on without it.
  if (User().tuto_state_ <= TUTO_STAGE_5 && GetRunScreens().tutorial_layer) {
    if (engine::Node* tutorial = GetRunScreens().tutorial_layer()) addChild(tutorial, kGuideZ);
  }

  engine::Node* blank = engine::LayoutReader::load(kBlankLayout);
  addChild(blank, kBlankZ);
  blank_button_ = AddButtonStudio(blank, "blank_bt", kBlank,
                                  [this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); });
  // The blank button lies above the pause and result layers, so it takes touches only while a
  // tutorial page is open. OpenPopTuto enables it and ClosePupTuto disables it.
  if (blank_button_) blank_button_->setTouchEnabled(false);

  BuildTutorialPages();
  endless_boss_holder_ = engine::Node::create();
  addChild(endless_boss_holder_);

  again_node_ = engine::LayoutReader::load(kAgainLayout);
  addChild(again_node_, kAgainZ, "node_AgainCnt");
  again_timeline_ = engine::LayoutReader::timeline(kAgainLayout);
  again_node_->runAction(again_timeline_);
}

// Fills the texts of the pages and hides them all. The page array runs parallel to
// g_pop_tuto_data, so the type given to OpenPopTuto indexes both.
void GameHud::BuildTutorialPages() {
  pop_tuto_node_ = engine::LayoutReader::load(kTutorialLayout);
  pop_tuto_node_->setVisible(false);
  addChild(pop_tuto_node_, kPopTutoZ);
  const bool english = Run().language_flag_ == 1;
  for (int type = 0; type < kPopTutoCount; ++type) {
    const _stPopTutoData& record = g_pop_tuto_data[type];
    engine::Node* page = pop_tuto_node_->getChildByName(record.page_node);
    // Stored before the null check on purpose of keeping the indexes aligned: a missing page stays
    // null in its slot, and opening it shows the frame without a page.
    pop_tuto_pages_[static_cast<size_t>(type)] = page;
    if (!page) {
      engine::Log("pop tutorial page {} is missing", record.page_node);
      continue;
    }
    page->setVisible(false);
    AddTextStudio(page, "lb_01", GetString(record.title_text));
    AddTextStudio(page, "lb_02", GetString(record.body_text));
    // Language flag 1 uncovers the page's extra child named "en"; with other values it stays as
    // the layout has it.
    if (english) SetVisible(page->getChildByName("en"), true);
  }
}

void GameHud::onEnterTransitionDidFinish() {
  GameUserInterface::onEnterTransitionDidFinish();
  InstallKeys();
  ShowModeNotice();
}

// Space stands in for a finger: pressing starts the touch and releasing ends it, so holding the
// key acts like holding the screen. The back key acts on release.
void GameHud::InstallKeys() {
  // The display can enter a scene more than once, and a second listener would handle each key
  // twice.
  if (keys_installed_) return;
  keys_installed_ = true;
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::kSpace && g_gamelayer) g_gamelayer->TouchBeganFunc();
  };
  keys->onKeyReleased = [this](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::kSpace && g_gamelayer) g_gamelayer->TouchEndFunc();
    if (key == engine::KeyCode::kBack) OnBackKey();
  };
  // The listener captures this display and is registered against it, which is what lets the
  // destructor remove it by target.
  engine::Director::getInstance()->getEventDispatcher()->AddEventListenerWithSceneGraphPriority(keys, this);
}

// Announces the goal of the stage. All four texts are filled and hidden first, then at most one is
// uncovered to match the start animation.
void GameHud::ShowModeNotice() {
  engine::Node* notice = Child(ingame_node_, "Node_mode_notice");
  if (!notice) return;
  notice->setVisible(true);
  engine::Node* texts[4] = {};
  for (int i = 0; i < 4; ++i) {
    const std::string name = fmt::format("text_notice_{}", i + 1);
    texts[i] = AddTextStudio(notice, name.c_str(), GetString(kNoticeTexts[i]));
    SetVisible(texts[i], false);
  }
  engine::LayoutReader::playTimeline(ingame_node_, "mode_notice", false);
  // An index of -1 plays the animation without a text, as the endless mode does. Stage types that
  // fall to the default get the layout's timeline but neither animation nor text.
  const auto start = [&](const char* animation, int notice_index) {
    start_spn_->setAni(0, animation, false);
    if (notice_index >= 0) SetVisible(texts[notice_index], true);
  };
  switch (Run().cur_stage_.stage_type) {
    case STAGE_TYPE_NORMAL: return start("event_start_type_01", 0);
    case STAGE_TYPE_BOSS_CHASE: return start("event_start_type_02", 1);
    case STAGE_TYPE_BOSS_BATTLE:
    case STAGE_TYPE_BOSS_BATTLE_2: return start("event_start_type_03", 2);
    case STAGE_TYPE_JUMP_LIMIT: return start("event_start_type_04", 3);
    case STAGE_TYPE_ENDLESS: return start("event_start", -1);
    default: return;
  }
}

// Chooses the panels for the stage type. Update refreshes the mode panels by testing whether they
// are visible, so what is hidden here also stops being updated.
void GameHud::SetUIMode() {
  for (engine::Node* panel : {meter_panel_, distance_panel_, enemy_distance_panel_, limit_panel_, boss_panel_})
    SetVisible(panel, false);
  switch (Run().cur_stage_.stage_type) {
    case STAGE_TYPE_NORMAL: return SetVisible(distance_panel_, true);
    case STAGE_TYPE_BOSS_CHASE: return SetVisible(enemy_distance_panel_, true);
    case STAGE_TYPE_BOSS_BATTLE:
    case STAGE_TYPE_BOSS_BATTLE_2: SetVisible(meter_panel_, true); return SetVisible(boss_panel_, true);
    case STAGE_TYPE_JUMP_LIMIT: return SetVisible(limit_panel_, true);
    case STAGE_TYPE_DISTANCE: return SetVisible(meter_panel_, true);
    case STAGE_TYPE_ENDLESS:
      // Only the rage count and its title remain of the enemy panel.
      SetVisible(meter_panel_, true);
      SetVisible(enemy_distance_panel_, true);
      SetVisible(enemy_gauge_.bar, false);
      SetVisible(enemy_gauge_.marker, false);
      SetVisible(Child(enemy_distance_panel_, "gauge_base"), false);
      SetVisible(Child(enemy_distance_panel_, "distance_goal"), false);
      return;
    default: return;
  }
}

// Packs the chosen icons without gaps: the count advances just for icons that are shown, giving x
// positions 1143, 1091, 1039 and so on. It can be called again after the choice changes, since
// each icon is hidden first.
void GameHud::SetStartItemIcons() {
  int shown = 0;
  for (int kind = 0; kind < kStartItemKinds; ++kind) {
    engine::Node* icon = start_item_icons_[static_cast<size_t>(kind)];
    if (!icon) continue;
    icon->setVisible(false);
    if (!User().start_item_sel_[kind]) continue;
    icon->setPosition(kStartItemRight - kStartItemStep * static_cast<float>(shown++), kStartItemY);
    icon->setVisible(true);
  }
}

void GameHud::SetFadeEffect(int kind) {
  if (!fade_spn_) return;
  fade_spn_->setVisible(true);
  // The animations are named "1" to "3". Another kind makes the skeleton visible but leaves its
  // animation unchanged.
  if (kind >= 1 && kind <= 3) fade_spn_->setAnimation(0, std::to_string(kind), false);
}

void GameHud::PlayAgainCntAni() {
  AddTextStudio(again_node_, "count_node/count_num", fmt::format("{}", restart_count_).c_str());
  if (again_timeline_) again_timeline_->play("idle", false);
}

// Stopping the actions first keeps repeated calls from stacking pulses, and resetting the scale
// keeps a pulse cut off halfway from leaving the node enlarged. Other actions on the node are
// stopped too.
void GameHud::SetNodeWarnScale(engine::Node* node, bool on) {
  if (!node) return;
  node->stopAllActions();
  node->setScale(1.0f);
  if (!on) return;
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(kWarnSeconds, kWarnScale), engine::ScaleTo::create(kWarnSeconds, 1.0f))));
}

// Jumps to one and a half times the size and shrinks back in 0.2 s. Pickups in quick succession
// restart the pulse instead of piling up.
void GameHud::SetScaleEftGet(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->setScale(kPulseScale);
  node->runAction(engine::ScaleTo::create(kPulseSeconds, 1.0f));
}

void GameHud::SetMeterEffect() {
  SetVisible(record_node_, true);
  // Rounds down to the last full hundred: 1234.5 metres become 1234, then 12, then 1200.
  const int metres = static_cast<int>(Run().run_distance_) / kRecordStep * kRecordStep;
  if (record_label_) record_label_->setString(fmt::format("{}m", metres));
  if (record_timeline_) record_timeline_->play("distance_record", false);
}

void GameHud::SetJumpWarning(bool on) {
  GameUserInterface::SetJumpWarning(on);
  limit_warn_ = on;
  SetNodeWarnScale(jump_label_, on);
  // Update writes the colour only while the flag is set, so switching off has to restore it here;
  // 255 gives plain white.
  if (!on) SetWarnColour(jump_label_, limit_title_label_, static_cast<uint8_t>(kWarnColourMax));
}

// Works as SetJumpWarning does, on the enemy's distance and title, with a flag of its own so both
// warnings can run together.
void GameHud::SetBossWarning(bool on) {
  GameUserInterface::SetBossWarning(on);
  enemy_warn_ = on;
  SetNodeWarnScale(enemy_distance_label_, on);
  if (!on) SetWarnColour(enemy_distance_label_, enemy_title_label_, static_cast<uint8_t>(kWarnColourMax));
}

void GameHud::SetUnableJumpWarning(bool on) {
  // The message plays through once and ends by itself, so switching off needs no action.
  if (on && border_timeline_) border_timeline_->play("idle", false);
}

// The front fog keeps time with the play layer's own: in, held from 0.5 s, out 0.8 s before the fog lifts, and
// hidden when it has.
void GameHud::SetFrontFog(bool on) {
  if (!fog_spn_) return;
  fog_spn_->setVisible(on);
  if (!on) return;
  const float seconds = g_gamelayer ? g_gamelayer->hero_.fog_time_ : 0;
  // Setting an animation discards what is still queued on the track, so a second fog that comes
  // during the first starts the sequence afresh.
  fog_spn_->setAnimation(0, "front_start", false);
  fog_spn_->addAnimation(0, "front_idle", true, kFogHoldFrom);
  fog_spn_->addAnimation(0, "front_end", false, seconds - kFogEndLead);
}

void GameHud::ShowGameOver() {
  GameUserInterface::ShowGameOver();
  auto* node = over_spn_->node();
  if (!node) return;
  // GameOverEnded reads the tag as the sign that the animation is over. Without this reset, the
  // mark of an earlier game over would make the new one count as finished at once.
  node->setTag(engine::Node::kInvalidTag);
  node->setVisible(true);
  node->setAnimation(0, "event_gameover", false);
}

void GameHud::HideGameOver() {
  GameUserInterface::HideGameOver();
  if (auto* node = over_spn_->node()) {
    node->setVisible(false);
    node->setTag(engine::Node::kInvalidTag);
  }
}

bool GameHud::GameOverEnded() const {
  auto* node = over_spn_->node();
  // Without the animation there is nothing to wait for.
  if (!node || !node->findAnimation("event_gameover")) return game_over_shown_;
  // The tag alone is not enough, because the same skeleton also plays the restart animation; the
  // flag ties it to a game over that is being shown.
  return game_over_shown_ && node->getTag() == kAnimationEndedTag;
}

void GameHud::ShowClear(bool at_goal) {
  clear_spn_->setVisible(true);
  // Reaching the goal and clearing by other means have separate animations.
  clear_spn_->setAni(0, at_goal ? "event_clear" : "event_clear_2", false);
}

void GameHud::HideClear() { clear_spn_->setVisible(false); }

void GameHud::ShowRestart() {
  // HideGameOver may have hidden this shared skeleton, so it is made visible again before the
  // restart plays.
  over_spn_->setVisible(true);
  over_spn_->setAni(0, "event_restart", false);
}

// Handles pausing only; false does nothing, and OnBackKey is where this class resumes. A run that
// is not in play is left alone.
void GameHud::GamePause(bool on) {
  if (!on || !User().run_in_play_ || !pause_layer_) return;
  PauseRun();
  // Brings the labels and the endless score up to the moment of the pause, since the last tick may
  // be up to a tenth of a second old. It comes before SetEndlessInfo, and a dt of 0 leaves the
  // tutorial delay untouched.
  Update(0);
  pause_layer_->SetEndlessInfo();
  pause_layer_->setVisible(true);
}

void GameHud::OpenRevivePopup(GameLayer& /*layer*/) {
  auto* popup = RevivePopup::create();
  // If the popup cannot be made, the base class takes over the offer, so the run is not left
  // waiting for an answer.
  if (!popup) return GameUserInterface::OpenRevivePopup(*g_gamelayer);
  // The name is how OnBackKey and ResultBackAllowed find the popup.
  addChild(popup, kRevivePopupZ, kRevivePopupName);
}

void GameHud::Star3Check() {
  if (result_layer_) result_layer_->Star3Check();
}

bool GameHud::CheckMissionClear(int mission) const {
  // Without a result layer no mission counts as cleared.
  return result_layer_ && result_layer_->CheckMissionClear(mission);
}

void GameHud::OnRunEndAnswered(GameLayer& layer, bool cleared) {
  if (!result_layer_) return GameUserInterface::OnRunEndAnswered(layer, cleared);
  result_layer_->OnEndAnswered(cleared);
}

// Opens page n and returns false if there is no such page or no page node, so the caller can tell
// that nothing will be shown. It does not pause the run itself, though ClosePupTuto ends the
// tutorial pause.
bool GameHud::OpenPopTuto(int n) {
  if (!pop_tuto_node_ || n < 0 || n >= kPopTutoCount) return false;
  // Anchoring at the middle makes the page grow from the centre of the screen instead of from a
  // corner.
  pop_tuto_node_->setAnchorPoint({0.5f, 0.5f});
  pop_tuto_node_->setPosition(kCentre);
  pop_tuto_node_->stopAllActions();
  pop_tuto_node_->setScale(kPopTutoStartScale);
  pop_tuto_node_->runAction(engine::ScaleTo::create(kPopTutoGrowSeconds, 1.0f));
  pop_tuto_node_->setVisible(true);
  SetVisible(pop_tuto_pages_[static_cast<size_t>(n)], true);

  // A pointer left from an earlier page goes first, so the tag finds just one. The new one starts
  // hidden, and Update shows it when the delay has run out.
  removeChildByTag(kTapHintTag);
  if (auto* tap = engine::SkeletonAnimation::create(kTapPointerSkeleton, kTapPointerAtlas, 1.0f)) {
    tap->setPosition(kTapPointerAt);
    tap->setTag(kTapHintTag);
    tap->setVisible(false);
    tap->setAnimation(0, "tap_2", true);
    addChild(tap, kBlankZ);
  }
  if (blank_button_) blank_button_->setTouchEnabled(true);
  pop_tuto_timer_ = kPopTutoCloseDelay;
  return true;
}

// Undoes OpenPopTuto in full: all pages are hidden because the open one is not remembered, and the
// blank button is disabled so it no longer catches taps. The play layer is released last.
void GameHud::ClosePupTuto() {
  SetVisible(pop_tuto_node_, false);
  for (engine::Node* page : pop_tuto_pages_) SetVisible(page, false);
  removeChildByTag(kTapHintTag);
  if (blank_button_) blank_button_->setTouchEnabled(false);
  if (g_gamelayer) g_gamelayer->SetPauseTuto(false);
}

void GameHud::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  // Acts on the release of a touch inside the button, so the begin and move events that also
  // arrive here do not trigger it repeatedly.
  if (type != engine::TouchEventType::kEnded) return;
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  switch (node->getTag()) {
    case kPause: {
      if (!g_gamelayer || !pause_layer_) return;
      const int state = g_gamelayer->hero_.player_state_;
      // No pausing once the hero is dying or the run is over; the pause layer would come up over
      // the game-over or result sequence.
      if (state == PLAYER_STATE_PRE_DYING || state == PLAYER_STATE_GAME_OVER || state == PLAYER_STATE_RESULT) return;
      if (Run().revive_offered_) return;
      SoundManager::GetInstance()->PlayEffect(kSoundMenuButton);
      PauseRun();
      Update(0);
      pause_layer_->SetEndlessInfo();
      pause_layer_->setVisible(true);
      return;
    }
    case kJumpGuide: {
      const bool on = !User().jump_guide_;
      User().SetJumpGuide(on);
      if (jump_guide_check_) jump_guide_check_->setSelected(on);
      return;
    }
    case kBlank:
      // Taps during the delay are ignored, so a player still tapping to jump does not close the
      // page unread.
      if (pop_tuto_timer_ <= 0) ClosePupTuto();
      return;
    case kGorillaUp:
      if (g_gamelayer) g_gamelayer->TouchGorilla(1);
      return;
    case kGorillaDown:
      if (g_gamelayer) g_gamelayer->TouchGorilla(0);
      return;
    default: return;
  }
}

// For a progress of 250 on a course of 1000 with a bar 400 wide, the bar fills to 25 percent and
// the marker stands at 100. A length of 0 leaves both as they were and avoids a division by zero.
void GameHud::SetGauge(const Gauge& gauge, float progress, float length) {
  if (!gauge.bar || length <= 0) return;
  gauge.bar->setPercent(progress * 100 / length);
  if (gauge.marker) gauge.marker->setPositionX(std::clamp(progress * gauge.width / length, 0.0f, gauge.width));
}

void GameHud::SetWarnColour(engine::Text* a, engine::Text* b, uint8_t v) {
  // Red stays full while green and blue follow v: 255 is white, 0 is pure red.
  const engine::Color4B colour{255, v, v, 255};
  for (engine::Text* text : {a, b})
    if (text) text->setTextColor(colour);
}

// The fairy's mark and the gem mark share a place in the score panel and exclude each other; the
// gorilla buttons are switched independently.
void GameHud::SetFormMarks(bool gems, bool gorilla) {
  SetVisible(pet_mark_, !gems);
  SetVisible(gem_mark_, gems);
  SetVisible(gorilla_panel_, gorilla);
}

// Copies the state of the run into the nodes. Besides the schedule, the pause paths call it with a
// dt of 0, so apart from the tutorial delay nothing here may depend on time having passed.
void GameHud::Update(float dt) {
  GameLayer* layer = g_gamelayer;
  if (!layer) return;
  auto& run = Run();
  const bool transformed = layer->hero_.player_type_ != PLAYER_SPN_NONE;
  if (score_label_) {
    // A transformed hero shows the transformation's own score, kept at a hundred times the shown
    // value. The endless score is not recomputed meanwhile and keeps its last value.
    if (transformed) {
      score_label_->setString(itostrcomma(run.trans_score_ / 100));
    } else if (run.game_mode_ != GAME_MODE_ENDLESS) {
      score_label_->setString(itostrcomma(run.run_score_));
    } else {
      // With a run score of 1000, 200 metres, 5 nice, 3 perfect, 2 gotem, section combos adding up
      // to 10 and 4 hits, the total is 3600 + 100 + 90 + 100 + 1000 - 800 = 4090. The result is
      // stored in the run as well as shown.
      int combos = 0;
      for (int count : run.section_best_combo_) combos += count;
      run.endless_score_ = static_cast<int>(static_cast<float>(run.run_score_) * 3 + run.run_distance_ * 3) +
                           run.nice_cnt_ * 20 + run.perfect_cnt_ * 30 + run.gotem_cnt_ * 50 + combos * 100 -
                           run.hit_cnt_ * 200;
      score_label_->setString(itostrcomma(run.endless_score_));
    }
  }
  if (coin_label_) coin_label_->setString(itostrcomma(run.run_coin_));

  const float stamina = layer->hero_.stamina_;
  const float max_stamina = layer->hero_.max_stamina_;
  // Guards the divisions below. Half the stamina on a bar of 70 percent gives 35 percent, and the
  // cover moves to half its full position to stay at the end of the fill.
  if (max_stamina > 0) {
    if (stamina_bar_) stamina_bar_->setPercent(static_cast<float>(stamina_base_percent_) * stamina / max_stamina);
    if (stamina_cover_) stamina_cover_->setPositionX(stamina * stamina_cover_x_ / max_stamina);
  }

  float length = 0;
  // Worked out once per call and shared by the three gauges below.
  const float progress = CourseProgress(*layer, length);
  if (meter_panel_ && meter_panel_->isVisible() && meter_label_)
    meter_label_->setString(fmt::format("{}M", itostrcomma(static_cast<int>(run.run_distance_))));
  if (limit_panel_ && limit_panel_->isVisible()) {
    // The jump limit is held in the stage target: a target of 30 and 12 jumps made leave 18. The
    // floor of 0 keeps an extra jump from showing a negative count.
    const int left = std::max(0, layer->boss_state_.stage_target_ - layer->judge_.jump_count_);
    if (jump_label_) jump_label_->setString(fmt::format("{}", left));
    SetGauge(limit_gauge_, progress, length);
  }
  if (distance_panel_ && distance_panel_->isVisible()) SetGauge(distance_gauge_, progress, length);
  if (boss_panel_ && boss_panel_->isVisible() && boss_hp_bar_ && layer->boss_ && layer->boss_->max_hp_ > 0)
    boss_hp_bar_->setPercent(static_cast<float>(layer->boss_->hp_ * 100 / layer->boss_->max_hp_));
  if (enemy_distance_panel_ && enemy_distance_panel_->isVisible()) {
    // A distance of 0 reads 100/100, 2500 reads 75/100 and 10000 reads 0/100, so the number rises
    // as the distance shrinks. The gauge below it shows the course progress instead.
    if (enemy_distance_label_)
      enemy_distance_label_->setString(fmt::format("{}/100", layer->boss_state_.boss_distance_ / -100 + 100));
    SetGauge(enemy_gauge_, progress, length);
  }

  if (danger_spn_ && max_stamina > 0) {
    const bool danger = stamina * 100 / max_stamina <= static_cast<float>(kDangerPercent);
    // The visibility serves as the memory of the previous state, so the warning timer is reset
    // once on entering danger and not on every call.
    if (danger && !danger_spn_->isVisible()) {
      danger_spn_->setVisible(true);
      layer->warn_.warn_timer_stamina_ = 0;
    } else if (!danger && danger_spn_->isVisible()) {
      danger_spn_->setVisible(false);
    }
  }

  // The clamp comes before the cast because converting a float outside 0 to 255 to a byte is
  // undefined.
  const auto v = static_cast<uint8_t>(std::clamp(warn_pulse_node_->getPositionX(), 0.0f, kWarnColourMax));
  if (limit_warn_) SetWarnColour(jump_label_, limit_title_label_, v);
  if (enemy_warn_) SetWarnColour(enemy_distance_label_, enemy_title_label_, v);

  // Testing for a delay above 0 makes the pointer appear once, on the call where the delay runs
  // out. From then on ButtonTouch and OnBackKey accept the closing tap or key.
  if (pop_tuto_node_ && pop_tuto_node_->isVisible() && pop_tuto_timer_ > 0) {
    pop_tuto_timer_ -= dt;
    if (pop_tuto_timer_ <= 0) {
      pop_tuto_timer_ = 0;
      SetVisible(getChildByTag(kTapHintTag), true);
    }
  }
  UpdateRevivePanel();
}

void GameHud::UpdateRevivePanel() {
  if (!rebirth_panel_) return;
  const auto& run = Run();
  const auto heart = [this](const char* name) { return rebirth_panel_->getChildByName(name); };
  // Where revives are not allowed, the panel and its children are hidden on each call.
  if (!run.revive_allowed_) {
    rebirth_panel_->setVisible(false);
    for (const auto& child : rebirth_panel_->getChildren()) child->setVisible(false);
    return;
  }
  // Two revives show two full hearts, one revive one full and one spent; none leaves the spent frames.
  const int left = std::clamp(run.revive_cnt_, 0, 2);
  // With none left the panel is neither shown nor hidden: one that was already up stays, with its
  // spent frames, after the last revive is used.
  if (left >= 1) rebirth_panel_->setVisible(true);
  SetVisible(heart("heart_base_1"), false);
  SetVisible(heart("heart_1"), false);
  SetVisible(heart("heart_base_2"), true);
  SetVisible(heart("heart_base_3"), true);
  SetVisible(heart("heart_2"), left >= 1);
  SetVisible(heart("heart_3"), left >= 2);
}

// The result may not be left by the back key while a revive or reward popup is open over it.
bool GameHud::ResultBackAllowed() const {
  return result_back_enabled_ && !getChildByName(kRevivePopupName) && !getChildByName(kRewardPopupName);
}

// Each press is used by the first case that applies, from the popups down to the run and the
// result, so one press closes one thing. Changing the order changes what the key closes.
void GameHud::OnBackKey() {
  if (pop_tuto_node_ && pop_tuto_node_->isVisible()) {
    if (pop_tuto_timer_ <= 0) ClosePupTuto();
    // The press is swallowed even during the delay, so it cannot reach the pause or a popup behind
    // the page.
    return;
  }
  if (auto* revive = getChildByName<RevivePopup>(kRevivePopupName)) return revive->onMenuClose();
  // A reward popup that is not ready lets the key fall through, but ResultBackAllowed still finds
  // it by name and keeps the result from closing underneath.
  if (auto* reward = getChildByName<RewardViewPopup>(kRewardPopupName); reward && reward->ok_ready()) {
    return reward->MenuOk();
  }
  if (auto* level_up = getChildByName(kLevelUpPopupName)) {
    // As its Ok: the reward step of the result's chain is over, which lets the new achievement follow.
    SoundManager::GetInstance()->PlayEffect(kSoundClose);
    User().reward_step_done_ = true;
    return level_up->removeFromParent();
  }
  for (const char* name : {kJumpCordName, kAchievePopupName}) {
    if (engine::Node* child = getChildByName(name)) {
      SoundManager::GetInstance()->PlayEffect(kSoundClose);
      return child->removeFromParent();
    }
  }
  // While a revive is offered the key must neither pause the run nor leave the result.
  if (Run().revive_offered_) return;
  if (Run().in_run_) {
    if (!IsPaused()) return GamePause(true);
    // The game may be paused for another reason than the pause layer; the key then must not resume
    // it.
    if (!pause_layer_ || !pause_layer_->isVisible()) return;
    SoundManager::GetInstance()->PlayEffect(kSoundClose);
    ResumeRun();
    pause_layer_->setVisible(false);
    return;
  }
  // Outside a run the back key acts as the Ok of the result, if that is enabled and nothing covers
  // it.
  if (ResultBackAllowed() && result_layer_) result_layer_->MenuOk();
}

}  // namespace game
