/*
 * Widgets are drawn from pictures made in code, and single pixels or marked areas of the result
 * are compared with the colours that went in. The fixture registers the box pictures and writes
 * the theme and a sample layout; a test loads the layout, adds it to the scene, captures a frame
 * and samples it at places worked out from the layout's numbers. A change to a position or size in
 * the layout therefore has to be carried over to those sample points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "ui_fixture.h"

namespace {

using engine::Color4B;
using engine::LayoutReader;
using engine::Rect;

constexpr Color4B kBackground{120, 180, 230, 255};
constexpr Color4B kOutline{58, 34, 52, 255};
constexpr Color4B kCream{250, 240, 215, 255};
constexpr Color4B kGreen{110, 200, 70, 255};
constexpr Color4B kRed{230, 90, 90, 255};
constexpr Color4B kTrack{70, 45, 70, 255};
constexpr Color4B kFill{240, 90, 110, 255};
// The insets in the theme that are not 0 (14, 30 and 32) are wider than this, which keeps the
// border inside the slices that are not stretched.
constexpr int kBorder = 6;

// A picture of a box with a plum border of `kBorder` pixels, rounded corners and a fill that lightens upwards.
std::vector<uint8_t> BoxPixels(int width, int height, Color4B fill, float radius) {
  // Rows go in from the top, four bytes a pixel, as AddFrame expects them.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance outside the rounded rectangle shrunk by the radius.
      const float dx = std::max({radius - x - 0.5f, x + 0.5f - (width - radius), 0.0f});
      // Both distances are 0 away from the corners and edges. For a 96 by 96 box of radius 24,
      // pixel (0, 0) gives 23.5 for both, so the next line yields about -9 and the corner pixel is
      // cut away.
      const float dy = std::max({radius - y - 0.5f, y + 0.5f - (height - radius), 0.0f});
      const float edge = radius - std::hypot(dx, dy);  // inside when positive
      // Whole pixels to the nearest side. For a wide box with radius 24, a pixel half way up the
      // left side is border for x from 0 to 5 and fill from 6 on. The radius must not be below
      // kBorder: "edge" is at most the radius, so the whole box would turn into outline.
      const float inner = std::min({static_cast<float>(x), static_cast<float>(y), width - 1.0f - x, height - 1.0f - y});
      Color4B c = fill;
      // The factor runs from 1.15 in the top row to almost 1 in the bottom row, so a green of 200
      // starts at 230.
      const float light = 1 + 0.15f * (1 - static_cast<float>(y) / height);
      // Without the limit a red of 250 would reach 287.5 at the top, which does not fit into a
      // byte.
      c.r = static_cast<uint8_t>(std::min(255.0f, c.r * light));
      c.g = static_cast<uint8_t>(std::min(255.0f, c.g * light));
      c.b = static_cast<uint8_t>(std::min(255.0f, c.b * light));
      if (edge < kBorder || inner < kBorder) c = kOutline;
      // Pixels outside the shape have just been given the outline colour, and they keep it with an
      // alpha of 0.
      if (edge < 0) c.a = 0;
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return rgba;
}

class UiRenderTest : public test::UiRenderTest {
 protected:
  UiRenderTest() {
    AddBox("theme/panel.png", 96, 96, kCream, 24);
    AddBox("theme/button_confirm.png", 96, 72, kGreen, 24);
    AddBox("theme/button_cancel.png", 96, 72, kRed, 24);
    AddBox("theme/gauge_track.png", 64, 28, kTrack, 13);
    AddBox("theme/gauge_fill.png", 64, 28, kFill, 13);
    AddBox("theme/checkbox.png", 56, 56, {255, 255, 255, 255}, 12);
    AddBox("theme/checkbox_check.png", 56, 56, kGreen, 20);
    // "button.cancel" takes its size and insets from "button.confirm" and replaces just the normal
    // frame.
    Write("ui/theme.json", R"({"styles": {
      "panel": {"type": "panel", "frame": "theme/panel.png", "insets": 32},
      "button.confirm": {"type": "button", "frames": {"normal": "theme/button_confirm.png"}, "insets": [30, 30, 30, 30],
                         "size": [220, 80]},
      "button.cancel": {"base": "button.confirm", "frames": {"normal": "theme/button_cancel.png"}},
      "gauge.track": {"type": "image", "frame": "theme/gauge_track.png", "insets": [14, 0, 14, 0], "size": [400, 28]},
      "gauge": {"type": "loadingbar", "frame": "theme/gauge_fill.png", "insets": [14, 0, 14, 0], "size": [400, 28]},
      "checkbox": {"type": "checkbox", "frames": {"box": "theme/checkbox.png", "check": "theme/checkbox_check.png"}},
      "title": {"type": "text", "font_size": 36, "color": [255, 255, 255], "outline": {"color": [58, 34, 52], "width": 3}},
      "body": {"type": "text", "font_size": 24, "color": [70, 44, 56]},
      "caption": {"type": "text", "font_size": 30, "color": [255, 255, 255], "outline": {"color": [58, 34, 52], "width": 3}}
    }})");
    // The panel of 600 by 360 is centred on (640, 360), so its lower left corner is at (340, 180).
    // Its children are placed from that corner, which is why the tests add 340 and 180 to the
    // layout's numbers.
    Write("ui/sample.csb", R"({"children": [
      {"name": "base", "style": "panel", "at": [640, 360], "size": [600, 360], "children": [
        {"name": "title_lb", "style": "title", "at": [300, 310], "text": "Stage 1-3"},
        {"name": "lb_01", "style": "body", "at": [300, 235], "size": [520, 70],
         "text": "Land on the centre of every floor to fill the gauge."},
        {"name": "track", "style": "gauge.track", "at": [300, 165]},
        {"name": "gage", "style": "gauge", "at": [300, 165], "percent": 60},
        {"name": "check", "style": "checkbox", "at": [90, 120], "selected": true},
        {"name": "lb_02", "style": "body", "at": [210, 120], "text": "Jump guide"},
        {"name": "bt_01", "style": "button.confirm", "at": [160, 50], "children": [
          {"name": "lb", "style": "caption", "at": [110, 40], "text": "Start"}]},
        {"name": "bt_02", "style": "button.cancel", "at": [440, 50], "children": [
          {"name": "lb", "style": "caption", "at": [110, 40], "text": "Close"}]}
      ]}
    ]})");
  }

  void AddBox(const std::string& name, int width, int height, Color4B fill, float radius) {
    AddFrame(name, width, height, BoxPixels(width, height, fill, radius));
  }

  // Alpha is left out. The tolerance has to cover the lightening of the fill: half way up the
  // panel, cream comes out as (255, 255, 231), up to 16 away from kCream.
  static bool Near(Color4B a, Color4B b, int tolerance = 30) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
};

TEST_F(UiRenderTest, SampleLayoutLooksRight) {
  engine::Node* tree = LayoutReader::load("ui/sample.csb");
  scene()->addChild(tree);
  const test::Picture picture = Frame("ui_sample", kBackground);
  ASSERT_TRUE(faults.empty()) << faults.front();

  // Nine-slicing keeps the panel's border as thick as drawn: 600 points wide from a picture of 96 pixels.
  const float left = 340, mid_y = 360;
  // Three points in is the middle of the border. If the 96-pixel picture were simply stretched to
  // 600, the border would be over 37 points wide and the cream sample below, 12 points in, would
  // hit it.
  EXPECT_TRUE(Near(picture.At(left + kBorder / 2.0f, mid_y), kOutline));
  EXPECT_TRUE(Near(picture.At(left + kBorder + 6, mid_y), kCream));
  EXPECT_TRUE(Near(picture.At(left + 600 - kBorder / 2.0f, mid_y), kOutline));
  // The gauge shows its fill over its left 60 % and the track beyond.
  const float gauge_left = 340 + 300 - 200, gauge_y = 180 + 165;
  // 60 % of 400 is 240, so the fill ends at x = 680. The samples at 560 and 760 stay well clear of
  // that end.
  EXPECT_TRUE(Near(picture.At(gauge_left + 120, gauge_y), kFill, 40));
  EXPECT_TRUE(Near(picture.At(gauge_left + 320, gauge_y), kTrack, 40));
  // The texts are drawn.
  EXPECT_FALSE(picture.MarkedBox(kCream, {340 + 200, 180 + 295, 200, 30}).size.width == 0) << "title";
  // The searched area lies inside the text's own box of 520 by 70, and the text has to mark more
  // than 300 points of its width.
  EXPECT_GT(picture.MarkedBox(kCream, {340 + 40, 180 + 205, 520, 60}).size.width, 300) << "body";
}

// The same button is captured at rest, held down and greyed, and the captures are compared by
// width and by brightness.
TEST_F(UiRenderTest, PressedAndGreyedButtonsLookDifferent) {
  engine::Node* tree = LayoutReader::load("ui/sample.csb");
  scene()->addChild(tree);
  // Rows of the panel that only the confirm button crosses.
  const Rect around{340 + 30, 180 + 10, 270, 60};
  const Rect normal = Frame("ui_button_normal", kBackground).MarkedBox(kCream, around);
  // This is the button's centre, and the press is held while the next frame is captured.
  Press(340 + 160, 180 + 50);
  const Rect pressed = Frame("ui_button_pressed", kBackground).MarkedBox(kCream, around);
  EXPECT_LT(pressed.size.width, normal.size.width - 6) << "a pressed button shrinks";
  // The button is let go first, so the last capture shows the effect of the brightness alone.
  Release(340 + 160, 180 + 50);
  auto* button = engine::LayoutChild<engine::Button>(tree, "base/bt_01");
  button->setBright(false);
  // The point is 50 in and 20 up from the button's corner, beside the caption. The lightened green
  // is about 208 there, and the grey version has to be below 140.
  const Color4B greyed = Frame("ui_button_greyed", kBackground).At(340 + 100, 180 + 30);
  EXPECT_LT(greyed.g, kGreen.g - 60) << "a button that is not bright is darker";
}

}  // namespace
