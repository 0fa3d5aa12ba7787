// A fresh director for each test, with a recording renderer and a running scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/app/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace test {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  engine::Director& director() { return *engine::Director::getInstance(); }
  engine::Scene* scene() { return scene_; }
  engine::RecordingRenderer& renderer() { return renderer_; }
  // Runs `steps` fixed steps.
  void Steps(int steps);
  // Runs the steps that `seconds` cover, rounded to the nearest step.
  void Seconds(float seconds);

 private:
  engine::RecordingRenderer renderer_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace test
