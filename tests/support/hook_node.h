// A node that writes its lifecycle hooks and its destruction to a log, for tests of order.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace test {

class HookNode final : public engine::Node {
 public:
  using Log = std::vector<std::string>;
  // Entries read "<name>.enter", ".entered", ".exit" and ".destroyed".
  static HookNode* create(Log* log, const std::string& name);
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  ~HookNode() override;

 private:
  Log* log_ = nullptr;
};

}  // namespace test
