// One card of a card collection: a name, an id and three small counts, with the file name of its icon. No screen of
// this build uses it.
#pragma once

#include <string>

namespace game {

struct CardInfo {
  std::string name;
  int id = -1;
  int count_a = 0;
  int count_b = 1;
  int count_c = 0;

  // "icon/card_icon_%04d.png" of the id.
  std::string GetIconFilename() const;
};

}  // namespace game
