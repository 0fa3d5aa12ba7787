// Nine-slices, draw nodes, clipping nodes and a full scene, drawn for real and checked by their pixels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/clipping_node.h"
#include "engine/render/draw_node.h"
#include "engine/render/screenshot.h"
#include "engine/sprite/scale9_sprite.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture_cache.h"
#include "engine/text/label.h"
#include "support/render_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Frame draws over this colour and MarkedBox looks for what differs from it, so no shape may be
// drawn in it.
constexpr Color4B kBackground{30, 30, 40, 255};
constexpr Color4B kCorner{220, 40, 40, 255};
constexpr Color4B kEdge{40, 200, 60, 255};
constexpr Color4B kCentre{40, 80, 220, 255};

// A 48 by 48 picture in nine parts of 16 pixels: corners, edges and centre each in their own colour.
std::shared_ptr<const engine::SpriteFrame> NinePartPicture() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      // Counts the axes on which the pixel lies outside the middle third. Pixel (5, 5) gives 2, a
      // corner; (20, 5) gives 1, an edge; (20, 20) gives 0, the centre.
      const int edges = (x / 16 != 1) + (y / 16 != 1);
      const Color4B c = edges == 2 ? kCorner : edges == 1 ? kEdge : kCentre;
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  auto frame = std::make_shared<engine::SpriteFrame>();
  // The name and the pixels are the same on each call, so a test may ask for this picture twice.
  frame->texture = engine::TextureCache::getInstance()->addPixels("nine_parts", 48, 48, rgba);
  // The frame covers the whole texture and its original size is equal to it, so no trimmed border
  // shifts the parts.
  frame->rect = {0, 0, 48, 48};
  frame->original_size = {48, 48};
  return frame;
}

// A soft round blob with a transparent surround.
std::shared_ptr<const engine::SpriteFrame> BlobPicture() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Pixels run from 0 to 63, so 31.5 is the exact middle. The distance is about 0.98 at the
      // middle of a side and 1.39 in a corner.
      const float d = Vec2(x - 31.5f, y - 31.5f).length() / 32;
      // Opaque up to d = 0.75, then fading to nothing at d = 1; d = 0.875 gives an alpha of 127.
      // The clamp matters in the corners, where the value is negative and has no defined
      // conversion to a byte.
      const auto a = static_cast<uint8_t>(std::clamp((1 - d) * 4, 0.0f, 1.0f) * 255);
      // Green and blue need no clamp: at the largest d, 1.39, they are about 33 and 199.
      rgba.insert(rgba.end(), {255, static_cast<uint8_t>(200 - 120 * d), static_cast<uint8_t>(60 + 100 * d), a});
    }
  }
  auto frame = std::make_shared<engine::SpriteFrame>();
  frame->texture = engine::TextureCache::getInstance()->addPixels("blob", 64, 64, rgba);
  frame->rect = {0, 0, 64, 64};
  frame->original_size = {64, 64};
  return frame;
}

class DrawingNodesTest : public test::RenderTest {};

TEST_F(DrawingNodesTest, NineSliceKeepsItsCornersAndStretchesTheRest) {
  auto* panel = engine::Scale9Sprite::createWithSpriteFrame(NinePartPicture(), {16, 16, 16, 16});
  ASSERT_TRUE(panel);
  // With the anchor at the bottom left, the position is the panel's corner, so it spans 100 to 500
  // across and 100 to 300 up. The probes below are worked out from these bounds.
  panel->setAnchorPoint({0, 0});
  panel->setPosition(100, 100);
  // The caps take 16 points on each side, which leaves 368 by 168 for the stretched centre.
  panel->setPreferredSize({400, 200});
  scene()->addChild(panel);
  auto* small = engine::Scale9Sprite::createWithSpriteFrame(NinePartPicture(), {16, 16, 16, 16});
  small->setAnchorPoint({0, 0});
  small->setPosition(700, 100);
  // The caps want 16 + 16 = 32 points and have 20. At 10 points each, x = 709 still falls in the
  // left cap, while 722 is past the panel's right side at 720.
  small->setPreferredSize({20, 300});  // narrower than its two caps
  scene()->addChild(small);
  const test::Picture picture = Frame("nine_slice", kBackground);

  // Probe points count upwards from the bottom left, so y = 292 is 8 points below the panel's top.
  // Halves such as 115.5 aim at the middle of a pixel; the corner ends at 100 + 16 = 116, so 115.5
  // and 116.5 lie on either side of the seam and would catch a blurred or shifted cut.
  const test::Probe probes[] = {
      {108, 108, kCorner, "bottom-left corner"},
      {108, 292, kCorner, "top-left corner"},
      {492, 292, kCorner, "top-right corner"},
      {486, 114, kCorner, "bottom-right corner"},
      {108, 200, kEdge, "left edge"},
      {300, 292, kEdge, "top edge, stretched"},
      {300, 200, kCentre, "centre, stretched"},
      {96, 200, kBackground, "outside on the left"},
      {300, 304, kBackground, "outside above"},
      {709, 108, kCorner, "shrunk caps"},
      {709, 250, kEdge, "shrunk caps keep their edge"},
      {722, 250, kBackground, "shrunk panel is only 20 wide"},
      // The corner stays 16 points square: its last pixel is the corner's, the next the edge's.
      {115.5f, 108, kCorner, "last pixel of the corner"},
      {116.5f, 108, kEdge, "first pixel of the edge"},
  };
  test::ExpectProbes(picture, probes);
  EXPECT_EQ(engine::Director::getInstance()->getRenderer(), &sdl());
}

TEST_F(DrawingNodesTest, DrawNodeShapesLandWhereTheyAreDrawn) {
  auto* shapes = engine::DrawNode::create();
  const Color4F red{1, 0, 0, 1}, white{1, 1, 1, 1}, yellow{1, 1, 0, 1};
  shapes->drawSolidRect({100, 100}, {200, 160}, red);
  // Draws an outline without a fill. The probe at y = 100.5 hits the bottom line, and the one at y
  // = 130 must still see the background.
  shapes->drawRect({300, 100}, {400, 160}, white);
  const Vec2 diamond[] = {{600, 100}, {660, 160}, {600, 220}, {540, 160}};
  // The border probe (630, 130) is the midpoint of the side from (600, 100) to (660, 160), so it
  // also checks that slanted sides are drawn.
  shapes->drawPolygon(diamond, 4, Color4F{0, 0, 1, 1}, 3, yellow);
  // The 10 is a radius, not a width: the segment covers y from 390 to 410, and its round end
  // reaches back to x = 90. That puts y = 408 and x = 95 inside and y = 413 outside.
  shapes->drawSegment({100, 400}, {400, 400}, 10, white);
  shapes->drawDot({800, 400}, 30, red);
  // Six sides make a hexagon whose flat sides are just 43.3 from the centre. The probe at 45 to
  // the right is therefore filled only if a corner points that way.
  shapes->drawSolidCircle({1000, 400}, 50, 0, 6, yellow);
  scene()->addChild(shapes);
  const test::Picture picture = Frame("draw_node", kBackground);

  constexpr Color4B kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255}, kYellow{255, 255, 0, 255};
  const test::Probe probes[] = {
      {150, 130, kRed, "solid rectangle"},
      {350, 100.5f, kWhite, "rectangle's bottom line"},
      {350, 130, kBackground, "rectangle's inside"},
      {600, 160, {0, 0, 255, 255}, "polygon's fill"},
      {630, 130, kYellow, "polygon's border"},
      {250, 408, kWhite, "segment within its radius"},
      {250, 413, kBackground, "segment beyond its radius"},
      {95, 400, kWhite, "segment's round end"},
      {800, 425, kRed, "dot"},
      {800, 435, kBackground, "beyond the dot"},
      {1045, 400, kYellow, "hexagon"},
  };
  test::ExpectProbes(picture, probes);

  // The node stays in the scene, so an empty second frame shows that its shapes are gone.
  shapes->clear();
  EXPECT_TRUE(shapes->isEmpty());
  EXPECT_EQ(Frame("draw_node_cleared", kBackground).MarkedBox(kBackground).size, Size{});
}

TEST_F(DrawingNodesTest, ClippingNodesShowOnlyTheIntersectionOfTheirClips) {
  auto* stencil = engine::DrawNode::create();
  // The stencil is placed in the clipping node's own space. With the node at (200, 100), it lets
  // through 200 to 500 across and 100 to 300 up.
  stencil->drawSolidRect({0, 0}, {300, 200}, {1, 1, 1, 1});
  auto* outer = engine::ClippingNode::create(stencil);
  outer->setPosition(200, 100);
  scene()->addChild(outer);
  auto* fill = engine::DrawNode::create();
  // Larger than the whole screen even after the node's offset, so any edge seen in the picture
  // comes from a clip and not from the fill.
  fill->drawSolidRect({-500, -500}, {1500, 1500}, {1, 0.5f, 0, 1});
  outer->addChild(fill);
  auto* inner = engine::ClippingNode::create();
  // On screen this is 350 to 750 across and 200 to 600 up. Cut by the outer clip, 350 to 500 by
  // 200 to 300 remains, so an inner clip that replaced the outer one would show up as extra marks.
  inner->setClippingRect({150, 100, 400, 400});  // reaches past the outer clip's right and top
  outer->addChild(inner);
  auto* inner_fill = engine::DrawNode::create();
  inner_fill->drawSolidRect({-500, -500}, {1500, 1500}, {0, 0.5f, 1, 1});
  inner->addChild(inner_fill);
  const test::Picture picture = Frame("clipping", kBackground);

  EXPECT_EQ(picture.MarkedBox(kBackground), (Rect{200, 100, 300, 200}));
  EXPECT_EQ(picture.MarkedBox(kBackground, {0, 0, 1280, 720}), picture.MarkedBox(kBackground, {200, 100, 300, 200}));
  const test::Probe probes[] = {
      {300, 150, {255, 128, 0, 255}, "inside the outer clip only"},
      {400, 250, {0, 128, 255, 255}, "inside both"},
      {360, 190, {255, 128, 0, 255}, "below the inner clip"},
  };
  test::ExpectProbes(picture, probes);

  // Touches follow the clip.
  EXPECT_TRUE(engine::IsClippedAway(inner_fill, {600, 250}));
  // This point passes the outer clip and fails the inner one. The same point counts as visible for
  // fill, which hangs directly under the outer node.
  EXPECT_TRUE(engine::IsClippedAway(inner_fill, {300, 150}));
  EXPECT_FALSE(engine::IsClippedAway(inner_fill, {400, 250}));
  EXPECT_FALSE(engine::IsClippedAway(fill, {300, 150}));
}

// The scene a screen is made of, for looking at: sprites, nine-slices, labels, shapes and a clipped child.
TEST_F(DrawingNodesTest, AFullSceneDrawsAndSavesAsAPicture) {
  using engine::Label;
  using engine::TextHAlignment;
  using engine::TextVAlignment;
  // The layer replaces the frame's own background, so the checks at the end look for marks against
  // this colour.
  constexpr Color4B kSky{70, 50, 110, 255};
  auto* sky = engine::LayerColor::create(kSky);
  scene()->addChild(sky);

  auto* panel = engine::Scale9Sprite::createWithSpriteFrame(NinePartPicture(), {16, 16, 16, 16});
  panel->setPosition(640, 470);
  panel->setPreferredSize({620, 380});
  scene()->addChild(panel);
  auto* body = Label::createWithTTF("Hold to charge, release to jump. Land on the centre for a perfect score!",
                                    test::kTestFont, 30, {540, 120}, TextHAlignment::kCenter, TextVAlignment::kCenter);
  body->setPosition(640, 520);
  scene()->addChild(body);
  auto* korean =
      Label::createWithTTF("점프를 길게 눌러 힘을 모으고, 손을 떼면 뛰어오릅니다. 발판의 가운데에 착지하세요!",
                           test::kTestFont, 28, {540, 90});
  korean->setPosition(640, 400);
  korean->setTextColor({255, 250, 200, 255});
  scene()->addChild(korean);
  auto* caption = Label::createWithTTF("START", test::kTestFont, 56);
  caption->enableOutline({60, 20, 70, 255}, 4);
  caption->setTextColor({255, 230, 90, 255});
  caption->setPosition(640, 320);
  scene()->addChild(caption);
  auto* shrunk = Label::createWithTTF("A title far too long for its little box", test::kTestFont, 40, {200, 40});
  shrunk->setShrinkToFit(true);
  shrunk->setAnchorPoint({0, 0});
  shrunk->setPosition(40, 660);
  scene()->addChild(shrunk);
  auto* box = engine::DrawNode::create();
  // Traces the shrunk label's box, from (40, 660) to 200 further right and 40 further up, so that
  // an overflow can be seen in the picture.
  box->drawRect({40, 660}, {240, 700}, {1, 1, 1, 1});
  scene()->addChild(box);

  for (int i = 0; i < 3; ++i) {
    auto* blob = engine::Sprite::createWithSpriteFrame(BlobPicture());
    blob->setPosition(150 + i * 110.0f, 180);
    // The three blobs grow from 0.8 to 1.2 to 1.6 while their opacity falls from 255 to 195 to
    // 135, and the last one adds its light to what lies below.
    blob->setScale(0.8f + i * 0.4f);
    blob->setOpacity(static_cast<uint8_t>(255 - i * 60));
    if (i == 2) blob->setBlendMode(engine::BlendMode::kAdditive);
    scene()->addChild(blob);
  }
  auto* shapes = engine::DrawNode::create();
  const Vec2 star[] = {{900, 120}, {960, 110}, {990, 160}, {960, 210}, {900, 200}, {880, 160}};
  shapes->drawPolygon(star, 6, {0.3f, 0.8f, 0.5f, 1}, 3, {0.2f, 0.1f, 0.25f, 1});
  shapes->drawSegment({1020, 100}, {1200, 220}, 6, {1, 0.6f, 0.2f, 1});
  shapes->drawDot({1150, 120}, 18, {0.9f, 0.3f, 0.4f, 0.8f});
  scene()->addChild(shapes);

  auto* window = engine::ClippingNode::create();
  window->setClippingRect({0, 0, 240, 80});
  window->setPosition(520, 40);
  scene()->addChild(window);
  auto* ticker = Label::createWithTTF("clipped text runs past the window's edges", test::kTestFont, 34);
  ticker->setAnchorPoint({0, 0});
  // The text begins 60 points left of the window, so the left edge has something to cut as well as
  // the right one.
  ticker->setPosition(-60, 20);
  window->addChild(ticker);
  auto* frame = engine::DrawNode::create();
  frame->drawRect({520, 40}, {760, 120}, {1, 1, 1, 1});
  scene()->addChild(frame);

  const test::Picture picture = Frame("scene", kBackground);
  // The clipped ticker stays inside its window.
  EXPECT_GT(picture.MarkedBox(kSky, {522, 42, 236, 76}).size.width, 200);
  // The strips on both sides start 2 points away from the window, which spans 520 to 760, so that
  // the white frame along its edge is not taken for escaped text. Nothing else in the scene
  // reaches into them.
  EXPECT_EQ(picture.MarkedBox(kSky, {400, 42, 118, 76}).size, Size{});
  EXPECT_EQ(picture.MarkedBox(kSky, {762, 42, 118, 76}).size, Size{});
  EXPECT_LE(shrunk->getTextSize().width, 200.5f);

  test::TempDir dir;
  ASSERT_TRUE(engine::SaveScreenshot(dir.path() / "scene.png"));
  int w = 0, h = 0;
  std::vector<uint8_t> saved;
  // Decoding the saved file again proves that it is a readable picture of the full output size.
  ASSERT_TRUE(engine::DecodeImageFile((dir.path() / "scene.png").string(), w, h, saved));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
}

}  // namespace
