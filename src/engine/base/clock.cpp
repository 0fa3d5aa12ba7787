/*
 * Adds an adjustable offset to either the system time or a fixed base, both held in atomics.
 */
#include "engine/base/clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {

std::atomic<int64_t> offset = 0;
std::atomic<int64_t> base = 0;

}  // namespace

int64_t WallClockSeconds() {
  const int64_t now =
      base != 0 ? base.load()
                : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                      .count();
  // The offset survives a change of base: base 1000 after advancing by 60 reads 1060.
  return now + offset;
}

void AdvanceWallClock(int64_t seconds) { offset += seconds; }

void SetWallClockBase(int64_t epoch_seconds) { base = epoch_seconds; }

}  // namespace engine
