/*
 * Answers the activity bridge from a fixed device id and the `failing_` flag. `CallString` returns
 * its answer directly, while `CallBool` builds one for the events it knows and posts it to the
 * main thread, where the activity's result entry receives it.
 */
#include "desktop/platform/local_activity.h"

#include <json/value.h>

#include "engine/app/director.h"
#include "game/net/activity_wrapper.h"
#include "game/net/json_text.h"

namespace desktop {

namespace json = game::json;

namespace {

Json::Value Answer(const char* event, int result) {
  Json::Value answer(Json::objectValue);
  answer["EVENT"] = event;
  answer["RESULT"] = result;
  return answer;
}

}  // namespace

std::optional<std::string> LocalActivity::CallString(std::string_view method, std::string_view argument) {
  // The bare id, not JSON, and given also while failing. The "getDeviceID" event below wraps the
  // same id in an answer.
  if (method == "getDeviceId") return device_id_;
  if (method != "doNativeMessage") return std::nullopt;
  std::optional<Json::Value> message = json::Parse(argument);
  if (!message) return std::nullopt;
  const std::string event = json::StringOr(*message, "EVENT");
  Json::Value answer(Json::objectValue);
  // The same result for every event, known or not; only the flag changes it.
  answer["RESULT"] = failing_ ? 0 : 1;
  answer["VALUE"] = "";
  if (event == "getDeviceID") answer["VALUE"] = device_id_;
  if (event == "getLanguage") answer["VALUE"] = "en";
  return json::Styled(answer);
}

bool LocalActivity::CallBool(std::string_view method, std::string_view argument) {
  if (method != "handleNativeMessage") return false;
  std::optional<Json::Value> message = json::Parse(argument);
  if (!message) return false;
  const std::string event = json::StringOr(*message, "EVENT");
  Json::Value answer;
  if (event == "INITZELVAN") {
    // The answer carries another event name than the request.
    answer = Answer("INITPLATFORM", failing_ ? 0 : 1);
  } else if (event == "SHOWAD") {
    answer = Answer("SHOWAD", failing_ ? 0 : 1);
  } else if (event == "SHOWREWARDAD") {
    // A failure is reported under an event of its own with a text value, not as a result of 0.
    if (failing_) {
      answer = Json::Value(Json::objectValue);
      answer["EVENT"] = "ADVIDEO";
      answer["VALUE"] = "SHOWFAIL";
    } else {
      answer = Answer("REWARDAD", 1);
      // Makes "VALUE" an object: a request with the text "x" is answered with the name "x" and the
      // amount 1.
      answer["VALUE"]["name"] = json::StringOr(*message, "VALUE");
      answer["VALUE"]["amount"] = 1;
    }
  } else {
    // Taken, but nothing is posted.
    return true;
  }
  engine::Director::getInstance()->PostToMainThread(
      [text = json::Styled(answer)] { Java_org_torvikan_game_GameActivity_nativeOnResult(text.c_str()); });
  return true;
}

}  // namespace desktop
