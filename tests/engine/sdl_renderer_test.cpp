#include "engine/render/sdl_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/sprite/texture_cache.h"
#include "support/temp_dir.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Rect;
using engine::SdlRenderer;
using engine::Vertex;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// A design-space rectangle as two triangles.
void DrawRect(engine::Renderer& renderer, const Rect& r, Color4B color, const engine::Texture* texture = nullptr,
              BlendMode blend = BlendMode::kNormal) {
  const Vertex v[4] = {{{r.getMinX(), r.getMinY()}, color, {0, 1}},
                       {{r.getMaxX(), r.getMinY()}, color, {1, 1}},
                       {{r.getMaxX(), r.getMaxY()}, color, {1, 0}},
                       {{r.getMinX(), r.getMaxY()}, color, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  renderer.DrawTriangles(texture, v, indices, blend);
}

class SdlRendererTest : public ::testing::Test {
 protected:
  // Half the design size, so one pixel is two points.
  SdlRendererTest() : renderer_(SdlRenderer::CreateOffscreen(640, 360)) {}

  // The pixel of the last frame under a design-space point.
  Color4B At(float x, float y) {
    if (pixels_.empty()) pixels_ = renderer_->ReadPixels(width_, height_);
    const int px = static_cast<int>(x * width_ / 1280), py = static_cast<int>((720 - y) * height_ / 720);
    const uint8_t* p = &pixels_[(static_cast<size_t>(py) * width_ + px) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void Begin(Color4B clear = kBlack) {
    pixels_.clear();
    renderer_->BeginFrame(clear);
  }

  std::unique_ptr<SdlRenderer> renderer_;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

void ExpectNear(Color4B actual, Color4B expected, int tolerance, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(SdlRendererTest, DrawsColourAndTexturesUprightAndBatchesByTexture) {
  ASSERT_TRUE(renderer_);
  // A 2 by 2 picture: red, green on the top row; blue, white below.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto texture = renderer_->CreateTexture(2, 2, rgba);
  ASSERT_TRUE(texture);
  Begin();
  DrawRect(*renderer_, {0, 0, 640, 360}, kRed);
  DrawRect(*renderer_, {640, 0, 640, 360}, kGreen);  // same batch: flat colour again
  DrawRect(*renderer_, {640, 360, 640, 360}, kBlack, nullptr);
  DrawRect(*renderer_, {640, 360, 640, 360}, {255, 255, 255, 255}, texture.get());
  EXPECT_EQ(renderer_->EndFrame(), 2);

  struct Case {
    float x, y;
    Color4B expected;
    const char* what;
  };
  const Case cases[] = {
      {100, 100, kRed, "flat quad at the bottom left"},
      {1000, 100, kGreen, "flat quad at the bottom right"},
      {100, 600, kBlack, "clear colour at the top left"},
      {700, 700, kRed, "texture's top-left texel at the top"},
      {1260, 700, kGreen, "texture's top-right texel"},
      {700, 380, kBlue, "texture's bottom-left texel"},
      {1260, 380, {255, 255, 255, 255}, "texture's bottom-right texel"},
  };
  for (const Case& c : cases) ExpectNear(At(c.x, c.y), c.expected, 8, c.what);
}

TEST_F(SdlRendererTest, BlendsStraightAlphaAndAdds) {
  ASSERT_TRUE(renderer_);
  const std::vector<uint8_t> half_white(4 * 4 * 4, 255);
  std::vector<uint8_t> translucent = half_white;
  for (size_t i = 3; i < translucent.size(); i += 4) translucent[i] = 128;
  auto texture = renderer_->CreateTexture(4, 4, translucent);
  Begin({0, 0, 200, 255});
  DrawRect(*renderer_, {0, 0, 400, 720}, {255, 0, 0, 128});  // half red over blue
  DrawRect(*renderer_, {400, 0, 400, 720}, {0, 100, 0, 255}, nullptr, BlendMode::kAdditive);
  DrawRect(*renderer_, {800, 0, 480, 720}, {255, 255, 255, 255}, texture.get());  // texel alpha halves it
  renderer_->EndFrame();
  ExpectNear(At(200, 360), {128, 0, 100, 255}, 3, "normal blending");
  ExpectNear(At(600, 360), {0, 100, 200, 255}, 3, "additive blending");
  ExpectNear(At(1000, 360), {128, 128, 228, 255}, 3, "translucent texture");
}

TEST_F(SdlRendererTest, NestedClipsIntersectAndEndWithTheirPop) {
  ASSERT_TRUE(renderer_);
  Begin();
  renderer_->PushClip({200, 200, 600, 400});
  renderer_->PushClip({400, 0, 1280, 500});  // leaves 400..800 by 200..500
  DrawRect(*renderer_, {0, 0, 1280, 720}, kRed);
  renderer_->PopClip();
  DrawRect(*renderer_, {0, 0, 1280, 100}, kGreen);  // only 200..800 by 0..100 lies in the outer clip: nothing
  renderer_->PopClip();
  DrawRect(*renderer_, {0, 650, 1280, 70}, kBlue);
  renderer_->EndFrame();
  ExpectNear(At(500, 300), kRed, 0, "inside both clips");
  ExpectNear(At(300, 300), kBlack, 0, "inside the outer clip only");
  ExpectNear(At(500, 550), kBlack, 0, "above the inner clip");
  ExpectNear(At(850, 300), kBlack, 0, "right of both");
  ExpectNear(At(500, 50), kBlack, 0, "below the outer clip");
  ExpectNear(At(100, 700), kBlue, 0, "after the last pop");
}

TEST(SdlRendererStretch, FillsAnOutputOfAnotherAspect) {
  auto renderer = SdlRenderer::CreateOffscreen(300, 400);
  ASSERT_TRUE(renderer);
  renderer->BeginFrame(kBlack);
  DrawRect(*renderer, {0, 0, 1280, 720}, kGreen);
  renderer->EndFrame();
  int w = 0, h = 0;
  const auto rgba = renderer->ReadPixels(w, h);
  ASSERT_EQ(w, 300);
  ASSERT_EQ(h, 400);
  for (int corner : {0, w - 1, w * (h - 1), w * h - 1}) EXPECT_EQ(rgba[static_cast<size_t>(corner) * 4 + 1], 255);
}

TEST(SavePng, WritesAPictureThatReadsBack) {
  test::TempDir dir;
  const std::vector<uint8_t> rgba = {10, 20, 30, 255, 40, 50, 60, 128};
  const auto path = dir.path() / "shots" / "a.png";
  ASSERT_TRUE(engine::SavePng(rgba, 2, 1, path));
  int w = 0, h = 0;
  std::vector<uint8_t> back;
  ASSERT_TRUE(engine::DecodeImageFile(path.string(), w, h, back));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(back, rgba);
  EXPECT_FALSE(engine::SavePng({}, 2, 1, dir.path() / "b.png"));
}

}  // namespace
