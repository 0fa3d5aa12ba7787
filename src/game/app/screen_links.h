// Connects the folders of the game at start-up: the lobby's screens of other folders, the UI kit's and the server
// link's ways up to the screens, and the busy flag that the spinner shares with the server link.
#pragma once

namespace game {

// Installs everything once; later calls do nothing.
void InstallScreenLinks();

}  // namespace game
