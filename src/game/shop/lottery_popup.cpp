/*
 * Runs a lottery draw as a small state machine over two members: delay_ counts down the animation,
 * then sent_request_ holds the request in flight, and while either is set, taps and close() do
 * nothing. A tap leads to Draw, which picks the shop record and starts the effects; update sends
 * the request once the wait is over; the callback settles the outcome and redraws the buttons. The
 * chosen record travels in UserManager's shop_buy_id, and GameManager's shop_anim_lock_ is held
 * just for the length of the animation.
 */
#include "game/shop/lottery_popup.h"

#include <fmt/format.h>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/shop/shop_common.h"
#include "game/shop/shop_not_enough_popup.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kFairySound = 30, kArmorSound = 29;
constexpr int kBackdrop = 272;
constexpr int kFairyBack = 274, kFairyFront = 278;
constexpr int kArmorBack = 280, kArmorFront = 285;
constexpr int kPetTutoDrawStep = 5, kArmorTutoDrawStep = 4;
constexpr int kTutoGiftFromStep = 4;
constexpr int kTutoPlayTaken = 2;

// The buttons by grade; the price icons by currency.
constexpr const char* kGradeButtons[3] = {"list_bt_01", "list_bt_02", "list_bt_03"};
constexpr const char* kDiamondIcon = "01";
constexpr const char* kTicketIcon = "02";
constexpr const char* kCoinIcon = "03";

UserManager& User() { return *UserManager::GetInstance(); }

// Grades run from 1 to 3 while the ticket arrays start at 0, so grade 3 reads entry 2. A kind
// other than LOTTERY_ARMOR reads the pet tickets.
int TicketsOf(int kind, int grade) {
  const UserManager& user = User();
  return kind == LOTTERY_ARMOR ? user.ticket_weapon[grade - 1] : user.ticket_pet[grade - 1];
}

void Show(engine::Node* tree, const char* name, bool visible) {
  if (auto* node = engine::LayoutChild<engine::Node>(tree, name)) node->setVisible(visible);
}

}  // namespace

// The grades of a kind have consecutive shop ids: if the first were 40, grade 3 would be 42.
int LotteryPopup::RecordOf(int kind, int grade) {
  return User().GetShopItemFirstId(kind == LOTTERY_ARMOR ? SHOP_TAP_ARMOR_GACHA : SHOP_TAP_FAIRY_GACHA) + grade - 1;
}

// An unknown kind is refused before anything is built. Both layouts are loaded whatever the kind
// and one is hidden, so refreshButtons can walk all six buttons without asking which layout is on
// show.
bool LotteryPopup::init(const int& kind) {
  if (kind != LOTTERY_FAIRY && kind != LOTTERY_ARMOR) return false;
  if (!BasePopupLayer::init()) return false;
  kind_ = kind;
  // A go-to-shop request left from before this popup opened is not meant for it.
  User().shop_close_popups_ = false;
  fairy_ = engine::LayoutReader::load(kFairyLayout);
  armor_ = engine::LayoutReader::load(kArmorLayout);
  addChild(fairy_, 0, "Base_hespin_2_lottery");
  addChild(armor_, 0, "Base_hespin_3_lottery");
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  // Tag 5 gives (5 - 1) % 3 = 1, the second button of the armor layout.
  for (int tag = 1; tag <= 6; ++tag) {
    AddButtonStudio(tag <= 3 ? fairy_ : armor_, kGradeButtons[(tag - 1) % 3], tag, handler);
  }
  AddButtonStudio(fairy_, "close", kClose, handler);
  AddButtonStudio(armor_, "close", kClose, handler);
  fairy_->setVisible(kind == LOTTERY_FAIRY);
  armor_->setVisible(kind == LOTTERY_ARMOR);
  refreshButtons();
  effects_ = engine::Node::create();
  addChild(effects_, 5);
  scheduleUpdate();
  AddTextStudio(fairy_, "title_lb", GetString(text::kFairyGacha));
  const int fairy_texts[3][2] = {{text::kHatchFairy, text::kGradeFairyCoin},
                                 {text::kHatchPremiumFairy, text::kGradeFairyCoin},
                                 {text::kHatchUltimateFairy, text::kGradeFairy}};
  const int armor_texts[3][2] = {{text::kFindArmor, text::kGradeArmorHealPotion},
                                 {text::kFindPremiumArmor, text::kGradeArmorCoin},
                                 {text::kFindUltimateArmor, text::kGradeArmor}};
  AddTextStudio(armor_, "title_lb", GetString(text::kArmorGacha));
  for (int g = 0; g < 3; ++g) {
    for (int line = 0; line < 2; ++line) {
      const std::string name = fmt::format("list_{:02d}/{}", g + 1, line + 1);
      AddTextStudio(fairy_, name.c_str(), GetString(fairy_texts[g][line]));
      AddTextStudio(armor_, name.c_str(), GetString(armor_texts[g][line]));
    }
  }
  return true;
}

// One label serves for both amounts: with 2 tickets it reads 2 beside the ticket icon, with none
// it reads the record's price. A grade without a button or a shop record is left as it was.
void LotteryPopup::refreshButtons() {
  for (int tag = 1; tag <= 6; ++tag) {
    const int kind = tag <= 3 ? LOTTERY_FAIRY : LOTTERY_ARMOR;
    const int grade = (tag - 1) % 3 + 1;
    auto* button = engine::LayoutChild<engine::Node>(kind == LOTTERY_FAIRY ? fairy_ : armor_, kGradeButtons[grade - 1]);
    const _stShopData* record = ShopRecord(RecordOf(kind, grade));
    if (!button || !record) continue;
    const int tickets = TicketsOf(kind, grade);
    if (kind == LOTTERY_FAIRY) engine::Log("g_UserMgr->ticket_pet[{}]={}", grade - 1, tickets);
    // The price shown is the one the server charges: the record's, in its currency.
    Show(button, kDiamondIcon, tickets < 1 && record->price_type == PRICE_DIAMOND);
    Show(button, kCoinIcon, tickets < 1 && record->price_type == PRICE_GOLD);
    Show(button, kTicketIcon, tickets >= 1);
    AddTextStudio(button, "lb", tickets < 1 ? record->price : tickets);
  }
  engine::Log("refreshButtons");
}

void LotteryPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  if (delay_ > 0 || sent_request_ != 0) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  UserManager& user = User();
  const int state = user.GetTutoState();
  // During a gift lesson the one tap let through is grade 1 of the matching kind at its draw step;
  // any other, the close button included, is dropped. The step is only marked as owed here and is
  // settled when the answer comes.
  if ((state == TUTO_FAIRY_GIFT || state == TUTO_ARMOR_GIFT) && user.tuto_step_ != 0) {
    const bool awaited = (state == TUTO_FAIRY_GIFT && tag == kFairy1 && user.tuto_step_ == kPetTutoDrawStep) ||
                         (state == TUTO_ARMOR_GIFT && tag == kArmor1 && user.tuto_step_ == kArmorTutoDrawStep);
    if (!awaited || user.tuto_step_delay_ > 0) return;
    tuto_step_owed_.Owe();
    return Draw(tag, true);
  }
  if (tag == kClose) {
    SoundManager::GetInstance()->PlayEffect(shop_sound::kClose);
    return removeFromParent();
  }
  if (tag >= kFairy1 && tag <= kArmor3) Draw(tag, false);
}

// A free draw skips the ticket and balance checks. Otherwise one ticket is enough, and the balance
// matters only without one. A missing record or a shortage ends the draw before the lock, sound
// and delay are set, so the buttons stay live.
void LotteryPopup::Draw(int tag, bool free) {
  UserManager& user = User();
  const bool fairy = tag <= kFairy3;
  const int kind = fairy ? LOTTERY_FAIRY : LOTTERY_ARMOR;
  const int grade = (tag - 1) % 3 + 1;
  user.shop_is_price_diamond_ = false;
  user.shop_buy_id = RecordOf(kind, grade);
  if (fairy) {
    engine::Log("lottery pet shop_buy_id={}", user.shop_buy_id);
  } else {
    engine::Log("lottery weapon shop_buy_id={}", user.shop_buy_id);
  }
  if (!free && TicketsOf(kind, grade) < 1) {
    const _stShopData* record = ShopRecord(user.shop_buy_id);
    if (!record) return;
    if (Balance(record->price_type) < record->price) {
      const int shortage = NotEnoughKindOf(record->price_type);
      if (shortage >= 0) ShowShopPopup(ShopNotEnoughPopup::create(shortage), shop_sound::kSmallPopup);
      return;
    }
  }
  // This popup releases the lock in update alone, either when the wait runs out or when a close
  // request cuts it short.
  GameManager::GetInstance()->shop_anim_lock_ = true;
  SoundManager::GetInstance()->PlayEffect(fairy ? kFairySound : kArmorSound);
  effects_->removeAllChildren();
  delay_ = fairy ? kFairySeconds : kArmorSeconds;
  // The third entry is the grade's own effect: pet grade 2 takes 274 + 2 = 276, and armor grade 2,
  // whose tag is 5, takes 277 + 5 = 282.
  const int layers[4] = {kBackdrop, fairy ? kFairyBack : kArmorBack, fairy ? kFairyBack + grade : 277 + tag,
                         fairy ? kFairyFront : kArmorFront};
  for (int effect : layers) {
    if (engine::Node* node = AddEffect(effects_, effect, 640, 360, 0, false, 1, 0)) {
      // Each layer lasts as long as the wait before the request.
      node->runAction(engine::Sequence::create(engine::DelayTime::create(delay_), engine::RemoveSelf::create()));
    }
  }
}

void LotteryPopup::update(float dt) {
  UserManager& user = User();
  // A close request wins over a running wait, and the draw then ends with no request sent. The
  // lock is released just while delay_ is positive, since that is when Draw's hold on it is still
  // open.
  if (user.shop_close_popups_) {
    user.shop_close_popups_ = false;
    if (delay_ > 0) GameManager::GetInstance()->shop_anim_lock_ = false;
    return removeFromParent();
  }
  if (delay_ <= 0) return;
  delay_ -= dt;
  // Only the frame that brings delay_ to zero or below gets past this line, so a draw sends one
  // request.
  if (delay_ > 0) return;
  GameManager::GetInstance()->shop_anim_lock_ = false;
  delay_ = 0;
  InProgress(true);
  user.shop_is_sale_ = false;
  user.shop_is_price_diamond_ = false;
  engine::Log("g_UserMgr->tuto_step_={} g_UserMgr->GetTutoState()={}", user.tuto_step_, user.GetTutoState());
  const int state = user.GetTutoState();
  // Both draw steps, 5 for pets and 4 for armor, meet this bound, so a lesson's draw asks for the
  // tutorial reward instead of a purchase.
  const bool gift = (state == TUTO_FAIRY_GIFT || state == TUTO_ARMOR_GIFT) && user.tuto_step_ >= kTutoGiftFromStep;
  sent_request_ = gift ? REQ_TUTORIAL_REWARD : REQ_BUY;
  Network().SendRequest(sent_request_, "", WhileAlive(this, &LotteryPopup::HttpRequestCallback));
}

void LotteryPopup::close() {
  if (delay_ > 0 || sent_request_ != 0) return;
  BasePopupLayer::close();
}

void LotteryPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  // Copied before it is cleared: the member must be 0 for the buttons to work again, while the
  // kind of request still decides what follows.
  const int request = sent_request_;
  sent_request_ = 0;
  UserManager& user = User();
  const bool ok = Network().HttpRequestCallback(client, response).ok();
  tuto_step_owed_.Answered(ok);
  if (!ok) {
    // Nothing was drawn: the record stays chosen and the buttons are live again.
    refreshButtons();
    return;
  }
  // The range covers six ids from the first pet grade on: 40 to 45 if that one is 40. A tutorial
  // gift counts whatever shop_buy_id holds.
  const int first = RecordOf(LOTTERY_FAIRY, 1);
  if (request == REQ_TUTORIAL_REWARD || (user.shop_buy_id >= first && user.shop_buy_id <= first + 5)) {
    user.shop_reward_ready_ = true;
  }
  refreshButtons();
  // A gift closes the popup, while a paid draw leaves it open for another.
  if (request == REQ_TUTORIAL_REWARD) {
    user.SetTutoPlayState(kTutoPlayTaken);
    removeFromParent();
  }
}

}  // namespace game
