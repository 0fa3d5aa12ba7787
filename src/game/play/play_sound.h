// The run's sounds by sound id (a row of the sound table), through the sound manager and its switches.
#pragma once

namespace game {

void PlaySe(int id);
void StopSe(int id);
// Stops the music and every effect.
void StopAllSounds();
void PlayRunMusic(int id);

}  // namespace game
