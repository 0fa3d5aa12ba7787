// The exploration screen: three teams of heroes that go out to one of five areas for a fixed time and come back with
// rewards, the areas with the team's proficiency in each, the exploration level, and the draw for chaos fragments.
// The server keeps the whole exploration state; the screen shows it, counts its timers down between answers and
// sends the player's choices.
#pragma once

#include <string>

#include "engine/net/http_request.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class ExplorePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_explore.csb";
  static constexpr const char* kTreeName = "Base_hespin_explore";
  static constexpr int kTabs = 4;
  static constexpr float kDrawSeconds = 2.0f;
  static constexpr float kQuickClearSeconds = 1.0f;

  enum Button {
    kClose = 0,
    kTabTeams = 1,  // .. 4, the chaos draw's tab
    kChaosDraw = 5,
    kChaosRewards = 6,
    kTeam1 = 7,     // .. 9
    kFinish1 = 10,  // .. 12
    kAreaPrevious = 13,
    kAreaNext = 14,
    kAreaRewards = 15,
    kLevelUp = 16,
  };

  static ExplorePopup* create() { return engine::Create<ExplorePopup>(); }
  ~ExplorePopup() override;

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void close() override;
  void refresh() override;

  // Shows tab 0..3.
  void ChangeTab(int tab);
  // Steps the area tab by `step` (-1, 0 or 1) within areas 1..5 and redraws it.
  void ChangeAreaInfo(int step);
  // Redraws the finish-now prices of the teams that are out.
  void refreshDia();
  // The one-second tick of the teams' and the chaos draw's countdowns.
  void UpdateTimeLabel(float dt);
  static std::string GetExploreRemainTime(int seconds);
  void QuickClearEffectEnd(engine::Node* sender);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  int Tab() const { return tab_; }
  int ShownArea() const { return shown_area_; }
  float DrawDelay() const { return draw_delay_; }
  engine::Node* Tree() const { return tree_.get(); }

 private:
  void Tick(float dt);
  void Send(int request);
  void RefreshTeam(int team);
  void RefreshLevelPanel();
  bool TeamUnlocked(int team) const;
  void OpenTeam(int team);
  void FinishNow(int team);
  void TryLevelUp();
  void TryChaosDraw();

  engine::RefPtr<engine::Node> tree_;
  int tab_ = -1;
  int shown_area_ = 1;
  engine::Weak<engine::Node> shown_grade_icon_;
  float draw_delay_ = 0;
  int sent_ = -1;         // the request whose answer is awaited
  int claimed_area_ = 0;  // the area of the team being claimed: the answer idles the team
};

}  // namespace game
