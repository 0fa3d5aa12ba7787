// Checks that every skeleton the tables name loads with its animations and skins, that floors vanish when left,
// and that their boxes hold still.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture_cache.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/play.h"
#include "support/engine_fixture.h"

namespace {

using engine::SkeletonData;

// Every floor must have all of these skins; the first also dresses the poses taken after a floor
// is left.
constexpr const char* kFloorSkins[] = {"forest", "wreck", "volcano", "wind_temple", "sky_temple"};
constexpr int kFirstFloor = 66;  // effect rows 66 .. 99 are floors, 115 the spring
constexpr int kLastFloor = 99;
constexpr int kSpring = 115;

// The search path, fault handler and caches belong to the process, not to the test. The
// constructor sets up the first two, and the destructor clears the handler and caches, so that a
// later test neither reports through this handler nor finds content loaded here.
class SkeletonTest : public test::EngineTest {
 protected:
  SkeletonTest() {
    engine::FileUtils::getInstance()->setSearchPaths({TORVIKAN_PACKAGE_DIR});
    engine::SetContentFaultHandler([](std::string_view message) { ADD_FAILURE() << message; });
  }
  ~SkeletonTest() override {
    engine::SetContentFaultHandler({});
    SkeletonData::ClearCache();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
  }

  // The pose after `seconds` of `animation` played once, in `skin` (empty: the default skin).
  static engine::SkeletonPose PoseAt(const SkeletonData& data, const char* animation, float seconds,
                                     const std::string& skin = {}) {
    engine::AnimationState state;
    // The animation must exist in `data`, since the result of the lookup is dereferenced.
    state.setAnimation(0, *data.findAnimation(animation), false);
    state.update(seconds);
    engine::SkeletonPose pose;
    pose.Compute(data, skin.empty() ? nullptr : data.findSkin(skin), state);
    return pose;
  }
};

TEST_F(SkeletonTest, EveryEffectRowLoadsWithItsAnimation) {
  for (int id = 0; id < game::kSpineEffectCount; ++id) {
    const auto& row = game::g_spine_effect_data[id];
    SCOPED_TRACE(testing::Message() << "effect " << id << " " << row.json << " " << row.ani);
    auto data = SkeletonData::Load(row.json, row.atlas);
    ASSERT_NE(data, nullptr);
    // A row may leave its animation empty; then it is enough that the skeleton loads.
    if (!row.ani.empty()) {
      EXPECT_NE(data->findAnimation(row.ani), nullptr);
    }
  }
}

TEST_F(SkeletonTest, EveryCreatureLoadsWithItsSkinAndTheBossAnimations) {
  for (const auto& creature : game::g_creature_data) {
    SCOPED_TRACE(creature.skeleton);
    auto data = SkeletonData::Load(creature.skeleton, creature.atlas);
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->findSkin(creature.skin), nullptr);
    // All five names are required of each creature in the table, whether or not it has a separate
    // attack skeleton.
    for (const char* name : {"idle", "start", "attack_1", "attack_2", "damage"}) {
      EXPECT_NE(data->findAnimation(name), nullptr) << name;
    }
    if (!creature.attack_skeleton.empty()) {
      auto attack = SkeletonData::Load(creature.attack_skeleton, creature.attack_atlas);
      ASSERT_NE(attack, nullptr);
      EXPECT_NE(attack->findAnimation("out"), nullptr);
    }
  }
}

TEST_F(SkeletonTest, FloorsHaveThemeSkinsAndVanishWhenLeftWhileTheirBoxHoldsStill) {
  for (int id = kFirstFloor; id <= kSpring; ++id) {
    // Skips rows 100 to 114, which leaves the 34 floors and the spring.
    if (id > kLastFloor && id != kSpring) continue;
    const auto& row = game::g_spine_effect_data[id];
    SCOPED_TRACE(row.json);
    auto data = SkeletonData::Load(row.json, row.atlas);
    ASSERT_NE(data, nullptr);
    for (const char* skin : kFloorSkins) EXPECT_NE(data->findSkin(skin), nullptr) << skin;
    engine::Rect standing;
    // The box at the very start of idle, in the default skin, is the reference for the poses
    // below, so the test cannot go on without it.
    ASSERT_TRUE(PoseAt(*data, "idle", 0).Bounds({}, standing));
    // The origin is the box's bottom-left corner, and no floor is wider than the course allows.
    EXPECT_NEAR(standing.origin.x, 0, 1);
    EXPECT_NEAR(standing.origin.y, 0, 1);
    EXPECT_LE(standing.size.width, 370);
    for (const char* left : {"jump_perfect", "jump_fail"}) {
      const auto* animation = data->findAnimation(left);
      ASSERT_NE(animation, nullptr) << left;
      // Posed a little past the end, so that the last keys have taken effect: an animation of 0.5
      // seconds is read at 0.6.
      const auto pose = PoseAt(*data, left, animation->duration + 0.1f, kFloorSkins[0]);
      for (const auto& slot : pose.slots()) {
        // A slot without an attachment draws nothing, so its colour does not matter. For the
        // others, alpha below 0.02 is at most 5 on a scale of 255.
        if (slot.attachment) {
          EXPECT_LT(slot.color.a, 0.02f) << left << " leaves a picture showing";
        }
      }
      engine::Rect box;
      // A pose with no bounds has no box to compare. Where there is one, it must equal the
      // standing box exactly, without the slack given to the origin above; as this pose wears the
      // first floor skin and the reference the default one, a skin that changes the box fails here
      // too.
      if (pose.Bounds({}, box)) {
        EXPECT_TRUE(box.origin == standing.origin && box.size == standing.size) << left << " moves the box";
      }
    }
  }
}

}  // namespace
