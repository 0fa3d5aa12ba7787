// A row of the endless ranking: the rank (a medal for the first three, a "Me" badge on the player's own), nickname,
// score, distance, profile picture and the hero's head; touching it opens that player's details. And the details:
// level, name, score, hero, pet, armour and up to three treasures.
#pragma once

#include "engine/net/http_request.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/model/user_records.h"
#include "game/ui/base_popup_layer.h"
#include "game/ui/rscroll_view_item.h"

namespace game {

class EndlessRankViewItem final : public RScrollViewItem {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_endless_rank.csb";
  static EndlessRankViewItem* create(const _EndlessRank& record) { return engine::Create<EndlessRankViewItem>(record); }
  using RScrollViewItem::init;
  bool init(const _EndlessRank& record);

  void SetVisibleList(bool shown);
  // Shows `rank`, and makes the row stand for it: its touch asks for the player now at that rank.
  void SetRank(int rank);
  void SetName(const std::string& name);
  void SetScore(int score);
  void SetMeter(int meter);
  void SetProfileImg(int n);
  void SetDragonIcon(int hero);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  int rank() const { return rank_; }
  engine::Node* list() const { return list_; }
  engine::Widget* button() const { return button_; }

 private:
  int rank_ = 0;
  engine::Node* list_ = nullptr;
  engine::Text* name_ = nullptr;
  engine::Text* score_ = nullptr;
  engine::Text* rank_label_ = nullptr;
  engine::Text* meter_ = nullptr;
  engine::Node* profile_holder_ = nullptr;
  engine::Widget* button_ = nullptr;
};

class EndlessRankPlayerInfo final : public BasePopupLayer {
 public:
  static constexpr const char* kBlankLayout = "ui/blank/blank_bt.csb";
  static constexpr const char* kLayout = "ui/popup/hespin_popup_12.csb";
  // The details of the player at `rank` in the ranking held now; null when the ranking holds nobody there.
  static EndlessRankPlayerInfo* create(int rank);
  using BasePopupLayer::init;
  virtual bool init(int rank);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  engine::Node* tree() const { return tree_; }

 private:
  engine::Node* tree_ = nullptr;
};

}  // namespace game
