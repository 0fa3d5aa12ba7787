#include "game/play/hero/hespin_node.h"

#include "game/model/user_manager.h"

namespace game {

HespinNode* HespinNode::create(const int& hespin_index) {
  auto* node = new HespinNode();
  if (!node->init(hespin_index)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool HespinNode::init(const int& hespin_index) {
  if (!Node::init()) return false;
  auto& user = *UserManager::GetInstance();
  const std::string skeleton = user.GetHespinCostumeFile(hespin_index, false);
  const std::string atlas = user.GetHespinAtlasFile(hespin_index, false);
  skeleton_ = engine::SkeletonAnimation::create(skeleton, atlas, 1.0f);
  addChild(skeleton_);
  weapon_idx_ = user.equip_weapon_;
  return true;
}

void HespinNode::MotionEffectLoad(int /*hespin_index*/) {}

}  // namespace game
