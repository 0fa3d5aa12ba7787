#include "desktop/sdl_video.h"

#include <SDL.h>

#include <cstdlib>

namespace desktop {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The display servers that the environment points at, in SDL's order of preference; empty when there are none.
std::string DisplayDrivers() {
  std::string drivers;
  if (IsSet("DISPLAY")) drivers = "x11";
  if (IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

}  // namespace

SdlVideo::SdlVideo(Need need) {
  // Unless SDL_VIDEODRIVER says otherwise, only a display server will do: SDL would otherwise fall back to drawing
  // offscreen, and some of the kinds it probes on the way print complaints of their own.
  if (need == Need::kDisplay && !IsSet("SDL_VIDEODRIVER")) {
    const std::string drivers = DisplayDrivers();
    if (drivers.empty()) {
      error_ = "neither DISPLAY nor WAYLAND_DISPLAY is set";
      return;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!ok_) error_ = SDL_GetError();
}

SdlVideo::~SdlVideo() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace desktop
