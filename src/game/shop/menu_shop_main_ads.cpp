// The main shop's free coins: the server's limit check, the rewarded advertisement in the app's activity, and the
// claim of what it granted.
#include <json/json.h>

#include <memory>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/platform/message_box.h"
#include "game/lobby/unable_popup.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/shop/menu_shop_main.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/shop/shop_common.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"

namespace game {
namespace {

constexpr int kInvalidRewardType = 901;
constexpr int kOverChildZ = 100;
constexpr const char* kShopGoldName = "kAdwatch_ShopGold";

}  // namespace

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
  auto flag = [&body](const char* key) { return body.HasMember(key) && body[key].IsBool() && body[key].GetBool(); };
  const bool daily_limit = flag("is-daily-limit");
  const bool cooling = flag("is-cooltime");
  const int cooltime = body.HasMember("cooltime") && body["cooltime"].IsInt() ? body["cooltime"].GetInt() : 0;
  engine::Log("[is-daily-limit] {} [is-cooltime] {} [cooltime] {}", daily_limit, cooling, cooltime);
  if (answer.result.errcode == kInvalidRewardType) {
    if (auto* popup = UnablePopup::create("ERR_ADWATCH_INVALID_REWARD_TYPE", kMessagePlain)) {
      addChild(popup, kOverChildZ);
    }
    return;
  }
  if (answer.result.errcode != 0) return ShowShopRefusal(GetString(text::kFreeRefillIsNotAvailable));
  if (daily_limit) return ShowShopRefusal(GetString(text::kYouHaveUsedAllDaily));
  if (cooling) {
    UnablePopup* popup = UnablePopup::create(GetString(text::kItIsCurrentlyWaitingTime), kMessagePlain);
    if (popup) popup->setAddRewardCheckInfo(false, true, static_cast<unsigned>(cooltime));
    return ShowShopPopupDimmed(popup, shop_sound::kSmallPopup);
  }
  InProgress(true);
  NativeWrapper::ZelvanWrapper& activity = *NativeWrapper::ZelvanWrapper::getInstance();
  activity.setCallBack(this);
  activity.sendEvent("SHOWREWARDAD", kShopGoldName);
}

void MenuShopMain::ResumeAfterAd() {
  engine::Director::getInstance()->resume();
  GameManager::GetInstance()->set_pause(false);
  InProgress(false);
}

void MenuShopMain::onNativeResult(const char* json) {
  Json::Value result;
  Json::CharReaderBuilder builder;
  std::string errors;
  const std::string text = json ? json : "";
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &result, &errors) || !result.isObject()) {
    engine::Log("parse error:{}", errors);
    return ResumeAfterAd();
  }
  engine::Log("NativeResult : {}", text);
  const std::string event = result["EVENT"].isString() ? result["EVENT"].asString() : "";
  ResumeAfterAd();
  if (!result["RESULT"].isInt() || result["RESULT"].asInt() != 1) return;
  const Json::Value& value = result["VALUE"];
  engine::Node* parent = getParent() ? getParent() : this;
  if (event == "REWARDAD") {
    if (value.isObject() && value["name"].isString() && value["name"].asString() == kShopGoldName) {
      UserManager::GetInstance()->adwatch_type_ = kAdwatch_ShopGold;
      engine::Log("///////////////////// kAdwatch_ShopGold ///////////////////////////");
    }
    if (value.isObject() && value["amount"].isInt() && value["amount"].asInt() > 0) {
      InProgress(true);
      Network().SendRequest(REQ_ADWATCH, "", WhileAlive(this, &MenuShopMain::HttpRequest_ADRrward_Callback));
      return;
    }
    return AddMsgBox(parent, GetString(text::kFreeRefillHasFailedPlease), MSGBOX_CLOSE);
  }
  if (event == "ADVIDEO" && value.isString() && value.asString() == "SHOWFAIL") {
    AddMsgBox(parent, GetString(text::kFreeRefillIsNotAvailable), MSGBOX_CLOSE);
  }
}

void MenuShopMain::HttpRequest_ADRrward_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  // The common handler writes the granted goods and the rewards; each reward then gets its own result.
  UserManager& user = *UserManager::GetInstance();
  user.ClearRewardData();
  if (!Network().HttpRequestCallback(client, response).ok()) return;
  const std::vector<_stRewardData> rewards = user.reward_list_;
  user.ClearRewardData();
  for (const _stRewardData& reward : rewards) {
    ShowShopPopup(ShopBuyCompletePopup::create(reward, ShopBuyCompletePopup::kGranted), shop_sound::kPopup);
  }
}

}  // namespace game
