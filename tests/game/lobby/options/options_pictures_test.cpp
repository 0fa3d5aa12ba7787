// The options, account, profile and code screens drawn for real with the packaged theme and pictures, with no text
// cut and no picture missing. Set TORVIKAN_TEST_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/platform/message_box.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/lobby/options/code_entry_popups.h"
#include "game/lobby/options/google_login_popups.h"
#include "game/lobby/options/hello_world.h"
#include "game/lobby/options/option_popup.h"
#include "game/lobby/options/profile_popup.h"
#include "game/model/model_fixture.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"
#include "support/render_fixture.h"

namespace game {
namespace {

constexpr engine::Color4B kBackdrop{120, 170, 200, 255};

class OptionsPicturesTest : public test::RenderTest {
 protected:
  OptionsPicturesTest() {
    engine::FileUtils::getInstance()->addSearchPath(TORVIKAN_PACKAGE_DIR, true);
    engine::LayoutReader::purgeCache();
    engine::LayoutReader::loadTheme();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icon_profile_plist.plist");
    SetModelLink(&link_);
    engine::SetMessageBoxHandler([](std::string_view, std::string_view) {});
    engine::SetContentFaultHandler([this](std::string_view fault) { faults.emplace_back(fault); });
  }
  ~OptionsPicturesTest() override {
    engine::SetContentFaultHandler(nullptr);
    engine::SetMessageBoxHandler(nullptr);
    DestroySingletons();
    SetModelLink(nullptr);
    engine::LayoutReader::purgeCache();
  }
  void Look(const std::string& name, engine::Node* node) {
    engine::RefPtr<engine::Node> held(node);
    ASSERT_TRUE(node) << name;
    scene()->removeAllChildren();
    scene()->addChild(node);
    Seconds(1.0f);
    Frame(name, kBackdrop);
    node->walkInDrawOrder([&](engine::Node* child) {
      auto* text = dynamic_cast<engine::Text*>(child);
      if (!text || text->getString().empty() || !text->isVisibleOnScreen()) return;
      const engine::Size laid = text->getVirtualRenderer()->getTextSize();
      if (text->getTextAreaSize().width > 0) {
        EXPECT_LE(laid.height, text->getTextAreaSize().height + 1) << name << ": " << text->getName() << " is cut";
        EXPECT_LE(laid.width, text->getTextAreaSize().width + 1) << name << ": " << text->getName() << " is cut";
      }
    });
    EXPECT_TRUE(faults.empty()) << name << ": " << faults.front();
    faults.clear();
  }

  RecordingLink link_;
  std::vector<std::string> faults;
};

TEST_F(OptionsPicturesTest, Screens) {
  UserManager& user = *UserManager::GetInstance();
  user.nickname_ = "Mira";
  user.event_code_ = "TV3F9A0C21D4";
  Look("options", OptionPopup::create());
  auto* restore = OptionPopup::create();
  restore->account_panel()->setVisible(true);
  Look("options_restore", restore);
  auto* confirm = OptionPopup::create();
  confirm->restore_confirm()->setVisible(true);
  Look("options_restore_confirm", confirm);
  auto* cheats = OptionPopup::create();
  cheats->cheat_panel()->setVisible(true);
  Look("options_development", cheats);
  Look("google_leaderboard_login", GoogleLeaderBoard_LoginPopup::create());
  Look("google_switch_login", OptionGoolgeLoginPopup::create());
  Look("profile", ProfilePopup::create());
  Look("code_hub", MenuOccult::create());
  Look("code_card", MenuOccult_DragonCordPopup::create());
  Look("code_coupon", MenuOccult_PreOrderPopup::create());
  Look("network_test", HelloWorld::create());
}

}  // namespace
}  // namespace game
