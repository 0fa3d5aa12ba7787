// A run for each test: the UI kit's package and model, a small skeleton for the hero and for floors, a heads-up
// display that records what the run asked of it, and a stage whose numbers the test may change before the run
// starts. The stage's and the endless mode's courses are empty: floors are made in the test and stood on directly,
// so that the hero's own rules are tested apart from the course builder, while the object pass lands him as in play.
#pragma once

#include <string>
#include <vector>

#include "engine/app/director.h"
#include "game/play/game_layer.h"
#include "game/play/game_scene.h"
#include "game/play/play_screens.h"
#include "game/ui/ui_fixture.h"

namespace game {

// The display of the run under test: counts what it was asked to do, and answers the revive offer as told.
class RecordingInterface final : public GameUserInterface {
 public:
  static RecordingInterface* create() { return engine::Create<RecordingInterface>(); }

  void OpenRevivePopup(GameLayer& layer) override {
    revive_offers += 1;
    if (decline_revive) GameUserInterface::OpenRevivePopup(layer);
  }
  void OnRunEndAnswered(GameLayer& layer, bool cleared) override {
    end_answers += 1;
    last_cleared = cleared;
    if (restart_on_failure) GameUserInterface::OnRunEndAnswered(layer, cleared);
  }

  // Pop-up pages: recorded, and shown (so that play pauses) when `show_pages` is set.
  bool OpenPopTuto(int n) override {
    opened_pages.push_back(n);
    return show_pages;
  }

  int revive_offers = 0;
  int end_answers = 0;
  bool last_cleared = false;
  bool decline_revive = true;
  bool restart_on_failure = false;
  std::vector<int> opened_pages;
  bool show_pages = true;
};

// The helpers are public so that the tables of cases can call them from their own functions.
class PlayTest : public UiTest {
 public:
  static constexpr float kFloorWidth = 200;
  static constexpr float kFloorHeight = 40;

  PlayTest();
  ~PlayTest() override;
  using UiTest::run;
  using UiTest::user;

  // Starts a stage run of `cur_stage_` as it stands and steps until the layer plays.
  void StartRun(int game_mode = GAME_MODE_STAGE);
  // A floor whose box is kFloorWidth by kFloorHeight with its lower-left corner at (x, y); listed in the course.
  GameObject* AddFloor(float x, float y, int kind = ObjectType_Floor1);
  // Puts the hero on `floor` at its centre plus `dx`, standing.
  void StandOn(GameObject* floor, float dx = 0);
  // Holds the touch for `steps` steps and lets go.
  void Charge(int steps);

  GameLayer& layer() { return *g_gamelayer; }
  RecordingInterface& display() { return *interface_; }
  engine::Vec2 hero_at() { return layer().hero()->getPosition(); }

 private:
  RecordingInterface* interface_ = nullptr;
};

}  // namespace game
