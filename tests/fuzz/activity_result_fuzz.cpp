// Any text through the activity's result entry, to a listener that parses it as the screens do.
#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/net/activity_wrapper.h"
#include "game/net/json_text.h"

namespace {

class Listener final : public game::NativeWrapper::ZelvanWrapperResult {
 public:
  void onNativeResult(const char* json) override {
    if (auto answer = game::json::Parse(json)) {
      game::json::StringOr(*answer, "EVENT");
      game::json::IntOr(*answer, "RESULT", 0);
      game::json::IntOr(game::json::ObjectOr(*answer, "VALUE"), "amount", 0);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Listener listener;
  game::NativeWrapper::ZelvanWrapper::getInstance()->setCallBack(&listener);
  const std::string text(reinterpret_cast<const char*>(data), size);
  Java_org_torvikan_game_GameActivity_nativeOnResult(text.c_str());
  return 0;
}
