#include "desktop/drive/lock_watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/text/label.h"
#include "game/ui/base_layer.h"
#include "game/ui/network_link.h"
#include "support/engine_fixture.h"
#include "support/render_fixture.h"

namespace {

using desktop::drive::LockWatch;

constexpr int kStepsPerSecond = 60;
constexpr int kLookEvery = 10;  // steps, about as often as the monkey acts

class LockWatchTest : public test::EngineTest {
 protected:
  LockWatchTest() {
    engine::SetContentFaultHandler([](std::string_view) {});
    label_ = engine::Label::createWithTTF("Ready", test::kTestFont, 20);
    scene()->addChild(label_);
    Steps(1);
  }
  ~LockWatchTest() override {
    game::GetNetworkLink().SetInProgress(false);
    engine::SetContentFaultHandler(nullptr);
  }

  // Watches for `seconds` of game time, calling `each_look` before every look; the first reason given, if any, and
  // when it came.
  std::optional<std::string> Watch(double seconds, bool acting, const std::function<void(int look)>& each_look = {}) {
    LockWatch watch;
    const int looks = static_cast<int>(seconds * kStepsPerSecond / kLookEvery);
    for (int look = 0; look < looks; ++look) {
      if (each_look) each_look(look);
      if (auto lock = watch.Observe(static_cast<uint64_t>(look * kLookEvery), acting)) {
        seconds_to_lock_ = static_cast<double>(look * kLookEvery) / kStepsPerSecond;
        return lock;
      }
    }
    return std::nullopt;
  }

  engine::Label* label_ = nullptr;
  double seconds_to_lock_ = 0;
};

TEST_F(LockWatchTest, AStillScreenLocksOnlyWhileTheMonkeyActs) {
  EXPECT_EQ(Watch(LockWatch::kStillLimit - 1, true), std::nullopt);
  const auto lock = Watch(LockWatch::kStillLimit * 2, true);
  ASSERT_TRUE(lock.has_value());
  EXPECT_THAT(*lock, ::testing::HasSubstr("nothing on the screen has changed"));
  EXPECT_NEAR(seconds_to_lock_, LockWatch::kStillLimit, 0.5);
  // Left alone on purpose, it is not stuck; nor is a screen whose text moves on now and then.
  EXPECT_EQ(Watch(LockWatch::kStillLimit * 2, false), std::nullopt);
  EXPECT_EQ(Watch(LockWatch::kStillLimit * 3, true,
                  [this](int look) {
                    if (look % 600 == 0) label_->setString(std::to_string(look));
                  }),
            std::nullopt);
}

TEST_F(LockWatchTest, MotionAloneIsNoChange) {
  const auto lock = Watch(LockWatch::kStillLimit * 2, true, [this](int look) {
    label_->setPosition(static_cast<float>(look % 50), 0);
    label_->setRotation(static_cast<float>(look));
  });
  EXPECT_TRUE(lock.has_value());
}

TEST_F(LockWatchTest, ASpinnerOrBusyFlagUpTooLongIsALockWhatEverTheScreenDoes) {
  struct Case {
    const char* name;
    std::function<void()> make_busy;
    const char* reason;
  };
  const Case cases[] = {
      {"spinner", [this] { scene()->addChild(game::ProgressLayer::create()); }, "the busy spinner has been up"},
      {"busy flag", [] { game::GetNetworkLink().SetInProgress(true); }, "busy with the server"},
  };
  for (const auto& c : cases) {
    c.make_busy();
    // The text changes all the while: the game is not still, but it waits on nothing that will come.
    const auto lock =
        Watch(LockWatch::kBusyLimit * 2, true, [this](int look) { label_->setString(std::to_string(look)); });
    ASSERT_TRUE(lock.has_value()) << c.name;
    EXPECT_THAT(*lock, ::testing::HasSubstr(c.reason)) << c.name;
    EXPECT_NEAR(seconds_to_lock_, LockWatch::kBusyLimit, 0.5) << c.name;
    scene()->removeAllChildren();
    game::GetNetworkLink().SetInProgress(false);
    scene()->addChild(label_ = engine::Label::createWithTTF("Ready", test::kTestFont, 20));
  }
  // A spinner that comes and goes is a game at work.
  EXPECT_EQ(Watch(LockWatch::kBusyLimit * 3, false,
                  [this](int look) {
                    if (look % 100 == 0) scene()->addChild(game::ProgressLayer::create(), 0, game::kSpinnerTag);
                    if (look % 100 == 50) scene()->removeChildByTag(game::kSpinnerTag);
                  }),
            std::nullopt);
}

}  // namespace
