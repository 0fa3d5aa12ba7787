// The two reward popups of the endless menu: the season's reward table by rank and by percent, for information, and
// the notice of a ranking reward just claimed from the mailbox, with the rank it was for and what it gave.
#pragma once

#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/model/user_records.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class EndlessRewardPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_endless_reward.csb";
  static constexpr const char* kRowLayout = "ui/general_ui/hespin_endless_reward_list.csb";
  static EndlessRewardPopup* create() { return engine::Create<EndlessRewardPopup>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  engine::ScrollView* list() const { return list_; }
  // Row `i` of the list, as its layout was filled.
  engine::Node* Row(int i) const;

 private:
  void CreateList();
  void UpdateThumb();

  engine::Node* tree_ = nullptr;
  engine::Node* thumb_ = nullptr;
  engine::ScrollView* list_ = nullptr;
  float start_y_ = 0;
};

class RankRewardReceivePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_07.csb";
  static RankRewardReceivePopup* create(const _stMailData& mail) {
    return engine::Create<RankRewardReceivePopup>(mail);
  }
  using BasePopupLayer::init;
  bool init(const _stMailData& mail);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  engine::Node* tree() const { return tree_; }

 private:
  engine::Node* tree_ = nullptr;
};

}  // namespace game
