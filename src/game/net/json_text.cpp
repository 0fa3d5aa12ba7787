/*
 * Wraps JsonCpp for small messages: `Parse` turns text into an optional value, the readers ending
 * in "Or" fetch one member with a fallback, and `Styled` writes a value back to text. The readers
 * go through `Member`, which gives null both for a missing key and for a value that is not an
 * object, so calls can be chained on the result of `ObjectOr`.
 */
#include "game/net/json_text.h"

#include <memory>

namespace game::json {

namespace {

const Json::Value* Member(const Json::Value& object, const char* key) {
  if (!object.isObject()) return nullptr;
  return object.find(key, key + std::char_traits<char>::length(key));
}

// One shared value that lives until the program ends, so that `ObjectOr` and `ArrayOr` can return
// a reference even when there is no member to refer to.
const Json::Value& Null() {
  static const Json::Value null;
  return null;
}

}  // namespace

std::string Styled(const Json::Value& value) {
  Json::StyledWriter writer;
  return writer.write(value);
}

std::optional<Json::Value> Parse(std::string_view text) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  // The reader throws on input nested past its depth limit; that is ill-formed input like any other.
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return std::nullopt;
  } catch (const Json::Exception&) {
    return std::nullopt;
  }
  return value;
}

int IntOr(const Json::Value& object, const char* key, int default_value) {
  const Json::Value* member = Member(object, key);
  // JsonCpp's `isInt` also checks the range, so 3000000000 gives the default instead of making
  // `asInt` throw.
  return member && member->isInt() ? member->asInt() : default_value;
}

bool BoolOr(const Json::Value& object, const char* key, bool default_value) {
  const Json::Value* member = Member(object, key);
  return member && member->isBool() ? member->asBool() : default_value;
}

std::string StringOr(const Json::Value& object, const char* key, std::string_view default_value) {
  const Json::Value* member = Member(object, key);
  return member && member->isString() ? member->asString() : std::string(default_value);
}

const Json::Value& ObjectOr(const Json::Value& object, const char* key) {
  const Json::Value* member = Member(object, key);
  return member && member->isObject() ? *member : Null();
}

const Json::Value& ArrayOr(const Json::Value& object, const char* key) {
  const Json::Value* member = Member(object, key);
  return member && member->isArray() ? *member : Null();
}

}  // namespace game::json
