/*
 * Ties the account SDK and the activity to their bridges for the life of one object, giving both
 * the same device id.
 */
#include "desktop/platform/local_platform.h"

#include "game/net/activity_wrapper.h"
#include "game/net/json_text.h"
#include "game/net/sdk_wrapper.h"

namespace desktop {

namespace {

// Asks through the bridge's own message; empty when no answer comes back.
std::string DeviceIdOf(LocalAccountSdk& sdk) {
  std::optional<std::string> answer = sdk.CallString("doNativeMessage", R"({"func": "getDeviceId"})");
  std::optional<Json::Value> parsed = answer ? game::json::Parse(*answer) : std::nullopt;
  return parsed ? game::json::StringOr(game::json::ObjectOr(*parsed, "result"), "deviceId") : std::string();
}

}  // namespace

// `sdk_` is declared before `activity_` and so is built first, which the device id needs.
LocalPlatform::LocalPlatform(const std::filesystem::path& folder) : sdk_(folder), activity_(DeviceIdOf(sdk_)) {
  game::RegisterPlatformClass(game::VellixSDK2::VellixSDKWrapper::kBridgeClass, &sdk_);
  game::RegisterPlatformClass(game::NativeWrapper::ZelvanWrapper::kActivityClass, &activity_);
}

LocalPlatform::~LocalPlatform() {
  // The bridges were given pointers to the members, so both are withdrawn before the members are
  // destroyed.
  game::RegisterPlatformClass(game::VellixSDK2::VellixSDKWrapper::kBridgeClass, nullptr);
  game::RegisterPlatformClass(game::NativeWrapper::ZelvanWrapper::kActivityClass, nullptr);
}

}  // namespace desktop
