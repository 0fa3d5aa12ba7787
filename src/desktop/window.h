// The game's window and the renderer that draws into it. It opens when the game creates its view.
#pragma once

#include <memory>
#include <string>

#include "engine/app/view.h"
#include "engine/render/sdl_renderer.h"

struct SDL_Window;

namespace desktop {

class Window final {
 public:
  enum class Kind {
    kOnScreen,   // a resizable window shown on the display, presented in step with its refresh
    kOffscreen,  // a hidden surface of the view's size, drawn as fast as possible (SDL_VIDEODRIVER=offscreen)
  };

  // Installs itself as the engine's view opener; the window opens when the game creates its view.
  Window(Kind kind, bool fullscreen);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool isOpen() const { return renderer_ != nullptr; }
  // Why the window could not be opened, once it has been tried.
  const std::string& error() const { return error_; }
  engine::SdlRenderer* renderer() const { return renderer_.get(); }
  SDL_Window* sdl() const { return window_; }
  // Reads the window's size in points into the view.
  void UpdateFrameSize(engine::View& view) const;

 private:
  bool Open(engine::View& view);

  Kind kind_;
  bool fullscreen_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::string error_;
};

}  // namespace desktop
