// The lobby's screens drawn for real with the packaged theme and pictures: each one looked at is checked for cut
// text and for any picture, animation or layout child that is missing. Set TORVIKAN_TEST_PICTURES to a folder to keep
// the pictures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/platform/message_box.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/model_fixture.h"
#include "support/render_fixture.h"

namespace game {

class LobbyPicturesTest : public test::RenderTest {
 protected:
  static constexpr engine::Color4B kBackdrop{120, 170, 200, 255};

  LobbyPicturesTest() {
    engine::FileUtils::getInstance()->addSearchPath(TORVIKAN_PACKAGE_DIR, true);
    engine::LayoutReader::purgeCache();
    engine::LayoutReader::loadTheme();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icon_profile_plist.plist");
    SetModelLink(&link_);
    engine::SetMessageBoxHandler([](std::string_view, std::string_view) {});
    engine::SetContentFaultHandler([this](std::string_view fault) { faults.emplace_back(fault); });
  }
  ~LobbyPicturesTest() override {
    engine::SetContentFaultHandler(nullptr);
    engine::SetMessageBoxHandler(nullptr);
    DestroySingletons();
    SetModelLink(nullptr);
    engine::LayoutReader::purgeCache();
  }
  // Shows `node` alone for `seconds`, draws it, and checks it.
  void Look(const std::string& name, engine::Node* node, float seconds = 1.0f) {
    engine::RefPtr<engine::Node> held(node);
    ASSERT_TRUE(node) << name;
    scene()->removeAllChildren();
    scene()->addChild(node);
    Seconds(seconds);
    Frame(name, kBackdrop);
    test::ExpectTextsFit(node, name);
    EXPECT_TRUE(faults.empty()) << name << ": " << faults.front();
    faults.clear();
  }

  RecordingLink link_;
  std::vector<std::string> faults;
};

}  // namespace game
