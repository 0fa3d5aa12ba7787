/*
 * Builds the bar from a layout file, keeps its labels in step with the user, heart and game
 * managers, and turns button taps into menu pushes, popups or a step back. Setup looks the labels
 * up once, draws a first state and starts two timers: a one-second tick that redraws the bar, and
 * a per-frame check that rewrites changed balances once that tick has run. The label helpers
 * accept null, so a label that the layout does not yield is skipped. A tap has to pass the shop
 * locks and the tutorial gate, and then find the bar inside a MenuScene, before it opens anything.
 */
#include "game/lobby/menu_top_bar.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/model/game_manager.h"
#include "game/model/heart_manager.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/ui/base_popup_layer.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kTickSeconds = 1.0f;
constexpr const char* kTickKey = "top_bar_tick";
constexpr const char* kBalanceKey = "top_bar_balances";
// Marks the picture inside its slot, so that a refresh can find and remove the one it put there
// before.
constexpr int kProfileTag = 1000;
constexpr int kSoundMenuButton = 12;
constexpr int kSoundNone = -1;
// The main shop's first list starts this far in when the tickets' plus opens it.
constexpr int kTicketListPreset = 0;
// The `tab` argument of MenuScene::PushMenu. The plus buttons each open their own tab; the shop
// button shares the coins tab.
enum ShopTab { kTabTickets = 0, kTabCoins = 1, kTabDiamonds = 2 };

template <class T>
T* Bind(engine::Node* tree, const char* path) {
  return engine::LayoutChild<T>(tree, path);
}

void Empty(engine::Text* label) {
  if (label) label->setString("");
}

void SetText(engine::Text* label, const std::string& text) {
  if (label) label->setString(text);
}

}  // namespace

bool MenuTopBar::init() {
  if (!Node::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 0, kBaseName);
  ChangeLanguageLabel_hespin_top();

  gold_ = Bind<engine::Text>(tree, "top_base_01/lb_gold");
  cash_ = Bind<engine::Text>(tree, "top_base_02/lb_cash");
  star_ = Bind<engine::Text>(tree, "top_base_03/lb_star");
  Empty(gold_), Empty(cash_), Empty(star_);
  level_ = Bind<engine::Text>(tree, "top_base_05/lb_01");
  exp_ = Bind<engine::Text>(tree, "top_base_05/lb_02");
  nickname_ = Bind<engine::Text>(tree, "top_base_05/lb_03");
  level_gage_ = Bind<engine::LoadingBar>(tree, "top_base_05/level_gage");
  profile_ = Bind<engine::Node>(tree, "top_base_05/04");
  // What the bar shows until its first tick, a second after it was made.
  SetText(level_, "1");
  SetText(exp_, "80");
  Empty(nickname_);
  if (level_gage_) level_gage_->setPercent(10);
  ticket_icon_ = Bind<engine::Node>(tree, "top_base_04/img_sg");
  endless_icon_ = Bind<engine::Node>(tree, "top_base_04/img_endless");
  tickets_ = Bind<engine::Text>(tree, "top_base_04/lb_sg_1");
  ticket_time_ = Bind<engine::Text>(tree, "top_base_04/lb_sg_2");
  Empty(tickets_), Empty(ticket_time_);
  ShowTicketPanel(true);

  // One handler serves both layouts; the tag given to each button here is what ButtonTouch
  // switches on. The lambda holds a bare `this`, and the buttons sit in trees that are children of
  // the bar.
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "top_base_04/top_bt_plus_04", kTickets, handler);
  AddButtonStudio(tree, "top_base_01/top_bt_plus_01", kCoins, handler);
  AddButtonStudio(tree, "top_base_02/top_bt_plus_02", kDiamonds, handler);
  AddButtonStudio(tree, "top_base_05/top_bt_plus_05", kLevel, handler);
  AddButtonStudio(tree, "top_bt_mail", kMail, handler);
  AddButtonStudio(tree, "top_bt_option", kOptions, handler);
  AddButtonStudio(tree, "bt_shop", kShop, handler);
  engine::Node* back = engine::LayoutReader::load(kBackLayout);
  addChild(back);
  AddButtonStudio(back, "bt_back", kBack, handler);

  // The two timers need different keys, since the key is what tells one scheduled callback from
  // another on the same node.
  schedule([this](float dt) { Update(dt); }, kTickSeconds, kTickKey);
  // After the first tick the balances follow the model from the frame an answer lands in, not at the next tick.
  schedule(
      [this](float /*dt*/) {
        // Until the first tick the balance labels stay empty, as init left them.
        if (ticked_) RefreshBalances();
      },
      0, kBalanceKey);
  HeartMananger::GetInstance()->GapAdjustCount();
  RefreshFrofileIcon();
  return true;
}

void MenuTopBar::onEnter() {
  Node::onEnter();
  ChangeLanguageLabel_hespin_top();
}

// Finds the tree by its name because init keeps no pointer to it. It runs again on each onEnter,
// so the shop caption is looked up afresh whenever the bar comes back on stage.
void MenuTopBar::ChangeLanguageLabel_hespin_top() {
  if (engine::Node* tree = getChildByName(kBaseName)) AddTextStudio(tree, "bt_shop/lb", GetString(text::kShop));
}

void MenuTopBar::RefreshFrofileIcon() {
  if (!profile_) return;
  // The old picture goes before the new one is fetched, so pictures do not pile up. When no icon
  // comes back, the slot stays empty.
  profile_->removeChildByTag(kProfileTag);
  engine::Sprite* icon = GetProfileIcon(-1);
  if (!icon) return;
  const engine::Size size = profile_->getContentSize();
  icon->setPosition(size.width / 2, size.height / 2);
  profile_->addChild(icon, 0, kProfileTag);
}

// Caps the count at the maximum: 7 hearts with a maximum of 5 read "5/5", and SetTimeLabel shows
// the other 2 as "+2".
void MenuTopBar::SetHeartLabel(int count) {
  const HeartMananger& hearts = *HeartMananger::GetInstance();
  SetText(tickets_, fmt::format("{}/{}", std::min(count, hearts.heart_max_), hearts.heart_max_));
}

// Every call below the maximum moves the clock by a second, so an extra call makes the countdown
// run faster. With 125 seconds it shows "02:05" and stores 124. At 0 it shows "00:00" and calls
// RefillHeart instead of storing a new time.
void MenuTopBar::SetTimeLabel(int seconds) {
  HeartMananger& hearts = *HeartMananger::GetInstance();
  // With hearts at or above the maximum there is nothing to wait for: the label shows the surplus,
  // "+0" when exactly full, and remain_sec_ is left alone.
  if (hearts.heart_cnt_ >= hearts.heart_max_) {
    SetText(ticket_time_, fmt::format("+{}", hearts.heart_cnt_ - hearts.heart_max_));
    return;
  }
  const int shown = std::max(seconds, 0);
  SetText(ticket_time_, fmt::format("{:02d}:{:02d}", shown / 60, shown % 60));
  if (seconds <= 0) {
    hearts.RefillHeart();
  } else {
    hearts.remain_sec_ = seconds - 1;
  }
}

// Works with EndlessExcessText as a pair: 7 tickets give "  5/5" and "+2", 3 tickets give "  3/5"
// and "+0".
std::string MenuTopBar::EndlessTicketText(int tickets) {
  return fmt::format("  {}/{}", std::min(tickets, kEndlessTicketCap), kEndlessTicketCap);
}

std::string MenuTopBar::EndlessExcessText(int tickets) {
  return fmt::format("+{}", tickets > kEndlessTicketCap ? tickets - kEndlessTicketCap : 0);
}

int MenuTopBar::ExperiencePercent(int level, int exp) {
  // Levels count from 1 while the table counts from 0, so this check keeps both lookups below
  // inside the table.
  if (level < 1 || level > kUserLevelCount) return 0;
  // `exp` is a running total, so the total of the level before is taken off; level 1 has no such
  // row. If row 1 has exp_total 200 and row 2 has exp_next 80, level 3 with 250 experience gives
  // 50 * 100 / 80 = 62, rounded down.
  const int within = level == 1 ? exp : exp - g_user_level_data[level - 2].exp_total;
  const int span = g_user_level_data[level - 1].exp_next;
  // A level with no span to fill gives 0 instead of a division by zero.
  return span > 0 ? within * 100 / span : 0;
}

// Both the mode and the menu have to match: the ready menu in another game mode still shows the
// ordinary tickets.
bool MenuTopBar::ShowsEndlessTickets() const {
  const int menu = UserManager::GetInstance()->menu_index_;
  return GameManager::GetInstance()->game_mode_ == GAME_MODE_ENDLESS &&
         (menu == MENU_ENDLESS_MODE || menu == MENU_READY);
}

void MenuTopBar::ShowTicketPanel(bool first) {
  const bool endless = ShowsEndlessTickets();
  if (ticket_icon_) ticket_icon_->setVisible(!endless);
  if (endless_icon_) endless_icon_->setVisible(endless);
  // The refill clock moves through SetTimeLabel in this branch; while the endless tickets are
  // shown, this bar does not advance it.
  if (!endless) {
    const HeartMananger& hearts = *HeartMananger::GetInstance();
    SetHeartLabel(hearts.heart_cnt_);
    SetTimeLabel(hearts.remain_sec_);
    return;
  }
  const int tickets = UserManager::GetInstance()->endless_ticket_;
  // The first drawing puts count and excess into one label, so 7 tickets read "7/5     +2"; from
  // the first tick on they are split over two labels.
  if (first) {
    const int excess = tickets > kEndlessTicketCap ? tickets - kEndlessTicketCap : 0;
    SetText(tickets_, fmt::format("{}/{}     +{}", tickets, kEndlessTicketCap, excess));
    Empty(ticket_time_);
    return;
  }
  SetText(tickets_, EndlessTicketText(tickets));
  SetText(ticket_time_, EndlessExcessText(tickets));
}

// Compares before writing, because it runs every frame and formatting unchanged numbers would be
// wasted work. The shown values start at -1, so even a balance of 0 is written the first time.
void MenuTopBar::RefreshBalances() {
  const UserManager& user = *UserManager::GetInstance();
  if (shown_gold_ != user.gold_) SetText(gold_, itostrcomma(shown_gold_ = user.gold_));
  if (shown_diamond_ != user.diamond_) SetText(cash_, itostrcomma(shown_diamond_ = user.diamond_));
  if (shown_star_ != user.star_) SetText(star_, fmt::format("{}", shown_star_ = user.star_));
}

void MenuTopBar::Update(float /*dt*/) {  // NOLINT(bugprone-virtual-near-miss)
  UserManager& user = *UserManager::GetInstance();
  ticked_ = true;
  RefreshBalances();
  ShowTicketPanel(false);
  const int percent = ExperiencePercent(user.level_, user.exp_);
  SetText(level_, fmt::format("{}", user.level_));
  SetText(exp_, fmt::format("{}%", percent));
  if (level_gage_) level_gage_->setPercent(static_cast<float>(percent));
  SetText(nickname_, user.nickname_);
  // The flag is a one-time request from the model: it is cleared here, and the picture is rebuilt
  // once rather than at every tick.
  if (user.profile_icon_dirty_) {
    user.profile_icon_dirty_ = false;
    RefreshFrofileIcon();
  }
}

// Besides answering, this can mark a tutorial step as done, so call it for a finished tap and not
// merely to ask whether a button is enabled.
bool MenuTopBar::TouchAllowed(int tag) const {
  UserManager& user = *UserManager::GetInstance();
  if (user.shop_touch_lock_ > 0 || GameManager::GetInstance()->shop_anim_lock_) return false;
  const int state = user.GetTutoState();
  const int step = user.tuto_step_;
  // Relies on the order of the tutorial states: everything up to and including TUTO_STAGE_5 blocks
  // the whole bar.
  if (state <= TUTO_STAGE_5) return false;
  const bool back_step = ((state == TUTO_FAIRY_GIFT || state == TUTO_ARMOR_GIFT) && (step == 9 || step == 10)) ||
                         (state == TUTO_DRAGON_GIFT && (step == 15 || step == 16));
  // At these steps the tutorial waits for the back button. In TUTO_FAIRY_GIFT at step 9, a tap on
  // the shop is refused, while back is let through and completes the step.
  if (back_step) {
    if (tag != kBack) return false;
    user.tuto_step_done_ = true;
    return true;
  }
  // In these states step 0 leaves the bar free, and from step 1 on it is blocked, apart from the
  // back steps handled above.
  const bool gated = state == TUTO_FAIRY_GIFT || state == TUTO_ARMOR_GIFT || state == TUTO_DRAGON_GIFT ||
                     state == TUTO_ENDLESS_MODE || state == TUTO_NIGHT_MODE;
  return !(gated && step >= 1);
}

void MenuTopBar::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  if (!TouchAllowed(tag)) return;
  engine::Log("tag={}", tag);
  MenuScene* scene = dynamic_cast<MenuScene*>(getScene());
  if (!scene) return;
  SoundManager& sounds = *SoundManager::GetInstance();
  const LobbyScreens& screens = GetLobbyScreens();
  switch (tag) {
    case kTickets:
      // Set before PushMenu, so that the preset is already in place when the shop opens.
      GameManager::GetInstance()->shop_scroll_preset_[kTicketListPreset] = true;
      sounds.PlayEffect(kSoundMenuButton);
      return scene->PushMenu(MENU_SHOP_MAIN, kShopTypePlay, kTabTickets);
    case kCoins:
    case kShop: sounds.PlayEffect(kSoundMenuButton); return scene->PushMenu(MENU_SHOP_MAIN, kShopTypePlay, kTabCoins);
    case kDiamonds:
      sounds.PlayEffect(kSoundMenuButton);
      return scene->PushMenu(MENU_SHOP_MAIN, kShopTypePlay, kTabDiamonds);
    case kMail: sounds.PlayEffect(kSoundMenuButton); return OpenLobbyPopup(screens.mail, true, kSoundNone);
    case kOptions: sounds.PlayEffect(kSoundMenuButton); return OpenLobbyPopup(screens.options, true, kSoundNone);
    case kLevel: sounds.PlayEffect(kSoundMenuButton); return OpenLobbyPopup(screens.profile, false, kSoundPopupOpen);
    case kBack: sounds.PlayEffect(kSoundClose); return scene->PopMenu();
    default: return;
  }
}

}  // namespace game
