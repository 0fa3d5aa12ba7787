/*
 * Converts a loosely typed value to whichever type the caller asks for, and looks values up by
 * name. Each conversion goes by the stored type; asBool builds on asFloat, and text and floats
 * read as ints pass through one clamp. A lookup that finds nothing yields the shared null value,
 * so a read chained onto it still works.
 */
#include "engine/tilemap/value.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// A number beyond an int's range reads as the nearest int, and one that is not a number as 0.
int NearestInt(double number) {
  // Tested first because clamping keeps a NaN, and casting one to int is undefined.
  if (std::isnan(number)) return 0;
  // The bounds are doubles, which hold every int exactly; as a float, 2147483647 would round up to
  // 2147483648 and overflow the cast.
  return static_cast<int>(std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

const Value Value::kNull;

int Value::asInt() const {
  switch (getType()) {
    case Type::kNone: return 0;
    case Type::kString:
      // Parsing stops at the first character that is no digit, so "3.7" gives 3 and "12px" gives
      // 12.
      return NearestInt(static_cast<double>(std::strtol(std::get<std::string>(value_).c_str(), nullptr, 10)));
    case Type::kInt: return std::get<int>(value_);
    case Type::kFloat: return NearestInt(std::get<float>(value_));
    case Type::kBool: return std::get<bool>(value_) ? 1 : 0;
  }
  return 0;
}

float Value::asFloat() const {
  switch (getType()) {
    case Type::kNone: return 0;
    case Type::kString: return std::strtof(std::get<std::string>(value_).c_str(), nullptr);
    case Type::kInt: return static_cast<float>(std::get<int>(value_));
    case Type::kFloat: return std::get<float>(value_);
    case Type::kBool: return std::get<bool>(value_) ? 1.0f : 0.0f;
  }
  return 0;
}

std::string Value::asString() const {
  switch (getType()) {
    case Type::kNone: return {};
    case Type::kString: return std::get<std::string>(value_);
    case Type::kInt: return fmt::format("{}", std::get<int>(value_));
    case Type::kFloat: return fmt::format("{}", std::get<float>(value_));
    case Type::kBool: return std::get<bool>(value_) ? "true" : "false";
  }
  return {};
}

bool Value::asBool() const {
  if (getType() == Type::kString) {
    const std::string& text = std::get<std::string>(value_);
    // "0.5" is true here although asInt reads it as 0; "yes" holds no number and is false.
    return text == "true" || asFloat() != 0;
  }
  return asFloat() != 0;
}

const Value& ValueMap::operator[](std::string_view key) const {
  auto found = values_.find(key);
  // A miss inserts nothing, unlike std::map's own operator[].
  return found == values_.end() ? Value::kNull : found->second;
}

}  // namespace engine
