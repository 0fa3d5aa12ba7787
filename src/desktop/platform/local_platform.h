// The desktop's platform side: the local account SDK and activity, registered behind the two bridges for as long as
// this object lives.
#pragma once

#include <filesystem>

#include "desktop/platform/local_account_sdk.h"
#include "desktop/platform/local_activity.h"

namespace desktop {

class LocalPlatform final {
 public:
  // Keeps the accounts in `folder` (the writable folder's "platform" folder in the game).
  explicit LocalPlatform(const std::filesystem::path& folder);
  ~LocalPlatform();
  LocalPlatform(const LocalPlatform&) = delete;
  LocalPlatform& operator=(const LocalPlatform&) = delete;

  LocalAccountSdk& sdk() { return sdk_; }
  LocalActivity& activity() { return activity_; }

 private:
  LocalAccountSdk sdk_;
  LocalActivity activity_;
};

}  // namespace desktop
