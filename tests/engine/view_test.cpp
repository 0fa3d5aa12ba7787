/*
 * Checks how a view maps frame points, whose y runs down, onto a design canvas whose y runs up,
 * and how the zoom factor sizes its frame.
 */
#include "engine/app/view.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::View;

TEST(ViewTest, FramePointsMapOntoTheWholeCanvasWithYUp) {
  struct Case {
    engine::Size frame;
    Vec2 point;
    Vec2 design;
  };
  const Case cases[] = {
      {{1280, 720}, {0, 0}, {0, 720}},        {{1280, 720}, {1280, 720}, {1280, 0}},
      {{1280, 720}, {640, 180}, {640, 540}},  {{640, 360}, {160, 90}, {320, 540}},
      {{1920, 1200}, {960, 600}, {640, 360}},  // another aspect: each axis on its own
      {{2560, 720}, {2560, 0}, {1280, 720}},
  };
  auto view = View::create("test", {0, 0, 1280, 720}, 1);
  view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::kExactFit);
  for (const auto& c : cases) {
    // For a 640x360 frame, point (160, 90) gives x = 160 * 1280 / 640 = 320 and y = 720 - 90 * 720
    // / 360 = 540.
    view->setFrameSize(c.frame);
    EXPECT_EQ(view->FrameToDesign(c.point), c.design) << c.frame.width << "x" << c.frame.height;
  }
}

TEST(ViewTest, TheZoomFactorSizesTheFrame) {
  const auto view = View::create("test", {0, 0, 1280, 720}, 0.5f);
  EXPECT_EQ(view->getFrameSize(), engine::Size(640, 360));
  EXPECT_FALSE(view->isOpen());  // no opener installed
}

}  // namespace
