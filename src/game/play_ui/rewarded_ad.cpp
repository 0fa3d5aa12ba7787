/*
 * Reads server answers about advertisement limits, asks the native side for a rewarded
 * advertisement and reads what comes back. ReadAdLimitAnswer turns a response into flags, and
 * ShowAdLimitRefusal turns those flags into at most one message. ShowRewardedAd registers a
 * listener and sends the event, while ReadAdResult decodes the JSON text of a result.
 * ReadRewardRows extracts reward rows from an answer. Unreadable input yields default or empty
 * results, not exceptions thrown here.
 */
#include "game/play_ui/rewarded_ad.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "game/model/user_manager.h"
#include "game/net/json_text.h"
#include "game/net/network_manager.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"

namespace game {
namespace {

constexpr int kErrInvalidRewardType = 901;
constexpr const char* kInvalidRewardTypeText = "ERR_ADWATCH_INVALID_REWARD_TYPE";
constexpr int kRefusalZ = 100;
constexpr int kRewardRowWidth = 4;

// The position is the kind passed to AdwatchName, so the order must be kept: 0 gives
// kAdwatch_KeyStage and 5 gives kAdwatch_Interstitial.
constexpr const char* kAdwatchNames[] = {
    "kAdwatch_KeyStage",      "kAdwatch_ShopGold",        "kAdwatch_RandomBox",
    "kAdwatch_IngameRebirth", "kAdwatch_GameResultBonus", "kAdwatch_Interstitial",
};

// Only a JSON true counts; a missing key, the number 1 or the text "true" reads as false. The
// answer must be an object, as FindMember requires one.
bool IsTrue(const rapidjson::Value& answer, const char* key) {
  auto found = answer.FindMember(key);
  return found != answer.MemberEnd() && found->value.IsBool() && found->value.GetBool();
}

}  // namespace

// answered keeps its default on transport, empty and parse failures. A server error goes on past
// the switch, because its errcode may be the invalid type refusal.
AdLimitAnswer ReadAdLimitAnswer(engine::HttpResponse* response, engine::Node* host) {
  AdLimitAnswer out;
  Answer answer = NetworkManager::ReadAnswer(response);
  switch (answer.result.status) {
    case ExchangeResult::kTransportFailed:
      if (host) AddMsgBox(host, fmt::format("Network error code : {}", answer.result.http_code).c_str(), MSGBOX_CLOSE);
      return out;
    case ExchangeResult::kEmpty: engine::Log("server response error : response is empty!!"); return out;
    case ExchangeResult::kUnparsable:
    case ExchangeResult::kNotObject: engine::Log("parse error:{}", "is-adwatch-limit"); return out;
    default: break;
  }
  const rapidjson::Document& doc = answer.document;
  out.answered = true;
  out.invalid_type = answer.result.errcode == kErrInvalidRewardType;
  out.daily_limit = IsTrue(doc, "is-daily-limit");
  out.cooltime = IsTrue(doc, "is-cooltime");
  if (auto found = doc.FindMember("cooltime"); found != doc.MemberEnd() && found->value.IsInt()) {
    out.has_cooltime_value = true;
    out.cooltime_value = found->value.GetInt();
  }
  return out;
}

// The order sets the precedence: an answer with both daily_limit and cooltime shows the daily text
// alone. False means that nothing was shown, which includes a null host.
bool ShowAdLimitRefusal(const AdLimitAnswer& answer, BasePopupLayer* host) {
  if (!host) return false;
  if (answer.invalid_type) {
    ShowUnable(host, kInvalidRewardTypeText, kPopupOnPopupZ, true);
    return true;
  }
  if (answer.daily_limit) {
    ShowUnable(host, GetString(text::kYouHaveUsedAllDaily), kRefusalZ);
    return true;
  }
  if (answer.cooltime) {
    ShowUnable(host, GetString(text::kItIsCurrentlyWaitingTime), kRefusalZ);
    return true;
  }
  return false;
}

const char* AdwatchName(int kind) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kAdwatchNames))) return "";
  return kAdwatchNames[kind];
}

void ShowRewardedAd(NativeWrapper::ZelvanWrapperResult* listener, int kind) {
  auto* activity = NativeWrapper::ZelvanWrapper::getInstance();
  // The listener is set before the event is sent, so that it is in place however soon the result
  // arrives.
  activity->setCallBack(listener);
  activity->sendEvent("SHOWREWARDAD", AdwatchName(kind));
}

AdResult ReadAdResult(const char* json) {
  AdResult out;
  const auto parsed = json::Parse(json ? json : "");
  if (!parsed || !parsed->isObject()) {
    engine::Log("parse error:{}", json ? json : "");
    return out;
  }
  engine::Log("NativeResult : {}", json);
  const std::string event = json::StringOr(*parsed, "EVENT");
  // JsonCpp gives a null value for a missing member, so the isString test below then fails without
  // harm.
  const Json::Value& value = (*parsed)["VALUE"];
  out.confirmed = json::IntOr(*parsed, "RESULT", 0) == 1;
  // A reward counts only with RESULT 1; the same event with RESULT 0 ends as kOther. SHOWFAIL is
  // recognised whatever RESULT says.
  if (out.confirmed && event == "REWARDAD") {
    out.kind = AdResult::kReward;
    out.name = json::StringOr(value, "name");
    out.amount = json::IntOr(value, "amount", 0);
  } else if (event == "ADVIDEO" && value.isString() && value.asString() == "SHOWFAIL") {
    out.kind = AdResult::kShowFailed;
  } else {
    out.kind = AdResult::kOther;
  }
  return out;
}

std::vector<_stRewardData> ReadRewardRows(const rapidjson::Value& answer) {
  std::vector<_stRewardData> rows;
  auto found = answer.FindMember("rewards");
  if (found == answer.MemberEnd() || !found->value.IsArray()) return rows;
  for (const auto& row : found->value.GetArray()) {
    if (!row.IsArray()) continue;
    // Cells start at zero and keep their place: [5, 100] becomes 5, 100, 0, 0, and a cell that is
    // not an integer stays 0. Cells past the fourth are ignored.
    int cells[kRewardRowWidth] = {};
    for (rapidjson::SizeType i = 0; i < row.Size() && i < kRewardRowWidth; ++i)
      if (row[i].IsInt()) cells[i] = row[i].GetInt();
    rows.push_back({cells[0], cells[1], cells[2], cells[3]});
  }
  return rows;
}

}  // namespace game
