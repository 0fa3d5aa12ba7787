#include "desktop/frame_loop.h"

#include <SDL.h>

#include "desktop/window.h"
#include "engine/app/application.h"
#include "engine/app/director.h"
#include "engine/base/log.h"

namespace desktop {
namespace {

// How long the loop sleeps on the event queue while nothing is drawn, in milliseconds.
constexpr int kIdleWaitMs = 100;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

void FrameLoop::Run() {
  auto* director = engine::Director::getInstance();
  Uint64 last = SDL_GetPerformanceCounter();
  for (;;) {
    SyncTextInput();
    SDL_Event event;
    if (!director->isAnimating() && SDL_WaitEventTimeout(&event, kIdleWaitMs) && !HandleEvent(event)) return;
    while (SDL_PollEvent(&event)) {
      if (!HandleEvent(event)) return;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    director->Advance(Seconds(now - last));
    last = now;
    if (director->hasEnded()) return;
    if (!director->isAnimating()) continue;
    director->Draw();  // shown at the next refresh
    if (!first_frame_drawn_) engine::Log("first frame drawn");
    first_frame_drawn_ = true;

    // Without a refresh to wait for, a frame is held to the application's interval rather than spun.
    const double spent = Seconds(SDL_GetPerformanceCounter() - now);
    const double spare = app_.getAnimationInterval() - spent;
    if (spare > 0.002) SDL_Delay(static_cast<Uint32>((spare - 0.001) * 1000));
  }
}

void FrameLoop::SyncTextInput() {
  // SDL starts with text input on; it should be on only while a text field has the focus.
  const bool wanted = engine::Director::getInstance()->getTextInputReceiver() != nullptr;
  if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

bool FrameLoop::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return false;
  if (event.type == SDL_WINDOWEVENT) {
    HandleWindowEvent(event.window.event);
    return true;
  }
  if (!in_background_) input_.Handle(event, *app_.getView());
  return true;
}

void FrameLoop::HandleWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: window_.UpdateFrameSize(*app_.getView()); break;
    // A window manager may hide a window (unmap it) rather than minimise it, or do both; either way nobody sees it.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      if (in_background_) break;
      in_background_ = true;
      app_.onEnterBackground();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (!in_background_) break;
      in_background_ = false;
      app_.onEnterForeground();
      break;
    default: break;
  }
}

}  // namespace desktop
