// The popups that the exploration screen opens for one team: setting the team up (area and heroes) and sending it,
// choosing the area, choosing the heroes from a grid of owned heroes, the result of a finished exploration, and
// raising the exploration level. The team being edited is the player model's team at explore_team_idx_.
#pragma once

#include "engine/net/http_request.h"
#include "game/ui/base_popup_layer.h"
#include "game/ui/rscroll_view_item.h"

namespace game {

inline constexpr const char* kExplorePopupLayout = "ui/general_ui/hespin_explore_popup.csb";

// The popups' common ground: each becomes the holdings' current popup while it is up, stands over a blank button
// that takes the touches outside it, and shows one part of the exploration popup layout.
class ExplorePartPopup : public BasePopupLayer {
 public:
  ~ExplorePartPopup() override;
  void close() override;
  engine::Node* Part() const { return part_.get(); }

 protected:
  // Loads the layout with only `part` shown.
  bool InitPart(const char* part);
  // Refreshes the opener and leaves without the close sound, which the caller has played.
  void RefreshOpenerAndLeave();
  void Bind(engine::Node* tree, const char* name, int tag);
  virtual void ButtonTouch(engine::Ref* sender, engine::TouchEventType type) = 0;

 private:
  engine::RefPtr<engine::Node> part_;
};

class ExploreTeamSettingPopup final : public ExplorePartPopup {
 public:
  enum Button { kClose = 0, kArea = 1, kHeroes = 2, kSend = 3 };
  static ExploreTeamSettingPopup* create() { return engine::Create<ExploreTeamSettingPopup>(); }
  bool init() override;
  void refresh() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type) override;
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

 private:
  void Send(int request);
  engine::Weak<engine::Node> shown_grade_icon_;
  int sent_ = -1;
};

class ExploreSelectAreaPopup final : public ExplorePartPopup {
 public:
  enum Button { kClose = 0, kChoose = 1, kPrevious = 2, kNext = 3 };
  static ExploreSelectAreaPopup* create() { return engine::Create<ExploreSelectAreaPopup>(); }
  bool init() override;
  void ChangeAreaInfo(int step);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type) override;
  int Area() const { return area_; }

 private:
  int area_ = 1;
  engine::Weak<engine::Node> shown_grade_icon_;
};

// One hero of the hero grid, also shown in the team rows: its icon, grade, and marks for chosen and equipped.
class DragonSelectItem final : public RScrollViewItem {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_dfa_icon.csb";
  static DragonSelectItem* create(int row) { return engine::Create<DragonSelectItem>(row); }
  using RScrollViewItem::init;
  bool init(int row);
  void SetIcon(int row, engine::Node* frame);
  void SelectChange(bool selected);
  void setVisibleEquip(bool on);
  void setVisibleExport(bool on);
  void onTouchEndedItem(const engine::Vec2& point) override;
  bool Selected() const { return selected_; }
  bool Busy() const { return busy_; }

 private:
  engine::RefPtr<engine::Node> tree_;
  bool busy_ = false;
  bool selected_ = false;
};

class RScrollViewController;

class ExploreSelectDragonPopup final : public ExplorePartPopup {
 public:
  enum Button { kClose = 0, kConfirm = 1 };
  static ExploreSelectDragonPopup* create() { return engine::Create<ExploreSelectDragonPopup>(); }
  ~ExploreSelectDragonPopup() override;
  bool init() override;
  void CreateSelectList();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type) override;
  RScrollViewController* List() const { return list_.get(); }
  DragonSelectItem* ItemOf(int row) const;

 private:
  void StopList();
  engine::RefPtr<RScrollViewController> list_;
};

// What a finished exploration of `area` brought back: the answer's rewards from an exploration.
class ExploreCompletePopup final : public ExplorePartPopup {
 public:
  static ExploreCompletePopup* create(int area) { return engine::Create<ExploreCompletePopup>(area); }
  using ExplorePartPopup::init;
  bool init(int area);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type) override;
};

class ExploreLevelUpPopup final : public ExplorePartPopup {
 public:
  enum Button { kClose = 0, kLevelUp = 1 };
  static constexpr float kLevelUpSeconds = 2.0f;
  static ExploreLevelUpPopup* create() { return engine::Create<ExploreLevelUpPopup>(); }
  bool init() override;
  void UpdateInfo();
  void update(float dt) override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type) override;
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  float Delay() const { return levelup_delay_; }

 private:
  void Send(int request);
  float levelup_delay_ = 0;
  int sent_ = -1;
};

class ExploreLevelUpComplete final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_01.csb";
  static ExploreLevelUpComplete* create() { return engine::Create<ExploreLevelUpComplete>(); }
  bool init() override;
};

}  // namespace game
