/*
 * Builds two popups over loaded layouts. The reward table creates its rows once in init and notes
 * the scroll offset of the list's top; from then on a timer turns the current offset into the
 * height of the scroll thumb. The claim notice takes rank and total from the JSON text of a mail
 * and shows the mail's first goods entry. Each popup removes itself when its one button is
 * released.
 */
#include "game/endless/endless_reward_popups.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/ui/layout_reader.h"
#include "game/endless/endless_rules.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/json_text.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kClose = 0;
constexpr int kOk = 0;
constexpr engine::Vec2 kListAt{222, 170};
constexpr engine::Size kListView{874, 380};
constexpr engine::Size kListContent{874, 1680};
constexpr float kFirstRowY = 1620;
// Row i stands at 1620 - 98 * i in a content 1680 high: row 16 comes to 52, and row 17 would fall
// to -46, below the content. A longer reward table needs a taller content and a higher first row.
constexpr float kRowStep = 98;
constexpr float kRowX = 22;
constexpr float kThumbRange = 374;
constexpr float kThumbBottom = 140;
constexpr float kThumbSeconds = 0.1f;
constexpr engine::Vec2 kGoodsIconAt{65, 65};

}  // namespace

bool EndlessRewardPopup::init() {
  if (!BasePopupLayer::init()) return false;
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, "Base_hespin_endless_reward");
  thumb_ = engine::LayoutChild(tree_, "reward_01/scroll_02");
  AddButtonStudio(tree_, "reward_01/close", kClose,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  CreateList();
  // Started after CreateList, which sets the start_y_ that each tick divides by.
  schedule([this](float) { UpdateThumb(); }, kThumbSeconds, "reward_thumb");
  return true;
}

void EndlessRewardPopup::CreateList() {
  list_ = engine::ScrollView::create(kListView);
  list_->setAnchorPoint({0, 0});
  list_->setPosition(kListAt);
  list_->setInnerContainerSize(kListContent);
  list_->setDirection(engine::ScrollView::Direction::kVertical);
  list_->setBounceEnabled(true);
  tree_->addChild(list_);
  for (int i = 0; i < kEndlessRankRewardCount; ++i) {
    engine::Node* row = engine::LayoutReader::load(kRowLayout);
    row->setAnchorPoint({0, 0.5f});
    row->setPosition(kRowX, kFirstRowY - kRowStep * static_cast<float>(i));
    // Row() finds a row again by this name, so the two formats must stay alike.
    row->setName(fmt::format("row_{:02d}", i));
    engine::Node* cells = engine::LayoutChild(row, "list_01");
    AddTextStudio(cells, "lb_01", endless::RewardPlaceText(i).c_str());
    AddTextStudio(cells, "lb_02", fmt::format("{}", g_endless_rank_reward_data[i].reward).c_str());
    // Row 0 keeps the marks its layout was loaded with. Row 1 trades "05" for "06", the rows after
    // it trade "05" for "07".
    if (i > 0 && cells) {
      if (engine::Node* first = cells->getChildByName("05")) first->setVisible(false);
      if (engine::Node* mark = cells->getChildByName(i == 1 ? "06" : "07")) mark->setVisible(true);
    }
    list_->getInnerContainer()->addChild(row);
  }
  list_->jumpToTop();
  // Read right after the jump, so it is the offset of the top, against which UpdateThumb measures.
  start_y_ = list_->getContentOffset().y;
}

engine::Node* EndlessRewardPopup::Row(int i) const {
  return list_ ? list_->getInnerContainer()->getChildByName(fmt::format("row_{:02d}", i)) : nullptr;
}

void EndlessRewardPopup::UpdateThumb() {
  if (!thumb_ || !list_ || start_y_ == 0) return;
  // At the top of the list the share is 1 and the thumb stands highest.
  const float share = std::min(1.0f, std::abs(list_->getContentOffset().y / start_y_));
  // Share 1 puts the thumb at 514, 0.5 at 0.5 * 374 + 140 = 327, and 0 at 140. The cap keeps it at
  // 514 while the list is pulled past its top.
  thumb_->setPositionY(share * kThumbRange + kThumbBottom);
}

void EndlessRewardPopup::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  AddTextStudio(tree_, "reward_01/title_lb", GetString(text::kSeeRankReward));
}

void EndlessRewardPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (type != engine::TouchEventType::kEnded || !node || node->getTag() != kClose) return;
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  removeFromParent();
}

bool RankRewardReceivePopup::init(const _stMailData& mail) {
  if (!BasePopupLayer::init()) return false;
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_);
  ChangeLanguageLabel_hespin_popup_07(tree_);
  AddTextStudio(tree_, "lb_01", GetString(text::kYouGotRankReward));
  // The mail's text tells the rank it pays for, out of how many players.
  const Json::Value standing = json::Parse(mail.message).value_or(Json::Value());
  // A message that does not parse leaves a null value and the fallbacks of 0, for which
  // RankPercent gives 0. Rank 5 of 200 reads as 2.5%.
  const int rank = json::IntOr(standing, "rank", 0);
  const int total = json::IntOr(standing, "total", 0);
  AddTextStudio(tree_, "lb_02", fmt::format("{}위 ({:.1f}%)", rank, endless::RankPercent(rank, total)).c_str());
  if (engine::Node* icon = tree_->getChildByName("icon_a1"); icon && mail.goods_type[0] > 0) {
    icon->setVisible(true);
    const UserManager& user = *UserManager::GetInstance();
    const int row = user.getGoodsInfoId(mail.goods_type[0]);
    if (engine::Sprite* picture = user.getGoodsIcon(row)) {
      picture->setPosition(kGoodsIconAt);
      icon->addChild(picture);
    }
    AddTextStudio(icon, "lb_n", mail.goods_cnt[0]);
    // The row comes from a lookup by goods type, so it is checked before it indexes g_goods_data;
    // outside the table the count still shows, without a name.
    if (row >= 0 && row < kGoodsCount) AddTextStudio(icon, "lb", GetString(g_goods_data[row].name_text));
  }
  AddButtonStudio(tree_, "bt_01", kOk,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  AddTextStudio(tree_, "bt_01/lb", GetString(text::kOk));
  return true;
}

void RankRewardReceivePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (type != engine::TouchEventType::kEnded || !node || node->getTag() != kOk) return;
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  removeFromParent();
}

}  // namespace game
