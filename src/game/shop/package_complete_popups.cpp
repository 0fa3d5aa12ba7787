/*
 * Builds two result popups from a list of rewards and closes them on their button. Both cap the
 * list at what their layout can hold, then look up numbered nodes by name and hang an icon in each
 * one found. The package popup first picks one of three panels by the number of rewards and also
 * prints counts and names; the treasure popup fills a fixed row of holders with framed icons. A
 * node missing from the layout is skipped, so the rest of the popup still appears.
 */
#include "game/shop/package_complete_popups.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/artifact_mgr.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/meta.h"
#include "game/model/user_manager.h"
#include "game/shop/shop_common.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kDimAlpha = 0.7f;
constexpr engine::Vec2 kCentre{640, 360};
constexpr int kArtifactIconTag = 1000;
constexpr float kIconFill = 0.8f;                                            // of a reward box's width, at most
constexpr const char* kPanels[] = {"icon_a", "icon_a", "icon_b", "icon_c"};  // by the number of rewards, 1 to 4

}  // namespace

bool ShopBuyCompletePackagePopup::init(const std::vector<_stRewardData>& rewards) {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_15(tree);
  UserManager& user = *UserManager::GetInstance();
  if (engine::Sprite* icon = user.getGoodsIcon(user.getGoodsInfoId(GOODS_PACKAGE))) {
    // Only the position of "22" is used: the icon becomes a child of the tree, not of the spot.
    // Without the spot it stays at the tree's origin.
    if (auto* spot = engine::LayoutChild<engine::Node>(tree, "22")) icon->setPosition(spot->getPosition());
    tree->addChild(icon);
  }
  // The cap keeps the index into kPanels in range: six rewards give 4 and so "icon_c". An empty
  // list gives 0, and the three panels stay hidden.
  const int shown = std::min(static_cast<int>(rewards.size()), kMostShown);
  for (const char* name : {"icon_a", "icon_b", "icon_c"}) {
    if (auto* panel = engine::LayoutChild<engine::Node>(tree, name)) panel->setVisible(false);
  }
  if (shown > 0) {
    auto* panel = engine::LayoutChild<engine::Node>(tree, kPanels[shown - 1]);
    if (panel) {
      panel->setVisible(true);
      // Runs to at least 2 because a single reward uses the panel of two: with one reward, cell
      // "01" is filled and cell "02" hidden. With three, cells "01" to "03" of "icon_b" are
      // filled.
      for (int k = 1; k <= std::max(shown, 2); ++k) {
        auto* cell = engine::LayoutChild<engine::Node>(panel, fmt::format("{:02d}", k));
        if (!cell) continue;
        cell->setVisible(k <= shown);
        if (k > shown) continue;
        const _stRewardData& reward = rewards[k - 1];
        const int row = user.getGoodsInfoId(reward.type);
        if (engine::Sprite* icon = user.getGoodsIcon(row)) {
          // In front of the box's frame, behind the count printed on it.
          icon->setPosition(Middle(cell));
          // Only shrinks, never enlarges. In a box 100 wide, an icon 160 wide gets 0.8 * 100 / 160
          // = 0.5, while one 40 wide would get 2.0 and is held at 1.0. The inner max avoids a
          // division by zero for an icon without width.
          const float fit = kIconFill * cell->getContentSize().width / std::max(icon->getContentSize().width, 1.0f);
          icon->setScale(std::min(1.0f, fit));
          cell->addChild(icon);
          if (auto* count = engine::LayoutChild<engine::Node>(cell, "lb_n")) count->setLocalZOrder(1);
        }
        AddTextStudio(cell, "lb_n", fmt::format("{} ", reward.data).c_str());
        // A goods type without a table row gets an empty name instead of an index below the table;
        // its count is still printed.
        AddTextStudio(cell, "lb", row >= 0 ? GetString(g_goods_data[row].name_text) : "");
      }
    }
  }
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", 0, handler);
  AddEffect(this, effect::kBuy, kCentre.x, kCentre.y, 0, false, 1, 0);
  return true;
}

// The sender is not looked at, since one button alone is bound to this handler.
void ShopBuyCompletePackagePopup::ButtonTouch(engine::Ref* /*sender*/, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  removeFromParent();
}

bool GachaArtifactsCompletePopup::init(const std::vector<_stRewardData>& rewards) {
  if (!BasePopupLayer::init()) return false;
  addChild(CreateDimBackground(kDimAlpha), 0, kDimTag);
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_19(tree);
  AddButtonStudio(tree, "bt_01", 0,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
  // Draws beyond the seventh are only logged; they get no icon here.
  const int shown = std::min(static_cast<int>(rewards.size()), kHolders);
  if (static_cast<int>(rewards.size()) > kHolders) engine::Log("GachaArtifactsCompletePopup: {} draws", rewards.size());
  for (int i = 1; i <= shown; ++i) {
    // Holder names count from 1 and rewards from 0, so "icon_03" shows rewards[2].
    auto* holder = engine::LayoutChild<engine::Node>(tree, fmt::format("icon_{:02d}", i));
    if (!holder) continue;
    const int row = artifacts.FindArtifactIndex(rewards[i - 1].id);
    engine::Node* icon = FramedIcon(artifacts.getArtifactIcon(row), artifacts.getArtifactGameData(row).rarity);
    if (!icon) continue;
    icon->setPosition(Middle(holder));
    holder->addChild(icon, 0, kArtifactIconTag);
  }
  return true;
}

void GachaArtifactsCompletePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  // The tag must match the 0 given to AddButtonStudio in init; another sender is ignored without a
  // sound.
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != 0) return;
  SoundManager::GetInstance()->PlayEffect(shop_sound::kTap);
  removeFromParent();
}

}  // namespace game
