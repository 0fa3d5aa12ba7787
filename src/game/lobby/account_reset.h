// Forgets the logged-in account's data in the player model before a new game-server login, so that a login that
// fails leaves no user id behind and a second account inherits nothing of the first. What belongs to the device and
// not to the account stays: the device id, the settings, the social friends of the SDK login just made, the menus
// and cached popups, and the last stage-map selection.
#pragma once

namespace game {

void ResetAccountData();

}  // namespace game
