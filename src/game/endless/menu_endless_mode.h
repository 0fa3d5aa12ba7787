// The endless mode's menu: the player's best and season records, the countdown to the weekly reset, the season
// ranking of up to 100 players, the season rewards and the claim of a ranking reward that arrived by mail. Start
// leads to the run preparation while the season is open. Built once by the loading scene; every entry reloads the
// records and the ranking from the server.
#pragma once

#include <array>
#include <map>

#include "engine/base/ref.h"
#include "engine/net/http_request.h"
#include "engine/render/clipping_node.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/endless/endless_rank_view_item.h"
#include "game/lobby/base_menu_layer.h"
#include "game/model/user_records.h"
#include "game/ui/rscroll_view_controller.h"

namespace game {

class EndlessRankViewItem;

enum EndlessRankTab { ENDLESS_TAB_ALL = 0, ENDLESS_TAB_GROUP = 1 };

class MenuEndlessMode final : public BaseMenuLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_endless.csb";
  static constexpr const char* kBaseLayout = "ui/general_ui/hespin_main_base.csb";
  static constexpr int kRows = 100;
  static constexpr float kRowStep = 108;

  // A new menu with one reference of its own for the menu map, or null.
  static MenuEndlessMode* createForMenuMap();

  using BaseMenuLayer::init;
  bool init() override;
  void refresh() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override {}

  void ChangeTab(int tab, bool force);
  void ReqMyRecord();
  void ReqAllRank();
  void ReqGroupRank();
  void ReqIsRewared();
  void ReqIsRewaredGroup();
  void UpdateEndlessEndTime(float dt);
  void UpdateMyRankInfo();
  void UpdateRankList();
  void UpdateScrollBar(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void ChangeLanguageLabel_hespin_endless();

  // --- What tests and the driver read.
  int tab() const { return tab_; }
  int request_id() const { return request_id_; }
  EndlessRankViewItem* Row(int i) const { return rows_[static_cast<size_t>(i)].get(); }
  engine::Node* tree() const { return tree_; }
  RScrollViewController* list() const { return list_.get(); }

 private:
  enum Button {
    kEndlessShop = 0,
    kStart = 1,
    kRewards = 2,
    kClaim = 3,
    kTabAll = 4,
    kTabGroup = 5,
    kGemShop = 6,
    kPlanet = 7,
  };

  void CreateListView();
  void ShowNotices(bool hero5, bool hero13);
  bool TutorialAllows(int tag);
  void Claim();
  void OnClaimAnswered(bool ok);
  // The reward mails of the tab now shown: the second mailbox for the whole ranking, the third for the group.
  std::map<int, _stMailData>& RewardMails(int tab);

  int request_id_ = -1;
  int tab_ = -1;
  engine::Node* tree_ = nullptr;
  engine::Node* thumb_ = nullptr;
  engine::Widget* claim_button_ = nullptr;
  engine::Text* claim_on_label_ = nullptr;
  engine::Text* claim_off_label_ = nullptr;
  std::array<engine::Node*, 2> tab_labels_{};
  std::array<engine::Node*, 2> tab_marks_{};
  float list_extent_ = 0;
  std::array<engine::RefPtr<EndlessRankViewItem>, kRows> rows_{};
  engine::RefPtr<RScrollViewController> list_;
  engine::ClippingNode* clip_ = nullptr;
};

}  // namespace game
