// Any text as a game-server answer: read as the exchange reads it and, when it is an object, applied to the model.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>

#include "game/net/network_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rapidjson::Document answer;
  answer.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
  if (!answer.HasParseError()) game::Network().ParseResult(answer);
  return 0;
}
