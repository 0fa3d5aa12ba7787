// Fills the printf-style formats of the text table ("Possess %d or more Star"). A text that is not a valid format
// for the values given comes back unfilled, with a log line, rather than stopping the game.
#pragma once

#include <fmt/printf.h>

#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace game {

template <class... Args>
std::string FormatText(std::string_view format, const Args&... args) {
  try {
    return fmt::sprintf(format, args...);
  } catch (const fmt::format_error& error) {
    engine::Log("text format error: '{}': {}", format, error.what());
    return std::string(format);
  }
}

}  // namespace game
