/*
 * Builds small scenes of boxes and labels and checks what FindTextOverflows reports for them. The
 * fixture's helpers put a box or a label into the scene, and Found searches that whole scene, so a
 * test adds its nodes first and then compares the returned strings. One test holds layouts that
 * must yield nothing, one expects a single fault from each row of a table, and one covers text
 * that cannot be seen.
 */
#include "desktop/drive/text_fit.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "support/render_fixture.h"

namespace {

using engine::Label;
using engine::Size;
using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class TextFitTest : public test::RenderTest {
 protected:
  // A grey box of `size` whose bottom-left corner is at `at`, in the scene.
  engine::Panel* Box(Vec2 at, Size size, bool clipping = false) {
    auto* box = engine::Panel::create();
    box->setBackGroundColor(engine::Color4B{200, 200, 200, 255});
    box->setAnchorPoint({0, 0});
    box->setContentSize(size);
    box->setPosition(at);
    box->setClippingEnabled(clipping);
    scene()->addChild(box);
    return box;
  }
  // A centred label of 24 points at `at` in `parent`'s space; `area` is its text area, none by default.
  Label* Text(engine::Node* parent, std::string_view text, Vec2 at, Size area = {}) {
    Label* label = Label::createWithTTF(text, test::kTestFont, 24, area, engine::TextHAlignment::kCenter);
    label->setPosition(at);
    label->setName("lb");
    parent->addChild(label);
    return label;
  }
  std::vector<std::string> Found() { return desktop::drive::FindTextOverflows(scene(), "Screen"); }
};

TEST_F(TextFitTest, TextThatFitsEverywherePasses) {
  auto* button = Box({100, 100}, {300, 80});
  Text(button, "Start", {150, 40});
  Text(button, "A heading set above the card", {150, 100});  // anchored outside the card: may stand past it
  Text(scene(), "Wraps inside its area", {640, 500}, {200, 120});
  auto* badge = engine::Panel::create();  // a count on a badge over the button's corner
  badge->setBackGroundColor(engine::Color4B{220, 40, 60, 255});
  badge->setAnchorPoint({0, 0});
  badge->setContentSize({76, 44});
  badge->setPosition(262, 60);
  button->addChild(badge);
  // The label is the button's child, not the badge's, and is centred on the button's right edge at
  // x = 300. Half of it lies outside the button but over the badge, which spans 262 to 338, and
  // that must be enough to pass.
  Text(button, "99", {300, 78});
  auto* list = Box({700, 100}, {200, 100}, true);
  Text(list, "Half scrolled out", {100, 100});  // the clip cuts it at the list's top edge
  Text(scene(), "A page beside the open one", {2000, 360});
  auto* group = engine::Node::create();  // groups, draws nothing: its box is not seen
  group->setContentSize({40, 40});
  group->setPosition(300, 600);
  scene()->addChild(group);
  Text(group, "Wider than its group", {20, 20});
  EXPECT_THAT(Found(), IsEmpty());
}

TEST_F(TextFitTest, FindsTextOutOfItsAreaItsHolderOrTheScreen) {
  struct Case {
    const char* what;
    std::string_view text;
    Vec2 at;
    Size area;
    bool on_button;
    const char* fault;
  };
  const Case cases[] = {
      {"taller than its area",
       "Too many words for so small a box",
       {640, 360},
       {160, 30},
       false,
       "larger than its box"},
      {"a caption wider than its button", "A caption far too long for it", {75, 40}, {}, true, "leaves bt"},
      {"past the right edge", "Off the edge", {1250, 360}, {}, false, "leaves the screen"},
      {"past the top", "Off the top", {640, 715}, {}, false, "leaves the screen"},
  };
  for (const Case& c : cases) {
    // Each case needs an empty scene: a label left from the pass before would add its own fault
    // and break the count of one.
    scene()->removeAllChildren();
    engine::Node* parent = scene();
    if (c.on_button) {
      parent = Box({100, 100}, {150, 80});
      parent->setName("bt");
    }
    Text(parent, c.text, c.at, c.area);
    const auto found = Found();
    // This has to stop the test on failure, because the lines below read found[0], which an empty
    // result does not have.
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_THAT(found[0], HasSubstr(c.fault)) << c.what;
    EXPECT_THAT(found[0], HasSubstr("text on Screen: ")) << c.what;
    EXPECT_THAT(found[0], HasSubstr(fmt::format("\"{}\"", c.text))) << c.what;
  }
}

TEST_F(TextFitTest, HiddenAndTransparentTextIsNotRead) {
  Label* hidden = Text(scene(), "Hidden far off the edge", {1270, 360});
  hidden->setVisible(false);
  Label* clear = Text(scene(), "Faded out past the edge", {1270, 300});
  clear->setOpacity(0);
  auto* list = Box({700, 100}, {200, 100}, true);
  // The list is 100 high and the label is centred at 300, so the clip leaves none of it to see.
  Text(list, "Scrolled wholly out of the list", {100, 300});
  EXPECT_THAT(Found(), IsEmpty());
  // The same label is reported once it is opaque, which shows that its opacity, not its place,
  // kept it out of the first result.
  clear->setOpacity(255);
  EXPECT_THAT(Found(), ElementsAre(HasSubstr("Faded out")));
}

}  // namespace
