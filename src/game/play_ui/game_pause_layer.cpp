/*
 * Builds the pause popup once from the stage and its saved mission flags, then waits for its three
 * buttons. Continue and Again wake the run before hiding the popup, and Again first has to pass
 * the entry check of the run's mode. Exit puts the hero and the play layer into the result state,
 * clears the revive state, freezes the scene and leaves for the menu that matches the mode.
 * Showing and hiding go through setVisible, which also switches the banner. The endless figures
 * change during a run, so SetEndlessInfo has to be called again when they should be current.
 */
#include "game/play_ui/game_pause_layer.h"

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget.h"
#include "game/model/game_manager.h"
#include "game/model/heart_manager.h"
#include "game/model/user_manager.h"
#include "game/net/activity_wrapper.h"
#include "game/play/game_bg.h"
#include "game/play/game_layer.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/get_string.h"
#include "game/ui/label_fillers.h"
#include "game/ui/mission_description.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr LabelEntry kPauseLabels[] = {
    {"title_lb", text::kPause},
    {"endless/lb_02", text::kEndlessMode},
};
// The pictures are numbered from 1 and compared directly with the stage's type.
constexpr int kStageTypePictures = 5;
constexpr int kEndlessTicketCost = 1;
constexpr int kNoEndlessTicket = 2;  // the shortage popup's kind
// Nearly three hours, so the objects stay still for as long as leaving takes.
constexpr float kExitFreezeSeconds = 10000;
constexpr const char* kMissionLabels[] = {"campain/lb_mission_01", "campain/lb_mission_02", "campain/lb_mission_03"};

GameManager& Run() { return *GameManager::GetInstance(); }
UserManager& User() { return *UserManager::GetInstance(); }

// The exit code of a run's mode: the stage map, the endless menu, or the lobby.
int ExitMenuOf(int game_mode) {
  // Modes without a menu of their own fall to the default, NEXT_MENU_NONE.
  switch (game_mode) {
    case GAME_MODE_STAGE: return NEXT_MENU_STAGE;
    case GAME_MODE_ENDLESS: return NEXT_MENU_ENDLESS;
    default: return NEXT_MENU_NONE;
  }
}

}  // namespace

bool InFirstTutorialStage() {
  // The state's number is one below that of the stage it teaches, so a state of 2 matches stage 3.
  // Playing another stage while in such a state gives false.
  const int state = User().tuto_state_;
  return state >= TUTO_STAGE_1 && state <= TUTO_STAGE_5 && Run().cur_stage_.stage == state + 1;
}

bool GamePauseLayer::init() {
  if (!BasePopupLayer::init()) return false;
  root_ = engine::LayoutReader::load(kLayout);
  addChild(root_, 0, "Base_hespin_pause");
  FillLayoutLabels(root_, kPauseLabels);

  const _stStageData& stage = Run().cur_stage_;
  // Night mode has its own missions and its own cleared flags. Both are picked by this one value,
  // so a star always belongs to the mission text beside it.
  const bool night = User().master_mode_;
  AddTextStudio(root_, "campain/lb_02", GetString(stage.name_text));
  for (int picture = 1; picture <= kStageTypePictures; ++picture) {
    const std::string name = fmt::format("campain/result_type_img_{:02d}", picture);
    if (auto* node = engine::LayoutChild(root_, name)) node->setVisible(picture == stage.stage_type);
  }
  // Chapters and stages count from 1, the flag tables from 0. A stage outside the tables shows its
  // missions as not cleared instead of reading past the arrays.
  const int chapter0 = stage.chapter - 1;
  const int stage0 = stage.stage - 1;
  const bool in_grid = chapter0 >= 0 && chapter0 < kChapterSlots && stage0 >= 0 && stage0 < kStageSlots;
  for (int k = 0; k < kMissionsPerStage; ++k) {
    const bool cleared = in_grid && (night ? User().stage_mission_master_[chapter0][stage0][k]
                                           : User().stage_mission_[chapter0][stage0][k]);
    // The star nodes carry even numbers: missions 0, 1 and 2 use star_02, star_04 and star_06.
    const std::string star = fmt::format("campain/star_0{}", 2 * (k + 1));
    if (auto* node = engine::LayoutChild(root_, star)) node->setVisible(cleared);
    const _stMission& mission = night ? stage.master_missions[k] : stage.missions[k];
    AddTextStudio(root_, kMissionLabels[k], MakeMissionDescription(mission.code, mission.d, mission.e).c_str());
  }

  // One handler serves the three buttons; ButtonTouch tells them apart by the tag given here.
  const auto handler = [this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); };
  const struct {
    const char* name;
    int tag;
    int text;
  } buttons[] = {{"bt_01", kContinue, text::kContinue}, {"bt_02", kAgain, text::kAgain}, {"bt_03", kExit, text::kExit}};
  for (const auto& button : buttons) {
    AddButtonStudio(root_, button.name, button.tag, handler);
    AddTextStudio(root_, fmt::format("{}/lb", button.name).c_str(), GetString(button.text));
  }
  // Again and Exit are switched off here, and their normal caption gives way to the greyed lb_02.
  // Continue stays usable.
  if (InFirstTutorialStage()) {
    for (const char* name : {"bt_02", "bt_03"}) {
      auto* button = engine::LayoutChild<engine::Widget>(root_, name);
      if (!button) continue;
      button->setEnabled(false);
      button->setBright(false);
      if (auto* lb = button->getChildByName("lb")) lb->setVisible(false);
      if (auto* lb2 = button->getChildByName("lb_02")) lb2->setVisible(true);
    }
  }
  endless_node_ = engine::LayoutChild(root_, "endless");
  endless_where_label_ = engine::LayoutChild<engine::Text>(root_, "endless/endless_lb_01");
  endless_meter_label_ = engine::LayoutChild<engine::Text>(root_, "endless/endless_lb_02");
  endless_best_label_ = engine::LayoutChild<engine::Text>(root_, "endless/endless_lb_03");
  // The stage's type chooses the panel here, while SetEndlessInfo goes by the run's mode and shows
  // the endless panel itself.
  const bool endless_course = stage.stage_type == STAGE_TYPE_ENDLESS;
  if (auto* campaign = root_->getChildByName("campain")) campaign->setVisible(!endless_course);
  if (endless_node_) endless_node_->setVisible(endless_course);
  return true;
}

// The event goes out on each call, even if the visibility does not change. Hide the popup through
// this method and not by removing it alone, or no OFF is sent for the banner.
void GamePauseLayer::setVisible(bool on) {
  BasePopupLayer::setVisible(on);
  NativeWrapper::ZelvanWrapper::getInstance()->sendEvent("ADMOBBANNER", on ? "ON" : "OFF");
}

void GamePauseLayer::SetEndlessInfo() {
  // Does nothing outside endless mode, so it can be called before each showing without checking
  // the mode first.
  if (Run().game_mode_ != GAME_MODE_ENDLESS || !endless_node_) return;
  endless_node_->setVisible(true);
  if (endless_where_label_) endless_where_label_->setString(GetString(text::kCurrentLocation));
  // The metres are cut, not rounded: 123.9 shows as 123m.
  if (endless_meter_label_) endless_meter_label_->setString(fmt::format("{}m", static_cast<int>(Run().run_distance_)));
  if (endless_best_label_)
    endless_best_label_->setString(
        fmt::format("{} : {}m", GetString(text::kMyBestDistance), User().endless_season_.meter));
}

void GamePauseLayer::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  // Acts on the release alone, so one press gives one action.
  if (type != engine::TouchEventType::kEnded) return;
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  switch (node->getTag()) {
    case kContinue:
      SoundManager::GetInstance()->PlayEffect(kSoundClose);
      ResumeRun();
      return setVisible(false);
    case kAgain: return Again();
    case kExit: return Exit();
    default: return;
  }
}

void GamePauseLayer::Again() {
  auto& run = Run();
  // Campaign runs are checked against the stage's entry cost, endless runs against the ticket
  // count. A failed check returns before the run is touched, so the popup stays up and the run
  // stays paused.
  if (run.game_mode_ != GAME_MODE_ENDLESS) {
    if (!HeartMananger::GetInstance()->ConfirmHeart(run.cur_stage_.entry_cost)) {
      // The registered popup is preferred. If no factory is set or it returns null, the plain
      // notice on the parent carries the same text.
      if (auto& make = GetRunScreens().unable_popup) {
        if (BasePopupLayer* popup = make(GetString(text::kNotEnoughEgg), 0))
          return AddPopupOnScene(popup, kSoundSmallPopupOpen, true);
      }
      return ShowUnable(getParent(), GetString(text::kNotEnoughEgg), kPopupOnSceneZ);
    }
  } else if (User().endless_ticket_ < kEndlessTicketCost) {
    // Without a registered factory the refusal is silent, but the replay is still refused.
    auto& make = GetRunScreens().ready_not_enough;
    if (BasePopupLayer* popup = make ? make(kNoEndlessTicket) : nullptr) AddPopupOnScene(popup, kSoundPopupOpen);
    return;
  }
  // This also covers what init does not: in either of these two states Again is refused whichever
  // stage is being played, even where the button was left enabled.
  const int state = User().tuto_state_;
  if (state == TUTO_STAGE_1 || state == TUTO_STAGE_2) return;
  // The order matters: the run is woken and the popup hidden first, then InitGame resets the run's
  // data, and AgainGame starts the play layer on that fresh data. in_run_ is raised after InitGame
  // so that the reset cannot undo it.
  ResumeRun();
  setVisible(false);
  run.InitGame();
  // A replay is a run in play again, so that the back key pauses it.
  run.in_run_ = true;
  if (g_gamelayer) g_gamelayer->AgainGame();
  SoundManager::GetInstance()->PlayEffect(kSoundTap);
}

void GamePauseLayer::Exit() {
  auto& run = Run();
  auto& user = User();
  // Hiding first sends the banner's OFF before the scene is left.
  setVisible(false);
  user.run_in_play_ = false;
  run.in_run_ = false;
  // The hero and the layer both move to the result state, so neither goes on playing while the
  // menus load.
  if (g_gamelayer) {
    g_gamelayer->hero_.player_state_ = PLAYER_STATE_RESULT;
    g_gamelayer->SetState(GAME_LAYER_RESULT);
  }
  if (g_gamebg) g_gamebg->ChangeMapScroll(0);
  // Leaving during one of the first two tutorial stages sends its steps back to the start.
  if (user.tuto_state_ == TUTO_STAGE_1 || user.tuto_state_ == TUTO_STAGE_2) user.tuto_step_ = 0;
  // Revive state lives in the shared GameManager, so it is cleared here or it would reach the next
  // run.
  run.revive_allowed_ = false;
  run.revive_offered_ = false;
  run.reviving_ = false;
  run.revive_cnt_ = 0;
  if (g_gamelayer) {
    // The hero and the other objects are stopped by separate calls; both are needed for a still
    // scene.
    g_gamelayer->PauseHespin(true);
    g_gamelayer->PauseObjects(kExitFreezeSeconds, false);
  }
  // Comes last, once the shared state is settled; the mode is still that of the run being left.
  LeaveForMenus(ExitMenuOf(run.game_mode_));
}

}  // namespace game
