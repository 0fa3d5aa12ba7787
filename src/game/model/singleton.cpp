#include "game/model/singleton.h"

#include <vector>

namespace game {
namespace {

std::vector<void (*)()> destroyers;

}  // namespace

void RegisterSingleton(void (*destroy)()) { destroyers.push_back(destroy); }

void DestroySingletons() {
  // A destructor may bring another singleton back to life; that one then goes too.
  while (!destroyers.empty()) {
    const auto destroy = destroyers.back();
    destroyers.pop_back();
    destroy();
  }
}

}  // namespace game
