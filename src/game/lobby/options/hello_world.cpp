/*
 * Builds a small test scene whose send button posts a JSON login and whose close button ends the
 * application. A tap runs through MenuCallback to SendRequest, which takes the body from
 * GetReqData and the address from TestEndpoint or the network settings. The answer comes back to
 * HttpRequestCallback, which logs the status and then either the error or the size.
 */
#include "game/lobby/options/hello_world.h"

#include <json/json.h>
#include <rapidjson/document.h>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/sprite/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "game/net/network_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kSendFontSize = 40;
constexpr engine::Vec2 kSendAt{200, 100};
constexpr int kGreetingFontSize = 24;
constexpr float kMargin = 24;
constexpr const char* kHiddenToken = "(hidden)";

// The token is a parameter so that one function makes both the body that is sent and the copy that
// is logged. The writer puts keys in sorted order, cmd first and login-token last, each indented
// by three spaces.
std::string Body(int id, const std::string& token) {
  Json::Value body(Json::objectValue);
  body["echo"] = id;
  body["cmd"] = "login";
  body["login-token"] = token;
  body["device-info"] = 0;
  Json::StreamWriterBuilder styled;
  styled["indentation"] = "   ";
  return Json::writeString(styled, body);
}

}  // namespace

// Returns a reference to one string that lives as long as the program, so assigning to it changes
// the target. SendRequest reads it anew on each call, and the next request already uses the new
// value.
std::string& HelloWorld::TestEndpoint() {
  static std::string endpoint;
  return endpoint;
}

// If the layer can't be created, the caller still gets a scene, only an empty one.
engine::Scene* HelloWorld::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (HelloWorld* layer = create()) scene->addChild(layer);
  return scene;
}

bool HelloWorld::init() {
  if (!Layer::init()) return false;
  const engine::Size size = engine::kDesignSize;

  auto* close = engine::Button::create(kCloseNormal, kCloseSelected);
  close->setName("close");
  const engine::Size close_size = close->getContentSize();
  // The position is the button's centre, so half its size is added to the margin. A button 40 wide
  // has its centre 20 + 24 = 44 from the right edge, which leaves a gap of 24.
  close->setPosition({size.width - close_size.width / 2 - kMargin, close_size.height / 2 + kMargin});
  close->addTouchEventListener([this](engine::Ref* sender, engine::TouchEventType type) {
    if (type == engine::TouchEventType::kEnded) menuCloseCallback(sender);
  });
  addChild(close, 1);

  auto* send = engine::Button::create();
  send->setTitleText("send req");
  send->setTitleFontName(kUiFont);
  send->setTitleFontSize(kSendFontSize);
  send->setContentSize({220, 60});
  send->setPosition(kSendAt);
  // MenuCallback recognises the button by this tag and drops any other.
  send->setTag(kSendLogin);
  send->setName("send");
  send->addTouchEventListener([this](engine::Ref* sender, engine::TouchEventType type) {
    if (type == engine::TouchEventType::kEnded) MenuCallback(sender);
  });
  addChild(send, 1);

  auto* greeting = engine::Label::createWithTTF("Hello World", kUiFont, kGreetingFontSize);
  greeting->setPosition({size.width / 2, size.height - kMargin - kGreetingFontSize});
  addChild(greeting, 1);

  auto* picture = engine::Sprite::create(kPicture);
  picture->setPosition({size.width / 2, size.height / 2});
  addChild(picture, 0);
  return true;
}

void HelloWorld::menuCloseCallback(engine::Ref* /*sender*/) { engine::Director::getInstance()->end(); }

void HelloWorld::MenuCallback(engine::Ref* sender) {
  const auto* node = dynamic_cast<engine::Node*>(sender);
  const int tag = node ? node->getTag() : -1;
  engine::Log(" HelloWorld::MenuCallback tag={}", tag);
  if (tag != kSendLogin) return;
  SendRequest(REQ_DEV_LOGIN, "", [this](engine::HttpClient* client, engine::HttpResponse* response) {
    HttpRequestCallback(client, response);
  });
}

// The logged copy carries kHiddenToken in place of the token, which keeps the real one out of the
// log. Only the returned body holds it.
std::string HelloWorld::GetReqData(const int& id) const {
  engine::Log("<<<<<<< Req Game Server >>>>> {}", Body(id, kHiddenToken));
  return Body(id, Network().settings().dev_login_token);
}

// `id` ends up as the echo value in the body, and the query is ignored.
void HelloWorld::SendRequest(const int& id, const char* /*query*/, engine::HttpRequest::Callback callback) {
  engine::HttpClient* client = engine::HttpClient::getInstance();
  client->enableCookies();
  const std::string& endpoint = TestEndpoint();
  const std::string body = GetReqData(id);
  auto* request = new engine::HttpRequest();
  request->setRequestType(engine::HttpRequest::Type::POST);
  // A test endpoint is used whole, while the settings' address gets kGamePath appended.
  request->setUrl(endpoint.empty() ? Network().settings().url + NetworkManager::kGamePath : endpoint);
  request->setHeaders({"Content-Type: text/plain"});
  request->setRequestData(body.data(), body.size());
  request->setTag("network test");
  request->setResponseCallback(std::move(callback));
  client->send(request);
  // Gives up the reference that `new` created. It has to follow send, since before it nobody else
  // would hold the request.
  request->release();
}

void HelloWorld::HttpRequestCallback(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  if (!response) return;
  engine::Log("----------HttpRequestCallback HTTP Status code: {}", response->getResponseCode());
  if (!response->isSucceed()) return engine::Log("-----!response->isSucceed() : {}", response->getErrorBuffer());
  // The answer carries the session and ids; its size is enough to tell that it came.
  engine::Log("server response result : {} bytes", response->getResponseData().size());
  rapidjson::Document parsed;
  parsed.Parse(response->getResponseData().c_str());
}

}  // namespace game
