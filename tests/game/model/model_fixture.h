// A fresh player model for each test: a key-value store in an empty folder, a seeded generator and a server link
// that records what the model sends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/files/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/heart_manager.h"
#include "game/model/model_link.h"
#include "game/model/singleton.h"
#include "game/model/user_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace game {

// Records requests; `Answer()` runs the callback of the oldest one not yet answered.
class RecordingLink final : public ModelLink {
 public:
  void SendRequest(int id, std::function<void()> answered) override {
    sent.push_back(id);
    last_request_id_ = id;
    pending_.push_back(std::move(answered));
  }
  int LastRequestId() const override { return last_request_id_; }
  bool IsSocialConnected(int) const override { return false; }
  std::vector<std::string> FacebookFriendIds() const override { return facebook_friends; }
  void UnlockPlatformAchievement(int id) override { unlocked.push_back(id); }

  void Answer() {
    if (pending_.empty()) return;
    auto answered = std::move(pending_.front());
    pending_.erase(pending_.begin());
    answered();
  }

  std::vector<int> sent;
  std::vector<int> unlocked;
  std::vector<std::string> facebook_friends;

 private:
  int last_request_id_ = -1;
  std::vector<std::function<void()>> pending_;
};

class ModelTest : public test::EngineTest {
 protected:
  ModelTest() {
    engine::KeyValueStore::destroyInstance();
    previous_folder_ = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(temp_.path());
    SetModelLink(&link_);
    GameManager::GetInstance()->SetSeed(1);
  }
  ~ModelTest() override {
    engine::AdvanceWallClock(-clock_moved_);
    DestroySingletons();
    SetModelLink(nullptr);
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(previous_folder_);
  }

  // Ends the process's model and store as a quit would, and starts them again from the store's file.
  void Restart() {
    DestroySingletons();
    engine::KeyValueStore::destroyInstance();
  }

  // Moves the wall clock on; the test's end moves it back.
  void MoveClock(int64_t seconds) {
    engine::AdvanceWallClock(seconds);
    clock_moved_ += seconds;
  }

  UserManager& user() { return *UserManager::GetInstance(); }
  GameManager& run() { return *GameManager::GetInstance(); }
  ArtifactMgr& artifacts() { return *ArtifactMgr::GetInstance(); }
  HeartMananger& hearts() { return *HeartMananger::GetInstance(); }
  engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }

  RecordingLink link_;

 private:
  test::TempDir temp_;
  int64_t clock_moved_ = 0;
  std::filesystem::path previous_folder_;
};

// The first row of `table` for which `match` holds, or -1.
template <class Record, size_t N, class Match>
int FirstRow(const Record (&table)[N], Match match) {
  for (size_t row = 0; row < N; ++row) {
    if (match(table[row])) return static_cast<int>(row);
  }
  return -1;
}

}  // namespace game
