/*
 * Holds the rules that the shop screens share, so that they agree on prices, grades and names.
 * Look-ups turn ids, price types and rarities into table rows or a fallback such as null, -1 or
 * grade "C", which callers test or pass on. The display helpers work on the running scene and do
 * nothing when there is no scene or popup to work with.
 */
#include "game/shop/shop_common.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/unable_popup.h"
#include "game/model/goods.h"
#include "game/model/tables/equipment.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kGradeLetters[] = {"C", "B", "A", "S", "SS"};
// Materials have a grade of their own above the top grade, shown as the top grade.
constexpr int kMaterialTopRarity = 6;
constexpr engine::Vec2 kScreenCentre{640, 360};
// Indexed by rarity. Slot 0 only keeps rarity 1 at index 1; RarityEffect does not read it.
constexpr int kRarityEffects[] = {-1, 289, 290, 291};

// While this is null OpenCatalogItem returns null, which ShowShopPopup and ShowShopPopupDimmed
// ignore, so their calls can be chained without a check.
CatalogItemOpener catalog_item_opener = nullptr;

// Gives an index that is valid for both the letters and the badges. Rarity 4 and rarity 6 both
// give 4, while 5 and -1 give 0.
int GradeIndex(int rarity) {
  if (rarity == kMaterialTopRarity) return kGradeCount - 1;
  return rarity >= 0 && rarity < kGradeCount ? rarity : 0;
}

// Goods whose shop names are formats of their count.
bool NameCarriesCount(int goods) {
  switch (goods) {
    case GOODS_DIAMOND:
    case GOODS_GOLD:
    case GOODS_MAGIC_POWDER:
    case GOODS_HEART:
    case GOODS_ENDLESS_TICKET:
    case GOODS_HELP_GOGGLES:
    case GOODS_INVENTORY_UP:
    case GOODS_SWEEP_TICKET: return true;
    default: return false;
  }
}

}  // namespace

const _stShopData* ShopRecord(int id) {
  const _stShopData* record = FindShop(id);
  if (!record) engine::Log("shop record error id={}", id);
  return record;
}

// The tab is checked first, because the sub id is read as a hero number only on the dragon tab.
// Sub id 1 is row 0, and sub id 0 gives -1.
int ShopHeroRow(const _stShopData& record) {
  if (record.tab_type != SHOP_TAP_DRAGON) return -1;
  const int row = record.sub_id - 1;
  return row >= 0 && row < kHespinCount ? row : -1;
}

// Zero is a real balance, so callers must tell it apart from the -1 of an unknown type.
int Balance(int price_type) {
  const UserManager& user = *UserManager::GetInstance();
  switch (price_type) {
    case PRICE_DIAMOND: return user.diamond_;
    case PRICE_GOLD: return user.gold_;
    case PRICE_ENDLESS_POINT: return user.endless_point_;
    case PRICE_GEM: return user.gem_;
    default: return -1;
  }
}

// The result serves as the `type` of ShopNotEnoughPopup, whose init refuses -1.
int NotEnoughKindOf(int price_type) {
  switch (price_type) {
    case PRICE_GOLD: return NOT_ENOUGH_COIN;
    case PRICE_DIAMOND: return NOT_ENOUGH_DIAMOND;
    case PRICE_ENDLESS_POINT: return NOT_ENOUGH_ENDLESS_POINT;
    case PRICE_GEM: return NOT_ENOUGH_GEM;
    default: return -1;
  }
}

const char* GradeLetter(int rarity) { return kGradeLetters[GradeIndex(rarity)]; }

const char* GradeBadge(int rarity) { return kGradeBadges[GradeIndex(rarity)]; }

// The cap comes before the range check: rarity 4 gives 291 with `heroes_past_three` and -1 without
// it.
int RarityEffect(int rarity, bool heroes_past_three) {
  if (heroes_past_three && rarity > 3) rarity = 3;
  return rarity >= 1 && rarity <= 3 ? kRarityEffects[rarity] : -1;
}

// A name that carries no count is returned unformatted. With the name "%d Diamonds" and a count
// with bonus of 120 the result is "120 Diamonds".
std::string ShopItemName(const _stShopData& record) {
  const char* name = GetString(record.name_text);
  if (!NameCarriesCount(record.reward_type)) return name;
  return FormatText(name, record.count_with_bonus);
}

engine::Vec2 Middle(const engine::Node* node) {
  return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}

engine::Node* FramedIcon(engine::Sprite* icon, int rarity) {
  // Clamping keeps the name within tiles 0 to 6: rarity -1 asks for tile 0 and 9 for tile 6.
  auto* frame =
      engine::Sprite::createWithSpriteFrameName(fmt::format("theme/icon_frame_{}.png", std::clamp(rarity, 0, 6)));
  if (!frame) return icon;
  if (icon) {
    icon->setPosition(Middle(frame));
    frame->addChild(icon);
  }
  return frame;
}

void SetCatalogItemOpener(CatalogItemOpener opener) { catalog_item_opener = opener; }

BaseLayer* OpenCatalogItem(int kind, int row) { return catalog_item_opener ? catalog_item_opener(kind, row) : nullptr; }

void ShowShopPopup(BaseLayer* popup, int sound) {
  if (popup) MenuScene::AddPopupLayer(popup, sound);
}

void ShowShopPopupDimmed(BaseLayer* popup, int sound) {
  if (popup) MenuScene::AddPopupLayerBlackBg(popup, sound);
}

// The ribbon goes first and the word second at the same `z`, which keeps the word in front. A part
// that the layout lacks is skipped.
void RaiseTitle(engine::Node* popup, engine::Node* tree, const char* word, int z) {
  if (!popup || !tree) return;
  for (const char* name : {"ribbon", word}) {
    // The reference keeps the node alive between removeFromParent and addChild, when no parent
    // holds it.
    engine::RefPtr<engine::Node> node(engine::LayoutChild<engine::Node>(tree, name));
    if (!node) continue;
    // The layout's root covers the screen from its origin, so the title keeps its place.
    const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
    // The world position above has to be taken before this, as it needs the old parent.
    node->removeFromParent();
    node->setPosition(popup->convertToNodeSpace(at));
    popup->addChild(node.get(), z);
  }
}

void ShowShopRefusal(const char* text) {
  ShowShopPopupDimmed(UnablePopup::create(text, kMessagePlain), shop_sound::kSmallPopup);
}

bool OpenMainShop(int tab) {
  MenuScene* scene = MenuScene::Current();
  if (!scene) return false;
  scene->PushMenu(MENU_SHOP_MAIN, kShopTypePlay, tab);
  return true;
}

// The effect hangs on the scene and not on a popup, so a caller may close its popup straight after
// this call.
void PlaySceneEffect(int effect, float seconds) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  engine::Node* node = AddEffect(scene, effect, kScreenCentre.x, kScreenCentre.y, 0, false, 1, 0);
  // The node removes itself when the delay is over, so no caller has to keep it.
  if (node) node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
}

}  // namespace game
