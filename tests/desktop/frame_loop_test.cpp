#include "desktop/frame_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "desktop/sdl_video.h"
#include "desktop/window.h"
#include "engine/app/application.h"
#include "support/engine_fixture.h"

namespace {

// Records its hooks and, like the game, stops the frames in the background.
class RecordingApp final : public engine::Application {
 public:
  bool onLaunched() override { return true; }
  void onEnterBackground() override {
    hooks += "background ";
    engine::Director::getInstance()->stopAnimation();
  }
  void onEnterForeground() override {
    hooks += "foreground ";
    engine::Director::getInstance()->startAnimation();
  }
  std::string hooks;
};

void PushWindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

class FrameLoopTest : public test::EngineTest {
 protected:
  desktop::SdlVideo video_;  // SDL_VIDEODRIVER=offscreen in the tests' environment
};

// Minimised or hidden (a window manager may unmap a window instead of minimising it, or send both) is the
// background; restored, maximised or shown again is the foreground. Each hook comes once however many events come.
TEST_F(FrameLoopTest, AWindowOutOfSightIsTheBackgroundAndBackInSightTheForeground) {
  ASSERT_TRUE(video_.ok()) << video_.error();
  const struct {
    Uint8 away;
    Uint8 back;
  } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
               {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
               {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}};
  for (const auto& c : cases) {
    RecordingApp app;
    app.setView(engine::View::create("test", {0, 0, 1280, 720}, 1));
    desktop::Window window(desktop::Window::Kind::kOffscreen, false);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PushWindowEvent(c.away);
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    PushWindowEvent(c.away);
    PushWindowEvent(c.back);
    PushWindowEvent(c.back);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    desktop::FrameLoop(window, app).Run();
    EXPECT_EQ(app.hooks, "background foreground ") << int{c.away} << " then " << int{c.back};
    EXPECT_TRUE(director().isAnimating());
  }
}

}  // namespace
