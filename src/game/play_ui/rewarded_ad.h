// The rewarded-advertisement protocol that the result screen, the advertisement popups, the lobby's gift box and the
// main shop's free coins share: whether the server lets the player watch one now (request 64), the activity's answer
// once it has been watched, and the rewards that the claim (request 63) brings.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/net/http_request.h"
#include "game/model/goods.h"
#include "game/net/activity_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

// The answer of request 64.
struct AdLimitAnswer {
  bool answered = false;      // an object came back
  bool invalid_type = false;  // "errcode" 901
  bool daily_limit = false;   // only the JSON value true counts
  bool cooltime = false;
  bool has_cooltime_value = false;
  int cooltime_value = 0;
  bool allowed() const { return answered && !invalid_type && !daily_limit && !cooltime; }
};

// Reads request 64's answer without the common handler. A failed exchange shows the network message box on `host`;
// an empty or broken body is only logged.
AdLimitAnswer ReadAdLimitAnswer(engine::HttpResponse* response, engine::Node* host);
// The refusal for an invalid kind (dimmed, on `host`) or a limit (at z 100 on `host`); true when one was shown.
bool ShowAdLimitRefusal(const AdLimitAnswer& answer, BasePopupLayer* host);

// The name of an AdwatchType as the activity knows it.
const char* AdwatchName(int kind);
// Registers `listener` for the activity's answer and asks it to show the rewarded advertisement of `kind`.
void ShowRewardedAd(NativeWrapper::ZelvanWrapperResult* listener, int kind);

// The activity's answer to an advertisement.
struct AdResult {
  enum Kind { kUnreadable, kReward, kShowFailed, kOther };
  Kind kind = kUnreadable;
  bool confirmed = false;  // "RESULT" was 1
  std::string name;        // of a reward: the AdwatchType name
  int amount = 0;
};
AdResult ReadAdResult(const char* json);

// The "rewards" rows [type, amount, id, source] of an answer.
std::vector<_stRewardData> ReadRewardRows(const rapidjson::Value& answer);

}  // namespace game
