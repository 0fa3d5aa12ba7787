// SDL's video and events for the life of the program.
#pragma once

#include <string>

namespace desktop {

class SdlVideo final {
 public:
  enum class Need {
    kDisplay,  // a display server, unless SDL_VIDEODRIVER names another driver
    kAny,      // whatever SDL_VIDEODRIVER names
  };

  explicit SdlVideo(Need need = Need::kAny);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool ok() const { return ok_; }
  // Why the display could not be opened.
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  std::string error_;
};

}  // namespace desktop
