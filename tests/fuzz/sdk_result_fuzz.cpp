// Any text through the account SDK's result entry, with a listener pending.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/net/sdk_wrapper.h"

namespace {

class Listener final : public game::VellixSDK2::IonVellixSDKResult {
 public:
  void onVellixSDKResult(int, int, int, int, const char*, const Json::Value*) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Listener listener;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto* sdk = game::VellixSDK2::VellixSDKWrapper::getInstance();
  // Asked anew for each input, so that a listener is waiting every time.
  sdk->requestLogin(&listener, 5, 1);
  // A leading '!' makes the first argument true and stays in the text; the size check keeps empty
  // input from being read.
  Java_com_corvanta_sdk2_wrapper_VellixSDKWrapper_nativeOnVellixResult(size > 0 && data[0] == '!', text.c_str());
  return 0;
}
