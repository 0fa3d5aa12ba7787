// Pictures of what the game shows, for the driver's screenshots and for looking at a scene from a test.
#pragma once

#include <filesystem>

namespace engine {

// Draws the running scene with the director's renderer and saves that frame as a PNG, making its folder. False (with
// a warning) when there is no renderer, it cannot read its pixels back, or the file cannot be written.
bool SaveScreenshot(const std::filesystem::path& path);

}  // namespace engine
