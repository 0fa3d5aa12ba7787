// A small skeleton written into a temporary package for the skeleton tests: a body on a root, a glow drawn
// additively over it, and an arm that shows only in some animations.
//
// Sizes are chosen so that boxes are easy to read. In the setup pose the body (40 by 100, its centre 50 above the root)
// spans x -20..20, y 0..100 and the glow (60 by 60, same centre) x -30..30, y 20..80. The arm, when shown, reaches
// from (20, 70) 60 along its bone: x 20..80, y 65..75 unturned.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "engine/sprite/texture_cache.h"
#include "support/package_fixture.h"

namespace test {

inline constexpr std::string_view kFixtureAtlas = R"({
  "texture": "fixture/parts.png",
  "frames": {
    "body": {"rect": [0, 0, 8, 16]},
    "body_red": {"rect": [8, 0, 8, 16]},
    "glow": {"rect": [16, 0, 16, 16]},
    "arm": {"rect": [0, 16, 16, 4]}
  }
})";

inline constexpr std::string_view kFixtureSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 50},
    {"name": "arm", "parent": "body", "x": 20, "y": 20}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "glow", "bone": "body", "attachment": "glow", "blend": "additive", "color": "ffffff80"},
    {"name": "arm", "bone": "arm"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"width": 40, "height": 100}},
      "glow": {"glow": {"width": 60, "height": 60}},
      "arm": {"arm": {"x": 30, "width": 60, "height": 10}}
    },
    "red": {
      "body": {"body": {"region": "body_red", "width": 80, "height": 100}}
    }
  },
  "animations": {
    "walk": {
      "bones": {"root": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 100}]}},
      "events": [{"time": 0.5, "name": "step"}]
    },
    "jump": {
      "bones": {"body": {"translate": [{"time": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "y": 200}]}}
    },
    "wave": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}},
      "slots": {"arm": {"attachment": [{"time": 0, "name": "arm"}]}}
    },
    "turn": {
      "bones": {"body": {"rotate": [{"time": 0, "angle": 90}]}},
      "duration": 0.25
    },
    "dim": {
      "slots": {"body": {"color": [{"time": 0, "color": "ff000040"}]}},
      "duration": 0.25
    }
  }
})";

// A package holding the fixture skeleton as "fixture/hero.json" with "fixture/parts.atlas", and the same skeleton
// marked as an effect as "fixture/effect.json".
class SkeletonTest : public PackageTest {
 protected:
  SkeletonTest() {
    engine::SkeletonData::ClearCache();
    // The atlas's picture: a texture made in memory stands in for the PNG.
    const std::vector<uint8_t> pixels(32 * 32 * 4, 255);
    engine::TextureCache::getInstance()->addPixels("fixture/parts.png", 32, 32, pixels);
    Write("fixture/parts.atlas", kFixtureAtlas);
    Write("fixture/hero.json", kFixtureSkeleton);
    std::string effect(kFixtureSkeleton);
    effect.insert(1, R"("effect": true,)");
    Write("fixture/effect.json", effect);
  }
  ~SkeletonTest() override {
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::SkeletonData::ClearCache();
  }
};

}  // namespace test
