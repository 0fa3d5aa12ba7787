// Tells a stuck game from a busy one, for the monkey: the busy spinner or the server link's busy flag up for long,
// or a screen that nothing changes for long while touches and keys keep coming.
//
// What counts as a change is what the player can read: which visible nodes there are, by class and name, and the
// texts they show; motion alone (a turning spinner, a bobbing button) is no change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace desktop::drive {

class LockWatch final {
 public:
  // Game time, s. No answer of the built-in server is owed for longer than the flaky server holds one (12 s), and
  // a screen that a minute of random touches, drags and back keys leaves as it was has no way on.
  static constexpr double kBusyLimit = 40;
  static constexpr double kStillLimit = 120;

  // Looks at the shown scene at `frame`; `acting` is false while the monkey leaves the screen alone on purpose (a
  // question it must not answer), which keeps the stillness clock from running. Returns why the game is stuck once
  // it has been stuck too long.
  std::optional<std::string> Observe(uint64_t frame, bool acting);

 private:
  struct Since {
    bool on = false;
    uint64_t frame = 0;
  };
  // Starts or stops `since` and returns how long it has been on, in seconds of game time.
  static double Track(Since& since, bool on, uint64_t frame);

  Since spinner_;
  Since busy_;
  Since still_;
  uint64_t fingerprint_ = 0;
};

}  // namespace desktop::drive
