// The lobby's fixture for the screens that talk to the server themselves (mail, friends, achievements, attendance):
// a server on loopback answers what each test says, refusals reach the player as the game shows them, and pictures
// are kept when TORVIKAN_SOCIAL_SHOTS names a folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/lobby/lobby_fixture.h"
#include "game/net/network_manager.h"
#include "support/game_server.h"

namespace game {

// The game's own way of showing the server's refusals and notices (the app installs it at start-up), and the reset
// to the logging stand-in. The link's header is not included: it clashes with the UI kit's over one record.
void InstallServerScreens();
class ScreenLink;
void SetScreenLink(ScreenLink* link);

class SocialTest : public LobbyTest {
 protected:
  SocialTest() {
    DrawForShots("TORVIKAN_SOCIAL_SHOTS");
    for (const char* sheet : {"item_icon_plist.plist", "icon_dragon_plist.plist"}) {
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    InstallServerScreens();
    Network().Configure({server_.url(), "", "dev-token"});
  }
  ~SocialTest() override {
    scene()->removeAllChildren();
    Steps(1);
    engine::HttpClient::destroyInstance();
    SetScreenLink(nullptr);
  }

  // What the server answers to `cmd` from now on.
  void Answer(const std::string& cmd, std::string body, int status = 200) {
    server_.Answer(cmd, std::move(body), status);
  }
  // Steps until every request sent has its answer handled.
  void Deliver() {
    for (int round = 0; round < 3; ++round) {
      EXPECT_TRUE(engine::HttpClient::getInstance()->waitForAnswers(std::chrono::seconds(10)));
      Steps(2);
    }
  }
  std::vector<Json::Value> Requests() { return server_.Requests(); }
  std::vector<std::string> Commands() { return server_.Commands(); }

  // The visible button tagged `tag` under `root`, or null.
  static engine::Widget* ButtonTagged(engine::Node* root, int tag) {
    if (!root || !root->isVisible()) return nullptr;
    if (dynamic_cast<engine::Button*>(root) && root->getTag() == tag) return dynamic_cast<engine::Widget*>(root);
    for (const auto& child : root->getChildren()) {
      if (engine::Widget* found = ButtonTagged(child.get(), tag)) return found;
    }
    return nullptr;
  }
  // A player's press and release on the middle of the button tagged `tag` under `root`.
  void Press(engine::Node* root, int tag) {
    engine::Widget* button = ButtonTagged(root, tag);
    ASSERT_NE(button, nullptr) << "no button tagged " << tag;
    const engine::Size size = button->getContentSize();
    Tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
  }
  // Whether a visible text under `root` reads `wanted`.
  static bool Shows(engine::Node* root, const std::string& wanted) {
    if (!root || !root->isVisible()) return false;
    if (auto* text = dynamic_cast<engine::Text*>(root); text && text->getString() == wanted) return true;
    for (const auto& child : root->getChildren()) {
      if (Shows(child.get(), wanted)) return true;
    }
    return false;
  }
  // The popups of `T` on the scene, held.
  template <class T>
  std::vector<engine::RefPtr<T>> OnScene() {
    std::vector<engine::RefPtr<T>> found;
    for (const auto& child : scene()->getChildren()) {
      if (auto* typed = dynamic_cast<T*>(child.get())) found.emplace_back(typed);
    }
    return found;
  }

 private:
  test::GameServer server_;
};

}  // namespace game
