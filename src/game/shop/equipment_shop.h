// The three equipment shops (heroes, pets, weapons) share one menu: a horizontal row of cards that snaps the nearest
// card to the middle once a drag has come to rest, a large preview and an info panel of the focused item, the result
// popup of a purchase or lottery draw, and the level-up sequence (the answer, a flash while touches wait, then the
// complete popup). What differs between them is data (`EquipmentShopData`) and the info panel, which each shop
// draws itself.
//
// The menus are built once and kept in the menu map; their schedule is set once, in init, and runs whenever the menu
// stands in a scene.
#pragma once

#include <string_view>
#include <vector>

#include "engine/net/http_request.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/lobby/base_menu_layer.h"
#include "game/lobby/shop_scroll_view.h"
#include "game/model/goods.h"
#include "game/model/user_records.h"
#include "game/tutorial/lesson_step_owed.h"

namespace game {

// Where the tutorial's pointers stand over the shops (screen points).
namespace shop_pointer {
inline constexpr float kLotteryX = 65, kLotteryY = 420;         // a pet or weapon shop's lottery button
inline constexpr float kFirstGradeX = 360, kFirstGradeY = 180;  // the lottery's first grade
inline constexpr float kEquipX = 950, kEquipY = 280;            // the equip button
inline constexpr float kHeroBuyX = 948, kHeroBuyY = 250;        // a hero's buy button
inline constexpr float kHeroBuyOkX = 750, kHeroBuyOkY = 180;    // the buy popup's Ok
}  // namespace shop_pointer

struct EquipmentShopData {
  EquipmentType type;
  int count;  // cards
  int max_level;
  const char* layout;
  const char* base_name;  // the layout's name under the menu; empty: none
  const char* timeline;
  const char* scroll_view;
  const char* card_frame;     // formatted with index + 1
  engine::Vec2 card_offset;   // of the card skeleton from its frame
  engine::Vec2 badge_offset;  // of the equip badge
  float focused_scale;
  float nearest_limit;  // farther cards than this from the middle are none
  int left_arrow_from;  // the left arrow shows from this index on
  int right_arrow_to;   // the right arrow shows up to this index
  int gift_tutorial;    // the tutorial state that gifts one of these
  int catalog_tab;
};

extern const EquipmentShopData kHeroShopData;
extern const EquipmentShopData kPetShopData;
extern const EquipmentShopData kWeaponShopData;

class EquipmentShop : public BaseMenuLayer {
 public:
  static constexpr int kCardTagBase = 1000;
  static constexpr int kPreviewTag = -1000;
  static constexpr const char* kEquipBadgeLayout = "ui/shop/hespin_shop_equip.csb";
  static constexpr const char* kArrowLayout = "ui/shop/hespin_arrow.csb";
  static constexpr const char* kEffectLayout = "ui/shop/hespin_effect_01.csb";
  // The card at the middle sits at this x of the screen.
  static constexpr float kMiddleX = 637.5f;
  static constexpr float kMoveSeconds = 0.1f;
  static constexpr float kLevelUpFlashSeconds = 1.5f;

  using BaseMenuLayer::init;
  bool init(const char* title) override;

  // Index of the card nearest to the middle, or -1 when none is within the shop's limit.
  int FindScrollItem() const;
  void Update(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  const EquipmentShopData& data() const { return data_; }
  int GetFocused() const { return focused_; }
  int GetTutorialTarget() const { return tutorial_target_; }
  engine::ScrollView* GetCardList() const { return list_; }
  engine::Node* GetBase() const { return base_; }
  engine::Node* GetInfo() const { return info_; }
  // For the tutorial overlay, which keeps the player's finger off the list while a lesson points elsewhere; outside
  // the shop's gift lesson the shop turns it back on by itself.
  void SetCardListTouch(bool on);

  // Focuses item `index`: the card row, the info panel and the preview.
  void FocusItem(int index, bool immediately) { Focus(index, immediately); }
  engine::Node* GetArrows() const { return arrows_; }
  // Centres card `index` (at once, or by a short move).
  void ScrollTo(int index, bool immediately);

 protected:
  explicit EquipmentShop(const EquipmentShopData& data) : data_(data) {}

  // --- What each shop draws itself.
  virtual void BindButtons() = 0;
  // Adds the card of item `i` under its frame (the card skeleton gets tag i).
  virtual void BuildCard(int i, engine::Node* frame) = 0;
  virtual void Focus(int index, bool immediately) = 0;
  // Badges, locks and marks that follow the equipment states.
  virtual void RedrawMarks() = 0;
  virtual void OnButton(int tag) = 0;
  // The result of a purchase or draw that `shop_reward_ready_` announces; false when there is none to show.
  virtual bool TakeReward(_stRewardData* reward) = 0;
  // After the result popup opened.
  virtual void AfterReward() {}
  // The item that a gift lesson points at while it runs, else the equipped one.
  virtual int EquippedIndex() const = 0;
  // Runs each update after the level-up sequence: overlays and flags of the shop's own.
  virtual void LateUpdate() {}
  // After the server answered an equip; a refusal has put the item equipped before back.
  virtual void Equipped(bool /*accepted*/) {}

  // The equipped item of this shop's kind in the player model.
  int& EquippedSlot() const;
  // Equips an owned item: the model at once, the server by request, and back when the server refuses.
  void SendEquip(int index);
  void EquipAnswered(engine::HttpClient* client, engine::HttpResponse* response);

  bool Owned(int index) const;
  int Level(int index) const;
  bool InGiftTutorial() const;
  engine::Node* CardFrame(int index) const;
  engine::Node* CardSkeleton(int index) const;
  engine::Node* Badge(int index) const { return Element(badges_, index); }
  // Sets a new preview (tag -1000) in place of the old one.
  void SetPreview(engine::Node* preview, engine::Vec2 at);
  void ShowArrows(int index);
  void ScaleCards(int focused);
  void OpenLevelUp();
  void OpenCatalog();
  void OpenLottery(int kind);
  // The sparkle over the lottery button: its "fairy" or "weapon" children.
  engine::Node* AddEffectLayout(std::string_view kind, engine::Node* at_button);

  static engine::Node* Element(const std::vector<engine::Node*>& nodes, int index);
  static void Show(engine::Node* tree, const char* name, bool visible);

  const EquipmentShopData& data_;
  engine::Node* base_ = nullptr;  // the layout, a child; the rest are descendants
  engine::Node* info_ = nullptr;
  engine::ScrollView* list_ = nullptr;
  ShopScrollView* finger_ = nullptr;  // lies over the list and only tells whether a finger is down
  engine::Node* arrows_ = nullptr;
  engine::Node* effect_holder_ = nullptr;
  std::vector<engine::Node*> badges_;
  int focused_ = 0;
  int tutorial_target_ = 0;

  // The gift lesson's equip step, done once the equip has gone through.
  LessonStepOwed tuto_step_owed_;

 private:
  void FollowNearest();
  void RunLevelUp();

  int equip_before_ = 0;
  int nearest_ = -1;
  bool following_ = false;
  bool dragging_ = false;
  float last_x_ = -1.0f;
};

}  // namespace game
