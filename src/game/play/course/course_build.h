// Helpers that the course builder, the endless stream and the object pass share: how objects are laid, set moving,
// taken out of play and taken away.
#pragma once

#include "engine/tilemap/tmx_tiled_map.h"
#include "game/play/game_layer.h"

namespace game {

// Chunk maps, and laps of a repeating chunk, follow one another this far apart.
inline constexpr float kChunkGap = 200;

// The map-theme row of a run: the endless and event-dungeon row, or the chapter's day or night row.
int CourseThemeRow(int game_mode, int chapter, bool reverse);

// Builds the nine groups of one map into `list`; `event` selects the event dungeon's way of counting ends.
void BuildCourseMap(GameLayer& layer, engine::TMXTiledMap* map, ObjectList& list, bool last_map, int chunk, bool event);

// Starts an object's scroll with the course and, unless it waits for a landing, its own movement.
void StartObjectMoves(GameLayer& layer, GameObject& object);

// Takes an object out of play: its skeleton and itself stopped, hidden and paused; state OBJ_STATE_REMOVED.
void PutOutOfPlay(GameObject& object);

// Takes an object out of its list and its skeleton and itself out of the play layer; returns the next element.
ObjectList::iterator DiscardObject(ObjectList& list, ObjectList::iterator it);

// Empties every object list for a restart; the loop marker stays and stands still.
void ClearCourse(GameLayer& layer);

}  // namespace game
