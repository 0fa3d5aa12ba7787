// The game's one source of randomness: a 48-bit linear congruential generator, seeded once by the run state and
// re-seeded by tests and the driver, so that a seed and a list of touches reproduce a run.
#pragma once

#include <cstdint>

namespace game {

class Random48 final {
 public:
  explicit Random48(int64_t seed = 0) { Seed(seed); }

  // The seeding of the classic 48-bit generator: the seed's low 32 bits above 0x330E.
  void Seed(int64_t seed);
  // Uniform in [0, 1).
  double NextDouble();
  // Uniform in [0, 2^31).
  int32_t NextInt31();
  // Uniform in [min, max]; min when max < min.
  int Range(int min, int max);

 private:
  uint64_t Step();

  uint64_t state_ = 0;
};

// Uniform integer in [min, max] from the run state's generator.
int RandInt(int min, int max);

}  // namespace game
