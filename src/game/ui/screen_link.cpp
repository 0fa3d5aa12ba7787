#include "game/ui/screen_link.h"

namespace game {
namespace {

ScreenLink quiet_link;
ScreenLink* installed = nullptr;

}  // namespace

void SetScreenLink(ScreenLink* link) { installed = link; }

ScreenLink& GetScreenLink() { return installed ? *installed : quiet_link; }

}  // namespace game
