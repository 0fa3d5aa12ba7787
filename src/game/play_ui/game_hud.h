// The heads-up display over a running stage: score, coins, the panel of the stage's mode, stamina, warnings, the
// chosen start items, the revive hearts, the distance record and the in-play tutorial pages. It owns the pause and
// result layers, polls the run every 0.1 s, plays the start, clear, restart and game-over animations for the play
// layer, and turns the space key into the jump and the back key into closing, pausing and leaving.
#pragma once

#include <array>
#include <memory>

#include "engine/input/events.h"
#include "engine/ui/check_box.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline.h"
#include "engine/ui/widget.h"
#include "game/model/tables/play.h"
#include "game/play/effects/game_spn.h"
#include "game/play/play_screens.h"

namespace game {

class GamePauseLayer;
class GameResultLayer;

class GameHud final : public GameUserInterface {
 public:
  static constexpr const char* kLayout = "ui/ingame/hespin_ingame.csb";
  static constexpr const char* kRecordLayout = "ui/ingame/hespin_ingame_record.csb";
  static constexpr const char* kBorderLayout = "ui/ingame/hespin_ingame_border_line.csb";
  static constexpr const char* kAgainLayout = "ui/ingame/hespin_ingame_restart_count.csb";
  static constexpr const char* kBlankLayout = "ui/blank/blank_bt.csb";
  static constexpr const char* kTutorialLayout = "ui/tutorial/tutorial.csb";
  // Names of children that others look up.
  static constexpr const char* kRevivePopupName = "RevivePopup";
  static constexpr const char* kRewardPopupName = "kSoundEffectUIReceiveReward";
  static constexpr const char* kLevelUpPopupName = "LevelUpPopup";
  static constexpr const char* kAchievePopupName = "NewAchievePopup";
  // The guide stands above the result's reward popups (19), its level-up (20) and achievement notice (10), below
  // the revive offer (100).
  static constexpr int kGuideZ = 30;
  static constexpr const char* kJumpCordName = "JUMP_CORD";
  static constexpr int kTapHintTag = 20001;
  // The skeleton tag that marks a finished game-over animation.
  static constexpr int kAnimationEndedTag = GameSpn::kCompleteTag;

  static GameHud* create() { return engine::Create<GameHud>(); }
  GameHud();
  ~GameHud() override;

  bool init() override;
  void onEnterTransitionDidFinish() override;

  // --- What the play layer drives
  void GamePause(bool on) override;
  void ShowGameOver() override;
  void HideGameOver() override;
  bool GameOverEnded() const override;
  void ShowClear(bool at_goal) override;
  void HideClear() override;
  void ShowRestart() override;
  void PlayAgainCntAni() override;
  void SetFadeEffect(int kind) override;
  void SetMeterEffect() override;
  void SetStartItemIcons() override;
  void SetJumpWarning(bool on) override;
  void SetBossWarning(bool on) override;
  void SetUnableJumpWarning(bool on) override;
  void SetFrontFog(bool on) override;
  void PulseCoins() override { SetScaleEftGet(coin_label_); }
  void PulseScore() override { SetScaleEftGet(score_label_); }
  void SetFormMarks(bool gems, bool gorilla) override;
  void OpenRevivePopup(GameLayer& layer) override;
  void Star3Check() override;
  bool CheckMissionClear(int mission) const override;
  void OnRunEndAnswered(GameLayer& layer, bool cleared) override;

  // --- The display's own operations
  void SetUIMode();
  void SetNodeWarnScale(engine::Node* node, bool on);
  void SetScaleEftGet(engine::Node* node);
  bool OpenPopTuto(int n) override;
  void ClosePupTuto();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void Update(float dt);
  void OnBackKey();

  GamePauseLayer* pause_layer() const { return pause_layer_; }
  GameResultLayer* result_layer() const { return result_layer_; }
  engine::Node* ingame_node() const { return ingame_node_; }
  engine::Node* pop_tuto_node() const { return pop_tuto_node_; }
  int stamina_base_percent() const { return stamina_base_percent_; }
  bool danger_shown() const { return danger_spn_ && danger_spn_->isVisible(); }
  engine::SkeletonAnimation* front_fog() const { return fog_spn_; }
  // The stamina percent under which the danger effect shows (inclusive).
  static constexpr int kDangerPercent = 30;

  // The back key may leave the result screen; the tutorial overlay clears and sets it.
  bool result_back_enabled_ = true;
  float pop_tuto_timer_ = 0;

 private:
  enum Button { kPause = 0, kJumpGuide = 5, kBlank = 6, kGorillaUp = 7, kGorillaDown = 8 };

  void BuildPanels();
  void BuildModePanels();
  void BuildStamina();
  void BuildEffects();
  void BuildStartItems();
  void BuildOverlays();
  void BuildTutorialPages();
  void InstallKeys();
  void ShowModeNotice();
  // Bars and markers of a progress panel.
  struct Gauge {
    engine::LoadingBar* bar = nullptr;
    engine::Node* marker = nullptr;
    float width = 0;
  };
  Gauge FindGauge(engine::Node* panel);
  void SetGauge(const Gauge& gauge, float progress, float length);
  void UpdateRevivePanel();
  void SetWarnColour(engine::Text* a, engine::Text* b, uint8_t v);
  bool ResultBackAllowed() const;

  engine::Node* ingame_node_ = nullptr;
  engine::Text* score_label_ = nullptr;
  engine::Text* coin_label_ = nullptr;
  engine::Node* pet_mark_ = nullptr;
  engine::Node* gem_mark_ = nullptr;
  engine::CheckBox* jump_guide_check_ = nullptr;
  engine::Node* gorilla_panel_ = nullptr;

  engine::Node* meter_panel_ = nullptr;
  engine::Text* meter_label_ = nullptr;
  engine::Node* distance_panel_ = nullptr;
  Gauge distance_gauge_;
  engine::Node* enemy_distance_panel_ = nullptr;
  Gauge enemy_gauge_;
  engine::Text* enemy_title_label_ = nullptr;
  engine::Text* enemy_distance_label_ = nullptr;
  engine::Node* limit_panel_ = nullptr;
  Gauge limit_gauge_;
  engine::Text* limit_title_label_ = nullptr;
  engine::Text* jump_label_ = nullptr;
  engine::Node* boss_panel_ = nullptr;
  engine::LoadingBar* boss_hp_bar_ = nullptr;

  int stamina_base_percent_ = 40;
  engine::LoadingBar* stamina_bar_ = nullptr;
  engine::Node* stamina_cover_ = nullptr;
  float stamina_cover_x_ = 0;

  bool limit_warn_ = false;
  bool enemy_warn_ = false;
  engine::Node* warn_pulse_node_ = nullptr;

  std::unique_ptr<GameSpn> start_spn_;
  std::unique_ptr<GameSpn> clear_spn_;
  std::unique_ptr<GameSpn> over_spn_;
  engine::SkeletonAnimation* danger_spn_ = nullptr;
  engine::SkeletonAnimation* fog_spn_ = nullptr;
  engine::SkeletonAnimation* fade_spn_ = nullptr;
  engine::SkeletonAnimation* boss_spn_ = nullptr;

  std::array<engine::Node*, 4> start_item_icons_{};
  engine::Node* record_node_ = nullptr;
  engine::Text* record_label_ = nullptr;
  engine::Timeline* record_timeline_ = nullptr;
  engine::Node* border_node_ = nullptr;
  engine::Timeline* border_timeline_ = nullptr;

  GamePauseLayer* pause_layer_ = nullptr;
  GameResultLayer* result_layer_ = nullptr;
  engine::Widget* blank_button_ = nullptr;
  engine::Node* pop_tuto_node_ = nullptr;
  std::array<engine::Node*, kPopTutoCount> pop_tuto_pages_{};
  engine::Node* endless_boss_holder_ = nullptr;
  engine::Node* rebirth_panel_ = nullptr;
  engine::Node* again_node_ = nullptr;
  engine::Timeline* again_timeline_ = nullptr;
  bool keys_installed_ = false;
};

}  // namespace game
