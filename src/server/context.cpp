/*
 * Turns request fields into checked values and builds answer rows for the command handlers. The
 * readers reject a bad field through Refuse, which does not return, so the code after a check can
 * use the value as it is.
 */
#include "server/context.h"

namespace server {
namespace {

// 3.0 passes as 3, while 3.5, "3" and 3000000000 do not.
bool IsInt(const Json::Value& v) { return v.isInt() && (v.isIntegral()); }

}  // namespace

int Context::Int(const char* key) const {
  const Json::Value& v = request[key];
  if (!IsInt(v)) Refuse(std::string("Missing or malformed \"") + key + "\".");
  return v.asInt();
}

// The fallback is for an absent key; an explicit null is refused by Int.
int Context::IntOr(const char* key, int fallback) const { return request.isMember(key) ? Int(key) : fallback; }

bool Context::Bool(const char* key, bool fallback) const {
  if (!request.isMember(key)) return fallback;
  const Json::Value& v = request[key];
  if (!v.isBool()) Refuse(std::string("\"") + key + "\" must be true or false.");
  return v.asBool();
}

std::string Context::String(const char* key, std::size_t max_length) const {
  const Json::Value& v = request[key];
  if (!v.isString()) Refuse(std::string("Missing or malformed \"") + key + "\".");
  std::string text = v.asString();
  // size() counts bytes, so non-ASCII text reaches the limit with fewer characters.
  if (text.size() > max_length) Refuse(std::string("\"") + key + "\" is too long.");
  return text;
}

const Json::Value& Context::Array(const char* key) const {
  // Static because the caller gets a reference, which must outlive this call.
  static const Json::Value empty(Json::arrayValue);
  if (!request.isMember(key) || request[key].isNull()) return empty;
  if (!request[key].isArray()) Refuse(std::string("\"") + key + "\" must be a list.");
  return request[key];
}

int Context::Count(const Json::Value& value) const {
  if (!IsInt(value) || value.asInt() < 0 || value.asInt() > rules.Limit("max_count"))
    Refuse("A count is out of range.");
  return value.asInt();
}

void Context::Reward(int type, std::int64_t data, int id, int from) {
  Json::Value& rows = answer["rewards"];
  if (!rows.isArray()) rows = Json::Value(Json::arrayValue);
  Json::Value row(Json::arrayValue);
  row.append(type);
  row.append(Json::Int64(data));
  row.append(id);
  row.append(from);
  rows.append(row);
}

int Context::Roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

}  // namespace server
