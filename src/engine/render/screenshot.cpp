/*
 * Draws a new frame through the director, reads it back from the same renderer and writes it out.
 */
#include "engine/render/screenshot.h"

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

bool SaveScreenshot(const std::filesystem::path& path) {
  Director* director = Director::getInstance();
  Renderer* renderer = director->getRenderer();
  // The renderer is checked first, so `Draw` is not called without one. Drawing must come before
  // the read for the picture to show the scene as it is now.
  if (!renderer || director->Draw() < 0) {
    Warn(fmt::format("{}: nothing draws, so there is no picture", path.string()));
    return false;
  }
  int width = 0, height = 0;
  const std::vector<uint8_t> rgba = renderer->ReadPixels(width, height);
  if (rgba.empty()) {
    Warn(fmt::format("{}: this renderer cannot read its pictures back", path.string()));
    return false;
  }
  return SavePng(rgba, width, height, path);
}

}  // namespace engine
