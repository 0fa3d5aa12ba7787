/*
 * Sends a notice to one of three places: the installed handler, a native SDL box, or the log as a
 * warning. The window and handler are plain globals, set beforehand through the two setters.
 */
#include "engine/platform/message_box.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

SDL_Window* box_window = nullptr;
std::function<void(std::string_view, std::string_view)> box_handler;

// Whether a box would be seen by someone who can answer it.
bool HasDisplay() {
  if (!box_window || !SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string_view name(driver);
  return name != "offscreen" && name != "dummy";
}

}  // namespace

void MessageBox(std::string_view text, std::string_view title) {
  if (box_handler) return box_handler(text, title);
  if (HasDisplay()) {
    Log("message box: {}: {}", title, text);
    // SDL needs NUL-terminated text, which a string_view does not promise.
    const std::string title_text(title);
    const std::string body_text(text);
    // Zero means the box was shown; on failure the notice still goes out as the warning below.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title_text.c_str(), body_text.c_str(), box_window) == 0) return;
    Log("message box not shown: {}", SDL_GetError());
  }
  Warn(fmt::format("{}: {}", title, text));
}

void SetMessageBoxWindow(SDL_Window* window) { box_window = window; }

void SetMessageBoxHandler(std::function<void(std::string_view text, std::string_view title)> handler) {
  box_handler = std::move(handler);
}

}  // namespace engine
