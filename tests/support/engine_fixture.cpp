/*
 * Gives each test its own director and running scene, and moves time by whole fixed steps.
 */
#include "support/engine_fixture.h"

#include <cmath>

namespace test {

EngineTest::EngineTest() {
  engine::Director::Reset();
  director().setRenderer(&renderer_);
  scene_ = engine::Scene::create();
  director().runWithScene(scene_);
}

EngineTest::~EngineTest() { engine::Director::Reset(); }

void EngineTest::Steps(int steps) {
  for (int i = 0; i < steps; ++i) director().Step();
}

// Rounds because a float quotient can fall just below a whole number, and truncation would lose a
// step.
void EngineTest::Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / engine::Director::kStep))); }

}  // namespace test
