/*
 * Runs a real HTTP server on the loopback address and points the game's network layer at it, so
 * shop tests exercise the true request path. The handler runs on the server's side while the test
 * reads and scripts from its own thread, so mutex_ guards both the recorded bodies and the
 * prepared answers. A test sets its answers first, presses buttons, calls Deliver, and then
 * inspects what was sent.
 */
#include "shop_fixture.h"

#include <fmt/format.h>

#include <chrono>

namespace game {

ShopTest::ShopTest() {
  engine::SetMessageBoxHandler([](std::string_view, std::string_view) {});
  // The icon sheets that the loading scene loads for every menu.
  for (const char* sheet : {"item_icon_plist.plist", "db_hespin_shop_plist_02.plist", "icon_dragon_plist.plist"}) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  }
  server_.Post("/hespin/game", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    bodies_.push_back(request.body);
    rapidjson::Document body;
    body.Parse(request.body.c_str());
    // A body that is no object, or has no string under "cmd", is looked up as the empty command
    // instead of failing inside the handler.
    std::string cmd = body.IsObject() && body.HasMember("cmd") && body["cmd"].IsString() ? body["cmd"].GetString() : "";
    auto found = answers_.find(cmd);
    response.set_content(found == answers_.end() ? R"({"errcode":0})" : found->second, "application/json");
  });
  server_.set_keep_alive_max_count(1);
  const int port = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Network().Configure({fmt::format("http://127.0.0.1:{}/", port), "", ""});
}

ShopTest::~ShopTest() {
  // Stopping ends listen_after_bind, which lets join return; a std::thread destroyed while still
  // joinable would terminate the process.
  server_.stop();
  thread_.join();
  engine::HttpClient::destroyInstance();
  engine::SetMessageBoxHandler(nullptr);
}

void ShopTest::Answer(const std::string& cmd, std::string body) {
  std::lock_guard lock(mutex_);
  answers_[cmd] = std::move(body);
}

void ShopTest::Deliver() {
  EXPECT_TRUE(engine::HttpClient::getInstance()->waitForAnswers(std::chrono::seconds(10)));
  Steps(2);
}

std::vector<rapidjson::Document> ShopTest::Requests() {
  std::lock_guard lock(mutex_);
  std::vector<rapidjson::Document> parsed;
  for (const std::string& body : bodies_) {
    parsed.emplace_back();
    // Parse copies the strings into the document, so the results stay valid after the lock is
    // released.
    parsed.back().Parse(body.c_str());
  }
  return parsed;
}

std::vector<std::string> ShopTest::Commands() {
  std::vector<std::string> commands;
  for (const auto& body : Requests())
    commands.push_back(body.IsObject() && body.HasMember("cmd") ? body["cmd"].GetString() : "");
  return commands;
}

engine::Widget* ShopTest::ButtonTagged(engine::Node* root, int tag) {
  if (!root) return nullptr;
  // Depth first, a parent before its children. A hidden match is passed over, but its children are
  // still searched.
  if (auto* widget = dynamic_cast<engine::Widget*>(root); widget && root->getTag() == tag && root->isVisible()) {
    if (dynamic_cast<engine::Button*>(root)) return widget;
  }
  for (const auto& child : root->getChildren()) {
    if (auto* found = ButtonTagged(child.get(), tag)) return found;
  }
  return nullptr;
}

void ShopTest::Press(engine::Node* root, int tag) {
  engine::Widget* button = ButtonTagged(root, tag);
  // The assertion leaves only Press; the calling test runs on.
  ASSERT_NE(button, nullptr) << "no button tagged " << tag;
  const engine::Size size = button->getContentSize();
  Tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
}

std::string ShopTest::TextOfChild(engine::Node* root, const char* path) {
  auto* text = engine::LayoutChild<engine::Text>(root, path);
  return text ? text->getString() : "(missing)";
}

}  // namespace game
