// Skeletons drawn for real: what lands on screen is what the box says, in every pose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite/texture_cache.h"
#include "skeleton_fixture.h"
#include "support/render_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::Rect;
using engine::SkeletonAnimation;

// Paints the fixture's atlas picture: a red body, a darker red one, a yellow glow and a blue arm, each solid, so that
// their edges are sharp on screen.
std::vector<uint8_t> PartsPicture() {
  std::vector<uint8_t> rgba(32 * 32 * 4, 0);
  auto fill = [&rgba](int x0, int y0, int w, int h, engine::Color4B c) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * 32 + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
  };
  fill(0, 0, 8, 16, {230, 60, 70, 255});
  fill(8, 0, 8, 16, {150, 20, 40, 255});
  fill(16, 0, 16, 16, {255, 220, 80, 255});
  fill(0, 16, 16, 4, {70, 120, 255, 255});
  return rgba;
}

class SkeletonRenderTest : public test::RenderTest {
 protected:
  SkeletonRenderTest() {
    engine::SkeletonData::ClearCache();
    engine::FileUtils::getInstance()->addSearchPath(package_.path(), true);
    const auto write = [this](const char* name, std::string_view text) {
      std::filesystem::create_directories((package_.path() / name).parent_path());
      std::ofstream(package_.path() / name) << text;
    };
    write("fixture/parts.atlas", test::kFixtureAtlas);
    write("fixture/hero.json", test::kFixtureSkeleton);
    const auto pixels = PartsPicture();
    engine::TextureCache::getInstance()->addPixels("fixture/parts.png", 32, 32, pixels);
  }
  ~SkeletonRenderTest() override { engine::SkeletonData::ClearCache(); }

  SkeletonAnimation* Place(float x, float y, float scale_x) {
    auto* hero = SkeletonAnimation::create("fixture/hero.json", "fixture/parts.atlas");
    hero->setPosition(x, y);
    hero->setScale(scale_x, 2);
    scene()->addChild(hero);
    return hero;
  }

 private:
  test::TempDir package_;
};

TEST_F(SkeletonRenderTest, WhatIsDrawnFillsTheBoundingBox) {
  // Four poses side by side, each in its own quarter of the canvas.
  std::vector<SkeletonAnimation*> heroes;
  heroes.push_back(Place(160, 200, 2));  // the setup pose

  heroes.push_back(Place(420, 200, 2));  // the arm half-way up
  heroes.back()->setAnimation(0, "wave", false);

  heroes.push_back(Place(880, 200, -2));  // mirrored: the arm points left
  heroes.back()->setAnimation(0, "wave", false);

  heroes.push_back(Place(1120, 200, 2));  // the red skin lying on its side, tinted, drawn additively
  heroes.back()->setSkin("red");
  heroes.back()->setAnimation(0, "turn", false);
  heroes.back()->setColor({120, 255, 160});
  heroes.back()->setBlendMode(engine::BlendMode::kAdditive);

  Seconds(0.25f);
  const test::Picture picture = Frame("skeleton_poses", {20, 16, 32, 255});
  ASSERT_GT(picture.width, 0) << "no renderer";
  for (size_t i = 0; i < heroes.size(); ++i) {
    SCOPED_TRACE(fmt::format("pose {}", i));
    const Rect column{static_cast<float>(i) * 320, 0, 320, 720};
    const Rect drawn = picture.MarkedBox({20, 16, 32, 255}, column);
    const Rect box = heroes[i]->getBoundingBox();
    EXPECT_NEAR(drawn.getMinX(), box.getMinX(), 2);
    EXPECT_NEAR(drawn.getMaxX(), box.getMaxX(), 2);
    EXPECT_NEAR(drawn.getMinY(), box.getMinY(), 2);
    EXPECT_NEAR(drawn.getMaxY(), box.getMaxY(), 2);
  }
}

}  // namespace
