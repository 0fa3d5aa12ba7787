// Reading and writing the small JSON messages of the platform bridges and the request bodies.
//
// Reads are forgiving: a member of the wrong type counts as absent and gives the default, so that no message from
// outside can crash the game.
#pragma once

#include <json/json.h>

#include <optional>
#include <string>
#include <string_view>

namespace game::json {

// Members in ascending key order, one a line, three spaces of indentation, a newline at the end.
std::string Styled(const Json::Value& value);
// The value that `text` holds, or nothing when it is not JSON. Comments are allowed.
std::optional<Json::Value> Parse(std::string_view text);

// The member `key` of `object` when `object` is an object and the member has the kind asked for; else the default.
int IntOr(const Json::Value& object, const char* key, int default_value);
bool BoolOr(const Json::Value& object, const char* key, bool default_value);
std::string StringOr(const Json::Value& object, const char* key, std::string_view default_value = {});
// The member when it is an object or an array; else null.
const Json::Value& ObjectOr(const Json::Value& object, const char* key);
const Json::Value& ArrayOr(const Json::Value& object, const char* key);

}  // namespace game::json
