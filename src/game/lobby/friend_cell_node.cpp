#include "game/lobby/friend_cell_node.h"

#include "engine/ui/layout_reader.h"

namespace game {

bool FriendCellNode::init() {
  if (!Node::init()) return false;
  // The layout is read (and so cached) but not added.
  engine::LayoutReader::load(kLayout);
  return true;
}

}  // namespace game
