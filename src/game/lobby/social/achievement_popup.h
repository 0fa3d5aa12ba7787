// The achievement list: one row per achievement type with its current step, progress and reward, and a receive
// button for a finished step; the list of steps already received; and the notice that a reward is waiting.
//
// The loading scene builds one AchievementPopup for the whole process; the lobby and the stage map refresh it before
// they show it. Its rows are built once, for the list's length at that time, and refilled by every refresh.
#pragma once

#include <map>
#include <vector>

#include "engine/net/http_request.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class AchievementPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_mission.csb";
  static constexpr const char* kLayoutName = "Base_hespin_mission";
  static constexpr const char* kRowLayout = "ui/general_ui/hespin_mission_list.csb";
  enum Tag { kClose = 0, kCompleted = 1, kReceiveAll = 2, kRowButtons = 100 };
  static constexpr float kRowHeight = 98;
  // A row's button is acted on only while the row stands in this band of the list's view.
  static constexpr float kVisibleLow = -10, kVisibleHigh = 450;
  static constexpr float kThumbBottom = 180, kThumbTravel = 340;

  struct Row {
    engine::Weak<engine::Node> root;
    engine::Weak<engine::Text> labels[4];  // title, reward amount, description, progress
    engine::Weak<engine::LoadingBar> gauge;
    engine::Weak<engine::Node> reward_holder;
    engine::Weak<engine::Node> icon;
    engine::Weak<engine::Widget> button;
    engine::Weak<engine::Text> button_labels[2];
  };

  static AchievementPopup* create() { return engine::Create<AchievementPopup>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  // Leaves the scene without clean-up: the popup is shown again, with its schedules and button bindings.
  void close() override;

  void CreateList();
  void RefreshList();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void ReceiveReward(int tag);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void UpdateScrollBar(float dt);
  void UnLockAchiev(int /*id*/) {}

  engine::ScrollView* list_view() const { return list_view_.get(); }
  engine::Node* scroll_thumb() const { return scroll_thumb_.get(); }
  const std::vector<Row>& rows() const { return rows_; }
  const std::map<int, int>& row_achievements() const { return row_achievements_; }

 private:
  void ChangeLanguageLabel_hespin_mission(engine::Node* tree);

  engine::Weak<engine::Node> tree_;
  engine::Weak<engine::ScrollView> list_view_;
  engine::Weak<engine::Node> list_parent_;
  engine::Weak<engine::Node> scroll_thumb_;
  float start_offset_ = 0;
  int request_id_ = 0;
  std::vector<Row> rows_;
  std::map<int, engine::Weak<engine::Node>> row_nodes_;
  std::map<int, int> row_achievements_;
};

// The reward of one received achievement step.
class AchieveReceivePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_07.csb";
  static AchieveReceivePopup* create(const int& achievement_id) {
    return engine::Create<AchieveReceivePopup>(achievement_id);
  }
  using BasePopupLayer::init;
  virtual bool init(const int& achievement_id);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

// The steps already received.
class AchievementCompletedPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_mission_complated.csb";
  static constexpr const char* kLayoutName = "Base_hespin_mission_complated";
  static constexpr float kThumbBottom = 120, kThumbTravel = 388;

  static AchievementCompletedPopup* create() { return engine::Create<AchievementCompletedPopup>(); }
  bool init() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void UpdateScrollBar(float dt);
  void ChangeLanguageLabel_hespin_mission_complated(engine::Node* /*tree*/) {}

  engine::ScrollView* list_view() const { return list_view_.get(); }

 private:
  engine::Weak<engine::ScrollView> list_view_;
  engine::Weak<engine::Node> scroll_thumb_;
};

// Tells the player that an achievement reward waits in the achievement list.
class NewAchievePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_07.csb";
  static NewAchievePopup* create() { return engine::Create<NewAchievePopup>(); }
  bool init() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

}  // namespace game
