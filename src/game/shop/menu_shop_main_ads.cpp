// The main shop's free coins: the server's limit check, the rewarded advertisement in the app's activity, and the
// claim of what it granted.

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/platform/message_box.h"
#include "game/lobby/unable_popup.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/play_ui/rewarded_ad.h"
#include "game/shop/menu_shop_main.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/shop/shop_common.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"

namespace game {
namespace {

constexpr int kInvalidRewardType = 901;
constexpr int kOverChildZ = 100;

}  // namespace

// The checks run from the outside in: transport, body, error code, daily limit, cooldown. Only an
// answer that passes them all starts the advertisement, whose outcome comes back to
// onNativeResult.
void MenuShopMain::HttpRequest_ADRrwardCheck_Callback(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  Answer answer = NetworkManager::ReadAnswer(response);
  switch (answer.result.status) {
    case ExchangeResult::kTransportFailed:
      return engine::MessageBox(response ? response->getErrorBuffer() : "",
                                fmt::format("Network error code : {}", answer.result.http_code));
    case ExchangeResult::kEmpty: return engine::Log("server response error : response is empty!!");
    case ExchangeResult::kUnparsable:
    case ExchangeResult::kNotObject: return engine::Log("parse error: the advertisement check is not an object");
    default: break;
  }
  engine::Log("!!!!!!!!!result : {}", response->getResponseData());
  const rapidjson::Document& body = answer.document;
  // A member that is missing or not a boolean counts as false, so a body without "is-cooltime"
  // means no cooldown. HasMember must come first, because rapidjson asserts when a missing member
  // is indexed.
  auto flag = [&body](const char* key) { return body.HasMember(key) && body[key].IsBool() && body[key].GetBool(); };
  const bool daily_limit = flag("is-daily-limit");
  const bool cooling = flag("is-cooltime");
  const int cooltime = body.HasMember("cooltime") && body["cooltime"].IsInt() ? body["cooltime"].GetInt() : 0;
  engine::Log("[is-daily-limit] {} [is-cooltime] {} [cooltime] {}", daily_limit, cooling, cooltime);
  // Tested before the general non-zero check below, which would otherwise catch 901 too and show
  // the plain refusal.
  if (answer.result.errcode == kInvalidRewardType) {
    if (auto* popup = UnablePopup::create("ERR_ADWATCH_INVALID_REWARD_TYPE", kMessagePlain)) {
      addChild(popup, kOverChildZ);
    }
    return;
  }
  if (answer.result.errcode != 0) return ShowShopRefusal(GetString(text::kFreeRefillIsNotAvailable));
  // A player who is both at the daily limit and cooling down is told of the limit, since waiting
  // out the cooldown would not help.
  if (daily_limit) return ShowShopRefusal(GetString(text::kYouHaveUsedAllDaily));
  if (cooling) {
    UnablePopup* popup = UnablePopup::create(GetString(text::kItIsCurrentlyWaitingTime), kMessagePlain);
    if (popup) popup->setAddRewardCheckInfo(false, true, static_cast<unsigned>(cooltime));
    return ShowShopPopupDimmed(popup, shop_sound::kSmallPopup);
  }
  // This progress state lasts for the whole advertisement; ResumeAfterAd ends it.
  InProgress(true);
  ShowRewardedAd(this, kAdwatch_ShopGold);
}

void MenuShopMain::ResumeAfterAd() {
  engine::Director::getInstance()->resume();
  GameManager::GetInstance()->set_pause(false);
  InProgress(false);
}

void MenuShopMain::onNativeResult(const char* json) {
  const AdResult result = ReadAdResult(json);
  // Runs before the result is looked at, so that a failed, closed or unrewarded advertisement also
  // brings the game back from its pause.
  ResumeAfterAd();
  engine::Node* parent = getParent() ? getParent() : this;
  if (result.kind == AdResult::kShowFailed)
    return AddMsgBox(parent, GetString(text::kFreeRefillIsNotAvailable), MSGBOX_CLOSE);
  // An outcome that is neither a failure to show nor a reward ends here without a message.
  if (result.kind != AdResult::kReward) return;
  if (result.name == AdwatchName(kAdwatch_ShopGold)) UserManager::GetInstance()->adwatch_type_ = kAdwatch_ShopGold;
  // A reward of 0 or less is reported as failed, and no claim is sent.
  if (result.amount <= 0) return AddMsgBox(parent, GetString(text::kFreeRefillHasFailedPlease), MSGBOX_CLOSE);
  InProgress(true);
  Network().SendRequest(REQ_ADWATCH, "", WhileAlive(this, &MenuShopMain::HttpRequest_ADRrward_Callback));
}

void MenuShopMain::HttpRequest_ADRrward_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  // The common handler writes the granted goods and the rewards; each reward then gets its own result.
  UserManager& user = *UserManager::GetInstance();
  // Emptied before the handler fills it, so that the list read below holds this answer's rewards
  // and none from earlier.
  user.ClearRewardData();
  if (!Network().HttpRequestCallback(client, response).ok()) return;
  // A copy, because the model's list is cleared before the loop. Two rewards give two popups.
  const std::vector<_stRewardData> rewards = user.reward_list_;
  user.ClearRewardData();
  for (const _stRewardData& reward : rewards) {
    ShowShopPopup(ShopBuyCompletePopup::create(reward, ShopBuyCompletePopup::kGranted), shop_sound::kPopup);
  }
}

}  // namespace game
