/*
 * Tests text labels in two ways: by asking them for their lines, sizes and font size, and by
 * drawing them and measuring the ink in the picture. The expected widths come from labels measured
 * in the same font, or are bounds with some slack, so the tests do not depend on exact glyph
 * shapes. Labels are placed by their bottom-left corner, which lets the ink be compared with plain
 * box coordinates. A second fixture repeats the drawing on a larger output.
 */
#include "engine/text/label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "support/render_fixture.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using test::kTestFont;

constexpr Color4B kBackground{40, 90, 160, 255};

class LabelTest : public test::RenderTest {
 protected:
  // A label added to the scene with its box's bottom-left corner at (x, y).
  Label* Add(std::string_view text, float size, Size box = {}, float x = 100, float y = 100) {
    Label* label = Label::createWithTTF(text, kTestFont, size, box);
    label->setAnchorPoint({0, 0});
    label->setPosition(x, y);
    scene()->addChild(label);
    return label;
  }
};

TEST_F(LabelTest, WrapsByWordsAndByCharacters) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string text;
    Lines lines;  // the box is as wide as the widest of them
  };
  // The space at which a line wraps belongs to neither line: "Hold to charge," becomes "Hold to"
  // and "charge,".
  const std::vector<Case> cases = {
      {"explicit breaks", "one\ntwo\n\nfour", {"one", "two", "", "four"}},
      {"words wrap at the width", "Hold to charge, release to jump", {"Hold to", "charge,", "release to", "jump"}},
      {"a word longer than the line breaks by characters", "Go Aaaaaaaaaaaa!", {"Go", "Aaaaaa", "aaaaaa!"}},
      {"Hangul breaks between syllables", "점프해서 착지하세요", {"점프해", "서 착지", "하세요"}},
      {"punctuation stays with the character before it", "가나다라.", {"가나다", "라."}},
  };
  for (const Case& c : cases) {
    float width = 0;
    // Measures each expected line as a label of its own without a box. The widest then sets the
    // box, so the text has just enough room to break as listed.
    for (const std::string& line : c.lines) width = std::max(width, Add(line, 24)->getTextSize().width);
    // The height of 0 leaves the number of lines open.
    Label* label = Add(c.text, 24, {width, 0});
    EXPECT_EQ(label->getLines(), c.lines) << c.what;
    // Equal, not just close: the widest line is the very text that was measured for the box.
    EXPECT_EQ(label->getTextSize().width, width) << c.what;
  }
  Label* unwrapped = Add("Hold to charge, release to jump", 24, {100, 0});
  // With wrapping off the text stays on one line and may run past its box of 100.
  unwrapped->setWrapEnabled(false);
  EXPECT_EQ(unwrapped->getLineCount(), 1);
  EXPECT_GT(unwrapped->getTextSize().width, 100);
}

TEST_F(LabelTest, ContentSizeIsTheBoxOrElseTheText) {
  Label* free = Add("Score 1234", 30);
  const Size text = free->getTextSize();
  EXPECT_GT(text.width, 100);
  EXPECT_GT(text.height, 25);
  EXPECT_EQ(free->getContentSize(), text);
  free->enableOutline({0, 0, 0, 255}, 3);
  // The outline adds its 3 points on both sides, 6 in all.
  EXPECT_EQ(free->getContentSize().width, text.width + 6);

  Label* boxed = Add("Score 1234", 30, {400, 120});
  EXPECT_EQ(boxed->getContentSize(), (Size{400, 120}));
  boxed->setString("A much longer sentence that wraps onto a second line");
  // A box fixes the content size, so longer text changes the number of lines and not the size.
  EXPECT_EQ(boxed->getContentSize(), (Size{400, 120}));
  EXPECT_GT(boxed->getLineCount(), 1);
}

TEST_F(LabelTest, ShrinksUntilTheTextFits) {
  const std::string text = "Clear the stage without falling once to earn three stars and a chest";
  Label* label = Add(text, 40, {300, 100});
  EXPECT_FLOAT_EQ(label->getRenderedFontSize(), 40);
  // Makes sure that the text really overflows at first; otherwise the shrinking below would prove
  // nothing.
  EXPECT_GT(label->getTextSize().height, 100);
  label->setShrinkToFit(true);
  EXPECT_LT(label->getRenderedFontSize(), 40);
  EXPECT_LE(label->getTextSize().height, 100.5f);
  EXPECT_LE(label->getTextSize().width, 300.5f);
  // One size larger would not have fitted.
  Label* larger = Add(text, label->getRenderedFontSize() + 1, {300, 100});
  // So the size found is within one step of the largest that fits, and not merely some small one.
  EXPECT_GT(larger->getTextSize().height, 100);

  Label* fits = Add("OK", 40, {300, 100});
  fits->setShrinkToFit(true);
  // Text that already fits keeps its size.
  EXPECT_FLOAT_EQ(fits->getRenderedFontSize(), 40);
}

TEST_F(LabelTest, MissingFontIsAContentFaultNamingTheFile) {
  std::vector<std::string> faults;
  // Set before the label is created, so a fault raised at creation is caught as well as one raised
  // while drawing.
  engine::SetContentFaultHandler([&](std::string_view message) { faults.emplace_back(message); });
  Label* label = Label::createWithTTF("Hello", "res/NoSuchFont.ttf", 24);
  scene()->addChild(label);
  const test::Picture picture = Frame("missing_font", kBackground);
  // Taken off before the first assertion, because a failing ASSERT leaves the test at once and the
  // handler refers to a local list.
  engine::SetContentFaultHandler({});
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.front().find("res/NoSuchFont.ttf"), std::string::npos);
  EXPECT_EQ(label->getLineCount(), 0);
  EXPECT_EQ(picture.MarkedBox(kBackground).size, Size{});
}

TEST_F(LabelTest, DrawsAlignedInItsBoxWithTheOutlineUnderTheFill) {
  // The box spans 100 to 600 across and 400 to 600 up.
  Label* right = Add("Right", 32, {500, 200}, 100, 400);
  right->setAlignment(TextHAlignment::kRight, TextVAlignment::kBottom);
  Label* outlined = Add("HOLD", 80, {}, 700, 100);
  outlined->setTextColor({255, 240, 120, 255});
  outlined->enableOutline({50, 20, 60, 255}, 4);
  Add("점프해서 착지하세요", 36, {}, 100, 100);
  const test::Picture picture = Frame("label_alignment", kBackground);

  // The right-aligned text hugs the box's bottom-right corner (600, 400).
  const engine::Rect right_ink = picture.MarkedBox(kBackground, {100, 400, 500, 200});
  EXPECT_NEAR(right_ink.getMaxX(), 600, 6);
  EXPECT_NEAR(right_ink.getMinY(), 400, 12);  // the line's room for descenders lies below the letters
  EXPECT_GT(right_ink.getMinX(), 450);

  // Along a row through the outlined word, the light fill always starts after the dark outline.
  const engine::Rect ink = picture.MarkedBox(kBackground, {{700, 100}, outlined->getContentSize()});
  ASSERT_GT(ink.size.width, 100);
  int light = 0, outlined_edges = 0;
  bool was_light = false;
  // Starts 2 pixels in because the check below looks 2 pixels back, and that pixel should still be
  // within the ink.
  for (float x = ink.getMinX() + 2; x < ink.getMaxX(); x += 1) {
    const Color4B c = picture.At(x, ink.getMidY());
    // The fill is (255, 240, 120). Background and outline both have a red of 50 or less, so
    // neither passes for light.
    const bool is_light = c.r > 200 && c.g > 190;
    if (is_light && !was_light) {
      ++light;
      const Color4B before = picture.At(x - 2, ink.getMidY());
      // The outline is (50, 20, 60). The background, with 90 green and 160 blue, fails these
      // limits, so a fill that touches it directly is not counted.
      if (before.r < 100 && before.g < 60 && before.b < 110) ++outlined_edges;
    }
    was_light = is_light;
  }
  // Keeps the next comparison from passing with 0 on both sides.
  EXPECT_GT(light, 2);
  EXPECT_EQ(outlined_edges, light);
  // Hangul draws: its ink is wide and starts at the label's left edge.
  const engine::Rect hangul_ink = picture.MarkedBox(kBackground, {100, 100, 600, 100});
  EXPECT_NEAR(hangul_ink.getMinX(), 100, 6);
  EXPECT_GT(hangul_ink.size.width, 250);
}

}  // namespace

// On an output larger than the design size, text renders at the output's density and still fills the same box.
class DenseLabelTest : public test::RenderTest {
 protected:
  // 1.5 times 1280 by 720 in each direction.
  DenseLabelTest() : RenderTest(1920, 1080) {}
};

TEST_F(DenseLabelTest, SharperTextKeepsItsPlace) {
  Label* label = Label::createWithTTF("Stage 12 클리어", kTestFont, 40, {600, 100}, TextHAlignment::kRight,
                                      TextVAlignment::kCenter);
  label->enableOutline({0, 0, 0, 255}, 3);
  label->setAnchorPoint({0, 0});
  label->setPosition(100, 300);
  scene()->addChild(label);
  const test::Picture picture = Frame("label_dense", kBackground);
  const engine::Rect ink = picture.MarkedBox(kBackground);
  const Size text = label->getTextSize();
  // The box ends at 100 + 600 = 700, still counted in design points and not in the output's
  // pixels.
  EXPECT_LE(ink.getMaxX(), 700);
  EXPECT_GT(ink.getMaxX(), 692);  // the last glyph's bearing lies inside the box
  // Text drawn at the higher density but not scaled back would be half as wide again and fail
  // here.
  EXPECT_NEAR(ink.size.width, text.width, 8);
  // The box's middle is 300 + 100 / 2 = 350.
  EXPECT_NEAR(ink.getMidY(), 350, 8);
}
