// A row of a friends list that loads its layout and does not show it. No screen of this build uses it.
#pragma once

#include "engine/scene/node.h"

namespace game {

class FriendCellNode final : public engine::Node {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_friend_list.csb";

  static FriendCellNode* create() { return engine::Create<FriendCellNode>(); }
  bool init() override;
};

}  // namespace game
