/*
 * Exchanges JSON messages with the platform activity. Events are posted one way, while device
 * queries and the rewarded-advertisement test read the reply returned by the call itself. Later
 * answers enter through the exported function at the end and go to the registered listener, if
 * there is one.
 */
#include "game/net/activity_wrapper.h"

#include <json/value.h>

#include "engine/base/log.h"
#include "game/net/json_text.h"
#include "game/net/platform_call.h"

namespace game::NativeWrapper {

namespace {

constexpr std::string_view kBannerEvent = "ADMOBBANNER";

std::string EventText(const char* event, const char* value) {
  Json::Value message(Json::objectValue);
  message["EVENT"] = event ? event : "";
  message["VALUE"] = value ? value : "";
  return json::Styled(message);
}

}  // namespace

ZelvanWrapperResult::~ZelvanWrapperResult() {
  ZelvanWrapper* wrapper = ZelvanWrapper::existing();
  // Uses the existing wrapper so that destroying a listener does not create one. The comparison
  // protects a listener registered later.
  if (wrapper && wrapper->callBack() == this) wrapper->setCallBack(nullptr);
}

ZelvanWrapper::~ZelvanWrapper() {
  if (live_ == this) live_ = nullptr;
}

void ZelvanWrapper::sendEvent(const char* event, const char* value) {
  engine::Log("activity event {}", event ? event : "");
  // The null tests come first because a string view must not be built from null. Any banner value
  // other than "ON" counts as hidden.
  if (event && value && std::string_view(event) == kBannerEvent) banner_showing_ = std::string_view(value) == "ON";
  CallStaticBool(kActivityClass, "handleNativeMessage", EventText(event, value));
}

bool ZelvanWrapper::IsAliveRewardAd() {
  std::optional<std::string> answer =
      CallStaticString(kActivityClass, "doNativeMessage", EventText("ALIVEREWARDAD", ""));
  // No answer, unreadable JSON and a missing "RESULT" all end as false.
  if (!answer) return false;
  std::optional<Json::Value> parsed = json::Parse(*answer);
  return parsed && json::IntOr(*parsed, "RESULT", 0) == 1;
}

// Returns an empty string on failure, which a caller cannot tell from an empty "VALUE".
std::string ZelvanWrapper::QueryValue(const char* event) {
  std::optional<std::string> answer = CallStaticString(kActivityClass, "doNativeMessage", EventText(event, ""));
  if (!answer) return {};
  std::optional<Json::Value> parsed = json::Parse(*answer);
  if (!parsed || json::IntOr(*parsed, "RESULT", 0) != 1) return {};
  return json::StringOr(*parsed, "VALUE");
}

std::string ZelvanWrapper::getDeviceId() { return QueryValue("getDeviceID"); }
std::string ZelvanWrapper::getLanguage() { return QueryValue("getLanguage"); }

void ZelvanWrapper::onMessageResult(const char* text) {
  if (listener_) listener_->onNativeResult(text ? text : "");
}

}  // namespace game::NativeWrapper

extern "C" void Java_org_torvikan_game_GameActivity_nativeOnResult(const char* json) {
  game::NativeWrapper::ZelvanWrapper::getInstance()->onMessageResult(json);
}
