/*
 * Appends an entry to the log for each lifecycle hook, after the base class has done its own part.
 */
#include "support/hook_node.h"

namespace test {

HookNode* HookNode::create(Log* log, const std::string& name) {
  auto* node = engine::Create<HookNode>();
  node->log_ = log;
  node->setName(name);
  return node;
}

void HookNode::onEnter() {
  Node::onEnter();
  log_->push_back(getName() + ".enter");
}

void HookNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  log_->push_back(getName() + ".entered");
}

void HookNode::onExit() {
  Node::onExit();
  log_->push_back(getName() + ".exit");
}

// Writes through a plain pointer, so the log must outlive the node.
HookNode::~HookNode() { log_->push_back(getName() + ".destroyed"); }

}  // namespace test
