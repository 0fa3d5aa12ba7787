// The program's main loop: window events in, fixed game steps for the real time that passed, one drawn frame shown
// in step with the screen's refresh.
//
// Minimising or hiding the window sends the game to the background (the application's hook stops the director's
// animation); restoring or showing it brings the game back. The verbose log notes the first frame drawn, so that the
// time from launch to a picture can be measured. While the director is not animating nothing is stepped or drawn, and
// the loop sleeps on the event queue.
#pragma once

#include "desktop/input_translator.h"

namespace engine {
class Application;
}

namespace desktop {

class Window;

class FrameLoop final {
 public:
  FrameLoop(Window& window, engine::Application& app) : window_(window), app_(app) {}

  // Runs until the window is closed or the game ends.
  void Run();

 private:
  // False when the program should stop.
  bool HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(uint8_t event);
  // Turns the window's text input on while a text field has the focus, and off otherwise.
  void SyncTextInput();

  Window& window_;
  engine::Application& app_;
  InputTranslator input_;
  bool in_background_ = false;
  bool first_frame_drawn_ = false;
};

}  // namespace desktop
