// The campaign map: six chapter pages side by side, each a strip that scrolls sideways with a day and a night button
// for every stage, the stars earned, treasure boxes and decorations that go as stages are cleared. A dragon-head
// marker stands on the last chosen stage; a tap walks it there and opens the stage popup. A bottom bar leads to the
// shops and the other modes. After a run the map plays a queue of effects: the box of the cleared stage opens, the
// next stages light up and the marker walks on, or the map slides to a newly opened chapter.
//
// The map is built once at loading and lives in the player model's menu map for the process; every push refreshes it
// and every return from a run enters it again.
#pragma once

#include <list>
#include <string>

#include "engine/net/http_request.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline.h"
#include "engine/ui/widget.h"
#include "game/lobby/base_menu_layer.h"
#include "game/model/user_manager.h"
#include "game/net/activity_wrapper.h"
#include "game/stages/stage_map_backdrop.h"

namespace game {

// The codes of the map's effect queue.
enum StageModeEffect {
  STAGE_EFFECT_BONUS_BOX = 0,
  STAGE_EFFECT_STAGE_CLEAR = 1,
  STAGE_EFFECT_CHAPTER_OPEN = 2,
  STAGE_EFFECT_NIGHT_OPEN = 3,
};

class MenuStageMode final : public BaseMenuLayer, public NativeWrapper::ZelvanWrapperResult {
 public:
  static constexpr int kChapterPages = 6;
  static constexpr float kPageWidth = 1280;

  // A new map with one reference of its own for the menu map.
  static MenuStageMode* createForMenuMap();

  using BaseMenuLayer::init;
  bool init() override;
  void refresh() override;
  void onEnterTransitionDidFinish() override;
  // Off the screen the map holds none of its landscape's pictures.
  void onEnter() override;
  void onExit() override;
  // The map never registers itself with the activity; an answer that reached it would only end a wait.
  void onNativeResult(const char* json) override;

  void Update(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  void MoveHespinHead(int btn_tag, bool select);
  void SelelctStage(int btn_tag);
  void AdJustScreenCenter(int btn_tag);
  void ChangeChapter(int dir, float delay);
  void SetMasterModeInOutEft(bool master);
  void MasterEffectDone();
  void UpdateChapterStarLabel();
  void CheckEmoticonVisible();

  // The effect queue.
  void SetModeEffect();
  void ModeEffectDone();
  void SetNewEffect(int kind);
  void PopBonusBoxReward(int diamonds);
  void SetWidgetEffect(engine::Node* parent, int type, int count, float x, float y);
  void UpdateWidgetEffect(float dt);

  void HttpRequest_SaleShop_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_SaleShopCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_ADRrward_RandomBox_Check_Callback(engine::HttpClient* client, engine::HttpResponse* response);

  // --- What tests and the driver read.
  const std::list<int>& EffectQueue() const { return effect_queue_; }
  bool EffectReady() const { return effect_ready_; }
  engine::Widget* DayButton(int chapter0, int stage0) const;
  engine::Widget* NightButton(int chapter0, int stage0) const;
  engine::ScrollView* Strip(int chapter0) const;
  engine::Node* Marker() const { return head_marker_; }
  const StageMapBackdrop& Backdrop() const { return backdrop_; }
  float HeadMoveLock() const { return head_move_lock_; }
  // The world position of a stage's button, night or day.
  engine::Vec2 ButtonWorldPosition(int chapter0, int stage0, bool night) const;
  // Where the marker stands on a button: just above it, so that the stage's number stays in sight.
  engine::Vec2 MarkerPosition(int chapter0, int stage0, bool night) const;

 private:
  enum Button {
    kHespinShop = 1,
    kPetShop = 2,
    kWeaponShop = 3,
    kMainShop = 4,
    kEndless = 5,
    kPrevChapter = 7,
    kNextChapter = 8,
    kTreasure = 9,
    kAchievement = 10,
    kExplore = 11,
    kFriend = 12,
    kMonthly = 14,
    kLocateLeft = 15,
    kLocateRight = 16,
    kColosseum = 17,
    kSaleShop = 18,
    kGiftBox = 19,
    kBonusPanelOk = 20,
  };

  void BuildPage(int page);
  void BuildStage(int chapter0, int stage0, engine::Node* page);
  void BuildBottomBar();
  void BuildBonusPanel();
  void BuildChapterOpenBanner();
  void DrawBoxes(int chapter0, int stage0);
  void RefreshNightButtons(int chapter0, int stage0);
  void RefreshDayButtons(int chapter0, int stage0);
  void RelabelPage(int chapter0);
  void ShowNightLook(bool night);
  void UpdateSaleCountdown();
  void UpdateTutorialScroll(float dt);
  void UpdateChapterOpenBanner(float dt);
  void UpdateMarker();
  void UpdateChapterArrows();
  void StageTap(int tag);
  void ShowComingSoon(int kind);
  // Index of the button with `tag` in the shown chapter's day or night grid, or -1.
  int FindButtonIndex(int chapter0, int tag, bool night) const;
  engine::Widget* FindButton(int chapter0, int tag, bool night) const;
  int StageCount(int chapter0) const;
  bool NightUnlocked() const;
  bool DayMissionCleared(int chapter0, int stage0, int k) const;
  void RunStageClearEffect();
  void RunBoxEffect();
  void RunChapterOpenEffect();
  float ContainerWidth(int chapter0) const;

  int chapter_count_ = kChapterPages;
  engine::Node* chapter_page_[kChapterPages] = {};
  engine::ScrollView* chapter_scroll_[kChapterPages] = {};
  engine::Node* chapter_door_[kChapterPages][2] = {};
  engine::Text* next_chapter_lb_[kChapterPages][8] = {};  // next_chapter_2..7 by number
  engine::Node* night_look_[kChapterPages] = {};
  StageMapBackdrop backdrop_;
  engine::Widget* day_btn_[kChapterSlots][kStageSlots] = {};
  engine::Widget* day_btn_off_[kChapterSlots][kStageSlots] = {};
  engine::Widget* night_btn_[kChapterSlots][kStageSlots] = {};
  engine::Widget* night_btn_off_[kChapterSlots][kStageSlots] = {};
  engine::Node* night_btn_fx_[kChapterSlots][kStageSlots] = {};
  engine::Node* night_off_ani_[kChapterSlots][kStageSlots] = {};
  engine::Timeline* night_off_timeline_[kChapterSlots][kStageSlots] = {};  // runs on its animation tree
  engine::Node* day_star_[kChapterSlots][kStageSlots][3] = {};
  engine::Node* night_star_[kChapterSlots][kStageSlots][3] = {};
  engine::Node* box_closed_[kChapterSlots][kStageSlots] = {};
  engine::Node* box_open_[kChapterSlots][kStageSlots] = {};

  int hespin_head_sel_btn = 0;
  int head_sel_chapter_ = 0;
  int head_locate_state = 0;
  engine::SkeletonAnimation* head_marker_ = nullptr;
  engine::SkeletonAnimation* arrow_right_ = nullptr;
  engine::SkeletonAnimation* arrow_left_ = nullptr;
  engine::Widget* location_tap_left_ = nullptr;
  engine::Widget* location_tap_right_ = nullptr;
  engine::Node* master_fx_node_ = nullptr;
  engine::SkeletonAnimation* master_fx_[2] = {};
  engine::SkeletonAnimation* difficulty_fx_ = nullptr;
  engine::Node* bottom_bar_ = nullptr;
  engine::Widget* prev_chapter_btn_ = nullptr;
  engine::Widget* next_chapter_btn_ = nullptr;
  engine::Widget* sale_shop_btn_ = nullptr;
  engine::Node* new_badge_ = nullptr;
  engine::Text* chapter_star_label_ = nullptr;

  std::list<int> effect_queue_;
  bool effect_ready_ = true;
  struct WidgetEffect {
    engine::RefPtr<engine::Node> node;
    int type = 0;
    float alpha = 255;
    int phase = 0;
    float timer = 0.3f;
  };
  std::list<WidgetEffect> widget_effects_;
  engine::Node* chapter_open_holder_ = nullptr;
  engine::Node* chapter_open_node_ = nullptr;
  float chapter_open_timer_ = 0;
  engine::Node* bonus_panel_ = nullptr;

  float head_move_lock_ = 0;
  float arrow_lock_ = 0;
  float tuto_scroll_x_ = 0;
};

}  // namespace game
