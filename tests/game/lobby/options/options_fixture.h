// The lobby's fixture over the real local server, logged in as a fresh account, with a door in front of it: a test
// may make the door answer one command itself (to show an answer the server would not give), and every body that
// passes is kept.
#pragma once

#include <httplib.h>
#include <json/json.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/platform/local_account_sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "game/lobby/lobby_fixture.h"
#include "game/net/network_manager.h"
#include "game/net/sdk_wrapper.h"
#include "server/server.h"
#include "support/temp_dir.h"

namespace game {

class OptionsTest : public LobbyTest {
 protected:
  OptionsTest();
  ~OptionsTest() override;

  // Starts the server (with `coupons`, a coupons.csv, when given).
  void StartServer(const std::string& coupons = "");
  // Logs in to the device's local account of `account_type`, then to the server with its token.
  void Login(int account_type = VellixSDK2::ACCOUNT_GOOGLE);
  // From now on the door answers `cmd` with `body` instead of the server.
  void Override(const std::string& cmd, std::string body);
  // Runs the game until every request sent has its answer.
  void Deliver();
  std::vector<Json::Value> Sent();

  // The visible button tagged `tag` under `root`, or null; a press and release on it.
  static engine::Widget* Tagged(engine::Node* root, int tag);
  void Press(engine::Node* root, int tag);
  // Types `text` into `box` and ends the editing with the return key.
  void Type(engine::EditBox* box, const std::string& text);
  // Whether a visible label under `root` reads `text`.
  static bool Shows(engine::Node* root, const std::string& text);

 private:
  test::TempDir data_;
  test::TempDir accounts_folder_;

 protected:
  desktop::LocalAccountSdk accounts_{accounts_folder_.path()};

 private:
  server::Server server_;
  int server_port_ = 0;
  httplib::Server door_;
  std::thread door_thread_;
  std::mutex mutex_;
  std::map<std::string, std::string> overrides_;
  std::vector<std::string> bodies_;
};

}  // namespace game
