/*
 * Holds the process-wide launch settings, default-built on the first call.
 */
#include "game/app/launch_settings.h"

namespace game {

LaunchSettings& GetLaunchSettings() {
  static LaunchSettings settings;
  return settings;
}

}  // namespace game
