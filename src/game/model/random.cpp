/*
 * Each draw advances the 48-bit state by one step, so results depend on the seed and on the number
 * and order of earlier draws.
 */
#include "game/model/random.h"

#include "game/model/game_manager.h"

namespace game {
namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;

}  // namespace

// Seed 1 gives the state 0x1330E; seeds that differ only above their low 32 bits give the same
// sequence.
void Random48::Seed(int64_t seed) { state_ = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16 | 0x330E) & kMask; }

uint64_t Random48::Step() {
  state_ = (state_ * kMultiplier + kIncrement) & kMask;
  return state_;
}

// A 48-bit state fits a double exactly, so the quotient never rounds up to 1.
double Random48::NextDouble() { return static_cast<double>(Step()) / static_cast<double>(uint64_t{1} << 48); }

// Keeps the upper 31 of the 48 bits.
int32_t Random48::NextInt31() { return static_cast<int32_t>(Step() >> 17); }

int Random48::Range(int min, int max) {
  // Returns without a draw, so the sequence does not advance.
  if (max <= min) return min;
  // Taken in 64 bits, since the span of the full int range overflows an int. For 1..6 the span is
  // 6, and a draw of 0.99 gives 1 + 5 = 6.
  const auto span = static_cast<int64_t>(max) - min + 1;
  return static_cast<int>(min + static_cast<int64_t>(NextDouble() * static_cast<double>(span)));
}

int RandInt(int min, int max) { return GameManager::GetInstance()->random().Range(min, max); }

}  // namespace game
