// A scene for trying the server link by hand: its one button sends a development login to a test endpoint and logs
// the answer. No scene of the game opens it. The endpoint and the development token are settings; neither is built in.
#pragma once

#include <string>

#include "engine/net/http_client.h"
#include "engine/scene/scene.h"

namespace game {

class HelloWorld final : public engine::Layer {
 public:
  static constexpr const char* kCloseNormal = "CloseNormal.png";
  static constexpr const char* kCloseSelected = "CloseSelected.png";
  static constexpr const char* kPicture = "HelloWorld.png";
  enum Button { kSendLogin = 0 };

  // The test endpoint; empty means the game server's own address.
  static std::string& TestEndpoint();

  static engine::Scene* createScene();
  static HelloWorld* create() { return engine::Create<HelloWorld>(); }
  bool init() override;

  void menuCloseCallback(engine::Ref* sender);
  void MenuCallback(engine::Ref* sender);
  // The body of the development login with echo `id`.
  std::string GetReqData(const int& id) const;
  void SendRequest(const int& id, const char* query, engine::HttpRequest::Callback callback);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
};

}  // namespace game
