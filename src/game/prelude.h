// Lets the game name the engine's types without their namespace.
#pragma once

namespace engine {}

namespace game {
using namespace engine;
}
