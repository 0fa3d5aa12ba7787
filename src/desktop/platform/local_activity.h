// The app activity of the desktop: the platform's start and the advertisements, of which there are none.
//
// It answers the activity bridge's events on a later frame, in order, also while the director is paused, through
// the activity's result entry: "INITZELVAN" (the platform is up), "SHOWAD" (the interstitial closes at once) and
// "SHOWREWARDAD" (the placement echoed with an amount of 1: the reward is simply granted). Other events get no
// answer. Of the queries, a rewarded advertisement is always ready, and the device id and language are answered.
#pragma once

#include <string>
#include <string_view>

#include "game/net/platform_call.h"

namespace desktop {

class LocalActivity final : public game::PlatformClass {
 public:
  explicit LocalActivity(std::string device_id) : device_id_(std::move(device_id)) {}

  std::optional<std::string> CallString(std::string_view method, std::string_view argument) override;
  bool CallBool(std::string_view method, std::string_view argument) override;

  // While failing, the platform does not start, advertisements fail to show and none is ready.
  void set_failing(bool failing) { failing_ = failing; }

 private:
  std::string device_id_;
  bool failing_ = false;
};

}  // namespace desktop
