// A fresh director, model and package for each test of the treasure screens, with a local server that answers
// each command with the JSON a test gives it (`{"errcode":0}` by default) and keeps the bodies it was sent.
#pragma once

#include <httplib.h>
#include <json/json.h>

#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/model/artifact_mgr.h"
#include "game/net/network_manager.h"
#include "game/ui/ui_fixture.h"

namespace game {

// A lesson step and the button its gate admits.
struct LessonPointer {
  int step;
  engine::Node* button;
};
// Expects each step's pointer in the lesson of tutorial state `state` to land on its button as drawn.
void ExpectLessonPointsAt(int state, std::initializer_list<LessonPointer> pointers);

class CollectionTest : public UiTest {
 protected:
  CollectionTest();
  ~CollectionTest() override;

  // The answer to command `cmd`; a status other than 200 fails the exchange.
  void Answer(const std::string& cmd, std::string body, int status = 200);
  // Runs the game until every request sent has its answer (and its follow-ups theirs).
  void Deliver();
  // The bodies received, in order.
  std::vector<Json::Value> Sent();
  std::vector<std::string> SentCommands();

  ArtifactMgr& holdings() { return *ArtifactMgr::GetInstance(); }
  // Owns `count` artifacts of the first table rows, server ids 1.., with the given capacity.
  void OwnArtifacts(int count, int capacity = 30);
  // Steps for that many seconds of game time.
  void Run(float seconds) { Steps(static_cast<int>(seconds * 60) + 1); }
  // The running scene's children of class T, newest last.
  template <class T>
  std::vector<T*> OnScene() {
    std::vector<T*> found;
    for (const auto& child : scene()->getChildren()) {
      if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
    }
    return found;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, int>> answers_;
  std::vector<std::string> bodies_;
};

}  // namespace game
