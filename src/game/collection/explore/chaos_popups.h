// The chaos-fragment draw: the pick popup that draws for 20 fragments once the wait is over (or for diamonds during
// it, through a confirmation), the popup that shows what a draw gave, and the two read-only lists of what can be won,
// one for an exploration area and one for the chaos draw.
#pragma once

#include "engine/net/http_request.h"
#include "game/collection/explore/explore_team_popups.h"

namespace game {

class ExplorePickPopup final : public ExplorePartPopup {
 public:
  enum Button { kClose = 0, kDraw = 1, kResetWait = 2 };
  static ExplorePickPopup* create() { return engine::Create<ExplorePickPopup>(); }
  bool init() override;
  void UpdateChaosTimeLabel(float dt);
  static int GetTimeResetDiamondPrice();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type) override;
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

 private:
  bool sending_ = false;
};

class ExploreTimeResetPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_02.csb";
  enum Button { kNo = 0, kYes = 1 };
  static ExploreTimeResetPopup* create() { return engine::Create<ExploreTimeResetPopup>(); }
  ~ExploreTimeResetPopup() override;
  bool init() override;
  void close() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

 private:
  bool sending_ = false;
};

// Shows the answer's rewards of a chaos draw.
class ChaosPieceRewardPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_09.csb";
  static ChaosPieceRewardPopup* create() { return engine::Create<ChaosPieceRewardPopup>(); }
  bool init() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

// The rewards that can be won, one cell for each kind: `area` 1..5 for an exploration area, 0 for the chaos draw.
class RewardListPopup : public ExplorePartPopup {
 public:
  static constexpr const char* kCellLayout = "ui/popup/hespin_item_list.csb";
  static constexpr const char* kScrollName = "RandomScroll";
  struct Entry {
    int kind;
    int grade;
    int item_id;
    int count;
  };
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type) override;
  const std::vector<Entry>& Entries() const { return entries_; }

 protected:
  bool InitList(const std::string& title, std::vector<Entry> entries);

 private:
  std::vector<Entry> entries_;
};

class ExploreRewardList final : public RewardListPopup {
 public:
  static ExploreRewardList* create(int area) { return engine::Create<ExploreRewardList>(area); }
  using RewardListPopup::init;
  bool init(int area);
};

class ChaosPicesRewardList final : public RewardListPopup {
 public:
  static ChaosPicesRewardList* create() { return engine::Create<ChaosPicesRewardList>(); }
  bool init() override;
};

}  // namespace game
