// Plays the launched game from a script: each command acts through queued touches and keys, or reads the running
// scene, on a simulated clock of one director step per 1/60 s, as fast as the machine allows.
#pragma once

#include <ostream>

#include "desktop/drive/command_table.h"
#include "desktop/drive/script.h"
#include "desktop/drive/step_times.h"
#include "engine/base/geometry.h"

namespace engine {
class Renderer;
}

namespace desktop::drive {

class FlakyServer;

class Driver final {
 public:
  Driver(std::ostream& out, engine::Renderer& renderer);

  // Runs every line until one fails; returns the exit code. A failure is reported on `err` with its line.
  int Run(const Script& script, std::ostream& err);

  // --- For the commands
  std::ostream& out() { return out_; }
  engine::Renderer& renderer() { return renderer_; }
  // Runs `steps` director steps; false once the game has ended. Every answer owed lands on the next step, however
  // long it takes in real time, but for one that the flaky server (when there is one) holds back.
  bool Step(int steps = 1);
  void SetFlakyServer(FlakyServer* server) { flaky_server_ = server; }
  static int StepsFor(double seconds);
  bool hasEnded() const;
  // While on, every step also draws its frame, as the game's loop does, and both are timed into `stepTimes()`.
  void TimeSteps(bool on) { timing_ = on; }
  bool isTimingSteps() const { return timing_; }
  StepTimes& stepTimes() { return step_times_; }
  // With `steps` above 0, prints the memory line (memory_line.h) after every that many steps.
  void ReportMemoryEvery(int steps) { memory_every_ = steps; }

  // The one touch, in design space.
  void Press(engine::Vec2 at);
  void Move(engine::Vec2 at);
  void Release();
  bool isTouching() const { return touching_; }

 private:
  Failure RunLine(const ScriptLine& line);
  // Counts each visible text that does not fit its box or the screen as a content fault; run after every command, so
  // that every screen a script reaches is read, except while scenes change.
  void ReportTextOverflows() const;

  std::ostream& out_;
  engine::Renderer& renderer_;
  CommandTable commands_;
  FlakyServer* flaky_server_ = nullptr;
  bool touching_ = false;
  engine::Vec2 touch_at_;
  int line_ = 0;  // the script line running
  bool timing_ = false;
  StepTimes step_times_;
  int memory_every_ = 0;
};

}  // namespace desktop::drive
