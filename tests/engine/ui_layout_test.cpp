/*
 * Layouts written as JSON into the temporary package are loaded into node trees, and the tests
 * read back the nodes' properties, the collected faults and the state of running timelines. The
 * theme has to be written before the first load, because styled nodes take their missing fields
 * from it. The timeline tests add an animated tree to the scene and advance it step by step, with
 * one step worth one frame of the timeline.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/sprite/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::LayoutChild;
using engine::LayoutReader;
using engine::Node;
using engine::Size;
using engine::Text;
using engine::Timeline;
using engine::Vec2;

// A style with a "base" starts from that style and overrides it: "button.confirm" changes the
// normal frame and adds a size, and still has the grey disabled frame, font size 30 and the cream
// title colour of "button".
constexpr const char* kTheme = R"({
  "styles": {
    "button": {"type": "button", "frames": {"normal": "theme/button.png", "disabled": "theme/grey.png"},
               "font_size": 30, "color": [255, 250, 240]},
    "button.confirm": {"base": "button", "frames": {"normal": "theme/green.png"}, "size": [220, 84]},
    "caption": {"type": "text", "font_size": 28, "color": [255, 255, 255], "outline": {"color": [58, 34, 52], "width": 3}},
    "gauge": {"type": "loadingbar", "frame": "theme/fill.png", "direction": "right"}
  }
})";

class LayoutTest : public test::UiTest {
 protected:
  // The base fixture has already emptied the layout cache, so the first load of a test reads this
  // theme. The four pictures have the same size, and the tests tell them apart by frame name.
  LayoutTest() {
    Write("ui/theme.json", kTheme);
    for (const char* frame : {"theme/button.png", "theme/grey.png", "theme/green.png", "theme/fill.png"}) {
      AddFrame(frame, 40, 20);
    }
  }
};

TEST_F(LayoutTest, BuildsStyledTreesAfresh) {
  // Several values are picked to show a rule: 140 percent is beyond the full bar, the z of -1
  // moves the fourth child to the front of the list, and "lb" has no "at" so that it gets the
  // default place.
  Write("ui/popup/hespin_popup_09.csb", R"({
    "size": [620, 380],
    "children": [
      {"name": "bt_01", "tag": 3, "style": "button.confirm", "at": [310, 100], "opacity": 128,
       "children": [{"name": "lb", "style": "caption", "text": "Ok", "font_size": 20}]},
      {"name": "bt_02", "style": "button", "at": [100, 100], "enabled": false, "title": "Buy"},
      {"name": "gage", "style": "gauge", "at": [310, 300], "size": [300, 20], "percent": 140},
      {"name": "mark", "type": "checkbox", "selected": true, "visible": false, "z": -1},
      {"name": "pic", "type": "sprite", "frame": "theme/fill.png", "scale": [2, 0.5], "rotation": 90}
    ]
  })");
  Node* tree = LayoutReader::load("ui/popup/hespin_popup_09.csb");
  EXPECT_EQ(tree->getContentSize(), Size(620, 380));
  EXPECT_EQ(tree->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(engine::LayoutFileOf(tree->getChildByName("bt_01")), "ui/popup/hespin_popup_09.csb");

  auto* confirm = LayoutChild<Button>(tree, "bt_01");
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->getTag(), 3);
  EXPECT_EQ(confirm->getContentSize(), Size(220, 84)) << "the style's size";
  EXPECT_EQ(confirm->currentImage().name(), "theme/green.png") << "the nearest style's frame";
  EXPECT_EQ(confirm->getPosition(), Vec2(310, 100));
  EXPECT_TRUE(confirm->isTouchEnabled());
  // The path walks down by child names, so "bt_01/lb" finds the caption inside the button.
  auto* caption = LayoutChild<Text>(tree, "bt_01/lb");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getString(), "Ok");
  // The caption style says 28 and the node says 20.
  EXPECT_EQ(caption->getFontSize(), 20) << "the node's own field wins";
  // Half of the button's 220 by 84 is (110, 42).
  EXPECT_EQ(caption->getPosition(), Vec2(110, 42)) << "a widget without a place sits in the middle of its parent";
  EXPECT_EQ(caption->getTextColor(), (engine::Color4B{255, 255, 255, 255}));

  auto* plain = LayoutChild<Button>(tree, "bt_02");
  EXPECT_FALSE(plain->isEnabled());
  EXPECT_EQ(plain->currentImage().name(), "theme/grey.png") << "frames merge across the style chain";
  EXPECT_EQ(plain->getTitleText(), "Buy");
  EXPECT_EQ(plain->getTitleRenderer()->getFontSize(), 30);
  EXPECT_EQ(plain->getTitleRenderer()->getTextColor(), (engine::Color4B{255, 250, 240, 255}));
  auto* gauge = LayoutChild<engine::LoadingBar>(tree, "gage");
  // The 140 of the layout is limited to 100.
  EXPECT_EQ(gauge->getPercent(), 100);
  EXPECT_EQ(gauge->getDirection(), engine::LoadingBar::Direction::kRight);
  auto* mark = LayoutChild<engine::CheckBox>(tree, "mark");
  EXPECT_TRUE(mark->isSelected());
  EXPECT_FALSE(mark->isVisible());
  EXPECT_EQ(tree->getChildren().front().get(), mark) << "z orders the children";
  auto* pic = LayoutChild<engine::Sprite>(tree, "pic");
  EXPECT_EQ(pic->getScaleX(), 2);
  EXPECT_EQ(pic->getScaleY(), 0.5f);
  EXPECT_EQ(pic->getRotation(), 90);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(faults.empty()) << faults.front();

  // Opacity cascades: the caption draws at the button's half opacity.
  EXPECT_TRUE(tree->isCascadeOpacityEnabled() && confirm->isCascadeOpacityEnabled());
  EXPECT_EQ(confirm->getOpacity(), 128);

  // Parsed once, built fresh: a second load ignores a changed file and gives new nodes.
  Write("ui/popup/hespin_popup_09.csb", "{}");
  Node* again = LayoutReader::load("ui/popup/hespin_popup_09.csb");
  ASSERT_NE(again->getChildByName("bt_01"), nullptr);
  // No step has run since the first load, so the pool has not let go of the unattached first tree.
  // Both buttons are alive, and different addresses do mean different nodes.
  EXPECT_NE(again->getChildByName("bt_01"), confirm);
}

// One entry with "repeat" becomes a row of sub-trees, whose names, tags and places are counted up
// from the written values.
TEST_F(LayoutTest, RepeatsSubTrees) {
  // For the copy with index i, counted from 0, the name takes start + i, the tag is 1000 + i and x
  // is 50 + 130 * i. The last copy has i = 11, which gives "ch_img_12", tag 1011 and x = 1480.
  Write("ui/shop/cards.csb", R"({
    "children": [
      {"name": "list", "type": "scrollview", "size": [400, 200], "inner": [1600, 200], "direction": "horizontal",
       "children": [
         {"name": "ch_img_%02d", "tag": 1000, "tag_step": 1, "at": [50, 100], "repeat": {"count": 12, "step": [130, 0], "start": 1},
          "children": [{"name": "bt", "style": "button"}]}
       ]}
    ]
  })");
  Node* tree = LayoutReader::load("ui/shop/cards.csb");
  // The layout gives no size of its own, so the root takes the design size.
  EXPECT_EQ(tree->getContentSize(), engine::kDesignSize);
  auto* list = LayoutChild<engine::ScrollView>(tree, "list");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 12u);
  // The path does not mention the inner container, although the copies are its children.
  Node* first = tree->findByPath("list/ch_img_01");
  Node* last = tree->findByPath("list/ch_img_12");
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->getTag(), 1000);
  EXPECT_EQ(last->getTag(), 1011);
  EXPECT_EQ(last->getPosition(), Vec2(50 + 11 * 130, 100));
  EXPECT_NE(LayoutChild<Button>(last, "bt"), nullptr);
  // Twelve copies counted from 1 end at 12, so a copy numbered 13 would mean that the count or the
  // start is off.
  EXPECT_EQ(tree->findByPath("list/ch_img_13"), nullptr);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// Bad content is reported through the fault handler and loading goes on, so a test can look for
// the message and still use the tree.
TEST_F(LayoutTest, FaultsNameTheFile) {
  Write("ui/broken.csb", R"({"children": [)");
  // The five nodes have one mistake apiece, so a single load reports them all and a case can pick
  // out its own message.
  Write("ui/odd.csb", R"({"children": [
    {"name": "a", "style": "no_such_style"},
    {"name": "b", "type": "wheel"},
    {"name": "c", "type": "text", "at": "middle"},
    {"name": "d_%s", "repeat": {"count": 2}},
    {"name": "e", "repeat": {"count": 1000000}}
  ]})");
  // The expected fault is a part of the message, looked up among all the faults that the action
  // raised.
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string fault;
  };
  const Case cases[] = {
      {"a missing file", [] { EXPECT_EQ(LayoutReader::load("ui/none.csb")->getChildrenCount(), 0u); },
       "ui/none.csb: no such layout"},
      {"malformed JSON", [] { LayoutReader::load("ui/broken.csb"); }, "ui/broken.csb: not a layout"},
      {"an unknown style", [] { LayoutReader::load("ui/odd.csb"); }, "ui/odd.csb: no style \"no_such_style\""},
      {"an unknown type", [] { LayoutReader::load("ui/odd.csb"); }, "ui/odd.csb: node \"b\": no type \"wheel\""},
      {"a bad field", [] { LayoutReader::load("ui/odd.csb"); }, "ui/odd.csb: node \"c\": \"at\" is not [x, y]"},
      {"a bad name format", [] { LayoutReader::load("ui/odd.csb"); }, "node \"d_%s\": the name may only hold"},
      {"a huge repeat", [] { LayoutReader::load("ui/odd.csb"); }, "node \"e\": \"repeat\" count is not 0..1000"},
      {"a missing child", [] { EXPECT_EQ(LayoutChild<Text>(LayoutReader::load("ui/odd.csb"), "x/lb"), nullptr); },
       "ui/odd.csb: the child \"x/lb\" is not there"},
      {"a child of another kind", [] { EXPECT_EQ(LayoutChild<Text>(LayoutReader::load("ui/odd.csb"), "a"), nullptr); },
       "ui/odd.csb: the child \"a\" is of another kind"},
      {"no timeline", [] { EXPECT_EQ(LayoutReader::timeline("ui/odd.csb"), nullptr); },
       "ui/odd.csb: the layout has no timeline"},
  };
  for (const Case& c : cases) {
    // Clearing here means that a fault has to be raised again by the case's own load. It is not
    // enough that an earlier load of the same file reported it.
    faults.clear();
    c.act();
    EXPECT_TRUE(Faulted(c.fault)) << c.what << ": " << (faults.empty() ? "no fault" : faults.front());
  }
  // What is sound is still built around what is not.
  EXPECT_NE(LayoutReader::load("ui/odd.csb")->getChildByName("c"), nullptr);
}

// --- Timelines

constexpr const char* kAnimated = R"({
  "children": [
    {"name": "star", "type": "node", "at": [0, 0]},
    {"name": "panel", "type": "node", "children": [{"name": "lb", "type": "node"}]}
  ],
  "timeline": {
    "animations": {"idle": [0, 60], "show": [60, 90]},
    "tracks": {
      "star": {"position": [[0, [0, 0]], [60, [120, 60]]],
               "scale": [[0, 1, "ease_in"], [30, 2], [60, 1]],
               "visible": [[0, true], [30, false]]},
      "panel/lb": {"opacity": [[60, 0], [90, 255]]}
    }
  }
})";

// The loaded tree joins the scene because its timeline advances with the scene's steps. The scene
// then owns the nodes, and the plain pointers are valid for as long as the tree stays whole and
// attached.
class TimelineTest : public LayoutTest {
 protected:
  TimelineTest() {
    Write("ui/anim.csb", kAnimated);
    tree = LayoutReader::load("ui/anim.csb");
    scene()->addChild(tree);
    star = tree->getChildByName("star");
    label = tree->findByPath("panel/lb");
  }
  Node* tree = nullptr;
  Node* star = nullptr;
  Node* label = nullptr;
};

TEST_F(TimelineTest, KeysGiveValuesAtTheirFrames) {
  Timeline* timeline = LayoutReader::playTimeline(tree, "idle", false);
  ASSERT_NE(timeline, nullptr);
  // The duration covers the whole timeline up to frame 90, not just the 60 frames of the animation
  // being played.
  EXPECT_EQ(timeline->getDuration(), 90);
  EXPECT_EQ(star->getPosition(), Vec2(0, 0)) << "the first frame shows at once";
  Steps(15);
  // Frame 15 is a quarter of the way from key 0 to key 60, and a quarter of (120, 60) is (30, 15).
  EXPECT_EQ(star->getPosition(), Vec2(30, 15));
  // The scale goes from 1 to 2 over 30 frames, so frame 15 is half way. The "ease_in" of the first
  // key turns 0.5 into 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(star->getScaleX(), 1 + 0.125f) << "eased in: a cube of the way";
  // Visibility is not blended: it holds the value of the last key passed and flips when frame 30
  // is reached.
  EXPECT_TRUE(star->isVisible());
  EXPECT_EQ(label->getOpacity(), 0) << "before its first key a track holds its first value";
  Steps(15);
  EXPECT_FALSE(star->isVisible());
  EXPECT_FLOAT_EQ(star->getScaleX(), 2);

  timeline->play("show", false);
  Steps(15);
  // Frame 75 is half way between the keys at 60 and 90, and 127.5 is rounded up to 128.
  EXPECT_EQ(label->getOpacity(), 128);
  EXPECT_EQ(star->getPosition(), Vec2(120, 60)) << "after its last key a track holds its last value";
}

TEST_F(TimelineTest, OnceStopsAtTheEndAndLoopsCallBackEachPass) {
  Timeline* timeline = LayoutReader::timeline("ui/anim.csb");
  // A timeline fetched on its own has to be run on the tree before it can move anything;
  // playTimeline in the other tests needs no such call.
  tree->runAction(timeline);
  int ends = 0;
  timeline->setLastFrameCallFunc([&ends] { ++ends; });
  timeline->play("show", false);
  // "show" lasts 30 frames, half a second, so the rest of the second proves that it neither goes
  // on nor calls back again.
  Seconds(1);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(timeline->getCurrentFrame(), 90);
  EXPECT_EQ(label->getOpacity(), 255);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(tree->getNumberOfRunningActions(), 1u) << "a finished timeline stays to be played again";

  timeline->play("idle", true);
  Seconds(2.5f);
  EXPECT_TRUE(timeline->isPlaying());
  // The 150 frames since play() cross the end of the 60-frame loop twice, at 60 and 120, which
  // brings the earlier count of 1 to 3.
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(star->getPosition(), Vec2(60, 30)) << "half way through the third pass";
  // A code change to a held value lasts until the next key.
  star->setVisible(true);
  // The loop stands at frame 30, where the key that hides the star has already been applied. Five
  // more frames pass no key of that track, so the change made by hand is kept.
  Steps(5);
  EXPECT_TRUE(star->isVisible());

  // The scene's reference goes away in the callback, so this one keeps the tree alive for the
  // check of its parent.
  engine::RefPtr<Node> keep(tree);
  timeline->setLastFrameCallFunc([&] { tree->removeFromParent(); });
  // From frame 35 the end of the pass is 25 frames away, well within this second.
  Seconds(1);
  EXPECT_EQ(tree->getParent(), nullptr) << "the callback may remove the node it runs on";
}

TEST_F(TimelineTest, UnknownAnimationsAndMissingNodesAreFaults) {
  // An unknown name still gives a timeline, one that is not playing, so callers get an object and
  // not null.
  Timeline* timeline = LayoutReader::playTimeline(tree, "spin", true);
  EXPECT_TRUE(Faulted("ui/anim.csb: no animation \"spin\""));
  EXPECT_FALSE(timeline->isPlaying());
  // The label goes with its panel, which leaves the track for "panel/lb" without a target.
  tree->getChildByName("panel")->removeFromParent();
  LayoutReader::playTimeline(tree, "idle", true);
  EXPECT_TRUE(Faulted("ui/anim.csb: the timeline animates \"panel/lb\", which is not there"));
}

}  // namespace
