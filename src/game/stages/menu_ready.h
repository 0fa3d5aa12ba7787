// The run preparation menu, between choosing a stage (or the endless mode) and the run: the stage or course, the
// equipped hero with its pet, grade, level, HP, attack and skill against the recommendation, the four start items,
// and the two ways on. Start checks the items' price, asks the server whether a revive by advertisement is still
// offered and fades to the loading screen; Auto Clear spends a sweep ticket and an entry ticket on a stage whose three
// missions are cleared and shows the result without playing. Built once; its item choices keep between visits.
#pragma once

#include "engine/net/http_request.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/label.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/lobby/base_menu_layer.h"
#include "game/tutorial/lesson_step_owed.h"

namespace game {

class SweepResultPop;

class MenuReady final : public BaseMenuLayer {
 public:
  struct GameReadyMode {
    int mode = 0;
  };
  static constexpr const char* kLayout = "ui/general_ui/hespin_ready.csb";
  static constexpr const char* kBonusLayout = "ui/general_ui/hespin_ready_bonus.csb";
  static constexpr int kItemBoxes = 6;
  static constexpr int kItemKinds = 4;

  // A new menu with one reference of its own for the menu map, or null.
  static MenuReady* createForMenuMap(const GameReadyMode& mode);

  using BaseMenuLayer::init;
  virtual bool init(const GameReadyMode& mode);
  void refresh() override;
  void onEnterTransitionDidFinish() override;
  // While a sweep runs, from its tap until its result shows, the back key stays with this menu.
  bool HoldsInput() const override;

  void Update(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void UpdateInfo();
  // 0 the hero's grade is below the recommendation, 1 the grade matches and the level is below, 2 it is met.
  int GradeAndLevelCheck() const;
  static int GetStageCoin();
  void ChangeLanguageLabel_hespin_ready();

  // The developer's tuning panel, which no control of the game opens: its items by tag (10000 and up).
  void MenuCallback(engine::Ref* sender);

  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_SaleShopCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_SaleShop_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_ADRrwardCheck_Reveve_Callback(engine::HttpClient* client, engine::HttpResponse* response);

  // --- What tests read.
  bool StartPending() const { return start_pending_; }
  float SweepDelay() const { return sweep_delay_; }
  SweepResultPop* PendingSweepPopup() const;
  engine::Node* TuningPanel() const { return tuning_.root; }

 private:
  enum Button {
    kStart = 2,
    kSweep = 3,
    kHespinShop = 4,
    kPetShop = 5,
    kWeaponShop = 6,
    kTreasure = 7,
    kFirstItem = 9,
    kSaleShop = 16,
  };

  void BindItemBoxes();
  void FillStage();
  void FillHero();
  void ShowStartButtons();
  void StartTouched();
  void SweepTouched();
  void ApplyNextMenu();
  void TickSweep(float dt);
  void TickResult(float dt);
  void BuildTuningPanel();
  void ShowTuningRows(bool endless);
  void UpdateTuningLabels();
  bool StageMissionsCleared() const;
  int ClearedMissionCount() const;
  const bool (&StageMissions() const)[3];

  engine::Node* tree_ = nullptr;
  engine::Node* info_ = nullptr;
  engine::Node* campaign_ = nullptr;
  engine::Node* bonus_panel_ = nullptr;
  engine::Text* stage_title_ = nullptr;
  engine::Text* hero_line_ = nullptr;
  engine::Widget* start_bt_ = nullptr;
  engine::Widget* start_pair_bt_ = nullptr;
  engine::Widget* sweep_bt_ = nullptr;
  engine::Widget* sale_shop_bt_ = nullptr;
  engine::CheckBox* item_box_[kItemBoxes] = {};
  engine::Node* item_mark_[kItemKinds] = {};
  engine::Text* item_count_[kItemKinds] = {};
  engine::RefPtr<engine::Node> card_;
  bool built_ = false;
  float sweep_delay_ = 0;
  float result_delay_ = 0;
  bool sweep_effect_shown_ = false;
  bool sweep_sent_ = false;     // the sweep request is out and its answer not yet in
  bool start_pending_ = false;  // the start's request is out; a second tap must not start a second run
  // The tutorial step that the start completes; it is done only once the start's request has gone through.
  LessonStepOwed tuto_step_owed_;
  engine::Weak<SweepResultPop> sweep_popup_;

  // The tuning panel: what it shows and which endless course each of its two cursors stands on (0..5).
  struct Tuning {
    enum Row { kObjSpeed, kJumpBase, kJumpAdd, kBackSpeed, kBossPower, kBossHp, kBossNo, kStamina, kRows };
    engine::Widget* opener = nullptr;
    engine::Node* root = nullptr;
    engine::Label* rows[kRows] = {};
    engine::Label* course_boss[6] = {};
    engine::Label* course_stamina[6] = {};
    engine::Widget* skill_switch = nullptr;
    int drain_cursor = 0;
    int boss_cursor = 0;
  } tuning_;
};

}  // namespace game
