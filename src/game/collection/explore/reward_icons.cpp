/*
 * Resolves a reward, given as a goods type and an id, into an icon, a name or a grade. All three
 * functions branch alike: artifact and material ids are first looked up as rows through the
 * holdings, while a hero's id already is its row and is checked against the table's range. Other
 * types go through the player's goods table for icon and name, and have grade 0.
 */
#include "game/collection/explore/reward_icons.h"

#include <fmt/format.h>

#include "engine/sprite/sprite.h"
#include "game/collection/collection_ui.h"
#include "game/model/goods.h"
#include "game/model/tables/equipment.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"

namespace game {

engine::Node* PutRewardIcon(engine::Node* holder, int goods_type, int id) {
  if (!holder) return nullptr;
  // Takes the old icon away before the new one is known, so a reused holder never stacks two and
  // stays empty when null is returned.
  holder->removeChildByTag(kIconTag);
  ArtifactMgr& holdings = Holdings();
  engine::Sprite* icon = nullptr;
  if (goods_type == GOODS_ARTIFACT) {
    icon = holdings.getArtifactIcon(holdings.FindArtifactIndex(id));
  } else if (goods_type == GOODS_MATERIAL) {
    icon = holdings.getMaterialIcon(holdings.FindMaterialIndex(id));
  } else if (goods_type == GOODS_HESPIN && id >= 0 && id < kHespinCount) {
    // Hero pictures are numbered three apart from 1: row 0 gives res/d_icon_01.png, row 4 gives
    // res/d_icon_13.png.
    icon = engine::Sprite::createWithSpriteFrameName(fmt::format("res/d_icon_{:02d}.png", id * 3 + 1));
  } else {
    const UserManager& user = Player();
    icon = user.getGoodsIcon(user.getGoodsInfoId(goods_type));
  }
  if (!icon) return nullptr;
  const engine::Size size = holder->getContentSize();
  icon->setPosition(size.width / 2, size.height / 2);
  holder->addChild(icon, 1, kIconTag);
  return icon;
}

std::string RewardName(int goods_type, int id) {
  const ArtifactMgr& holdings = Holdings();
  if (goods_type == GOODS_ARTIFACT) return ArtifactName(holdings.FindArtifactIndex(id));
  if (goods_type == GOODS_MATERIAL) return MaterialName(holdings.FindMaterialIndex(id));
  if (goods_type == GOODS_HESPIN) return id >= 0 && id < kHespinCount ? GetString(g_hespin_data[id].name_text) : "";
  const int row = Player().getGoodsInfoId(goods_type);
  return row >= 0 && row < kGoodsCount ? GetString(g_goods_data[row].name_text) : std::string();
}

int RewardGrade(int goods_type, int id) {
  const ArtifactMgr& holdings = Holdings();
  if (goods_type == GOODS_ARTIFACT) return g_artifact_data[holdings.FindArtifactIndex(id)].rarity;
  if (goods_type == GOODS_MATERIAL) return g_material_data[holdings.FindMaterialIndex(id)].rarity;
  if (goods_type == GOODS_HESPIN) return id >= 0 && id < kHespinCount ? g_hespin_data[id].rarity : 0;
  return 0;
}

}  // namespace game
