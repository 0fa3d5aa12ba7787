// The per-frame object pass, shared between its files: the pass and the floors (game_layer_objects.cpp), the
// pick-ups (game_layer_pickups.cpp), and traps, hazards and enemies (game_layer_hazards.cpp).
#pragma once

#include "engine/base/geometry.h"
#include "game/play/game_layer.h"

namespace game {

// What an object's turn asks of the walk.
enum class Turn {
  kNext,         // go on with the next object
  kAgain,        // examine the same object again at once (a floor has divided)
  kEndPass,      // no further object is updated this frame
  kTakeOutThen,  // take this object out of its list, then end the pass
};

// One object's turn, with the values of the pass: its box is measured only once a test needs it.
struct ObjectTurn {
  ObjectTurn(GameLayer& l, GameObject& o, float step, bool in_event) : layer(l), object(o), dt(step), event(in_event) {}

  GameLayer& layer;
  GameObject& object;
  float dt;
  bool event;  // walking an event-dungeon list

  float x() const { return object.pos_x_; }
  float y() const { return object.pos_y_; }
  const engine::Rect& box();

 private:
  engine::Rect box_;
  bool measured_ = false;
};

// The horizontal view offset of the play layer, which no camera of the run moves.
inline constexpr float kCameraX = 0;
// Objects are passed, and retired, once they are this far left of the camera (mirrored play: right).
inline constexpr float kPassedLeft = -800;
inline constexpr float kPassedRight = 1500;

// Whether the object stands so far ahead that the pass neither draws nor animates it (some kinds it always keeps);
// `x` is the object's place along the course, `map_dir` the course's direction.
bool OutOfSightAhead(const GameObject& o, float x, int map_dir);

// The tint of floors: white, or (0, 255, 255) under the jump guide's marker.
constexpr engine::Color3B MakeTintColor(int red) { return {static_cast<uint8_t>(red), 255, 255}; }

// Coins, score items and the other things the hero collects.
Turn UpdatePickup(ObjectTurn& turn);
// Traps, fog, weights and enemies; enemies that scroll past alive; the boss-death marker's alert.
Turn UpdateHazard(ObjectTurn& turn);
void UpdateBossDeathMarker(ObjectTurn& turn);
// What a trap, hazard or enemy leaves behind when it retires or comes round again.
void RetireHazard(GameLayer& layer, GameObject& object);
bool IsPickupKind(int kind);
bool IsHazardKind(int kind);

// Plays `id` unless a collect sound played within the last 0.1 s.
void PlayCollectSound(GameLayer& layer, int id);

}  // namespace game
