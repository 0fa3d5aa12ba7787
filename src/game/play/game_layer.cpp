// The play layer's core: construction, the start of a run and its intro, and the frame loop.
#include "game/play/game_layer.h"
#include "game/play/play_nodes.h"

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "game/model/game_manager.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/user_manager.h"
#include "game/play/forms/form_data.h"
#include "game/play/game_bg.h"
#include "game/play/hero/dragon_eff.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"

namespace game {

// Any of these can be null, so code here tests g_gamebg and g_interface before using them.
GameBG* g_gamebg = nullptr;
GameLayer* g_gamelayer = nullptr;
GameUserInterface* g_interface = nullptr;

namespace {

constexpr int kObjectZ = 1;  // the course's objects, pick-ups and what enemies throw
constexpr int kHeroZ = 3;
constexpr int kPetZ = 4;
constexpr int kDragonEffectsZ = 5;
constexpr int kPlayUiZ = 6;
constexpr int kMaskZ = 10000;
// Finds the form's skeleton among the hero node's children, so that SetPlayerType can remove it
// without holding a pointer.
constexpr int kFormSkeletonTag = 10000;
constexpr float kHeroStandY = 140;
constexpr float kPetBehind = 200;
constexpr float kPetY = 340;
constexpr int kEffectWeight = 321;
// A run opens at zoom 1 and eases out to this within kZoomTime.
constexpr float kRunZoom = 0.6f;
constexpr float kZoomTime = 0.7f;
constexpr int kMaxCostume = 2;
constexpr int kMissionComboTimes = 9;
constexpr float kGuideDotScale = 0.6f;
constexpr uint8_t kGuideOpacity = 125;
constexpr float kGuideTargetScale = 2.0f;
// Indexed by costume, 0 to kMaxCostume. SetPlayer clamps the costume before reading these.
constexpr float kShotOffsetX[kMaxCostume + 1] = {70, 90, 110};
constexpr float kShotOffsetY[kMaxCostume + 1] = {40, 64, 100};

// Passive abilities that the run start applies.
constexpr int kPassiveMapSpeed = 148;
constexpr int kPassivePowerScroll = 157;
constexpr int kPassiveHealPotion = 158;
constexpr int kPassiveProtection = 159;
constexpr int kPassiveMagnetRange = 70;

// The tutorial state in which no in-play tutorial runs at all.
constexpr int kTutoStateNoInPlay = 15;

// The kind indexes the selection directly and is not checked, so pass only START_ITEM values.
bool StartItem(int kind) { return UserManager::GetInstance()->start_item_sel_[kind]; }

// Gives null for a null root, a missing path or a node that is not a loading bar, so the result
// must be tested before use.
engine::LoadingBar* BarAt(engine::Node* root, std::string_view path) {
  return root ? dynamic_cast<engine::LoadingBar*>(root->findByPath(path)) : nullptr;
}

// The lesson animation that a chapter-1 stage shows behind play (PlayTutoAni's number), or 0.
int LessonAnimationOfStage() {
  const auto& run = *GameManager::GetInstance();
  const auto& user = *UserManager::GetInstance();
  if (run.game_mode_ != GAME_MODE_STAGE || run.cur_stage_.chapter != 1) return 0;
  const int stage = run.cur_stage_.stage;
  // Stages 1 and 2 show no animation while their own tutorial state is active: the code then falls
  // to the last line, which gives 0 for them. Stages 8 and 9 show theirs in any state.
  if (stage == 1 && user.tuto_state_ != TUTO_STAGE_1) return 1;
  if (stage == 2 && user.tuto_state_ != TUTO_STAGE_2) return 2;
  return stage == 8 || stage == 9 ? stage : 0;
}

}  // namespace

// The boss and pet records exist from the start, before they have skeletons, so code may reach
// through them but must test skeleton_.
GameLayer::GameLayer() : boss_(GameObject::create()), pet_(GameObject::create()) {
  // Pick-ups sparkle and thrown things trail glows: drawn after the course's art, each kind batches as one call.
  setGlowsLastAt(kObjectZ);
}

GameLayer::~GameLayer() {
  // The lists hold the objects; their skeletons are the layer's children and go with it.
  object_list_.clear();
  for (auto& list : event_lists_) list.clear();
  effect_list_.clear();
  widget_list_.clear();
}

bool GameLayer::init() {
  if (!BaseLayer::init()) return false;
  auto& run = *GameManager::GetInstance();
  // Set before anything else is built, since the speeds, the pet's place and the object shift are
  // all computed from map_dir_.
  scroll_.map_dir_ = run.reverse_mode_ ? -1 : 1;
  if (run.reverse_mode_ && run.cur_stage_.placement_mode != 0)
    run.cur_stage_.placement_mode = 3 - run.cur_stage_.placement_mode;

  boss_change_spine_ =
      engine::SkeletonAnimation::create("spine_effect/effect_boss_change.json", "spine_effect/effect_1.atlas");
  boss_change_spine_->setVisible(false);
  addChild(boss_change_spine_);

  if (const int lesson = LessonAnimationOfStage()) PlayTutoAni(lesson);

  LoadGameSpn();
  // SetPlayer clears the hero, course and boss records, so it must come before the boss and the
  // objects are set up, or it would wipe what they had stored. PositionAdjust comes after them
  // because it moves the objects and reads the course's start.
  SetPlayer();
  SetBoss(true);
  SetGameObjects();
  PositionAdjust();
  CheckViewPoint();
  // Hero and objects are held still through the intro; UpdateIntro releases both.
  PauseHespin(true);
  PauseObjects(10000, false);
  UserManager::GetInstance()->run_in_play_ = true;

  for (int k = 0; k < 2; ++k) {
    auto* mask = PictureOrBlank(k == 0 ? "etc/black_01.png" : "etc/black_02.png");
    if (k == 0) mask->setColor({0, 255, 0});
    mask->setPosition(640, 360);
    mask->setScale(300);
    // The masks cover everything but stay invisible until their opacity is raised through
    // black_masks_.
    mask->setOpacity(0);
    addChild(mask, kMaskZ);
    black_masks_[k] = mask;
  }
  return true;
}

// Touches, the intro and the frame loop start only here, so nothing runs or reacts while the scene
// is still changing.
void GameLayer::onEnterTransitionDidFinish() {
  BaseLayer::onEnterTransitionDidFinish();
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Node* target) { return OnTouchBegan(touch, target); };
  listener->onTouchMoved = [this](engine::Touch* touch, engine::Node* target) { OnTouchMoved(touch, target); };
  listener->onTouchEnded = [this](engine::Touch* touch, engine::Node* target) { OnTouchEnded(touch, target); };
  // A cancelled touch is handled as a lifted finger, so that a press cannot stay held.
  listener->onTouchCancelled = [this](engine::Touch* touch, engine::Node* target) { OnTouchEnded(touch, target); };
  engine::Director::getInstance()->getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, this);
  touch_listener_ = listener;

  const float start_x = hero_.hero_start_x_;
  const float start_y = hero_.hero_start_y_;
  for (auto* fairy : {fairy_skel_, fairy2_skel_}) {
    if (!fairy) continue;
    fairy->setAnimation(0, fairy == fairy_skel_ ? "start_fairy_in" : "start_fairy_out", false);
    fairy->setPosition(-400, start_y + 500);
    fairy->setVisible(true);
    // The fly-in takes one second and the bobbing two more, ending at the height where it began,
    // 150 above the hero's start.
    fairy->runAction(
        engine::Sequence::create(engine::MoveTo::create(1, {start_x, start_y + 150}),
                                 engine::MoveBy::create(0.5f, {0, 50}), engine::MoveBy::create(0.5f, {0, -50}),
                                 engine::MoveBy::create(0.5f, {0, 50}), engine::MoveBy::create(0.5f, {0, -50})));
  }
  if (intro_hespin_ && intro_hespin_->node()) {
    auto* intro = intro_hespin_->node();
    intro->setVisible(true);
    const int weapon = UserManager::GetInstance()->equip_weapon_;
    if (weapon >= 0 && weapon < kWeaponCount) intro->setSkin(std::string(g_weapon_data[weapon].skin));
    // A costume without its intro ends the intro at once.
    if (!intro->setAnimation(0, "intro", false)) intro->setVisible(false);
    // Hung from the first fairy: she stands at x -400 here, so the intro hero starts at -450 and
    // 100 below her. UpdateIntro repeats this each frame, which makes her seem to carry him.
    if (fairy_skel_) intro->setPosition(fairy_skel_->getPositionX() - 50, fairy_skel_->getPositionY() - 100);
  }
  PlaySe(sound::kSePr01);

  // The dialogue is loaded only for the three boss stage types and only when the interface exists,
  // so UpdateIntro must allow for a null node.
  const int type = GameManager::GetInstance()->cur_stage_.stage_type;
  if (type == STAGE_TYPE_BOSS_CHASE || type == STAGE_TYPE_BOSS_BATTLE || type == STAGE_TYPE_BOSS_BATTLE_2) {
    if (g_interface) {
      boss_dialog_node_ = engine::LayoutReader::load("ui/ingame/hespin_ingame_enemy_dialogue.csb");
      g_interface->addChild(boss_dialog_node_, 5);
    }
  }
  // Comes last, so the first frame finds the fairies, the intro and the dialogue in place.
  scheduleUpdate();
}

// Play advances only in the intro and play states; in the others just the base layer's own update
// runs.
void GameLayer::update(float dt) {
  BaseLayer::update(dt);
  switch (GetState()) {
    case GAME_LAYER_INTRO: return UpdateIntro(dt);
    case GAME_LAYER_PLAY: return UpdatePlay(dt);
    default: return;
  }
}

// Waits while the intro hero is visible, then hands over to play. The change of state at the end
// of the wait means the hand-over happens once. With no intro node, or one already hidden, it
// happens on the first frame.
void GameLayer::UpdateIntro(float dt) {
  UpdateBoss(dt);
  auto* intro = intro_hespin_ ? intro_hespin_->node() : nullptr;
  if (intro && fairy_skel_) intro->setPosition(fairy_skel_->getPositionX() - 50, fairy_skel_->getPositionY() - 100);
  CheckViewPoint();
  if (intro && intro->isVisible()) return;

  for (auto* fairy : {fairy_skel_, fairy2_skel_}) {
    if (!fairy) continue;
    // The intro may end before the fly-in does, and the rest of that movement would pull against
    // the exit.
    fairy->stopAllActions();
    fairy->runAction(engine::MoveBy::create(1, {-1000, 0}));
  }
  PauseHespin(false);
  scroll_.freeze_time_ = 0;
  // Objects get their places and their scroll before ResumeObjects lets them go, so none moves
  // from an old position.
  SetStartPosition();
  ResumeObjects();
  SetState(GAME_LAYER_PLAY);

  const auto& run = *GameManager::GetInstance();
  const int type = run.cur_stage_.stage_type;
  // Endless runs show the boss here too, but leave before the dialogue, which is made for the
  // other three types only.
  const bool boss_appears = type == STAGE_TYPE_BOSS_CHASE || type == STAGE_TYPE_BOSS_BATTLE ||
                            type == STAGE_TYPE_ENDLESS || type == STAGE_TYPE_BOSS_BATTLE_2;
  if (!boss_appears) return;
  if (boss_->skeleton_) boss_->skeleton_->setVisible(true);
  SetBossAni(4, false);
  PlaySe(run.cur_creature_.sound_ids[0]);
  if (type == STAGE_TYPE_ENDLESS || !boss_dialog_node_) return;
  boss_dialog_node_->stopAllActions();
  const char* side = type == STAGE_TYPE_BOSS_CHASE ? "L" : "R";
  // A chase in chapter 3, stage 10 looks for node_boss_3_10_L; the battle types look for the same
  // name ending in R. A stage without such a node shows no line.
  const auto name = fmt::format("node_boss_{}_{}_{}", run.cur_stage_.chapter, run.cur_stage_.stage, side);
  if (auto* dialog = boss_dialog_node_->getChildByName(name)) {
    dialog->setVisible(true);
    SetBossDialog(dialog);
  }
  engine::LayoutReader::playTimeline(boss_dialog_node_, "idle", false);
}

void GameLayer::UpdatePlay(float dt) {
  auto& user = *UserManager::GetInstance();
  // Stands before the pause test, so the tutorial still gets its frames while a lesson holds the
  // rest of play.
  if (user.tuto_state_ != kTutoStateNoInPlay) UpdateTutorial(dt);
  if (user.tuto_pause_) return;
  UpdatePlayer(dt);
  UpdatePet(dt);
  UpdateBoss(dt);
  UpdateEffect(dt);
  UpdateWidgetEffect(dt);
  UpdateObjects(dt);
  UpdateTransObjects(dt);
  // The view is checked after everything has moved, so that it follows this frame's positions.
  CheckViewPoint();
  // The run's clock and distance stop once the hero's state passes the last clocked one.
  if (hero_.player_state_ <= kLastClockedPlayerState) GameManager::GetInstance()->Update(dt, scroll_.run_speed_);
}

// Resets the records first and then computes from them, so the order matters: ResetSpeeds writes
// into the hero and boss records, and the passives add to what ResetHero and ResetSpeeds have set.
// The hero node, the pet's skeleton and the play UI are made only if absent, so another call keeps
// them.
void GameLayer::SetPlayer() {
  hero_ = HeroRecord{};
  SetPlayerType(PLAYER_SPN_NONE);
  auto& user = *UserManager::GetInstance();

  const int pet = user.equip_pet_;
  if (pet >= 0 && pet < kPetCount && !pet_skel_) {
    pet_skel_ = engine::SkeletonAnimation::create(g_pet_data[pet].skeleton, g_pet_data[pet].atlas);
    addChild(pet_skel_, kPetZ);
    pet_skel_->setAnimation(0, "idle", true);
    pet_skel_->setScaleX(static_cast<float>(scroll_.map_dir_));
    pet_->skeleton_ = pet_skel_;
  }
  pet_->state_ = PET_STATE_FOLLOW;
  // Behind means against the running direction: with the hero at x 400 the pet stands at 200, or
  // at 600 in a mirrored run.
  if (pet_skel_) pet_skel_->setPosition(hero_.hero_start_x_ - kPetBehind * scroll_.map_dir_, kPetY);
  if (pet_skel_) pet_->setPosition(pet_skel_->getPosition());

  ResetHero();
  charge_ = ChargeRecord{};
  judge_ = JudgeRecord{};
  course_ = CourseRecord{};
  boss_state_ = BossRecord{};
  ResetSpeeds();
  // The layer zooms about the middle of its bottom edge, the same point as the scenery, so the two
  // stay together.
  setAnchorPoint({0.5f, 0});
  scroll_.zoom_scale_ = 1.0f;
  scroll_.zoom_target_ = kRunZoom;
  SetZoomOut(scroll_.zoom_target_, kZoomTime);
  auto& run = *GameManager::GetInstance();
  run.run_grade_ = 0;
  SetJumpTime(run.cur_stage_.jump_time + run.cur_stage_.extra_jump_time, false);

  weight_skel_ = GetSpineData(kEffectWeight);
  if (weight_skel_) {
    weight_skel_->setAnimation(0, "idle", true);
    weight_skel_->setVisible(false);
    addChild(weight_skel_, kPetZ);
  }
  BuildPlayUi();

  // The first combo mission of the stage counts combos of its size.
  if (run.game_mode_ == GAME_MODE_STAGE) {
    for (const auto& mission : run.cur_stage_.missions) {
      if (mission.code != kMissionComboTimes) continue;
      judge_.combo_mission_on_ = true;
      judge_.combo_mission_size_ = mission.d;
      break;
    }
  }

  int costume = user.GetHespinCostume(user.equip_hespin_, false);
  // The costume indexes tables with three entries, so it is brought into 0 to 2 before any lookup:
  // 5 becomes 2, and a negative value becomes 0.
  if (costume > kMaxCostume) {
    engine::Log("custume_no error : {}", costume);
    costume = kMaxCostume;
  }
  costume = std::max(costume, 0);
  if (user.equip_hespin_ >= 0 && user.equip_hespin_ < kHespinCount) {
    const auto& hero = g_hespin_data[user.equip_hespin_];
    costume_.hero_shot_ani_ = hero.shot_anis[costume];
    costume_.hero_fire_ani_ = hero.fire_anis[costume];
    costume_.hero_spin_ani_ = hero.spin_anis[costume];
  }
  engine::Log("costume:{} {} {} {}", costume, costume_.hero_shot_ani_, costume_.hero_fire_ani_,
              costume_.hero_spin_ani_);
  costume_.shot_offset_ = {kShotOffsetX[costume], kShotOffsetY[costume]};

  SetGameAbilities();
  // Must run once after each reset: the bonuses are added to the current values, so a second call
  // would apply them again.
  ApplyPassivesAndStartItems(true);
  user.SetJumpGuide(StartItem(START_ITEM_HELP_GOGGLES));
  if (hero_node_) hero_node_->MotionEffectLoad(user.equip_hespin_);

  // The layer's own copies of the hero's effects, for those that stay where they began while he moves on.
  removeChildByName("DragonEffScene");
  auto* effects = DragonEff::create();
  effects->CreateSpine(user.equip_hespin_);
  addChild(effects, kDragonEffectsZ, "DragonEffScene");
  removeChildByName("DragonAttEffScene");
  auto* attack = DragonAttEff::create();
  attack->CreateSpine(user.equip_hespin_);
  addChild(attack, kDragonEffectsZ, "DragonAttEffScene");
}

// Returns the hero's record to its defaults except for state, type and start position, which are
// carried across because his node still stands in them.
void GameLayer::ResetHero() {
  auto& user = *UserManager::GetInstance();
  const int state = hero_.player_state_;
  const int type = hero_.player_type_;
  const float start_x = hero_.hero_start_x_;
  const float start_y = hero_.hero_start_y_;
  hero_ = HeroRecord{};
  hero_.player_state_ = state;
  hero_.player_type_ = type;
  hero_.hero_start_x_ = start_x;
  hero_.hero_start_y_ = start_y;
  hero_.stamina_ = hero_.max_stamina_ = static_cast<float>(user.GetEquipHespinMaxHp());
  hero_.power_ = hero_.base_power_ = user.GetEquipHespinPower();
  // One hundredth of full stamina, cut to a whole number: 3250 gives "+32". Bonuses applied later
  // do not change this text.
  hero_.heal_text_ = fmt::format("+{}", static_cast<int>(hero_.max_stamina_ / 100));
  if (StartItem(START_ITEM_PROTECT_SCROLL)) hero_.shield_count_ = 1;
  poison_ = PoisonRecord{};
  electric_ = ElectricRecord{};
  form_ = FormRecord{};
  warn_ = WarnRecord{};
  // A run never starts held by a lesson's line or a page left open when the last one ended.
  user.tuto_pause_ = false;
  SetPlayerDir(1);
}

void GameLayer::ResetSpeeds() {
  const auto& run = *GameManager::GetInstance();
  const auto& stage = run.cur_stage_;
  // Master values apply in stage mode only; every other mode takes the normal target and drain,
  // even with master mode on.
  const bool master = UserManager::GetInstance()->master_mode_ && run.game_mode_ == GAME_MODE_STAGE;
  boss_state_.stage_target_ = master ? stage.master_target : stage.target;
  hero_.stamina_drain_base_ = master ? stage.master_stamina_drain : stage.stamina_drain;
  if (run.game_mode_ == GAME_MODE_ENDLESS) {
    // Courses count from 1 and the table from 0, and courses beyond the last use its entry. A zero
    // entry keeps the stage's own drain.
    const int course = std::clamp(course_.cur_course_ - 1, 0, kEndlessCourses - 1);
    if (run.course_stamina_[course] != 0) hero_.stamina_drain_base_ = run.course_stamina_[course];
    scroll_.bg_speed_ = 1000;
  } else if (run.game_mode_ == GAME_MODE_STAGE) {
    scroll_.bg_speed_ = stage.bg_speed;
  }
  scroll_.bg_scroll_ = scroll_.bg_speed_;
  // The world moves and the hero stays: a stage speed of 600 becomes -600, leftwards, or 600 in a
  // mirrored run. run_speed_ keeps the size without the sign.
  scroll_.map_speed_ = -stage.map_speed * scroll_.map_dir_;
  scroll_.run_speed_ = std::abs(scroll_.map_speed_);
}

void GameLayer::ApplyPassivesAndStartItems(bool restart_background) {
  if (const float value = PassiveValue(kPassiveMapSpeed); value > 0) {
    scroll_.bg_scroll_ = scroll_.bg_speed_;
    // Slows the map by a percentage in either direction: with a value of 10, -600 becomes -540 and
    // 600 becomes 540. run_speed_ must be taken again afterwards.
    scroll_.map_speed_ -= static_cast<int>(scroll_.map_speed_ * value / 100);
    scroll_.run_speed_ = std::abs(scroll_.map_speed_);
    if (restart_background && g_gamebg) g_gamebg->ChangeMapScroll(scroll_.bg_speed_);
  }
  // This passive and the next two count only when the matching start item was chosen for the run.
  if (const float value = PassiveValue(kPassivePowerScroll); value > 0 && StartItem(START_ITEM_POWER_SCROLL)) {
    // A tenth of the value as a whole number: 50 adds 5, and anything under 10 adds nothing. The
    // stamina bonus below keeps its fraction.
    const int extra = static_cast<int>(value * 10 / 100);
    hero_.power_ += extra;
    hero_.base_power_ += extra;
  }
  if (const float value = PassiveValue(kPassiveHealPotion); value > 0 && StartItem(START_ITEM_HEAL_POTION)) {
    const float extra = value * 10 / 100;
    hero_.stamina_ += extra;
    hero_.max_stamina_ += extra;
  }
  if (const float value = PassiveValue(kPassiveProtection); value > 0 && StartItem(START_ITEM_PROTECT_SCROLL))
    hero_.shield_count_ += static_cast<int>(value);
  // A percentage of the present range: 25 on a range of 200 adds 50.
  if (const float value = PassiveValue(kPassiveMagnetRange); value > 0)
    hero_.magnet_range_ += static_cast<int>(hero_.magnet_range_ * value / 100);
}

// Loads the layout and the jump guide on the first call only; the hiding and emptying below each
// block runs on every call. A gauge missing from the layout stays null and is passed over.
void GameLayer::BuildPlayUi() {
  if (!play_layout_) {
    play_layout_ = engine::LayoutReader::load("ui/ingame/hespin_ingame_play.csb");
    addChild(play_layout_, kPlayUiZ);
    for (int k = 0; k < 2; ++k) {
      jump_gauges_[k] = play_layout_->getChildByName(fmt::format("jump_gauge_{}", k + 1));
      jump_gauge_bars_[k][0] = BarAt(jump_gauges_[k], "gauge_base");
      jump_gauge_bars_[k][1] = BarAt(jump_gauges_[k], "gauge_bar");
    }
    fox_gauge_ = play_layout_->getChildByName("fox_gauge");
    floor_exit_gauge_ = play_layout_->getChildByName("floor_exit_gauge");
    exit_gauge_bar_ = BarAt(floor_exit_gauge_, "exit_gauge");
    if (fox_gauge_) {
      fox_gauge_->setPosition(440, 160);
      if (auto* bar = fox_gauge_->getChildByName("gauge_bar")) form_.fox_bar_width_ = bar->getContentSize().width;
    }
  }
  for (int k = 0; k < 2; ++k) {
    if (jump_gauges_[k]) jump_gauges_[k]->setVisible(false);
    for (auto* bar : jump_gauge_bars_[k])
      if (bar) bar->setPercent(0);
  }
  if (fox_gauge_) fox_gauge_->setVisible(false);
  if (floor_exit_gauge_) floor_exit_gauge_->setVisible(false);
  if (exit_gauge_bar_) exit_gauge_bar_->setPercent(0);

  if (!guide_node_) {
    guide_node_ = engine::Node::create();
    addChild(guide_node_, kPlayUiZ);
    for (auto& dot : guide_dots_) {
      auto* sprite = PictureOrBlank("ui/etc/stage_bottom_chapter_point_03.png");
      sprite->setScale(kGuideDotScale);
      sprite->setOpacity(kGuideOpacity);
      guide_node_->addChild(sprite);
      dot = sprite;
    }
    auto* target = PictureOrBlank("ui/etc/jump_guide_target.png");
    target->setAnchorPoint({0.5f, 0.5f});
    target->setScale(kGuideTargetScale);
    target->setOpacity(kGuideOpacity);
    guide_node_->addChild(target);
    guide_target_ = target;
  }
  guide_node_->setVisible(false);
  ResetJumpguideContact();
}

// Places everything for the first moment of play, using the positions that PositionAdjust stored.
// Call it when the intro ends, as it starts the hero's fall and the scroll of the course.
void GameLayer::SetStartPosition() {
  const auto& run = *GameManager::GetInstance();
  // A mirrored course lies to the left and moves right: an object stored at 500 on a course 12000
  // long starts at -11500.
  const float offset = run.reverse_mode_ ? static_cast<float>(course_.map_total_x_) : 0;
  const float start_x = hero_.hero_start_x_;
  if (hero_node_) {
    hero_node_->setPosition(start_x, hero_.hero_start_y_);
    SetHespinAni("intro_spin", false, true);
    hero_.player_state_ = PLAYER_STATE_FALL;
    // Aims 50 below the top of the first land: a start of 100 and a height of 120 give 170.
    const float land_y = static_cast<float>(course_.start_y_ + course_.start_h_ - 50);
    hero_node_->stopAllActions();
    // After the timed drop he keeps falling, 1000 more in half a second, so he does not hang in
    // the air if nothing has stopped him.
    hero_node_->runAction(
        engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(0.67f, {start_x, land_y}), 0.4f),
                                 engine::MoveBy::create(0.5f, {0, -1000})));
  }
  if (pet_skel_) {
    pet_skel_->setPosition(start_x - kPetBehind * scroll_.map_dir_, static_cast<float>(course_.start_y_) + kPetY);
    pet_->setPosition(pet_skel_->getPosition());
  }

  ForEachObject([&](GameObject* object) {
    auto* skeleton = object->skeleton_;
    if (!skeleton) return;
    skeleton->setPosition(object->loop_x_ - offset, object->loop_y_);
    skeleton->runAction(GetRepeatAction(0, 1.0f, scroll_.map_speed_, 0));
    // Objects without a movement of their own need only the scroll, and those marked move_on_land_
    // get no extra action here.
    if (object->move_mode_ <= MOVE_NONE || object->move_on_land_) return;
    const int dx = static_cast<int>(object->move_dx_);
    // MOVE_CEND uses the size of its horizontal distance for the vertical one too, so -80 gives
    // 80.
    const int dy = object->move_mode_ == MOVE_CEND ? std::abs(dx) : static_cast<int>(object->move_dy_);
    // Runs beside the scroll, so the object's own movement is added to the course's. No action is
    // run if none comes back.
    if (auto* move = GetRepeatAction(object->move_mode_ == MOVE_CEND ? 2 : 1, object->move_time_, dx, dy))
      skeleton->runAction(move);
  });
  if (loop_marker_) {
    // Takes no offset, because PositionAdjust has already stored a mirrored course's loop end as a
    // negative length. The old scroll is stopped first, so the marker keeps pace with the objects.
    loop_marker_->setPosition(static_cast<float>(course_.loop_end_x_), 0);
    loop_marker_->stopAllActions();
    loop_marker_->runAction(GetRepeatAction(0, 1.0f, scroll_.map_speed_, 0));
  }
}

void GameLayer::PositionAdjust() {
  const auto& stage = GameManager::GetInstance()->cur_stage_;
  if (stage.placement_mode == 2)
    hero_.hero_start_y_ = static_cast<float>(course_.start_y_ - 2 * scroll_.map_speed_ * scroll_.map_dir_ - 100);
  if (hero_node_) hero_node_->setPosition(hero_.hero_start_x_, hero_.hero_start_y_);

  int shift = 0;
  // Puts the middle of the first land two thirds of a second of scroll ahead of the hero, matching
  // the 0.67 s drop in SetStartPosition. With the hero at 400, speed -600, and a land at 0 that is
  // 800 wide, the shift is 400 + 400 - 400 = 400, so its middle stands at 800 and comes under him
  // as he lands.
  if (scroll_.map_dir_ != -1)
    shift =
        static_cast<int>(hero_.hero_start_x_ - course_.start_x_ - (2 * scroll_.map_speed_) / 3 - course_.start_w_ / 2);
  ForEachObject([&](GameObject* object) {
    auto* skeleton = object->skeleton_;
    if (!skeleton) return;
    skeleton->setPositionX(skeleton->getPositionX() + shift);
    // Stored after the shift, as SetStartPosition puts the objects back from these values.
    object->loop_x_ = skeleton->getPositionX();
    object->loop_y_ = skeleton->getPositionY();
    if (scroll_.map_dir_ == 1 && object->is_end_) course_.loop_end_x_ = static_cast<int>(object->loop_x_);
    if (scroll_.map_dir_ == -1 && object->is_start_) course_.loop_end_x_ = -course_.map_total_x_;
  });
}

// Handles three cases: making the normal hero, turning back from a form, and taking a form. A form
// is a second skeleton under the hero node, with the normal one hidden meanwhile. Types outside
// the fox to gorilla range change nothing.
void GameLayer::SetPlayerType(int type) {
  auto& user = *UserManager::GetInstance();
  if (type == PLAYER_SPN_NONE) {
    if (hero_node_) return;
    hero_node_ = HespinNode::create(user.equip_hespin_);
    hero_node_->setPosition(hero_.hero_start_x_, kHeroStandY);
    hero_node_->setName("hero");
    addChild(hero_node_, kHeroZ);
    hero_.player_type_ = PLAYER_SPN_NONE;
    return;
  }
  if (!hero_node_) return;
  if (type == PLAYER_SPN_TURN_BACK) {
    hero_node_->removeChildByTag(kFormSkeletonTag);
    if (hero_node_->skeleton_) hero_node_->skeleton_->setVisible(true);
    if (g_gamebg) g_gamebg->layer(GameBG::kTransFloorLayer)->setVisible(false);
    // Restored only when he was in a form, since otherwise no position was saved for this.
    if (hero_.player_type_ != PLAYER_SPN_NONE) setPositionX(form_.layer_saved_x_);
    hero_.player_type_ = PLAYER_SPN_NONE;
    return;
  }
  if (type < PLAYER_SPN_FOX || type > PLAYER_SPN_GORILLA) return;
  const FormLook& look = LookOf(type);
  if (hero_node_->skeleton_) hero_node_->skeleton_->setVisible(false);
  // Going straight from one form to another must drop the first skeleton, or both would show.
  hero_node_->removeChildByTag(kFormSkeletonTag);
  auto* form = engine::SkeletonAnimation::create(look.skeleton, kFormAtlas);
  form->setAnimation(0, look.first_animation, true);
  form->setScaleX(static_cast<float>(scroll_.map_dir_));
  hero_node_->addChild(form, 0, kFormSkeletonTag);
  // Saved only when leaving the normal shape. Between two forms the layer already stands at 0, and
  // saving again would lose the place to return to.
  if (hero_.player_type_ == PLAYER_SPN_NONE) form_.layer_saved_x_ = getPositionX();
  setPositionX(0);
  hero_.player_type_ = type;
}

}  // namespace game
