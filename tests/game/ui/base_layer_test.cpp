// Screen states and the busy spinner: one spinner at most, every touch kept from what lies beneath, and no busy flag
// left behind by a screen that goes away.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/ui/base_layer.h"
#include "ui_fixture.h"

namespace game {
namespace {

using BaseLayerTest = UiTest;

// Drives a bare BaseLayer on the fixture's scene through its state clock and its InProgress
// spinner. InProgress changes two things together, a tagged child on the layer and the busy flag
// on the shared network link, so the tests check both sides. The flag is global while the spinner
// belongs to one layer, which is why removal is tried with and without a spinner.
BaseLayer* NewLayer() { return engine::Create<BaseLayer>(); }

TEST_F(BaseLayerTest, StateTimeRunsWithTheUpdateAndRestartsOnEveryChange) {
  BaseLayer* layer = NewLayer();
  scene()->addChild(layer);
  EXPECT_EQ(layer->GetState(), 0);
  EXPECT_EQ(layer->GetStateTime(), 0);
  layer->SetState(3);
  layer->scheduleUpdate();
  Seconds(0.5f);
  EXPECT_NEAR(layer->GetStateTime(), 0.5f, 0.01f);
  // Moves from 3 to 4 and drops the half second gathered so far, so state time measures the
  // current state only.
  layer->NextState();
  EXPECT_EQ(layer->GetState(), 4);
  EXPECT_EQ(layer->GetStateTime(), 0);
}

TEST_F(BaseLayerTest, TheSpinnerStandsOnceAndTakesEveryTouch) {
  BaseLayer* layer = NewLayer();
  scene()->addChild(layer);
  int presses = 0;
  auto* button = engine::Button::create("theme/button_plain.png");
  button->setPosition(640, 360);
  button->addTouchEventListener([&](engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::kEnded) ++presses;
  });
  layer->addChild(button);
  Tap({640, 360});
  // Proves the button is reachable before the spinner exists; otherwise the unchanged count
  // further down would prove nothing.
  ASSERT_EQ(presses, 1);

  layer->InProgress(true);
  layer->InProgress(true);
  int spinners = 0;
  // Each comparison adds 0 or 1, so the sum counts the children tagged as spinners after two show
  // calls.
  for (const auto& child : layer->getChildren()) spinners += child->getTag() == kSpinnerTag;
  EXPECT_EQ(spinners, 1);
  EXPECT_TRUE(GetNetworkLink().IsInProgress());
  Tap({640, 360});
  EXPECT_EQ(presses, 1);

  layer->InProgress(false);
  EXPECT_FALSE(layer->HasSpinner());
  EXPECT_FALSE(GetNetworkLink().IsInProgress());
  Tap({640, 360});
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(BaseLayerTest, HidingWithoutASpinnerOnlyClearsTheFlag) {
  BaseLayer* layer = NewLayer();
  scene()->addChild(layer);
  const size_t children = layer->getChildrenCount();
  // Sets the flag on the link directly, so the layer is busy without owning a spinner child.
  GetNetworkLink().SetInProgress(true);
  layer->InProgress(false);
  EXPECT_FALSE(GetNetworkLink().IsInProgress());
  EXPECT_EQ(layer->getChildrenCount(), children);
}

TEST_F(BaseLayerTest, AScreenRemovedDuringARequestLeavesTheGameFree) {
  BaseLayer* layer = NewLayer();
  scene()->addChild(layer);
  layer->InProgress(true);
  // No InProgress(false) comes first: leaving the scene must itself release the flag.
  layer->removeFromParent();
  EXPECT_FALSE(GetNetworkLink().IsInProgress());

  // A screen without a spinner leaves another screen's request alone.
  BaseLayer* busy = NewLayer();
  BaseLayer* idle = NewLayer();
  scene()->addChild(busy);
  scene()->addChild(idle);
  busy->InProgress(true);
  idle->removeFromParent();
  EXPECT_TRUE(GetNetworkLink().IsInProgress());
}

}  // namespace
}  // namespace game
