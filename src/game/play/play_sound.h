// The run's sounds by sound id (a row of the sound table), heard only while the player's sound switch is on.
#pragma once

namespace game {

void PlaySe(int id);
void StopSe(int id);
// Stops the music and every effect.
void StopAllSounds();
void PlayRunMusic(int id);

}  // namespace game
