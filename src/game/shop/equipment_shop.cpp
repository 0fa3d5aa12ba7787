/*
 * Carries the shop screen that heroes, pets and weapons share; an EquipmentShopData record holds
 * what differs between them in layout, limits and type. init builds the card row once and
 * schedules Update ten times a second. Purchases, rewards and level-ups arrive as flags in
 * UserManager, which Update clears and acts on, while FollowNearest keeps the panel on the card
 * nearest the middle. An equip choice is shown at once, before the server has answered, and is
 * taken back if the answer is a refusal.
 */
#include "game/shop/equipment_shop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/move_actions.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_scene.h"
#include "game/model/game_manager.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/play_ui/run_screens.h"
#include "game/shop/catalog_popups.h"
#include "game/shop/level_up_popups.h"
#include "game/shop/lottery_popup.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/shop/shop_common.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kUpdateKey = "equipment_shop_update";
constexpr float kUpdateSeconds = 0.1f;
constexpr float kCardScale = 0.6f;
constexpr float kArrowDrop = -250;
constexpr int kLevelUpFlash = 232;
constexpr int kLevelUpSound = 21;

}  // namespace

// These values are positional, so their order has to follow the fields of EquipmentShopData; a
// field added in the middle shifts the values of all three records.
const EquipmentShopData kHeroShopData{EQUIP_HESPIN,
                                      kHespinCount,
                                      kHespinMaxLevel,
                                      "ui/shop/hespin_1_dragon.csb",
                                      "Base_hespin_1_dragon",
                                      "ani_shop_01",
                                      "scrollview_character",
                                      "ch_img_{:02d}",
                                      {50, 20},
                                      {50, 0},
                                      0.7f,
                                      700,
                                      4,
                                      20,
                                      TUTO_DRAGON_GIFT,
                                      0};
const EquipmentShopData kPetShopData{EQUIP_PET,
                                     kPetCount,
                                     kPetMaxLevel,
                                     "ui/shop/hespin_2_fairy.csb",
                                     "Base_hespin_2_fairy",
                                     "ani_shop_02",
                                     "scrollview_pet",
                                     "p_img_{:02d}",
                                     {0, 20},
                                     {0, -30},
                                     0.75f,
                                     1000,
                                     4,
                                     29,
                                     TUTO_FAIRY_GIFT,
                                     1};
const EquipmentShopData kWeaponShopData{EQUIP_WEAPON,
                                        kWeaponCount,
                                        kPetMaxLevel,
                                        "ui/shop/hespin_3_weapon.csb",
                                        "",
                                        "ani_shop_03",
                                        "scrollview_weapon",
                                        "w_img_{:02d}",
                                        {0, 70},
                                        {0, 0},
                                        0.75f,
                                        1000,
                                        4,
                                        28,
                                        TUTO_ARMOR_GIFT,
                                        2};

bool EquipmentShop::init(const char* title) {
  if (!BaseMenuLayer::init(title)) return false;
  base_ = engine::LayoutReader::load(data_.layout);
  addChild(base_, 0, data_.base_name);
  base_->setVisible(true);
  engine::LayoutReader::playTimeline(base_, data_.timeline, true);
  info_ = engine::LayoutChild<engine::Node>(base_, "info");
  list_ = engine::LayoutChild<engine::ScrollView>(base_, data_.scroll_view);
  if (!info_ || !list_) return false;
  list_->setInertiaScrollEnabled(false);
  finger_ = ShopScrollView::create({1280, 720});
  finger_->setContentSize(list_->getContentSize());
  finger_->setInnerContainerSize(list_->getContentSize());
  finger_->setDirection(engine::ScrollView::Direction::kHorizontal);
  // Brings the lower edge to the list's: for a list at y 360 with anchor 0.5 and height 400 it is
  // 360 - 200 = 160.
  finger_->setPosition(0, list_->getPositionY() - list_->getAnchorPoint().y * list_->getContentSize().height);
  base_->addChild(finger_, 10);

  BindButtons();
  // One slot per item even where the layout has no frame, so that an index means the same item in
  // badges_ as elsewhere; such a slot stays null.
  badges_.assign(static_cast<size_t>(data_.count), nullptr);
  for (int i = 0; i < data_.count; ++i) {
    engine::Node* frame = CardFrame(i);
    if (!frame) continue;
    BuildCard(i, frame);
    engine::Node* badge = engine::LayoutReader::load(kEquipBadgeLayout);
    ChangeLanguageLabel_hespin_shop_equip(badge);
    badge->setPosition(frame->getPosition() + data_.badge_offset);
    Show(badge, "explore", false);
    Show(badge, "lb_01", false);
    Show(badge, "3_01", false);
    Show(badge, "3_02", false);
    Show(badge, "3_lb", false);
    badge->setVisible(i == EquippedIndex());
    list_->addChild(badge, 2);
    badges_[static_cast<size_t>(i)] = badge;
    AddButtonStudio(frame, "bt", kCardTagBase + i,
                    [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  }
  arrows_ = engine::LayoutReader::load(kArrowLayout);
  addChild(arrows_, 1);
  // The shared arrows stand at mid-height; here they flank the card row.
  arrows_->setPositionY(kArrowDrop);
  Show(arrows_, "arrow_03", false);
  Show(arrows_, "arrow_04", false);
  engine::LayoutReader::playTimeline(arrows_, "ani_arrow_01", true);
  effect_holder_ = engine::Node::create();
  addChild(effect_holder_, 5);
  // Once, here: the menu keeps its schedule while it is off the scene, and runs it whenever it is on one.
  schedule([this](float dt) { Update(dt); }, kUpdateSeconds, kUpdateKey);
  // The lock lives in UserManager and outlasts a menu; time left over from elsewhere would make
  // this shop ignore its first touches.
  UserManager::GetInstance()->shop_touch_lock_ = 0;
  return true;
}

engine::Node* EquipmentShop::Element(const std::vector<engine::Node*>& nodes, int index) {
  return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<size_t>(index)] : nullptr;
}

void EquipmentShop::Show(engine::Node* tree, const char* name, bool visible) {
  if (!tree) return;
  if (auto* node = engine::LayoutChild<engine::Node>(tree, name)) node->setVisible(visible);
}

engine::Node* EquipmentShop::CardFrame(int index) const {
  if (!list_ || index < 0 || index >= data_.count) return nullptr;
  // Frames are numbered from 1: hero index 4 is ch_img_05. The pattern comes from the data record
  // at run time, so fmt::runtime is needed to pass by the compile-time format check.
  return list_->getChildByName(fmt::format(fmt::runtime(data_.card_frame), index + 1));
}

engine::Node* EquipmentShop::CardSkeleton(int index) const {
  if (!list_ || index < 0 || index >= data_.count) return nullptr;
  // The card skeletons carry their index as tag; the layout's nodes beside them may carry any tag.
  for (const auto& child : list_->getInnerContainer()->getChildren()) {
    if (child->getTag() == index && dynamic_cast<engine::SkeletonAnimation*>(child.get())) return child.get();
  }
  return nullptr;
}

bool EquipmentShop::Owned(int index) const {
  return UserManager::GetInstance()->GetEquipmentState(data_.type, index) == EQUIP_STATE_OWNED;
}

int EquipmentShop::Level(int index) const { return UserManager::GetInstance()->GetEquipmentLevel(data_.type, index); }

bool EquipmentShop::InGiftTutorial() const {
  const UserManager& user = *UserManager::GetInstance();
  return user.GetTutoState() == data_.gift_tutorial && user.tuto_step_ != 0;
}

void EquipmentShop::SetCardListTouch(bool on) {
  if (list_) list_->setTouchEnabled(on);
  if (finger_) finger_->setTouchEnabled(on);
}

void EquipmentShop::ScaleCards(int focused) {
  for (int i = 0; i < data_.count; ++i) {
    if (engine::Node* card = CardSkeleton(i)) card->setScale(i == focused ? data_.focused_scale : kCardScale);
  }
}

void EquipmentShop::ScrollTo(int index, bool immediately) {
  engine::Node* frame = CardFrame(index);
  // While FollowNearest has following_ set, a Focus it triggers must not move the list, or the
  // list would be pulled from under the finger.
  if (!frame || following_) return;
  engine::Node* inner = list_->getInnerContainer();
  // The inner x that puts the frame on the middle: with a middle of 640, a list at 0 and a frame
  // at 900 it is -260.
  const engine::Vec2 target{kMiddleX - list_->getPositionX() - frame->getPositionX(), 0};
  inner->stopAllActions();
  if (immediately) {
    inner->setPosition(target);
  } else {
    inner->runAction(engine::MoveTo::create(kMoveSeconds, target));
  }
}

void EquipmentShop::SetPreview(engine::Node* preview, engine::Vec2 at) {
  // The tag finds the old preview, so there is one at most; a null `preview` just clears the
  // place.
  if (engine::Node* old = base_->getChildByTag(kPreviewTag)) old->removeFromParent();
  if (!preview) return;
  preview->setPosition(at);
  base_->addChild(preview, 0, kPreviewTag);
}

void EquipmentShop::ShowArrows(int index) {
  Show(arrows_, "arrow_01", index >= data_.left_arrow_from);
  Show(arrows_, "arrow_02", index <= data_.right_arrow_to);
}

// Measures each frame's distance to the middle in the list's inner coordinates and returns the
// nearest index, or -1 when none is closer than nearest_limit. With the middle at 450 and frames
// at 300 and 700 the distances are 150 and 250, so the first wins. On a tie the lower index stays,
// since the comparison is strict.
int EquipmentShop::FindScrollItem() const {
  const float inner_x = list_->getInnerContainer()->getPositionX();
  int nearest = -1;
  float best = data_.nearest_limit;
  for (int i = 0; i < data_.count; ++i) {
    const engine::Node* frame = CardFrame(i);
    if (!frame) continue;
    const float distance = std::fabs((kMiddleX - list_->getPositionX() - inner_x) - frame->getPositionX());
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

void EquipmentShop::FollowNearest() {
  const int nearest = FindScrollItem();
  if (nearest != nearest_) {
    nearest_ = nearest;
    if (nearest >= 0) {
      // The list is on its way (a drag or a move): the panel follows it, the list stays where it is.
      following_ = true;
      Focus(nearest, true);
      following_ = false;
      RedrawMarks();
    }
  }
  const float x = list_->getInnerContainer()->getPositionX();
  // A drag counts as over only when the finger is off and two updates in a row read the same x, so
  // a list that still moves is not snapped. Clearing dragging_ then keeps the snap's own move from
  // starting another.
  if (finger_->getTouchState() != ShopScrollView::kIdle) {
    dragging_ = true;
  } else if (dragging_ && x == last_x_) {
    // The list has come to rest: the card nearest to the middle now goes there.
    dragging_ = false;
    const int rest = FindScrollItem();
    ScrollTo(rest < 0 ? 0 : rest, false);
  }
  last_x_ = x;
}

void EquipmentShop::Update(float dt) {
  UserManager& user = *UserManager::GetInstance();
  if (user.equip_bought_) {
    user.equip_bought_ = false;
    Focus(focused_, true);
    RedrawMarks();
  }
  // Outside the gift tutorial the list is unlocked on each update, so a lock set elsewhere lasts
  // until the next tick at most.
  if (user.GetTutoState() != data_.gift_tutorial) SetCardListTouch(true);
  if (user.GetTutoState() == data_.gift_tutorial && user.tuto_step_ > 2 && focused_ != tutorial_target_) {
    Focus(tutorial_target_, false);
  }
  FollowNearest();
  if (user.shop_reward_ready_) {
    _stRewardData reward{};
    const bool shown = TakeReward(&reward);
    // The purchase fields are reset only after TakeReward has run, and also when it yields
    // nothing, so that one reward is not handled twice.
    user.shop_reward_ready_ = false;
    user.shop_buy_kind_ = -1;
    user.shop_buy_id = -1;
    if (shown) {
      ShowShopPopup(ShopBuyCompletePopup::create(reward, ShopBuyCompletePopup::kPurchase),
                    data_.type == EQUIP_HESPIN ? shop_sound::kPopup : shop_sound::kPetResult);
      AfterReward();
    }
    return;
  }
  // Counts down in steps of dt and stops at 0: with steps of 0.1, 0.25 goes to 0.15, 0.05 and 0.
  user.shop_touch_lock_ = std::max(0.0f, user.shop_touch_lock_ - dt);
  if (user.equip_levelup_state_ == 2 || user.equip_levelup_state_ == 1) {
    RunLevelUp();
    if (user.equip_levelup_state_ == 0) return;
  }
  LateUpdate();
  if (user.achieve_new_flag_) {
    user.achieve_new_flag_ = false;
    if (const auto& make = GetRunScreens().new_achievement) ShowShopPopup(make(), shop_sound::kPopup);
  }
}

// Steps equip_levelup_state_ from 2 (requested) over 1 (flash running) to 0. The first call locks
// touches and starts the flash; later calls return until Update has counted the lock down; the
// last one opens the completion popup and focuses the same card again.
void EquipmentShop::RunLevelUp() {
  UserManager& user = *UserManager::GetInstance();
  GameManager& game = *GameManager::GetInstance();
  if (user.equip_levelup_state_ == 2) {
    game.shop_anim_lock_ = true;
    user.equip_levelup_state_ = 1;
    user.shop_touch_lock_ = kLevelUpFlashSeconds;
    effect_holder_->removeAllChildren();
    if (engine::Node* flash = AddEffect(effect_holder_, kLevelUpFlash, 640, 360, 0, false, 1, 0)) {
      // The flash lasts as long as the touches wait.
      flash->runAction(
          engine::Sequence::create(engine::DelayTime::create(kLevelUpFlashSeconds), engine::RemoveSelf::create()));
    }
    SoundManager::GetInstance()->PlayEffect(kLevelUpSound);
    return;
  }
  if (user.shop_touch_lock_ > 0) return;
  game.shop_anim_lock_ = false;
  user.shop_touch_lock_ = 0;
  user.equip_levelup_state_ = 0;
  ShowShopPopup(ShopLevelUpCompletePopup::create(data_.type, focused_), shop_sound::kPopup);
  Focus(focused_, true);
  RedrawMarks();
}

void EquipmentShop::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  // Covers every button that leads here, cards included: nothing passes from here to OnButton
  // until the lock has run out.
  if (UserManager::GetInstance()->shop_touch_lock_ > 0) return;
  OnButton(button->getTag());
}

// Returns a reference into UserManager, so SendEquip and EquipAnswered write the equipped item
// through it. Types other than pet and weapon mean the hero.
int& EquipmentShop::EquippedSlot() const {
  UserManager& user = *UserManager::GetInstance();
  switch (data_.type) {
    case EQUIP_PET: return user.equip_pet_;
    case EQUIP_WEAPON: return user.equip_weapon_;
    default: return user.equip_hespin_;
  }
}

void EquipmentShop::SendEquip(int index) {
  if (!Owned(index)) return;
  int& equipped = EquippedSlot();
  // Needed to take the choice back on refusal. There is one such field, so only one equip request
  // may be under way.
  equip_before_ = equipped;
  equipped = index;
  InProgress(true);
  // The request code is reached by adding the type, so the equip requests must be numbered in the
  // order of the EQUIP types.
  Network().SendRequest(static_cast<int>(REQ_EQUIP_HESPIN) + static_cast<int>(data_.type), "",
                        WhileAlive(this, &EquipmentShop::EquipAnswered));
  RedrawMarks();
  GameManager::GetInstance()->refreshGameAbility();
}

void EquipmentShop::EquipAnswered(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const bool accepted = Network().HttpRequestCallback(client, response).ok();
  tuto_step_owed_.Answered(accepted);
  if (!accepted) {
    // Undoes the early change, then repeats both refreshes of SendEquip, since they last ran with
    // the refused item in the slot.
    EquippedSlot() = equip_before_;
    RedrawMarks();
    GameManager::GetInstance()->refreshGameAbility();
  }
  // Comes last, when the slot holds its final value for either answer.
  Equipped(accepted);
}

void EquipmentShop::OpenLevelUp() { ShowShopPopup(ShopLevelUpPop::create(data_.type, focused_), shop_sound::kPopup); }

void EquipmentShop::OpenCatalog() {
  ShowShopPopupDimmed(ShopCatalogPopup::create(data_.catalog_tab), shop_sound::kPopup);
}

void EquipmentShop::OpenLottery(int kind) { ShowShopPopupDimmed(LotteryPopup::create(kind), shop_sound::kPopup); }

// Shows the four nodes of `kind` and hides the other group: "weapon" shows weapon_01 to weapon_04
// and hides fairy_01 to fairy_04. Without a button the effect stays where its layout puts it. The
// returned node is already a child of base_.
engine::Node* EquipmentShop::AddEffectLayout(std::string_view kind, engine::Node* at_button) {
  engine::Node* effect = engine::LayoutReader::load(kEffectLayout);
  for (std::string_view each : {"fairy", "weapon"}) {
    for (int k = 1; k <= 4; ++k) Show(effect, fmt::format("{}_{:02d}", each, k).c_str(), each == kind);
  }
  if (at_button) effect->setPosition(at_button->getPosition());
  base_->addChild(effect, 3);
  engine::LayoutReader::playTimeline(effect, "ani_effect_01", true);
  return effect;
}

}  // namespace game
