/*
 * Opens an SDL window and its renderer when the engine's view asks for them, through the opener
 * that the constructor installs. `Open` hands the renderer to the director and, on screen, the
 * window to the message boxes; the destructor takes both back before it destroys them.
 */
#include "desktop/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/platform/message_box.h"

namespace desktop {

Window::Window(Kind kind, bool fullscreen) : kind_(kind), fullscreen_(fullscreen) {
  // The opener keeps a pointer to this object, which therefore must not move and clears the opener
  // in its destructor.
  engine::View::SetOpener([this](engine::View& view) { return Open(view); });
}

Window::~Window() {
  engine::View::SetOpener(nullptr);
  auto* director = engine::Director::getInstance();
  // Only this window's own renderer is withdrawn; one that was set since stays.
  if (director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
  // The renderer draws into the window, so it goes first.
  renderer_.reset();
  if (window_) {
    if (kind_ == Kind::kOnScreen) engine::SetMessageBoxWindow(nullptr);
    SDL_DestroyWindow(window_);
  }
}

bool Window::Open(engine::View& view) {
  const auto& attributes = engine::View::getContextAttributes();
  // SDL reads these attributes when it creates a window or context, so they are set before both.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);

  // Offscreen, SDL would otherwise show the software frame through a GL renderer of its own, which nobody sees.
  if (kind_ == Kind::kOffscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 flags = kind_ == Kind::kOffscreen ? SDL_WINDOW_HIDDEN
                                                 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                                       (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  const auto& frame = view.getFrameSize();
  window_ = SDL_CreateWindow(view.getTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(frame.width), static_cast<int>(frame.height), flags);
  // On either failure `error_` keeps the reason and `isOpen` stays false. A window without a
  // renderer is left for the destructor.
  if (!window_) {
    error_ = fmt::format("cannot open a window ({})", SDL_GetError());
    return false;
  }
  renderer_ =
      kind_ == Kind::kOffscreen ? engine::SdlRenderer::CreateOffscreen(window_) : engine::SdlRenderer::Create(window_);
  if (!renderer_) {
    error_ = fmt::format("cannot draw in the window ({})", SDL_GetError());
    return false;
  }
  // The window may differ from the size asked for, as in fullscreen, so the view takes the real
  // one.
  UpdateFrameSize(view);
  engine::Director::getInstance()->setRenderer(renderer_.get());
  // The system's notices (a network error) stand over the window that the player sees.
  if (kind_ == Kind::kOnScreen) engine::SetMessageBoxWindow(window_);
  return true;
}

void Window::UpdateFrameSize(engine::View& view) const {
  if (!window_) return;
  int width = 0, height = 0;
  // On a high-density display this size can be smaller than the drawable's size in pixels.
  SDL_GetWindowSize(window_, &width, &height);
  view.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace desktop
