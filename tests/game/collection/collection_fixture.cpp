/*
 * Runs the collection screens against a small HTTP server on its own thread. Tests store an answer
 * for each command, the server records request bodies and replies, and Deliver waits for the
 * replies and steps frames so the game can act on them. The recorded bodies and stored answers are
 * used by both threads, so every access to them holds the mutex.
 */
#include "game/collection/collection_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/http_client.h"
#include "engine/platform/message_box.h"
#include "game/tutorial/tutorial_steps.h"

namespace game {

void ExpectLessonPointsAt(int state, std::initializer_list<LessonPointer> pointers) {
  for (const LessonPointer& pointer : pointers) {
    SCOPED_TRACE(fmt::format("step {}", pointer.step));
    const TutoAdvanceRow* row = FindAdvanceRow(state, pointer.step);
    // Leaves this function at the first failure, so later pointers go unchecked while the calling
    // test carries on.
    ASSERT_NE(row, nullptr);
    ASSERT_NE(pointer.button, nullptr);
    const TutoHint& hint = row->hints[0];
    const engine::Rect box = pointer.button->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent converts it, not the button.
    const engine::Vec2 low = pointer.button->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
    const engine::Vec2 high = pointer.button->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    EXPECT_TRUE(hint.x >= low.x && hint.x <= high.x && hint.y >= low.y && hint.y <= high.y)
        << "points at " << hint.x << ", " << hint.y << " beside [" << low.x << " " << low.y << " " << high.x << " "
        << high.y << "]";
  }
}

CollectionTest::CollectionTest() {
  engine::SetMessageBoxHandler([](std::string_view, std::string_view) {});
  server_.Post("/hespin/game", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    bodies_.push_back(request.body);
    Json::Value body;
    Json::Reader().parse(request.body, body);
    const auto found = answers_.find(body.get("cmd", "").asString());
    // A command without a stored answer gets a plain success, so tests only set up the answers
    // they care about.
    const auto& [text, status] =
        found != answers_.end() ? found->second : std::pair<std::string, int>{R"({"errcode":0})", 200};
    response.status = status;
    response.set_content(text, "application/json");
  });
  server_.set_keep_alive_max_count(1);
  // The system picks a free port, and binding before the thread starts makes the number known
  // here.
  const int port = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Network().Configure({fmt::format("http://127.0.0.1:{}/", port), "", "dev-token"});
}

CollectionTest::~CollectionTest() {
  // Popups go before the singletons they point into.
  scene()->removeAllChildren();
  Steps(1);
  // Listening returns only once the server is stopped, so joining first would wait forever.
  server_.stop();
  thread_.join();
  engine::HttpClient::destroyInstance();
  engine::SetMessageBoxHandler(nullptr);
}

void CollectionTest::Answer(const std::string& cmd, std::string body, int status) {
  std::lock_guard lock(mutex_);
  // A second answer for the same command replaces the first.
  answers_[cmd] = {std::move(body), status};
}

void CollectionTest::Deliver() {
  // Handling one answer may send another request, so several rounds let short chains of requests
  // finish.
  for (int round = 0; round < 4; ++round) {
    EXPECT_TRUE(engine::HttpClient::getInstance()->waitForAnswers(std::chrono::seconds(10)));
    Steps(2);
  }
}

std::vector<Json::Value> CollectionTest::Sent() {
  std::lock_guard lock(mutex_);
  std::vector<Json::Value> out;
  for (const std::string& text : bodies_) {
    Json::Value body;
    Json::Reader().parse(text, body);
    out.push_back(body);
  }
  return out;
}

std::vector<std::string> CollectionTest::SentCommands() {
  std::vector<std::string> out;
  for (const Json::Value& body : Sent()) out.push_back(body.get("cmd", "").asString());
  return out;
}

void CollectionTest::OwnArtifacts(int count, int capacity) {
  holdings().inventory_size_ = capacity;
  // Takes every third row of the table: a count of 3 uses rows 0, 3 and 6 under the keys 1, 2 and
  // 3. The table must reach row (count - 1) * 3.
  for (int k = 0; k < count; ++k) holdings().PutArtifact(k + 1, g_artifact_data[k * 3].id, 0, 0, 0);
  // The first slot is open but empty; the other two are locked.
  for (int slot = 0; slot < 3; ++slot) holdings().m_pSelectArttifactSlotId[slot] = slot == 0 ? kSlotEmpty : kSlotLocked;
}

}  // namespace game
