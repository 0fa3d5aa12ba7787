/*
 * Builds the members of a JSON object as text: each Add turns its value into JSON and passes it to
 * Raw, which appends it to the one growing body.
 */
#include "desktop/drive/json_line.h"

#include <fmt/format.h>

namespace desktop::drive {

std::string JsonLine::Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      case '\r': quoted += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          quoted += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

// `value` goes in as it stands, so it must already be JSON; a repeated key is appended again, not
// replaced.
JsonLine& JsonLine::Raw(std::string_view key, std::string_view value) {
  if (!body_.empty()) body_ += ',';
  body_ += Quote(key);
  body_ += ':';
  body_ += value;
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::string_view text) { return Raw(key, Quote(text)); }

JsonLine& JsonLine::Add(std::string_view key, int64_t number) { return Raw(key, fmt::format("{}", number)); }

JsonLine& JsonLine::Add(std::string_view key, double number) { return Raw(key, fmt::format("{}", number)); }

JsonLine& JsonLine::Add(std::string_view key, bool value) { return Raw(key, value ? "true" : "false"); }

}  // namespace desktop::drive
