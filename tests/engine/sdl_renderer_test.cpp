/*
 * Draws into an offscreen SDL renderer, reads the pixels back and compares them with the colours
 * expected at chosen points. Each drawing test opens a frame, draws in design space, closes the
 * frame and only then reads; EndFrame also returns the number of batches. Design space is 1280 by
 * 720 with y upwards, while picture rows run from the top down. The last test saves a small
 * picture as PNG and decodes it again, with no renderer involved.
 */
#include "engine/render/sdl_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/sprite/texture_cache.h"
#include "support/render_fixture.h"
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
constexpr Color4B kWhite{255, 255, 255, 255};

// A design-space rectangle as two triangles.
void DrawRect(engine::Renderer& renderer, const Rect& r, Color4B color, const engine::Texture* texture = nullptr,
              BlendMode blend = BlendMode::kNormal) {
  // Corners run counter-clockwise from the bottom left. v is 1 at the bottom and 0 at the top
  // because picture rows run downwards while design y grows upwards; swapped, textures would come
  // out upside down. The six indices split the rectangle along the diagonal from corner 0 to
  // corner 2.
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

  // The last frame.
  test::Picture Read() {
    test::Picture picture;
    picture.rgba = renderer_->ReadPixels(picture.width, picture.height);
    return picture;
  }
  void Begin(Color4B clear = kBlack) { renderer_->BeginFrame(clear); }

  // May be null, so each test asserts it before its first frame.
  std::unique_ptr<SdlRenderer> renderer_;
};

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
  // Two batches: the three untextured quads together, whatever their colour, then the textured
  // one.
  EXPECT_EQ(renderer_->EndFrame(), 2);

  const test::Probe probes[] = {
      {100, 100, kRed, "flat quad at the bottom left"},
      {1000, 100, kGreen, "flat quad at the bottom right"},
      {100, 600, kBlack, "clear colour at the top left"},
      {700, 700, kRed, "texture's top-left texel at the top"},
      {1260, 700, kGreen, "texture's top-right texel"},
      {700, 380, kBlue, "texture's bottom-left texel"},
      {1260, 380, {255, 255, 255, 255}, "texture's bottom-right texel"},
  };
  test::ExpectProbes(Read(), probes, 8);
}

TEST_F(SdlRendererTest, BlendsStraightAlphaAndAdds) {
  ASSERT_TRUE(renderer_);
  const std::vector<uint8_t> half_white(4 * 4 * 4, 255);
  std::vector<uint8_t> translucent = half_white;
  for (size_t i = 3; i < translucent.size(); i += 4) translucent[i] = 128;
  auto texture = renderer_->CreateTexture(4, 4, translucent);
  Begin({0, 0, 200, 255});
  // 128 / 255 is about 0.5, so red gives 128 and the blue behind keeps 200 * 0.5 = 100.
  DrawRect(*renderer_, {0, 0, 400, 720}, {255, 0, 0, 128});  // half red over blue
  DrawRect(*renderer_, {400, 0, 400, 720}, {0, 100, 0, 255}, nullptr, BlendMode::kAdditive);
  DrawRect(*renderer_, {800, 0, 480, 720}, {255, 255, 255, 255}, texture.get());  // texel alpha halves it
  renderer_->EndFrame();
  const test::Probe probes[] = {
      {200, 360, {128, 0, 100, 255}, "normal blending"},
      {600, 360, {0, 100, 200, 255}, "additive blending"},
      {1000, 360, {128, 128, 228, 255}, "translucent texture"},
  };
  test::ExpectProbes(Read(), probes, 3);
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
  // Flat, opaque colours must match exactly. One pixel covers two points, so x 399 falls in pixel
  // 199 and x 401 in pixel 200, on either side of the clip edge.
  const test::Probe probes[] = {
      {500, 300, kRed, "inside both clips"},        {300, 300, kBlack, "inside the outer clip only"},
      {500, 550, kBlack, "above the inner clip"},   {850, 300, kBlack, "right of both"},
      {500, 50, kBlack, "below the outer clip"},    {100, 700, kBlue, "after the last pop"},
      {399, 300, kBlack, "just left of the clips"}, {401, 300, kRed, "just inside"},
  };
  test::ExpectProbes(Read(), probes, 0);
}

// A picture of 4 by 4 cells, each of its own colour, drawn whole as a parallelogram: its top-left corner at `origin`,
// `across` the way its rows run and `down` the way its columns run (design space).
struct Mapping {
  const char* what;
  int width, height;  // of the picture
  engine::Vec2 origin, across, down;
};

class SdlRendererMapping : public ::testing::TestWithParam<Mapping> {};

// Column and row run from 0 to 3, so 3 * 85 = 255 is the top of the byte, and neighbouring cells
// differ by 85, far more than the tolerance of 12.
engine::Color4B CellColour(int column, int row) {
  return {static_cast<uint8_t>(column * 85), static_cast<uint8_t>(row * 85), 128, 255};
}

TEST_P(SdlRendererMapping, PutsEveryCellOfThePictureWhereItBelongs) {
  const Mapping& m = GetParam();
  auto renderer = SdlRenderer::CreateOffscreen(1280, 720);  // one point to the pixel
  ASSERT_TRUE(renderer);
  std::vector<uint8_t> rgba(static_cast<size_t>(m.width) * m.height * 4);
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      // Integer division gives the cell: at width 2048, x 511 is still in column 0 and 512 starts
      // column 1; at width 4 each pixel is a cell.
      const Color4B c = CellColour(x * 4 / m.width, y * 4 / m.height);
      std::copy_n(&c.r, 4, &rgba[(static_cast<size_t>(y) * m.width + x) * 4]);
    }
  }
  auto texture = renderer->CreateTexture(m.width, m.height, rgba);
  ASSERT_TRUE(texture);
  // Maps picture coordinates, v downwards, to design space. For the whole screen, (1, 1) gives (0
  // + 1280, 720 - 720), the bottom-right corner.
  auto at = [&](float u, float v) { return m.origin + m.across * u + m.down * v; };
  const Vertex corners[4] = {
      {at(0, 1), kWhite, {0, 1}}, {at(1, 1), kWhite, {1, 1}}, {at(1, 0), kWhite, {1, 0}}, {at(0, 0), kWhite, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  renderer->BeginFrame(kBlack);
  renderer->DrawTriangles(texture.get(), corners, indices, BlendMode::kNormal);
  EXPECT_EQ(renderer->EndFrame(), 1);

  test::Picture picture;
  picture.rgba = renderer->ReadPixels(picture.width, picture.height);
  std::vector<test::Probe> probes;
  std::vector<std::string> names;
  // The probes keep c_str() pointers into these strings. Without room for all 16, growing the
  // vector would move them and leave earlier pointers dangling.
  names.reserve(16);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Cell centres lie furthest from the colours next door. For the quarter turn, cell 0,0 has u
      // = v = 0.125 and lands at (1280 - 160, 720 - 90) = (1120, 630).
      const engine::Vec2 p = at((column + 0.5f) / 4, (row + 0.5f) / 4);
      names.push_back(fmt::format("{}: cell {},{}", m.what, column, row));
      probes.push_back({p.x, p.y, CellColour(column, row), names.back().c_str()});
    }
  }
  test::ExpectProbes(picture, probes, 12);
}

INSTANTIATE_TEST_SUITE_P(
    LargeAndTiny, SdlRendererMapping,
    ::testing::Values(Mapping{"large, whole screen", 2048, 1024, {0, 720}, {1280, 0}, {0, -720}},
                      Mapping{"large, turned a quarter and stretched", 1024, 1024, {1280, 720}, {0, -720}, {-1280, 0}},
                      Mapping{"large, turned and shrunk", 2048, 1024, {400, 700}, {640, -240}, {-150, -400}},
                      Mapping{"large, sheared", 1280, 720, {160, 720}, {960, 0}, {-160, -720}},
                      Mapping{"tiny, whole screen", 4, 4, {0, 720}, {1280, 0}, {0, -720}},
                      Mapping{"tiny, turned and mirrored", 4, 4, {1000, 100}, {0, 500}, {-800, 0}}));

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
  // The first and last pixels of the first and last rows: 0, 299, 119700 and 119999. Byte 1 of
  // each is green, which is 255 only if the quad was stretched to fill the output without bars.
  for (int corner : {0, w - 1, w * (h - 1), w * h - 1}) EXPECT_EQ(rgba[static_cast<size_t>(corner) * 4 + 1], 255);
}

TEST(SavePng, WritesAPictureThatReadsBack) {
  test::TempDir dir;
  // The second pixel is half transparent, so the exact match below also shows that its colour is
  // not scaled by alpha on the way.
  const std::vector<uint8_t> rgba = {10, 20, 30, 255, 40, 50, 60, 128};
  // The test does not make the shots folder, so the save must.
  const auto path = dir.path() / "shots" / "a.png";
  ASSERT_TRUE(engine::SavePng(rgba, 2, 1, path));
  int w = 0, h = 0;
  std::vector<uint8_t> back;
  ASSERT_TRUE(engine::DecodeImageFile(path.string(), w, h, back));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(back, rgba);
  // An empty buffer for a stated size of 2 by 1 must be refused.
  EXPECT_FALSE(engine::SavePng({}, 2, 1, dir.path() / "b.png"));
}

}  // namespace
