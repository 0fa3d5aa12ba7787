/*
 * Touch gestures and timed calls move the content of a scroll view, and the tests read the offset
 * of its container. The offset is the container's place in the view: 0 shows the bottom or left
 * end, and view size minus content size shows the top or right end. Gestures advance one step for
 * each event, so where the content is after a drag follows from the number and length of its
 * moves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

namespace {

using engine::Node;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using Direction = engine::ScrollView::Direction;

class ScrollViewTest : public test::UiTest {
 protected:
  // A view of 400 by 300 at the origin over content of `content`.
  ScrollView* Make(Size content, Direction direction = Direction::kVertical) {
    ScrollView* view = ScrollView::create({400, 300});
    view->setDirection(direction);
    view->setInnerContainerSize(content);
    scene()->addChild(view);
    return view;
  }
};

TEST_F(ScrollViewTest, OffsetsAndResting) {
  struct Case {
    const char* what;
    Size content;
    Direction direction;
    Vec2 min;      // view minus content
    Vec2 top;      // where scrolling to the top (vertical) or the right end (horizontal) puts the container
    Vec2 settled;  // where a pull past both ends springs back to
  };
  // 300 minus 1000 gives -700. For content smaller than the view the difference is positive, so
  // the minimum lies above the maximum of 0. A short list then rests at 200, its top against the
  // view's top, while a narrow strip rests at 0, on the left.
  const Case cases[] = {
      {"tall list", {400, 1000}, Direction::kVertical, {0, -700}, {0, -700}, {0, -700}},
      {"short list rests at the top", {400, 100}, Direction::kVertical, {0, 200}, {0, 200}, {0, 200}},
      {"wide strip", {1200, 300}, Direction::kHorizontal, {-800, 0}, {-800, 0}, {-800, 0}},
      {"narrow strip rests at the left", {100, 300}, Direction::kHorizontal, {300, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    ScrollView* view = Make(c.content, c.direction);
    EXPECT_EQ(view->minContainerOffset(), c.min) << c.what;
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0)) << c.what;
    c.direction == Direction::kVertical ? view->jumpToTop() : view->jumpToRight();
    EXPECT_EQ(view->getContentOffset(), c.top) << c.what;
    // Pull well past the far end; after the release it springs back inside.
    const Vec2 pull = c.direction == Direction::kVertical ? Vec2{0, -400} : Vec2{-400, 0};
    // The finger ends up outside the view, at y = -250 or x = -200, so this also needs a drag to
    // go on after leaving it.
    Drag({200, 150}, Vec2{200, 150} + pull, 8);
    // Right after the release the content is still out of bounds; the spring back takes the steps
    // that follow.
    EXPECT_NE(view->getContentOffset(), c.settled) << c.what;
    Seconds(2);
    EXPECT_EQ(view->getContentOffset(), c.settled) << c.what;
    EXPECT_FALSE(view->isScrolling()) << c.what;
    // The views share one place, so this one has to go before the next case presses there.
    view->removeFromParent();
  }
}

TEST_F(ScrollViewTest, DragsFollowTheFingerAndStopAtTheEndsWithoutBounce) {
  ScrollView* view = Make({400, 1000});
  // With inertia on, the content would glide on after the release and there would be no exact
  // offset to check.
  view->setInertiaScrollEnabled(false);
  view->setContentOffset({0, -700});
  // The first move, of 10 points, only tells a drag from a tap; the rest moves the content.
  Drag({200, 100}, {200, 220}, 12);
  // Twelve moves of 10 points, less the first, carry the content 110 points: -700 + 110 = -590.
  EXPECT_FLOAT_EQ(view->getContentOffset().y, -590);
  Steps(30);
  EXPECT_FLOAT_EQ(view->getContentOffset().y, -590) << "no inertia";

  view->setBounceEnabled(false);
  Drag({200, 100}, {200, 1000}, 10);
  // The moves after the first add up to 810, which would take -590 to 220. Without bounce the
  // content stops at 0.
  EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
  view->setDirection(Direction::kHorizontal);
  Drag({200, 100}, {0, 100}, 10);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "content as wide as the view does not move";
}

TEST_F(ScrollViewTest, FlicksGlideOnAndATouchStopsThem) {
  ScrollView* view = Make({400, 5000});
  // This is the top end, 300 - 5000. It leaves thousands of points of travel, so the glide is not
  // cut short by the other end.
  view->setContentOffset({0, -4700});
  Drag({200, 50}, {200, 250}, 4);
  const float released = view->getContentOffset().y;
  Steps(10);
  const float gliding = view->getContentOffset().y;
  EXPECT_GT(gliding, released + 50);
  EXPECT_TRUE(view->isScrolling());
  Press(200, 150);
  // The offset is read after the step of the press, so it is the place where the touch caught the
  // content.
  const float stopped = view->getContentOffset().y;
  Steps(10);
  EXPECT_EQ(view->getContentOffset().y, stopped);
  Release(200, 150);
  // The wait follows the release, because a glide that was merely held by the finger would start
  // again here.
  Seconds(3);
  EXPECT_EQ(view->getContentOffset().y, stopped) << "a touch without a drag does not glide";
}

TEST_F(ScrollViewTest, TimedScrollsReachTheirEnds) {
  ScrollView* view = Make({400, 1000});
  view->setContentOffset({0, 0});
  view->scrollToTop(0.5f, false);
  Seconds(0.25f);
  // Half of the 0.5 seconds has passed, and half of the way from 0 to -700 is -350.
  EXPECT_NEAR(view->getContentOffset().y, -350, 6);
  Seconds(0.3f);
  EXPECT_EQ(view->getContentOffset().y, -700);
  view->scrollToBottom(0.2f);
  Seconds(0.25f);
  EXPECT_EQ(view->getContentOffset().y, 0);
  // The director's pause holds a glide.
  view->scrollToTop(0.2f);
  director().pause();
  // The wait is longer than the 0.2 seconds of the scroll, so a scroll that ignored the pause
  // would have finished.
  Seconds(0.5f);
  EXPECT_EQ(view->getContentOffset().y, 0);
  director().resume();
  Seconds(0.5f);
  EXPECT_EQ(view->getContentOffset().y, -700);
}

// The view hands child calls on to its inner container, so code that uses it need not know of the
// extra node.
TEST_F(ScrollViewTest, ChildrenLiveInTheContainer) {
  ScrollView* view = ScrollView::create({400, 300});
  Node* card = Node::create();
  view->addChild(card, 0, "card_01");
  view->addChild(Node::create(), 0, 7);
  EXPECT_EQ(card->getParent(), view->getInnerContainer());
  EXPECT_EQ(view->getChildByName("card_01"), card);
  EXPECT_NE(view->getChildByTag(7), nullptr);
  Node* holder = Node::create();
  holder->addChild(view, 0, "list");
  // The path goes from the view straight to the card and skips the container between them.
  EXPECT_EQ(holder->findByPath("list/card_01"), card);
  view->removeChild(card);
  EXPECT_EQ(view->getChildByName("card_01"), nullptr);
}

}  // namespace
