/*
 * Carries a purchase from the buy layout to the server's answer. A subclass calls InitPurchase
 * first, then the Show methods, which need the loaded tree. Confirm either sends at once or sets a
 * wait that the scheduled update counts down to Send; the answer ends in Purchased or Refused,
 * except that a failed transport is handled here with a message box. The wait and the sending flag
 * together lock the popup: while either is set, taps and the back key do nothing, so one
 * confirmation leads to one request.
 */
#include "game/shop/purchase_popup.h"

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/shop/shop_common.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kDimAlpha = 0.7f;
constexpr engine::Vec2 kCentre{640, 360};
constexpr engine::Vec2 kHeroAt{640, 380};
constexpr float kHeroTimeScale = 0.7f;
constexpr float kIconScale = 0.7f;
constexpr float kIconHeroScale = 0.6f;
constexpr engine::Vec2 kIconAt{65, 65};
constexpr engine::Vec2 kIconHeroAt{65, 0};
// The names InitPurchase hides. They must cover what CurrencyIcon can return, or a new currency's
// icon would show on purchases priced in another.
constexpr const char* kCurrencyIcons[] = {"dia", "gold", "endless", "gem"};
// The one step of the hero-gift tutorial at which the purchase is confirmed.
constexpr int kGiftTutoConfirmStep = 5;
// From this step on the hero-gift tutorial's purchase is the tutorial reward.
constexpr int kGiftTutoRewardStep = 4;

void PlaySound(int id) { SoundManager::GetInstance()->PlayEffect(static_cast<unsigned>(id)); }

const char* CurrencyIcon(int price_type) {
  switch (price_type) {
    case PRICE_DIAMOND: return "dia";
    case PRICE_GOLD: return "gold";
    case PRICE_ENDLESS_POINT: return "endless";
    case PRICE_GEM: return "gem";
    default: return nullptr;
  }
}

// The gift state alone is not enough: at step 0 the popup behaves as outside the tutorial, and
// Cancel works.
bool InGiftTutorial() {
  const UserManager& user = *UserManager::GetInstance();
  return user.GetTutoState() == TUTO_DRAGON_GIFT && user.tuto_step_ != 0;
}

}  // namespace

// The record is kept by pointer and read again in Confirm, after the wait has been chosen by its
// types. When the base fails, nothing has been stored or added.
bool PurchasePopup::InitPurchase(int kind, const _stShopData& record) {
  if (!BasePopupLayer::init()) return false;
  kind_ = kind;
  record_ = &record;
  shop_id_ = record.id;
  addChild(CreateDimBackground(kDimAlpha), 0, kDimTag);
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_);
  ChangeLanguageLabel_hespin_popup_05(tree_);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree_, "bt_01", kConfirm, handler);
  AddButtonStudio(tree_, "bt_02", kCancel, handler);
  AddTextStudio(tree_, "lb_01", GetString(text::kBuySelectedItem));
  AddTextStudio(tree_, "lb_02", "");
  AddTextStudio(tree_, "lb_03", "");
  for (const char* icon : kCurrencyIcons) {
    if (auto* node = engine::LayoutChild<engine::Node>(tree_, icon)) node->setVisible(false);
  }
  if (auto* plate = engine::LayoutChild<engine::Node>(tree_, "07")) plate->setVisible(true);
  if (auto* caption = engine::LayoutChild<engine::Node>(tree_, "lb_04")) caption->setVisible(true);
  buy_delay_ = 0;
  // Ticks for the popup's whole life, but update returns at once until Confirm sets a wait. A wait
  // ends on the first tick that brings it to 0 or below, so it can run over by about a tick.
  schedule([this](float dt) { update(dt); }, 0.1f, "purchase_wait");
  return true;
}

void PurchasePopup::ShowHero(int hero_row) {
  // A row outside the table leaves the popup without a hero rather than failing it.
  if (hero_row < 0 || hero_row >= kHespinCount) return;
  const _stHespinData& hero = g_hespin_data[hero_row];
  auto* skeleton = engine::SkeletonAnimation::create(hero.skeleton_files[0], hero.atlas_files[0], 1.0f);
  skeleton->setAnimation(0, "idle", true);
  skeleton->setPosition(kHeroAt);
  skeleton->setTimeScale(kHeroTimeScale);
  addChild(skeleton, 1, kHeroTag);
  // The hero at z 1 is drawn over the layout at 0, title included, so the title is raised to the
  // same level after the hero is added.
  RaiseTitle(this, tree_, "title_lb", 1);
}

void PurchasePopup::ShowItemPicture(const _stShopData& record) {
  auto* frame = engine::LayoutChild<engine::Node>(tree_, "icon_a1");
  if (!frame) return;
  frame->setVisible(true);
  // A record that stands for a hero gets the moving skeleton and returns, so no flat icon is laid
  // over it.
  const int hero_row = ShopHeroRow(record);
  if (hero_row >= 0) {
    const _stHespinData& hero = g_hespin_data[hero_row];
    auto* skeleton = engine::SkeletonAnimation::create(hero.skeleton_files[0], hero.atlas_files[0], 1.0f);
    skeleton->setAnimation(0, "idle", true);
    skeleton->setScale(kIconHeroScale);
    skeleton->setTimeScale(kHeroTimeScale);
    skeleton->setPosition(kIconHeroAt);
    frame->addChild(skeleton);
    return;
  }
  UserManager& user = *UserManager::GetInstance();
  engine::Sprite* icon = user.getGoodsIcon(user.getGoodsInfoId(record.reward_type));
  // The goods type's icon comes first and the record's own picture is the fallback. With neither,
  // the frame stays visible but empty.
  if (!icon) icon = engine::Sprite::createWithSpriteFrameName(record.icon);
  if (!icon) return;
  icon->setScale(kIconScale);
  icon->setPosition(kIconAt);
  frame->addChild(icon);
}

void PurchasePopup::ShowPrice(int price_type, int price) {
  const char* icon = CurrencyIcon(price_type);
  if (!icon) return;
  if (auto* node = engine::LayoutChild<engine::Node>(tree_, icon)) node->setVisible(true);
  AddTextStudio(tree_, "lb_02", itostrcomma(price).c_str());
}

void PurchasePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  // A second Confirm during the wait would restart it, and a Cancel would remove the popup while
  // its purchase is pending.
  if (buy_delay_ > 0 || sending_) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  UserManager& user = *UserManager::GetInstance();
  if (InGiftTutorial()) {
    engine::Log("g_UserMgr->tuto_step_={}", user.tuto_step_);
    // In the gift tutorial Cancel has no effect, and Confirm counts only at step 5 once the step's
    // delay has run out.
    if (button->getTag() != kConfirm || user.tuto_step_ != kGiftTutoConfirmStep || user.tuto_step_delay_ > 0) return;
    // The step is only noted as owed here. HttpRequestCallback settles it with the outcome, so a
    // failed purchase does not count as the step done.
    tuto_step_owed_.Owe();
    return Confirm();
  }
  switch (button->getTag()) {
    case kCancel:
      OnCancel();
      PlaySound(shop_sound::kClose);
      return removeFromParent();
    case kConfirm: return Confirm();
    default: return;
  }
}

void PurchasePopup::close() {
  if (buy_delay_ > 0 || sending_) return;
  // Called before the popup goes, while the subclass can still take back what it set for this
  // purchase.
  OnCancel();
  BasePopupLayer::close();
}

// Chooses the wait by what is bought: 1 second for a hero, 3 for the two shop gachas, 0.5 for
// other endless-shop and gem-shop items, none for the rest.
void PurchasePopup::Confirm() {
  PlaySound(shop_sound::kTap);
  UserManager::GetInstance()->shop_buy_kind_ = kind_;
  auto effect = [this](int id, int z) { AddEffect(this, id, kCentre.x, kCentre.y, z, false, 1, 0); };
  // The hero test comes before the tests on the record, so a hero sold in the endless shop waits
  // its full 1 second and not the 0.5 of that shop.
  if (IsHero()) {
    PlaySound(shop_sound::kHeroPurchase);
    buy_delay_ = kHeroDelay;
    effect(effect::kBuyDragonBack, 0);
    effect(effect::kBuyDragonFront, 1);
    return;
  }
  switch (record_->reward_type) {
    case GOODS_ENDLESS_SHOP_GACHA:
    // Tested by reward type before the shop type below: a gacha that belongs to the gem shop would
    // otherwise be sent after 0.5 seconds, in the middle of its effects. The three effects are
    // stacked by z, backdrop lowest.
    case GOODS_GEM_SHOP_GACHA: {
      const bool endless = record_->reward_type == GOODS_ENDLESS_SHOP_GACHA;
      PlaySound(shop_sound::kGachaItems);
      buy_delay_ = kGachaDelay;
      effect(effect::kShopGachaBackdrop, 0);
      effect(endless ? effect::kEndlessGachaIn : effect::kGemGachaIn, 1);
      effect(endless ? effect::kEndlessGachaOut : effect::kGemGachaOut, 2);
      return;
    }
    default: break;
  }
  if (record_->shop_type == SHOP_TYPE_ENDLESS || record_->shop_type == SHOP_TYPE_GEM) {
    buy_delay_ = kShopItemDelay;
    return;
  }
  Send();
}

void PurchasePopup::update(float dt) {
  if (buy_delay_ <= 0) return;
  buy_delay_ -= dt;
  if (buy_delay_ > 0) return;
  // Back to exactly 0 before sending, so that later ticks return at the top and the request goes
  // out once. From here on the sending flag holds the lock.
  buy_delay_ = 0;
  Send();
}

void PurchasePopup::Send() {
  UserManager& user = *UserManager::GetInstance();
  user.shop_buy_id = shop_id_;
  user.shop_buy_kind_ = kind_;
  // Comes after the id and kind and before the request, so the subclass's flags are in the player
  // model when it is sent.
  PrepareSend();
  // At the confirm step, 5, this is true and the tutorial reward is requested; at step 4 or below,
  // or outside the gift state, it is an ordinary purchase.
  const bool gift = user.GetTutoState() == TUTO_DRAGON_GIFT && user.tuto_step_ > kGiftTutoRewardStep;
  sent_request_ = gift ? REQ_TUTORIAL_REWARD : REQ_BUY;
  // Set before the request is handed over, so that an answer can only ever clear it afterwards.
  sending_ = true;
  InProgress(true);
  Network().SendRequest(sent_request_, "", WhileAlive(this, &PurchasePopup::HttpRequestCallback));
}

void PurchasePopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  engine::Log("@@@ ShopBuyPopup::HttpRequestCallback @@@ req_id={}", Network().req_id);
  // The progress state and the lock are released ahead of the branches, so the popup can be used
  // again whatever the answer was.
  InProgress(false);
  sending_ = false;
  UserManager& user = *UserManager::GetInstance();
  // No usable answer came, so neither Refused nor Purchased is called. The box goes on the running
  // scene, and a missing response shows code 0.
  if (!response || !response->isSucceed()) {
    tuto_step_owed_.Answered(false);
    const long code = response ? response->getResponseCode() : 0;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
      AddMsgBox(scene, fmt::format("Buy Receip : {}", code).c_str(), MSGBOX_CLOSE);
    }
    return;
  }
  const ExchangeResult result = Network().HttpRequestCallback(client, response);
  // The flag belongs to this one request; the next purchase sets its own.
  user.shop_is_sale_ = false;
  tuto_step_owed_.Answered(result.ok());
  if (!result.ok()) return Refused(result);
  // Kept last, as Refused is above: a subclass may remove the popup inside either call, so members
  // must not be touched after it.
  Purchased(sent_request_);
}

}  // namespace game
