// A fresh model and server link for each test, with a local game server that answers canned JSON.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "game/model/singleton.h"
#include "game/net/network_manager.h"
#include "game/net/screen_link.h"
#include "support/engine_fixture.h"

namespace test {

// Records what the server link asks of the screens.
class RecordingScreens final : public game::ScreenLink {
 public:
  void ShowUnablePopup(std::string_view text) override { calls.push_back("unable:" + std::string(text)); }
  void ShowClientClosePopup(std::string_view text) override { calls.push_back("close:" + std::string(text)); }
  void RefreshPopup(engine::Node*) override { calls.push_back("refresh"); }
  void UpdateInterfaceThroughServerData(engine::Node*) override { calls.push_back("update"); }
  void CreateGachaArtifactsCompletePopUp(engine::Node*, const std::vector<game::stRewardResult>& a) override {
    calls.push_back("gacha:" + std::to_string(a.size()));
  }
  void CreateShopBuyCompletePopUp(engine::Node*, int type, int id, int) override {
    calls.push_back("bought:" + std::to_string(type) + ":" + std::to_string(id));
  }
  void SetArtifactStringLabel(engine::Node*, const game::_stArtifactData&, int level) override {
    calls.push_back("label:" + std::to_string(level));
  }
  std::vector<std::string> calls;
};

struct Received {
  std::string path, query_marker, content_type, cookie, body;
};

class NetTest : public EngineTest {
 protected:
  NetTest();
  ~NetTest() override;

  // The answer the server gives to the next requests.
  void Answer(std::string body, int status = 200);
  // Steps until every request sent has its answer delivered.
  void Deliver();
  std::vector<Received> received();
  game::NetworkManager& net() { return game::Network(); }
  int port() const { return port_; }

  RecordingScreens screens_;
  std::vector<std::pair<std::string, std::string>> boxes_;  // text, title

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::string answer_ = R"({"errcode":0})";
  int status_ = 200;
  std::vector<Received> received_;
};

}  // namespace test
