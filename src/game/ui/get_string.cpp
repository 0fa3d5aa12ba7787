#include "game/ui/get_string.h"

namespace game {

const char* GetString(const int& id) {
  // The table's views end in a zero byte, so data() is a C string.
  if (id < 0 || id >= kTextCount) return "";
  return g_text_data[id].eng.data();
}

}  // namespace game
