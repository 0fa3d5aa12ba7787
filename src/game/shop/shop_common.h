// What the shop screens share: the checked look-ups of shop records, balances by price type, grade letters, item
// names with their counts, and the way a shop shows its popups on the running menu scene.
#pragma once

#include <string>

#include "engine/sprite/sprite.h"

#include "engine/scene/node.h"
#include "game/model/tables/meta.h"
#include "game/ui/base_layer.h"

namespace game {

// Sounds of the shops.
namespace shop_sound {
inline constexpr int kTap = 9;
inline constexpr int kSmallPopup = 10;
inline constexpr int kClose = 11;
inline constexpr int kPopup = 16;
inline constexpr int kGachaItems = 21;
inline constexpr int kPetResult = 25;
inline constexpr int kHeroPurchase = 28;
}  // namespace shop_sound

// Refusals of a purchase that the server gives: the sale has ended, the item is one of a kind and bought already.
inline constexpr int kErrSaleClosed = 308;
inline constexpr int kErrAlreadyBought = 309;

// Shortage kinds of the shortage popup, by the currency that is short.
enum NotEnoughType {
  NOT_ENOUGH_COIN = 0,
  NOT_ENOUGH_DIAMOND = 1,
  NOT_ENOUGH_ENDLESS_POINT = 2,
  NOT_ENOUGH_GEM = 3,
};

// The record of shop id `id`, or null (logged) for an id outside the table.
const _stShopData* ShopRecord(int id);
// The hero row that a hero shop record sells (its sub id less one), or -1 when the record sells no hero.
int ShopHeroRow(const _stShopData& record);

// What the player holds of the currency of `price_type`; -1 for a type that is no currency.
int Balance(int price_type);
// The shortage kind of a price type, or -1 for a type that is never checked.
int NotEnoughKindOf(int price_type);

// The grade letter of rarity 0..4 ("C" .. "SS"); rarity 6 of materials counts as 4. Out of range gives "C".
const char* GradeLetter(int rarity);
// The child name of the grade badge of a rarity ("class_c" .. "class_ss").
const char* GradeBadge(int rarity);
inline constexpr const char* kGradeBadges[] = {"class_c", "class_b", "class_a", "class_s", "class_ss"};
inline constexpr int kGradeCount = 5;
// The looping backdrop effect of a result by rarity (1, 2 and 3 and more), or -1 for none.
int RarityEffect(int rarity, bool heroes_past_three);

// A shop record's name as the buy popup shows it: the name text, filled with the count with bonus for the goods whose
// names carry a count ("%d Diamonds").
std::string ShopItemName(const _stShopData& record);

// The middle of a node's content, where a child goes to stand centred in it.
engine::Vec2 Middle(const engine::Node* node);
// A treasure's or material's icon on the tile of its rarity (0..6), as lists show them; the bare icon when there is
// no tile, null when there is neither.
engine::Node* FramedIcon(engine::Sprite* icon, int rarity);

// What opens the catalogue's detail of a treasure (kind 0) or material (kind 1) of a table row; the catalogue
// installs it. Null until then.
using CatalogItemOpener = BaseLayer* (*)(int kind, int row);
void SetCatalogItemOpener(CatalogItemOpener opener);
BaseLayer* OpenCatalogItem(int kind, int row);

// Shows `popup` on the running scene over the menus (sound 0 is silent); the dimmed form puts a half-black cover under
// it, which goes with it.
void ShowShopPopup(BaseLayer* popup, int sound);
void ShowShopPopupDimmed(BaseLayer* popup, int sound);

// Lifts a popup's title (its layout's "ribbon" and the word on it, `word`) out of `tree` onto the popup itself at `z`,
// in front of the figures that stand in the popup, so that a tall hero never hides the title.
void RaiseTitle(engine::Node* popup, engine::Node* tree, const char* word, int z);
// A refusal with one Ok over a dim, with the small-popup sound.
void ShowShopRefusal(const char* text);
// Leaves for the main shop's play shop on `tab`; false when no menu scene runs.
bool OpenMainShop(int tab);
// Asks the server for the discount shop's offer again; the answer refreshes the discount shop's cells.
void RefreshSaleShop();
// Plays a one-shot effect on the running scene, which removes it after `seconds`.
void PlaySceneEffect(int effect, float seconds);

}  // namespace game
