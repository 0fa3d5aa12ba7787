/*
 * Keeps one installed link pointer and hands out a link that does nothing while it is null.
 */
#include "game/ui/screen_link.h"

namespace game {
namespace {

UiScreenLink quiet_link;
UiScreenLink* installed = nullptr;

}  // namespace

void SetUiScreenLink(UiScreenLink* link) { installed = link; }

UiScreenLink& GetUiScreenLink() { return installed ? *installed : quiet_link; }

}  // namespace game
