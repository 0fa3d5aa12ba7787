/*
 * Puts a small HTTP proxy, the door, between the game and a real local server, and gives tests the
 * means to work the screens as a player would. StartServer has to come before Login, and Deliver
 * follows whatever sends a request. The door's handler runs on other threads than the test, so the
 * recorded bodies and the overrides they share are guarded by one mutex. Widgets are found by
 * walking the visible part of the node tree.
 */
#include "options_fixture.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>

#include "engine/net/http_client.h"
#include "engine/text/label.h"
#include "engine/ui/text.h"
#include "game/net/network_manager.h"

namespace game {

OptionsTest::OptionsTest() {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icon_profile_plist.plist");
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("item_icon_plist.plist");
  // Cleared so that the check for a positive id at the end of Login can only be met by a login
  // made here.
  user().user_id_ = -1;
  RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, &accounts_);
}

// The door goes first because its handler forwards to the server. A test that never started a
// server has no thread to join. The account bridge is unregistered last, before the member it
// points to is destroyed.
OptionsTest::~OptionsTest() {
  door_.stop();
  if (door_thread_.joinable()) door_thread_.join();
  server_.Stop();
  engine::HttpClient::destroyInstance();
  RegisterPlatformClass(VellixSDK2::VellixSDKWrapper::kBridgeClass, nullptr);
}

void OptionsTest::StartServer(const std::string& coupons) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the server starts.
  if (!coupons.empty()) std::ofstream(data_.path() / server::Server::kCouponFile) << coupons;
  server_port_ = server_.Start({.data_dir = data_.path()});
  // One request per connection, so no idle connection holds on to a worker thread.
  door_.set_keep_alive_max_count(1);
  door_.Post(server::Server::kPath, [this](const httplib::Request& request, httplib::Response& response) {
    Json::Value body;
    Json::Reader().parse(request.body, body);
    const std::string cmd = body.isObject() ? body.get("cmd", "").asString() : "";
    {
      // The body is kept before the overrides are looked up, so Sent() includes commands the door
      // answers itself. The lock ends with this block and is not held during the round trip to the
      // server.
      std::lock_guard lock(mutex_);
      bodies_.push_back(request.body);
      if (auto found = overrides_.find(cmd); found != overrides_.end()) {
        return response.set_content(found->second, "application/json");
      }
    }
    httplib::Client server("127.0.0.1", server_port_);
    httplib::Headers headers;
    // Cookies are passed on in both directions, so a session kept in one survives the extra hop.
    if (request.has_header("Cookie")) headers.emplace("Cookie", request.get_header_value("Cookie"));
    auto answer = server.Post(server::Server::kPath, headers, request.body, "text/plain");
    if (!answer) return void(response.status = 502);
    response.status = answer->status;
    if (answer->has_header("Set-Cookie")) response.set_header("Set-Cookie", answer->get_header_value("Set-Cookie"));
    response.set_content(answer->body, "application/json");
  });
  // Bound before the thread starts, so the port is known here. The wait below keeps the game from
  // being pointed at a door that is not yet running.
  const int door_port = door_.bind_to_any_port("127.0.0.1");
  door_thread_ = std::thread([this] { door_.listen_after_bind(); });
  while (!door_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Network().Configure({fmt::format("http://127.0.0.1:{}", door_port), "", ""});
}

namespace {
// Login needs a listener to pass but takes nothing from the callback.
struct Listener final : VellixSDK2::IonVellixSDKResult {
  void onVellixSDKResult(int, int, int, int, const char*, const Json::Value*) override {}
};
}  // namespace

void OptionsTest::Login(int account_type) {
  Listener listener;
  VellixSDK2::VellixSDKWrapper::getInstance()->requestLogin(&listener, VellixSDK2::REQ_ID_LOGIN, account_type);
  Steps(3);
  Network().SendRequest(REQ_LOGIN, "", [](engine::HttpClient* client, engine::HttpResponse* response) {
    Network().HttpRequestCallback(client, response);
  });
  Deliver();
  // A failed ASSERT only leaves this function; the calling test or constructor carries on.
  ASSERT_GT(user().user_id_, 0) << "the login did not take";
}

void OptionsTest::Override(const std::string& cmd, std::string body) {
  std::lock_guard lock(mutex_);
  overrides_[cmd] = std::move(body);
}

void OptionsTest::Deliver() {
  // A timeout after ten seconds is recorded as a failure, but the test goes on.
  EXPECT_TRUE(engine::HttpClient::getInstance()->waitForAnswers(std::chrono::seconds(10)));
  Steps(2);
}

std::vector<Json::Value> OptionsTest::Sent() {
  std::lock_guard lock(mutex_);
  std::vector<Json::Value> parsed;
  for (const std::string& body : bodies_) {
    // Added before parsing, so a body that is not JSON still has its entry and the positions match
    // the order of arrival.
    parsed.emplace_back();
    Json::Reader().parse(body, parsed.back());
  }
  return parsed;
}

engine::Widget* OptionsTest::Tagged(engine::Node* root, int tag) {
  // A hidden node ends the search for its whole subtree, so a button in a closed panel is not
  // found.
  if (!root || !root->isVisible()) return nullptr;
  if (auto* widget = dynamic_cast<engine::Widget*>(root); widget && root->getTag() == tag) {
    // Other widgets may carry the same tag. Those are passed over and the search goes on into
    // their children.
    if (dynamic_cast<engine::Button*>(root) || dynamic_cast<engine::CheckBox*>(root)) return widget;
  }
  for (const auto& child : root->getChildren()) {
    if (auto* found = Tagged(child.get(), tag)) return found;
  }
  return nullptr;
}

void OptionsTest::Press(engine::Node* root, int tag) {
  engine::Widget* button = Tagged(root, tag);
  ASSERT_NE(button, nullptr) << "no visible button tagged " << tag;
  const engine::Size size = button->getContentSize();
  // Taps the middle of the button in world space, so a button of 100 by 40 is hit at its local
  // point (50, 20).
  Tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void OptionsTest::Type(engine::EditBox* box, const std::string& text) {
  ASSERT_NE(box, nullptr);
  // The box is opened first so that the queued text goes to it, and emptied so that the text
  // replaces what was there.
  box->openKeyboard();
  box->setText("");
  director().QueueTextInput(text);
  director().QueueTextInput("\n");
  Steps(1);
}

bool OptionsTest::Shows(engine::Node* root, const std::string& text) {
  if (!root || !root->isVisible()) return false;
  // The whole string has to match; a label that merely contains the text does not count.
  if (auto* label = dynamic_cast<engine::Text*>(root); label && label->getString() == text) return true;
  if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == text) return true;
  for (const auto& child : root->getChildren()) {
    if (Shows(child.get(), text)) return true;
  }
  return false;
}

}  // namespace game
