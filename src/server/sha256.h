// SHA-256 of a text, for storing login tokens and session keys without keeping them.
#pragma once

#include <string>
#include <string_view>

namespace server {

// The digest of `text` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view text);

}  // namespace server
