#include "desktop/sdl_video.h"

#include <SDL.h>

namespace desktop {

SdlVideo::SdlVideo() {
  // The game draws its own pointer-free screens; a screensaver should not cut into a run.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!ok_) error_ = SDL_GetError();
}

SdlVideo::~SdlVideo() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace desktop
