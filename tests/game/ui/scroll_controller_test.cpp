// The touch scroll list: its limits, taps against drags, the spring at its ends, where taps land, and a list that
// stops with the popup that showed it.
#include <gtest/gtest.h>

#include "game/ui/base_popup_layer.h"
#include "game/ui/rscroll_view_controller.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Feeds touches into a scroll list frame by frame and checks which cells react and where the
// content ends up. The cells count the presses, moves and taps passed to them. List builds a
// column of them and scrolls it to the top, CellOnScreen tells where a cell is drawn at that
// moment, and Drag moves a finger at a chosen speed. Offsets are those of the container: the top
// of the content is at view height less content height, a negative number for long lists, and the
// bottom is at 0.
class Cell final : public RScrollViewItem {
 public:
  static Cell* create() { return engine::Create<Cell>(); }
  void onTouchBeganItem(const engine::Vec2&) override { ++presses; }
  void onTouchMovedItem(const engine::Vec2&) override { ++moves; }
  void onTouchEndedItem(const engine::Vec2&) override { ++taps; }
  int presses = 0, moves = 0, taps = 0;
};

constexpr float kCellHeight = 100;
// Equal to the offset at which the list tests its touches. A view placed here is therefore drawn
// and touched at the same spot.
constexpr engine::Vec2 kViewAt{65, 460};

class ScrollControllerTest : public UiTest {
 protected:
  // A vertical list of `count` cells, 400 by 100, the first at the top of the content, its view 400 by 200 at the
  // default adjust offset so that taps land where the cells are drawn.
  RScrollViewController* List(int count, engine::Node* parent = nullptr) {
    auto* list = RScrollViewController::create();
    // Keeps a reference for the whole test, since the scene receives only the scroll view and not
    // the controller.
    list_ = list;
    list->setScrollDirection(SCROLL_DIRECTION_VERTICAL);
    list->setScrollViewSize({400, 200});
    const float height = kCellHeight * static_cast<float>(count);
    list->setScrollViewContentSize({400, height});
    for (int i = 0; i < count; ++i) {
      auto* cell = Cell::create();
      cell->setContentSize({400, kCellHeight});
      cell->setItemContentSize({400, kCellHeight});
      // The y axis points up, so the first cell gets the highest position: with 5 cells they start
      // at 400, 300, 200, 100 and 0.
      cell->setPosition(0, height - kCellHeight * static_cast<float>(i + 1));
      list->addScrollViewItem(cell);
      cells_.push_back(cell);
    }
    list->getScrollView()->setPosition(kViewAt);
    (parent ? parent : scene())->addChild(list->getScrollView());
    // Has to follow the content size, which sets the limits. For 5 cells the top is 200 - 500 =
    // -300.
    list->scrollToTop(false);
    return list;
  }
  // The point on screen of the middle of cell `i` as drawn now.
  engine::Vec2 CellOnScreen(int i) const { return cells_[i]->convertToWorldSpace({200, kCellHeight / 2}); }
  // One move is sent per frame, so the number of steps sets the speed: 90 points in 3 steps are 30
  // a frame, enough to fling, while 60 points in 60 steps are 1 a frame. The finger lifts in a
  // frame of its own.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    director().QueueTouchBegan(from);
    Steps(1);
    for (int k = 1; k <= steps; ++k) {
      director().QueueTouchMoved(from + (to - from) * (static_cast<float>(k) / steps));
      Steps(1);
    }
    director().QueueTouchEnded(to);
    Steps(1);
  }

  engine::RefPtr<RScrollViewController> list_;
  std::vector<Cell*> cells_;
};

// The lower limit is the view size less the content size on each axis: 400 - 600 = -200 and 200 -
// 900 = -700. Content smaller than the view would give 200 - 150 = 50, so the limit is held at 0
// and there is nothing to scroll.
TEST_F(ScrollControllerTest, LimitsFollowTheContent) {
  auto* list = RScrollViewController::create();
  list->setScrollViewSize({400, 200});
  list->setScrollViewContentSize({400, 150});
  EXPECT_EQ(list->getMinContainerOffset(), engine::Vec2(0, 0));
  list->setScrollViewContentSize({600, 900});
  EXPECT_EQ(list->getMinContainerOffset(), engine::Vec2(-200, -700));
  EXPECT_EQ(list->getMaxContainerOffset(), engine::Vec2(0, 0));
}

TEST_F(ScrollControllerTest, ARestingFingerPressesAndAReleaseTaps) {
  List(5);
  const engine::Vec2 first = CellOnScreen(0);
  director().QueueTouchBegan(first);
  Steps(1);
  // After a single frame the finger might still begin a drag, so no cell is pressed yet. The press
  // comes once the finger has rested.
  EXPECT_EQ(cells_[0]->presses, 0);
  Seconds(0.05f);
  EXPECT_EQ(cells_[0]->presses, 1);
  director().QueueTouchEnded(first);
  Steps(1);
  EXPECT_EQ(cells_[0]->taps, 1);
  for (size_t i = 1; i < cells_.size(); ++i) EXPECT_EQ(cells_[i]->taps + cells_[i]->presses, 0);
}

TEST_F(ScrollControllerTest, ADragOfThirtyPointsScrollsInsteadOfTapping) {
  RScrollViewController* list = List(5);
  const engine::Vec2 at = CellOnScreen(0);
  director().QueueTouchBegan(at);
  Seconds(0.05f);
  director().QueueTouchMoved(at + engine::Vec2(0, 20));
  Steps(1);
  EXPECT_EQ(cells_[0]->moves, 0);  // not yet a drag
  // Taken while the finger is 20 points from its start. It then goes on to 60, and the list must
  // have moved by that difference of 40. Upward movement from the top stays within the limits, so
  // no damping interferes.
  const float before = list->getScrollViewContainerOffset().y;
  director().QueueTouchMoved(at + engine::Vec2(0, 40));
  Steps(1);
  director().QueueTouchMoved(at + engine::Vec2(0, 60));
  Steps(1);
  EXPECT_EQ(cells_[0]->moves, 1);
  EXPECT_TRUE(list->isDragging());
  EXPECT_FLOAT_EQ(list->getScrollViewContainerOffset().y, before + 40);  // the list follows from the drag's start
  director().QueueTouchEnded(at + engine::Vec2(0, 60));
  Steps(1);
  EXPECT_EQ(cells_[0]->taps, 0);
}

TEST_F(ScrollControllerTest, AFlickGlidesAndATouchStopsItWithoutPressing) {
  RScrollViewController* list = List(20);
  const engine::Vec2 at = CellOnScreen(1);
  Drag(at, at + engine::Vec2(0, 90), 3);
  // With 20 cells the top is at 200 - 2000 = -1800. Either the glide is already running, or the
  // list has moved further than the finger's 90 points.
  EXPECT_TRUE(list->isLoopRunning() || list->getScrollViewContainerOffset().y > -1800 + 90);
  Steps(2);
  ASSERT_TRUE(list->isLoopRunning());
  const float moving = list->getScrollViewContainerOffset().y;
  director().QueueTouchBegan(CellOnScreen(3));
  Steps(1);
  EXPECT_FALSE(list->isLoopRunning());
  // Longer than the 0.05 seconds after which a resting finger pressed a cell in the test above. A
  // touch that only stops the glide must not turn into a press, nor its release into a tap.
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(list->getScrollViewContainerOffset().y, moving);
  director().QueueTouchEnded(CellOnScreen(3));
  Steps(1);
  for (const Cell* cell : cells_) EXPECT_EQ(cell->presses + cell->taps, 0);

  // Left alone, the glide fades out below three points a frame and stops.
  Drag(CellOnScreen(4), CellOnScreen(4) + engine::Vec2(0, 90), 3);
  Seconds(3);
  EXPECT_FALSE(list->isLoopRunning());
}

TEST_F(ScrollControllerTest, PulledPastTheTopItSpringsBackAFifthAFrame) {
  RScrollViewController* list = List(5);  // top at y -300
  const engine::Vec2 at = CellOnScreen(0);
  Drag(at, at + engine::Vec2(0, -60), 60);  // slowly, so that it does not fling
  const float pulled = list->getScrollViewContainerOffset().y;
  EXPECT_LT(pulled, -300);
  EXPECT_GT(pulled, -300 - 60);  // past the end the list follows the finger less
  const float before = list->getScrollViewContainerOffset().y;
  Steps(1);
  const float after = list->getScrollViewContainerOffset().y;
  // Each frame covers a fifth of the distance still left: from -330 the next offset would be -324.
  // The tolerance allows for small deviations in one frame.
  EXPECT_NEAR(after - before, (-300 - before) * 0.2f, 1.5f);
  // Shrinking by fifths alone would never quite arrive, so the exact -300 and the stopped loop
  // show that the spring finishes on its limit.
  Seconds(1);
  EXPECT_FLOAT_EQ(list->getScrollViewContainerOffset().y, -300);
  EXPECT_FALSE(list->isLoopRunning());
}

// One cell of 100 in a view of 200 leaves both limits at 0, so a pull can only be an overshoot and
// has to return to 0.
TEST_F(ScrollControllerTest, ShortContentSpringsBackToRest) {
  RScrollViewController* list = List(1);
  Drag({200, 500}, {200, 560}, 60);
  EXPECT_GT(list->getScrollViewContainerOffset().y, 0);
  Seconds(1);
  EXPECT_FLOAT_EQ(list->getScrollViewContainerOffset().y, 0);
}

// The view stays at the origin here, so the drawn place and the tested place differ. The cell
// covers 80 to 130 on both axes. A tap at (165, 560) less the offset (65, 460) is (100, 100) and
// hits, while a tap at (100, 100), where the cell is drawn, misses.
TEST_F(ScrollControllerTest, TapsAreTestedAtTheAdjustOffset) {
  auto* list = RScrollViewController::create();
  list_ = list;
  list->setScrollViewSize({1280, 720});
  list->setScrollViewContentSize({1280, 720});
  auto* cell = Cell::create();
  cell->setContentSize({50, 50});
  cell->setItemContentSize({50, 50});
  cell->setPosition(80, 80);
  list->addScrollViewItem(cell);
  scene()->addChild(list->getScrollView());
  Tap({165, 560});  // (100, 100) in the content
  EXPECT_EQ(cell->taps, 1);
  Tap({100, 100});
  EXPECT_EQ(cell->taps, 1);
}

// Touch testing must use the offset reached by the animation and not the one from before it. If it
// still worked with the bottom's 0 instead of -600, the tap would not reach cell 0.
TEST_F(ScrollControllerTest, AfterTheAnimatedScrollToTopTapsLandWhereCellsAreDrawn) {
  RScrollViewController* list = List(8);
  list->scrollToBottom(false);
  list->scrollToTop(true);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(list->getScrollViewContainerOffset().y, -600);
  Tap(CellOnScreen(0));
  EXPECT_EQ(cells_[0]->taps, 1);
  for (size_t i = 1; i < cells_.size(); ++i) EXPECT_EQ(cells_[i]->taps, 0) << i;
}

TEST_F(ScrollControllerTest, CellsOutsideTheViewAreHidden) {
  RScrollViewController* list = List(6);
  // At the top the 200-point view holds cells 0 and 1. Cell 2 only touches the edge and is left
  // unchecked, while cell 3 is clearly outside.
  list->refreshItemVisible();
  EXPECT_TRUE(cells_[0]->isVisible());
  EXPECT_TRUE(cells_[1]->isVisible());
  EXPECT_FALSE(cells_[3]->isVisible());
  list->scrollToBottom(false);
  // No refresh is called after this scroll, so scrolling has to update the visibility by itself.
  EXPECT_FALSE(cells_[0]->isVisible());
  EXPECT_TRUE(cells_[5]->isVisible());
}

TEST_F(ScrollControllerTest, TheListOfAClosedPopupStopsGliding) {
  engine::RefPtr<BasePopupLayer> popup = engine::Create<BasePopupLayer>();  // looked at after it has closed
  scene()->addChild(popup);
  RScrollViewController* list = List(20, popup);
  popup->SetListController(0, list);
  const engine::Vec2 at = CellOnScreen(1);
  Drag(at, at + engine::Vec2(0, 90), 3);
  // Makes sure the glide is really under way, as closing a popup with a resting list would prove
  // nothing.
  ASSERT_TRUE(list->getScrollView()->isScheduled("bounce"));
  popup->close();
  // Drops the test's own reference, so that the controller is not kept alive by the fixture while
  // the following frames run.
  list_.reset();
  Seconds(1);  // nothing runs on what the popup left behind
  EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
}  // namespace game
