// A loosely typed value read from content files (a string, an int, a float or a bool), and a map of them by name.
//
// Every value converts to every type, so that callers read what they expect: text that holds no number reads as 0,
// numbers read as text in decimal, and a value that is not there reads as 0, false or "".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Value final {
 public:
  enum class Type { kNone, kString, kInt, kFloat, kBool };

  Value() = default;
  explicit Value(std::string text) : value_(std::move(text)) {}
  explicit Value(const char* text) : value_(std::string(text)) {}
  explicit Value(int number) : value_(number) {}
  explicit Value(float number) : value_(number) {}
  explicit Value(bool flag) : value_(flag) {}

  Type getType() const { return static_cast<Type>(value_.index()); }
  bool isNull() const { return getType() == Type::kNone; }

  // Text is read like a decimal number in C: leading space, a sign and digits, and whatever follows is ignored. A
  // float is cut towards zero. A number beyond an int's range reads as the nearest int, and not-a-number as 0.
  int asInt() const;
  float asFloat() const;
  // Numbers in decimal (floats in their shortest form), bools as "true" or "false".
  std::string asString() const;
  // Text reads true when it is "true" or a non-zero number; numbers when they are not zero.
  bool asBool() const;

  bool operator==(const Value&) const = default;
  static const Value kNull;

 private:
  std::variant<std::monostate, std::string, int, float, bool> value_;
};

class ValueMap final {
 public:
  // The value of that name; a null value when there is none.
  const Value& operator[](std::string_view key) const;
  void set(std::string_view key, Value value) { values_[std::string(key)] = std::move(value); }
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  bool empty() const { return values_.empty(); }
  size_t size() const { return values_.size(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

  bool operator==(const ValueMap&) const = default;

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
