/*
 * Drives the widgets with simulated touches and typed text and compares what their listeners hear
 * with an expected string. Events are appended to one string as they come, so a single comparison
 * checks both which events arrived and in what order. The touch rules run as a table of scenes and
 * gestures, each under a freshly reset director; the other tests build on the scene that the
 * fixture provides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::CheckBox;
using engine::CheckBoxEventType;
using engine::EditBox;
using engine::LoadingBar;
using engine::Node;
using engine::Panel;
using engine::ScrollView;
using engine::Size;
using engine::TouchEventType;
using engine::Vec2;

std::string Name(TouchEventType type) {
  switch (type) {
    case TouchEventType::kBegan: return "began";
    case TouchEventType::kMoved: return "moved";
    case TouchEventType::kEnded: return "ended";
    case TouchEventType::kCanceled: return "canceled";
  }
  return "?";
}

class WidgetTest : public test::UiTest {
 public:
  // A 100 by 60 button centred on (x, y) that writes what it hears into `heard`.
  Button* MakeButton(Node* parent, float x, float y) {
    Button* button = Button::create();
    button->setContentSize({100, 60});
    button->setPosition(x, y);
    // The trailing space separates events, so expected strings end in one too. The listener holds
    // the fixture's pointer and writes to it on every event.
    button->addTouchEventListener([this](engine::Ref*, TouchEventType type) { heard += Name(type) + " "; });
    parent->addChild(button);
    return button;
  }

  // Shared by all buttons from MakeButton, so it does not tell which button spoke. Tests that care
  // give a button its own handler.
  std::string heard;
};

TEST_F(WidgetTest, TouchRules) {
  struct Case {
    const char* what;
    // Builds the scene and returns the button whose events are checked.
    std::function<Button*(WidgetTest&, Node* scene)> build;
    // Runs after `build`, when the scene is already the running one.
    std::function<void(WidgetTest&)> gesture;
    std::string expected;
  };
  const auto tap_centre = [](WidgetTest& t) { t.Tap(200, 200); };
  // A button at (200, 200), changed by `change`.
  const auto button = [](std::function<void(Button*)> change = nullptr) {
    // The returned function runs later, from the table loop, so it keeps its own copy of `change`;
    // a reference would dangle by then.
    return [change](WidgetTest& t, Node* s) {
      Button* b = t.MakeButton(s, 200, 200);
      // An empty function tests false, so `button()` without an argument leaves the button as
      // MakeButton made it.
      if (change) change(b);
      return b;
    };
  };
  // A button at (200, 200) under `holder`, which `make` builds.
  const auto under = [](std::function<Node*()> make) {
    return [make](WidgetTest& t, Node* s) {
      Node* holder = make();
      s->addChild(holder);
      return t.MakeButton(holder, 200, 200);
    };
  };
  const auto clipping_panel = [](float side) {
    return [side] {
      Panel* panel = Panel::create();
      // With the anchor in its lower left corner the panel spans 0 to `side` on both axes. The
      // button covers 150 to 250 by 170 to 230, so a side of 100 cuts it off entirely and 300
      // holds all of it.
      panel->setAnchorPoint({0, 0});
      panel->setContentSize({side, side});
      panel->setClippingEnabled(true);
      return panel;
    };
  };
  // A view of `side` points showing the bottom of content 1000 points tall.
  const auto scroll_view = [](float side) {
    return [side] {
      ScrollView* view = ScrollView::create({side, side});
      view->setInnerContainerSize({side, 1000});
      view->setContentOffset({0, 0});
      return view;
    };
  };
  const std::vector<Case> cases = {
      {"a tap inside", button(), tap_centre, "began ended "},
      {"a release outside cancels", button(),
       [](WidgetTest& t) {
         // The button ends at x = 250, so the release at 400 is outside. The two steps give the
         // two moved events.
         t.Drag({200, 200}, {400, 200}, 2);
       },
       "began moved moved canceled "},
      {"leaving and coming back still ends", button(),
       [](WidgetTest& t) { t.Press(200, 200), t.MoveTo(400, 200), t.MoveTo(210, 205), t.Release(210, 205); },
       "began moved moved ended "},
      {"a tap beside", button(), [](WidgetTest& t) { t.Tap(251, 200); }, ""},
      {"hidden", button([](Button* b) { b->setVisible(false); }), tap_centre, ""},
      {"under a hidden ancestor", under([] {
         // Only the holder is hidden; the button's own flag stays visible, so the touch test has
         // to look at ancestors as well.
         Node* holder = Node::create();
         holder->setVisible(false);
         return holder;
       }),
       tap_centre, ""},
      {"touch disabled", button([](Button* b) { b->setTouchEnabled(false); }), tap_centre, ""},
      {"disabled", button([](Button* b) { b->setEnabled(false); }), tap_centre, ""},
      {"not bright still takes touches", button([](Button* b) { b->setBright(false); }), tap_centre, "began ended "},
      {"clipped away by a clipping panel", under(clipping_panel(100)), tap_centre, ""},
      {"a clipping panel keeps what is inside", under(clipping_panel(300)), tap_centre, "began ended "},
      {"clipped away by a scroll view", under(scroll_view(100)), tap_centre, ""},
      {"binding replaces the handler",
       [](WidgetTest& t, Node* s) {
         Button* b = t.MakeButton(s, 200, 200);
         // MakeButton has already bound a handler. If binding added instead of replacing, plain
         // "began" and "ended" would show up beside the "new-" ones.
         b->addTouchEventListener([&t](engine::Ref*, TouchEventType type) { t.heard += "new-" + Name(type) + " "; });
         return b;
       },
       tap_centre, "new-began new-ended "},
      {"the front button takes the touch",
       [](WidgetTest& t, Node* s) {
         Button* back = t.MakeButton(s, 200, 200);
         // Added last at the same place, so it lies on top. It has no listener, so any text in
         // `heard` could only come from the back button.
         Button* front = Button::create();
         front->setContentSize({100, 60});
         front->setPosition(200, 200);
         s->addChild(front);
         return back;
       },
       tap_centre, ""},
      {"a drag in a scroll view cancels the tap", under(scroll_view(400)),
       [](WidgetTest& t) {
         // Four steps of 10 points, yet only two moves are heard: the scroll view takes over
         // partway, and after the cancel the button hears neither the later moves nor the release.
         t.Drag({200, 200}, {200, 240}, 4);
       },
       "began moved moved canceled "},
      {"a small wobble in a scroll view still taps", under(scroll_view(400)),
       [](WidgetTest& t) {
         // The shift of (3, 5) is under 6 points long, too short to count as scrolling.
         t.Drag({200, 200}, {203, 205}, 1);
       },
       "began moved ended "},
  };
  for (const Case& c : cases) {
    // Scenes and listeners of the previous case must be gone, or they could take this case's
    // touches.
    engine::Director::Reset();
    heard.clear();
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    c.build(*this, scene);
    c.gesture(*this);
    EXPECT_EQ(heard, c.expected) << c.what;
  }
}

TEST_F(WidgetTest, ScrollViewsDoNotSwallowAndHearTheirButtons) {
  // A listener behind the scroll view still hears a touch on the view.
  int behind = 0;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  // The comma expression counts the touch, then returns true to claim it.
  listener->onTouchBegan = [&behind](engine::Touch*, Node*) { return ++behind, true; };
  Node* back = Node::create();
  // Added before the scroll view, so it lies behind it in the scene graph order that the listener
  // follows.
  scene()->addChild(back);
  director().getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, back);
  ScrollView* view = ScrollView::create({400, 400});
  view->setInnerContainerSize({400, 1000});
  view->setContentOffset({0, 0});
  scene()->addChild(view);
  Button* button = MakeButton(view, 200, 200);
  // On the view but beside the button, which starts at x = 150.
  Tap(50, 50);
  EXPECT_EQ(behind, 1);

  // A drag that starts on the button scrolls the list; the button swallowed it, so nothing behind hears it.
  const float y = view->getContentOffset().y;
  Drag({200, 200}, {200, 100}, 5);
  EXPECT_EQ(behind, 1);
  // The drag covers 100 points; asking for only half leaves room for what is used up before
  // scrolling starts.
  EXPECT_LT(view->getContentOffset().y, y - 50);
  EXPECT_EQ(heard, "began moved canceled ");
  EXPECT_FALSE(button->isHighlighted());
}

TEST_F(WidgetTest, AHandlerMayRemoveItsButton) {
  Button* button = MakeButton(scene(), 200, 200);
  // Replaces the handler from MakeButton. The button is taken out of the tree while it is still
  // sending the event, so the widget has to survive its own handler.
  button->addTouchEventListener([&](engine::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::kEnded) static_cast<Node*>(sender)->removeFromParent();
  });
  const int before = Node::LiveCount();
  Tap(200, 200);
  // Gives a release that was put off until the end of the frame time to happen before nodes are
  // counted.
  Steps(1);
  EXPECT_EQ(Node::LiveCount(), before - 1);
}

TEST_F(WidgetTest, CleanUpAndReturnKeepsTheButtonWorking) {
  Button* button = MakeButton(scene(), 200, 200);
  // Removal drops the parent's reference; without this one the button could be destroyed before it
  // is added again.
  engine::RefPtr<Button> keep(button);
  button->removeFromParent();
  scene()->addChild(button);
  Tap(200, 200);
  EXPECT_EQ(heard, "began ended ");
}

TEST_F(WidgetTest, CheckBoxTogglesBeforeItsListenersHear) {
  CheckBox* box = CheckBox::create();
  box->setContentSize({50, 50});
  box->setPosition(100, 100);
  scene()->addChild(box);
  std::string log;
  // Reads the state inside the handler, so "ended:on" after the first tap shows that the toggle
  // came before the touch listener ran, and "selected" before it shows that the check box listener
  // ran first.
  box->addTouchEventListener([&](engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::kEnded) log += box->isSelected() ? "ended:on " : "ended:off ";
  });
  box->addEventListener([&](engine::Ref*, CheckBoxEventType type) {
    log += type == CheckBoxEventType::kSelected ? "selected " : "unselected ";
  });
  Tap(100, 100);
  Tap(100, 100);
  // The box spans 75 to 125, so 300 is well outside.
  Drag({100, 100}, {300, 100}, 1);  // released outside: no change
  box->setSelected(true);           // silent
  EXPECT_EQ(log, "selected ended:on unselected ended:off ");
  EXPECT_TRUE(box->isSelected());
}

TEST_F(WidgetTest, LoadingBarClampsItsPercent) {
  LoadingBar* bar = LoadingBar::create();
  // NaN compares false with everything, so a plain clamp may let it through. Its row follows one
  // that leaves 100, so the 0 cannot be left over.
  const std::pair<float, float> cases[] = {{-20, 0}, {0, 0}, {37.5f, 37.5f}, {100, 100}, {250, 100}, {NAN, 0}};
  for (const auto& [given, kept] : cases) {
    bar->setPercent(given);
    EXPECT_EQ(bar->getPercent(), kept) << given;
  }
}

// Records what an edit box reports, and when, among the button's events.
class Reports final : public engine::EditBoxDelegate {
 public:
  explicit Reports(std::string& log) : log_(log) {}
  void editBoxEditingDidBegin(EditBox*) override { log_ += "begin "; }
  // Receives the whole text after the change, not just the typed piece.
  void editBoxTextChanged(EditBox*, const std::string& text) override { log_ += "[" + text + "] "; }
  void editBoxEditingDidEnd(EditBox*) override { log_ += "end "; }
  void editBoxReturn(EditBox* box) override { log_ += "return:" + box->getText() + " "; }

 private:
  // Belongs to the test and must outlive this object; sharing it lets button events land in the
  // same string.
  std::string& log_;
};

TEST_F(WidgetTest, EditBoxTakesTypedTextAndReportsOnLosingFocus) {
  std::string log;
  Reports reports(log);
  EditBox* box = EditBox::create({300, 48});
  box->setPosition(400, 400);
  // Counts characters, not bytes: "가나" alone takes six bytes in UTF-8.
  box->setMaxLength(4);
  box->setDelegate(&reports);
  scene()->addChild(box);

  director().QueueTextInput("ignored");  // no focus yet
  Tap(400, 400);
  EXPECT_TRUE(box->isFocused());
  director().QueueTextInput("가나");
  // "d" is typed and erased by the backspace, "e" and "f" fill the limit, and "!" is dropped. The
  // string is reported once, as its final result.
  director().QueueTextInput("d\bef!");  // four characters at most
  Steps(1);
  EXPECT_EQ(box->getText(), "가나ef");
  // The backspace leaves "가나e", then the newline ends editing and gives up the focus.
  director().QueueTextInput("\b\n");
  Steps(1);
  EXPECT_FALSE(box->isFocused());
  EXPECT_EQ(log, "begin [가나] [가나ef] [가나e] end return:가나e ");

  // A button pressed after typing sees the text reported first.
  log.clear();
  Button* button = MakeButton(scene(), 200, 200);
  button->addTouchEventListener([&](engine::Ref*, TouchEventType type) { log += "button:" + Name(type) + " "; });
  Tap(400, 400);
  // The box still holds "가나e", so "x" makes it four characters again.
  director().QueueTextInput("x");
  Steps(1);
  Tap(200, 200);
  EXPECT_EQ(log, "begin [가나ex] end return:가나ex button:began button:ended ");
  EXPECT_EQ(director().getTextInputReceiver(), nullptr);
}

}  // namespace
