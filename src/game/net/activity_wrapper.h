// The game's end of the bridge to the app's own activity: advertisements, the platform's start, store reviews, other
// apps.
//
// Events {"EVENT", "VALUE"} go to the platform class `kActivityClass`; its asynchronous answers {"EVENT", "RESULT",
// "VALUE"} come back through the result entry to the one registered listener, which stays registered after each
// answer until another registration or a clear. A listener that is destroyed while registered clears the slot.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "game/model/singleton.h"

namespace game::NativeWrapper {

class ZelvanWrapperResult {
 public:
  ZelvanWrapperResult() = default;
  ZelvanWrapperResult(const ZelvanWrapperResult&) = delete;
  ZelvanWrapperResult& operator=(const ZelvanWrapperResult&) = delete;
  // Clears the registration when it still names this listener.
  virtual ~ZelvanWrapperResult();
  // The answer's JSON text as the activity sent it; the listener parses it and must expect anything.
  virtual void onNativeResult(const char* json) = 0;
};

class ZelvanWrapper final : public ISingleton<ZelvanWrapper> {
 public:
  static constexpr std::string_view kActivityClass = "org/torvikan/game/GameActivity";

  static ZelvanWrapper* getInstance() { return GetInstance(); }
  static ZelvanWrapper* existing() { return live_; }
  ~ZelvanWrapper() override;

  // The last registration wins; null clears it.
  void setCallBack(ZelvanWrapperResult* listener) { listener_ = listener; }
  ZelvanWrapperResult* callBack() const { return listener_; }

  // Posts {"EVENT": event, "VALUE": value}; fire and forget.
  void sendEvent(const char* event, const char* value);
  // Whether the banner advertisement was last asked to show ("ADMOBBANNER" "ON") and not yet to go.
  bool IsBannerShowing() const { return banner_showing_; }
  // Whether a rewarded advertisement is ready: true only for an answer whose "RESULT" is 1.
  bool IsAliveRewardAd();
  std::string getDeviceId();
  std::string getLanguage();

  // The result entry's work: hands `text` to the registered listener, if any.
  void onMessageResult(const char* text);

 private:
  friend class ISingleton<ZelvanWrapper>;
  ZelvanWrapper() { live_ = this; }
  std::string QueryValue(const char* event);

  static inline ZelvanWrapper* live_ = nullptr;
  ZelvanWrapperResult* listener_ = nullptr;
  bool banner_showing_ = false;
};

}  // namespace game::NativeWrapper

// The entry through which the activity hands back an answer. Main thread.
extern "C" void Java_org_torvikan_game_GameActivity_nativeOnResult(const char* json);
