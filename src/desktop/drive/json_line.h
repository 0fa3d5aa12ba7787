// One JSON object on one line, keys in the order they are added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace desktop::drive {

class JsonLine final {
 public:
  JsonLine& Add(std::string_view key, std::string_view text);
  JsonLine& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
  JsonLine& Add(std::string_view key, int64_t number);
  JsonLine& Add(std::string_view key, int number) { return Add(key, static_cast<int64_t>(number)); }
  JsonLine& Add(std::string_view key, uint64_t number) { return Add(key, static_cast<int64_t>(number)); }
  JsonLine& Add(std::string_view key, double number);
  JsonLine& Add(std::string_view key, bool value);

  std::string str() const { return "{" + body_ + "}"; }

  // `text` as a JSON string, quotes included.
  static std::string Quote(std::string_view text);

 private:
  JsonLine& Raw(std::string_view key, std::string_view value);
  std::string body_;
};

}  // namespace desktop::drive
