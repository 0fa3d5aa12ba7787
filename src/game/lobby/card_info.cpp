/*
 * Pads the id to four digits, so id 7 gives icon/card_icon_0007.png.
 */
#include "game/lobby/card_info.h"

#include <fmt/format.h>

namespace game {

std::string CardInfo::GetIconFilename() const { return fmt::format("icon/card_icon_{:04d}.png", id); }

}  // namespace game
