// A fresh director that draws for real, into a hidden window, with the caches emptied and the system's Nanum fonts on
// the search path. Set TORVIKAN_TEST_PICTURES to a folder to keep every picture that `Frame` reads back.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace test {

// A font of the system that draws Latin and Hangul.
inline constexpr const char* kTestFont = "NanumSquareRoundB.ttf";

// The pixels of one frame, addressed in design space.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // The pixel under a design-space point (y up).
  engine::Color4B At(float x, float y) const;
  // Whether the pixel under a design-space point differs from `background` by more than `tolerance` in a channel.
  bool Marked(float x, float y, engine::Color4B background, int tolerance = 24) const;
  // The design-space box around every pixel inside `within` that differs from `background`; empty when none does.
  engine::Rect MarkedBox(engine::Color4B background, const engine::Rect& within = {{0, 0}, engine::kDesignSize},
                         int tolerance = 24) const;
};

// A pixel that a picture should show: its place in design space, its colour, and what it stands for.
struct Probe {
  float x, y;
  engine::Color4B expected;
  const char* what;
};
// Checks each probe, allowing `tolerance` in each channel.
void ExpectProbes(const Picture& picture, std::span<const Probe> probes, int tolerance = 12);
// Checks that every visible text under `root` with a text area fits inside it; `name` names the picture.
void ExpectTextsFit(engine::Node* root, const std::string& name);

class RenderTest : public EngineTest {
 protected:
  // `width` by `height` output pixels; the design size by default, so that one point is one pixel.
  explicit RenderTest(int width = 1280, int height = 720);
  ~RenderTest() override;

  engine::SdlRenderer& sdl() { return *renderer_; }
  // Draws the running scene on `background` and reads it back; `name` names the kept picture.
  Picture Frame(const std::string& name, engine::Color4B background = {0, 0, 0, 255});

 private:
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::vector<std::filesystem::path> search_paths_;
};

}  // namespace test
