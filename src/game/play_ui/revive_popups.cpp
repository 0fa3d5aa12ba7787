/*
 * Runs the revive offer and the popup after an advertisement as two layers that steer the play
 * layer through LivePlayLayer. A buy goes from ButtonTouch to the server and comes back in
 * HttpRequestCallback, which ends in Revived or PurchaseFailed; the advertisement button grants
 * the revive without a request. Declining ends the run or first puts up a GameAdPopup2, and
 * closing GameReStart clears the interstitial_up_ flag raised there. Run state lives in
 * GameManager and account state in UserManager; buy_busy_ locks the buttons from the request until
 * a failure.
 */
#include "game/play_ui/revive_popups.h"

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/meta.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/play/game_layer.h"
#include "game/play/play_screens.h"
#include "game/play_ui/game_ad_popups.h"
#include "game/play_ui/game_hud.h"
#include "game/play_ui/game_result_layer.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kErrNotEnoughDiamond = 7000;
constexpr int kUnableZ = 101;

GameManager& Run() { return *GameManager::GetInstance(); }
UserManager& User() { return *UserManager::GetInstance(); }

void Show(engine::Node* tree, const char* name, bool on) {
  if (auto* node = engine::LayoutChild(tree, name)) node->setVisible(on);
}

// The play layer, while its scene is the one running; a layer whose scene is going has nothing left to do.
GameLayer* LivePlayLayer() {
  // Three tests must hold: a layer exists, it is running, and its scene is the director's current
  // one. Callers must expect null, which is why each call on the layer sits behind an if.
  GameLayer* layer = g_gamelayer;
  if (!layer || !layer->isRunning() || layer->getScene() != engine::Director::getInstance()->getRunningScene())
    return nullptr;
  return layer;
}

}  // namespace

bool RevivePopup::init() {
  if (!BasePopupLayer::init()) return false;
  root_ = engine::LayoutReader::load(kLayout);
  addChild(root_);
  ChangeLanguageLabel_hespin_popup_16(root_);
  SoundManager::GetInstance()->StopMusic();
  // These texts repeat kDayPrice and kNightPrice and must change with them. The label only shows
  // the price; ButtonTouch picks the shop item from the same master_mode_ flag.
  const char* price = User().master_mode_ ? "5" : "2";
  AddTextStudio(root_, "bt_02/lb_02", price);
  AddTextStudio(root_, "bt_04/lb_02", price);
  const auto handler = [this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); };
  AddButtonStudio(root_, "close", kClose, handler);
  // The chance is rolled only when an advertisement is available, because && stops at a false left
  // side. A roll of 5000 gives the advertisement layout, 5001 the plain one.
  ad_layout_ = User().revive_ad_available_ && RollChance() < kAdLayoutChance;
  AddButtonStudio(root_, "bt_02", kBuy, handler);
  AddButtonStudio(root_, "bt_03", kAd, handler);
  AddButtonStudio(root_, "bt_04", kBuy, handler);
  // Both layouts are wired above and visibility alone picks one: bt_03 with bt_04, or bt_02 by
  // itself. bt_02 and bt_04 share the tag kBuy, so ButtonTouch need not know which layout is up.
  for (const char* name : {"bt_03", "18", "bt_04", "19"}) Show(root_, name, ad_layout_);
  for (const char* name : {"bt_02", "13"}) Show(root_, name, !ad_layout_);
  SoundManager::GetInstance()->PlayEffect(kSoundStamp);
  return true;
}

void RevivePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  // While a purchase is under way nothing else may act: the diamonds are being spent.
  if (buy_busy_) return;
  auto& user = User();
  switch (node->getTag()) {
    case kBuy:
      // Set before the request goes out, so that a second tap cannot send another; PurchaseFailed
      // is where it is cleared again.
      buy_busy_ = true;
      engine::Log("~~~~~~~~~~~~~~~Touch~~~~~~~~~~~~~~~.");
      // The purchase is described in UserManager before SendRequest, which is itself handed just
      // the request kind, an empty text and the callback.
      user.shop_buy_id =
          user.GetShopItemShopTypeById(user.master_mode_ ? SHOP_TYPE_REVIVE_NIGHT : SHOP_TYPE_REVIVE_DAY);
      user.shop_is_price_diamond_ = false;
      user.shop_is_sale_ = false;
      InProgress(true);
      Network().SendRequest(REQ_BUY, "", WhileAlive(this, &RevivePopup::HttpRequestCallback));
      ResumeRun();
      return;
    case kAd: {
      engine::Log("MENU_AD_REWARD_Revive");
      // No advertisement is awaited here: the debt is noted in ad_revive_owed_ and the revive is
      // granted at once, with the same counters as a purchase.
      user.ad_revive_owed_ = true;
      Run().revive_cnt_ = kRevivesBought;
      Run().revive_allowed_ = true;
      // removeFromParent may drop the last reference to the popup; keep holds it until this block
      // ends, so that the remaining steps do not run on a deleted object.
      engine::RefPtr<RevivePopup> keep(this);
      if (GameLayer* layer = LivePlayLayer()) layer->ReviveReady();
      removeFromParent();
      ResumeRun();
      return;
    }
    case kClose: return onMenuClose();
    default: return;
  }
}

void RevivePopup::onMenuClose() {
  if (buy_busy_) return;
  engine::RefPtr<RevivePopup> keep(this);
  // A roll above 20000, say 45000, ends the run at once; 20000 or less tries the advertisement
  // popup first.
  if (RollChance() > kDeclineAdChance) {
    if (GameLayer* layer = LivePlayLayer()) layer->GameOver();
    removeFromParent();
    ResumeRun();
    return;
  }
  ResumeRun();
  // With the popup up, the run is not ended here. If create() gives null, the else branch calls
  // GameOver, so a failed popup does not leave the declined run hanging.
  if (auto* offer = GameAdPopup2::create()) {
    AddPopupOnScene(offer, kSoundPopupOpen);
    Run().interstitial_up_ = true;
  } else if (GameLayer* layer = LivePlayLayer()) {
    layer->GameOver();
  }
  removeFromParent();
}

void RevivePopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const Answer answer = NetworkManager::ReadAnswer(response);
  if (answer.result.status == ExchangeResult::kTransportFailed) {
    AddMsgBox(this, fmt::format("Network error code : {}", answer.result.http_code).c_str(), MSGBOX_CLOSE);
    return PurchaseFailed();
  }
  if (answer.result.status == ExchangeResult::kEmpty) {
    engine::Log("server response error : response is empty!!");
    return PurchaseFailed();
  }
  // kServerError is let through because a refusal still carries a readable answer: the diamond
  // shortage below is told by its errcode.
  if (!answer.result.ok() && answer.result.status != ExchangeResult::kServerError) {
    engine::Log("parse error:{}", "buy");
    return PurchaseFailed();
  }
  if (auto cmd = answer.document.FindMember("cmd"); cmd != answer.document.MemberEnd() && cmd->value.IsString())
    engine::Log("cmd:{}", cmd->value.GetString());
  // The shortage returns before the common handler is called, so that handler does not report it
  // as well. The message goes on g_interface rather than on this popup.
  if (answer.result.errcode == kErrNotEnoughDiamond) {
    PurchaseFailed();
    return ShowUnable(g_interface, GetString(text::kNotEnoughDiamonds), kUnableZ);
  }
  // The common handler applies the balances and the rewards, and reports any other refusal.
  const ExchangeResult applied = Network().HttpRequestCallback(client, response);
  auto goods = answer.document.FindMember("goods");
  // Success needs both an accepted answer and a non-empty goods array. An accepted answer with
  // goods [] still counts as a failed purchase.
  const bool paid =
      applied.ok() && goods != answer.document.MemberEnd() && goods->value.IsArray() && !goods->value.Empty();
  if (!paid) return PurchaseFailed();
  Revived();
}

void RevivePopup::PurchaseFailed() {
  // ButtonTouch resumed the run right after sending, so a failure has to pause it again as well as
  // unlock the buttons.
  buy_busy_ = false;
  PauseRun();
}

// The counters are in place before ReviveReady is called. buy_busy_ stays true, since the popup is
// removed here and takes no more taps.
void RevivePopup::Revived() {
  auto& run = Run();
  run.revive_cnt_ = kRevivesBought;
  run.revive_allowed_ = true;
  engine::RefPtr<RevivePopup> keep(this);
  if (GameLayer* layer = LivePlayLayer()) layer->ReviveReady();
  removeFromParent();
  ResumeRun();
}

bool GameReStart::init() {
  if (!BasePopupLayer::init()) return false;
  auto* base = engine::LayoutReader::load(kLayout);
  addChild(base, 0, "Base");
  ChangeLanguageLabel_hespin_popup_18(base);
  Show(base, "base1", true);
  Show(base, "lb_02", false);
  AddButtonStudio(base, "bt_01", 0, [this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); });
  AddTextStudio(base, "bt_01/lb", GetString(text::kClose));
  return true;
}

// The run is resumed and interstitial_up_ cleared before the removal, because the removal leads to
// onExit, which may restart the run.
void GameReStart::ButtonTouch(engine::Ref* /*sender*/, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  ResumeRun();
  GameManager::GetInstance()->interstitial_up_ = false;
  removeFromParent();
}

// The restart is decided here rather than in the button handler, so it is made however the popup
// is removed. When the whole scene is leaving, LivePlayLayer gives null and nothing is restarted.
void GameReStart::onExit() {
  BasePopupLayer::onExit();
  if (GameManager::GetInstance()->bClear) return;
  // A run whose result is on screen has ended for good; only a run that was waiting behind the advertisement goes on.
  const auto* hud = dynamic_cast<GameHud*>(g_interface);
  if (hud && hud->result_layer() && hud->result_layer()->isVisible()) return;
  if (GameLayer* layer = LivePlayLayer()) layer->AgainGame();
}

}  // namespace game
