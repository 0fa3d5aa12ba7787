// The wall clock that the game and its server read, in epoch seconds. A test or the driver moves it on; play time is
// the director's fixed steps and never reads it.
#pragma once

#include <cstdint>

namespace engine {

// Seconds since the epoch, plus the offset that `AdvanceWallClock` has added.
int64_t WallClockSeconds();
// Moves the wall clock on by `seconds` for everyone who reads it.
void AdvanceWallClock(int64_t seconds);
// Replaces the system clock with a fixed time (0 restores it); the driver uses this for reproducible runs.
void SetWallClockBase(int64_t epoch_seconds);

}  // namespace engine
