/*
 * Draws the running scene offscreen, reads the pixels back as a Picture and checks them in design
 * coordinates. Design y grows upwards while picture rows run downwards, so lookups flip y and
 * scale to the picture's size. Without a renderer, Frame returns a default Picture and draws
 * nothing.
 */
#include "support/render_fixture.h"

#include <cstdlib>
#include <cstring>

#include "engine/files/file_utils.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture_cache.h"
#include "engine/text/font_cache.h"
#include "engine/ui/text.h"

namespace test {

namespace {

// These caches are global, so they are emptied before and after each test; otherwise frames,
// textures and fonts would pass from one test to the next.
void EmptyCaches() {
  engine::SpriteFrameCache::getInstance()->removeAll();
  engine::TextureCache::getInstance()->removeAllTextures();
  engine::FontCache::getInstance()->Clear();
}

}  // namespace

engine::Color4B Picture::At(float x, float y) const {
  // The clamp matters at the edges: x equal to the design width gives `width`, one past the last
  // column, and y = 0 gives `height`, one past the last row.
  const int px = std::clamp(static_cast<int>(x * width / engine::kDesignSize.width), 0, width - 1);
  const int py = std::clamp(static_cast<int>((engine::kDesignSize.height - y) * height / engine::kDesignSize.height), 0,
                            height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool Picture::Marked(float x, float y, engine::Color4B background, int tolerance) const {
  // Alpha is not compared, and a difference of exactly `tolerance` still counts as background.
  const engine::Color4B c = At(x, y);
  return std::abs(c.r - background.r) > tolerance || std::abs(c.g - background.g) > tolerance ||
         std::abs(c.b - background.b) > tolerance;
}

engine::Rect Picture::MarkedBox(engine::Color4B background, const engine::Rect& within, int tolerance) const {
  const float sx = engine::kDesignSize.width / width, sy = engine::kDesignSize.height / height;
  // Starts as an inside-out box, so the first marked pixel sets all four sides and x1 stays -1
  // when there is none.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Tests the pixel's centre, turned into design coordinates.
      if (!within.containsPoint({(x + 0.5f) * sx, engine::kDesignSize.height - (y + 0.5f) * sy})) continue;
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      if (std::abs(p[0] - background.r) <= tolerance && std::abs(p[1] - background.g) <= tolerance &&
          std::abs(p[2] - background.b) <= tolerance) {
        continue;
      }
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  // x1 and y1 are inclusive, hence the + 1. At scale 1 and height 100, rows 20 to 29 give a bottom
  // of 70 and a height of 10.
  return {x0 * sx, engine::kDesignSize.height - (y1 + 1) * sy, (x1 + 1 - x0) * sx, (y1 + 1 - y0) * sy};
}

void ExpectTextsFit(engine::Node* root, const std::string& name) {
  root->walkInDrawOrder([&](engine::Node* child) {
    auto* text = dynamic_cast<engine::Text*>(child);
    if (!text || text->getString().empty() || !text->isVisibleOnScreen()) return;
    const engine::Size laid = text->getVirtualRenderer()->getTextSize();
    // A text without a set area width has no box to overflow; the others get one unit of slack.
    if (text->getTextAreaSize().width > 0) {
      EXPECT_LE(laid.height, text->getTextAreaSize().height + 1) << name << ": " << text->getName() << " is cut";
      EXPECT_LE(laid.width, text->getTextAreaSize().width + 1) << name << ": " << text->getName() << " is cut";
    }
  });
}

void ExpectProbes(const Picture& picture, std::span<const Probe> probes, int tolerance) {
  for (const Probe& probe : probes) {
    const engine::Color4B c = picture.At(probe.x, probe.y);
    EXPECT_NEAR(c.r, probe.expected.r, tolerance) << probe.what;
    EXPECT_NEAR(c.g, probe.expected.g, tolerance) << probe.what;
    EXPECT_NEAR(c.b, probe.expected.b, tolerance) << probe.what;
  }
}

RenderTest::RenderTest(int width, int height) : renderer_(engine::SdlRenderer::CreateOffscreen(width, height)) {
  EmptyCaches();
  auto* files = engine::FileUtils::getInstance();
  // Saved before the font folder is added, so the destructor restores the list without it.
  search_paths_ = files->getSearchPaths();
  files->addSearchPath("/usr/share/fonts/truetype/nanum");
  if (renderer_) director().setRenderer(renderer_.get());
}

RenderTest::~RenderTest() {
  // The director has to let go of the scene and renderer first, as `renderer_` is destroyed once
  // this body ends.
  engine::Director::Reset();
  EmptyCaches();
  engine::FileUtils::getInstance()->setSearchPaths(search_paths_);
}

Picture RenderTest::Frame(const std::string& name, engine::Color4B background) {
  Picture picture;
  if (!renderer_) return picture;
  renderer_->BeginFrame(background);
  if (auto* scene = director().getRunningScene()) scene->visit(engine::DrawContext{*renderer_});
  renderer_->EndFrame();
  picture.rgba = renderer_->ReadPixels(picture.width, picture.height);
  if (const char* folder = std::getenv("TORVIKAN_TEST_PICTURES")) {
    engine::SavePng(picture.rgba, picture.width, picture.height, std::filesystem::path(folder) / (name + ".png"));
  }
  return picture;
}

}  // namespace test
