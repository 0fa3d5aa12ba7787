// The free helpers that bind code to layouts: icons by number, buttons by name, and effects from the effect table.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/ui/layout_reader.h"
#include "game/model/tables/effects.h"
#include "game/ui/ui_helpers.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Checks the helpers against real layouts and sprite sheets of the package. The constructor loads
// the two icon sheets first, because Shows() looks the expected frame up in the shared frame cache
// and compares it with the frame that the icon holds. The button and effect tests build their own
// node trees and look at what the helpers added to them.
class UiHelpersTest : public UiTest {
 protected:
  UiHelpersTest() {
    for (const char* sheet : {"icon_profile_plist.plist", "icon_fairy_plist.plist"}) {
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
  }
  // Whether `icon` shows the frame of that name.
  static bool Shows(engine::Sprite* icon, const char* frame) {
    // A frame that is not in the cache counts as a failure, so a missing sheet can't pass as two
    // equal nulls.
    auto expected = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame);
    return icon && expected && icon->getSpriteFrame() == expected;
  }
};

TEST_F(UiHelpersTest, IconsPickTheirFramesByNumber) {
  user().profile_img_no_ = 3;
  // -1 stands for the player's own picture, here 3. Other negative numbers such as -7 fall back to
  // picture 0.
  EXPECT_TRUE(Shows(GetProfileIcon(-1), "res/profile_img_03.png"));
  EXPECT_TRUE(Shows(GetProfileIcon(0), "res/profile_img_00.png"));
  EXPECT_TRUE(Shows(GetProfileIcon(-7), "res/profile_img_00.png"));
  // Fairy icons are numbered from 0 in code but from 01 in the frame names, so 4 shows f_icon_05.
  EXPECT_TRUE(Shows(GetPetIcon(0), "res/f_icon_01.png"));
  EXPECT_TRUE(Shows(GetPetIcon(4), "res/f_icon_05.png"));
}

TEST_F(UiHelpersTest, ButtonsBindByNameAndAMissingOneIsLeftAlone) {
  engine::Node* tree = engine::LayoutReader::load("ui/popup/hespin_popup_01.csb");
  ASSERT_NE(tree, nullptr);
  // The tree joins no scene, so this reference is what keeps it alive until the test ends.
  engine::RefPtr<engine::Node> hold(tree);
  int touched = -1;
  auto handler = [&](engine::Ref* sender, engine::TouchEventType) {
    touched = dynamic_cast<engine::Node*>(sender)->getTag();
  };
  engine::Widget* button = AddButtonStudio(tree, "bt_01", 5, handler);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTag(), 5);
  const size_t children = tree->getChildrenCount();
  EXPECT_EQ(AddButtonStudio(tree, "no_such_button", 6, handler), nullptr);
  EXPECT_EQ(tree->getChildrenCount(), children);
  // The number goes through digit grouping on its way into the label.
  EXPECT_EQ(AddTextStudio(tree, "lb_01", 1234)->getString(), "1,234");
}

TEST_F(UiHelpersTest, EffectsPlayTheirRowMirroredOnRequest) {
  engine::RefPtr<engine::Node> parent(engine::Node::create());
  const int row = 15;  // an additive row of the table
  engine::SkeletonAnimation* effect = AddEffect(parent.get(), row, 100, 200, 7, true, -1, 77);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(parent->getChildByTag(77), effect);
  EXPECT_EQ(effect->getLocalZOrder(), 7);
  EXPECT_EQ(effect->getPosition(), engine::Vec2(100, 200));
  EXPECT_FLOAT_EQ(effect->getScaleX(), -1.0f);
  ASSERT_NE(effect->getCurrent(0), nullptr);
  EXPECT_EQ(effect->getCurrent(0)->getAnimationName(), std::string(g_spine_effect_data[row].ani));
  EXPECT_TRUE(effect->getCurrent(0)->getLoop());
  EXPECT_EQ(effect->getBlendMode(), engine::BlendMode::kAdditive);

  // kSpineEffectCount is one past the last row. The helper must refuse it and leave no half-made
  // child under the parent, which tag 78 would reveal.
  EXPECT_EQ(AddEffect(parent.get(), kSpineEffectCount, 0, 0, 0, false, 1, 78), nullptr);
  EXPECT_EQ(parent->getChildByTag(78), nullptr);
}

}  // namespace
}  // namespace game
