// The shop screens over the built package, with the server link talking to a local server that records every
// request and answers what the test says, one answer a command.
#pragma once

#include <httplib.h>
#include <rapidjson/document.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/platform/message_box.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/net/network_manager.h"
#include "game/ui/ui_fixture.h"

namespace game {

class ShopTest : public UiTest {
 protected:
  ShopTest();
  ~ShopTest() override;

  // What the server answers to `cmd` from now on ({"errcode":0} by default).
  void Answer(const std::string& cmd, std::string body);
  // Steps until every request sent has its answer delivered.
  void Deliver();
  // The bodies received, in order, parsed.
  std::vector<rapidjson::Document> Requests();
  std::vector<std::string> Commands();

  // The front-most popup of `T` on the scene, or null.
  template <class T>
  T* Find() {
    T* found = nullptr;
    for (const auto& child : scene()->getChildren()) {
      if (auto* popup = dynamic_cast<T*>(child.get())) found = popup;
    }
    return found;
  }
  // Presses the button of `tag` (a widget under `root`) as a player would: a release inside it.
  void Press(engine::Node* root, int tag);
  static engine::Widget* ButtonTagged(engine::Node* root, int tag);
  static std::string TextOfChild(engine::Node* root, const char* path);

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::vector<std::string> bodies_;
};

}  // namespace game
