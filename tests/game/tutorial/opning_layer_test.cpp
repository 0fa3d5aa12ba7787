// The opening cartoon: its seven story lines, and its two endings, by the skip button or at its last frame, each of
// which clears the intro, starts the menu music and takes the cartoon away once.
#include <gtest/gtest.h>

#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/lobby/lobby_fixture.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/tutorial/opning_layer.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"

namespace game {
namespace {

class OpningLayerTest : public LobbyTest {
 protected:
  OpningLayerTest() { SoundManager::GetInstance()->StopMusic(); }

  engine::RefPtr<OpningLayer> Play() {
    user().intro_playing_ = true;
    engine::RefPtr<OpningLayer> cartoon(OpningLayer::create());
    scene()->addChild(cartoon.get());
    Steps(1);
    return cartoon;
  }
  // Seconds from the cartoon's first frame to its last.
  static float Length(const OpningLayer& cartoon) {
    const engine::Timeline& timeline = *cartoon.GetTimeline();
    return (timeline.getEndFrame() - timeline.getStartFrame()) / engine::Timeline::kFramesPerSecond;
  }
  // The intro is over, the menu music plays and the cartoon has left the scene.
  void ExpectEnded(const OpningLayer& cartoon) {
    EXPECT_FALSE(user().intro_playing_);
    EXPECT_EQ(SoundManager::GetInstance()->CurrentMusic(), static_cast<unsigned>(sound::kBgmMe01));
    EXPECT_EQ(cartoon.getParent(), nullptr);
  }
};

TEST_F(OpningLayerTest, TheStoryLinesAreTheSevenStoryTexts) {
  engine::RefPtr<OpningLayer> cartoon = Play();
  for (int line = 0; line < OpningLayer::kStoryLines; ++line) {
    SCOPED_TRACE(line);
    const std::string path = "Base/node_intro/story_" + std::to_string(line + 1);
    auto* text = engine::LayoutChild<engine::Text>(cartoon.get(), path.c_str());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), GetString(text::kStoryFirst + line));
  }
}

TEST_F(OpningLayerTest, TheSkipButtonEndsItAtOnceAndTheLastFrameNeverComes) {
  engine::RefPtr<OpningLayer> cartoon = Play();
  auto* skip = engine::LayoutChild<engine::Widget>(cartoon.get(), "Base/skip_button");
  ASSERT_NE(skip, nullptr);
  cartoon->ButtonTouch(skip, engine::TouchEventType::kBegan);
  EXPECT_TRUE(user().intro_playing_) << "only a finished touch skips";
  cartoon->ButtonTouch(skip, engine::TouchEventType::kEnded);
  ExpectEnded(*cartoon);

  // Had the last frame's action stayed, it would clear an intro that starts afterwards.
  user().intro_playing_ = true;
  ASSERT_NE(cartoon->GetTimeline(), nullptr);
  Seconds(Length(*cartoon) + 1);
  EXPECT_TRUE(user().intro_playing_);
}

TEST_F(OpningLayerTest, ItEndsByItselfAtItsLastFrame) {
  engine::RefPtr<OpningLayer> cartoon = Play();
  ASSERT_NE(cartoon->GetTimeline(), nullptr);
  const float duration = Length(*cartoon);
  ASSERT_GT(duration, 10) << "seven pages take their time";
  Seconds(duration - 1);
  EXPECT_TRUE(user().intro_playing_);
  EXPECT_NE(cartoon->getParent(), nullptr);
  Seconds(2);
  ExpectEnded(*cartoon);
}

}  // namespace
}  // namespace game
