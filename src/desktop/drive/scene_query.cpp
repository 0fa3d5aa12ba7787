/*
 * Reads the node tree of the scene on show and answers lookups by name path and text, besides
 * reporting a node's text, box and class. FindVisible and HasVisibleText each hand a visitor
 * through WalkVisible to Walk, so a hidden node takes its whole subtree out of both searches.
 * Nothing is cached: each call walks the live tree again.
 */
#include "desktop/drive/scene_query.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/app/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/text/label.h"

namespace desktop::drive {
namespace {

// Relies on the children being sorted by z-order: those at -2 and -1 come before the node, those
// from 0 up after it.
void Walk(engine::Node* node, int depth, const std::function<void(engine::Node*, int)>& visitor) {
  if (!node->isVisible()) return;
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) Walk(children[i], depth + 1, visitor);
  visitor(node, depth);
  for (; i < children.size(); ++i) Walk(children[i], depth + 1, visitor);
}

// Whether `node` and its parents carry the names of `path`, read from its end.
bool MatchesPath(const engine::Node* node, std::string_view path) {
  while (node) {
    // For "a/b" the first round compares "b" with the node, the second "a" with its parent.
    const auto slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (node->getName() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    node = node->getParent();
  }
  return false;
}

}  // namespace

engine::Node* ShownScene() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) return fade->getInScene();
  return scene;
}

std::string ShownSceneName() {
  engine::Node* scene = ShownScene();
  if (!scene) return "";
  // Compares the exact type, so a class derived from Scene reports its own name, not its first
  // child's.
  if (typeid(*scene) == typeid(engine::Scene) && scene->getChildrenCount() > 0) {
    return ClassOf(scene->getChildren().front());
  }
  return ClassOf(scene);
}

void WalkVisible(engine::Node* root, const std::function<void(engine::Node*, int)>& visitor) {
  if (root) Walk(root, 0, visitor);
}

engine::Node* FindVisible(std::string_view path) {
  engine::Node* found = nullptr;
  WalkVisible(ShownScene(), [&](engine::Node* node, int) {
    // Later matches overwrite earlier ones, which leaves the front-most.
    if (MatchesPath(node, path)) found = node;
  });
  return found;
}

bool HasVisibleText(std::string_view text) {
  bool found = false;
  WalkVisible(ShownScene(), [&](engine::Node* node, int) { found = found || TextOf(node) == text; });
  return found;
}

std::string TextOf(const engine::Node* node) {
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
  return {};
}

engine::Rect BoxOf(const engine::Node* node) {
  const auto& size = node->getContentSize();
  return node->getNodeToWorldTransform().Apply(engine::Rect{0, 0, size.width, size.height});
}

std::string ClassOf(const engine::Node* node) {
  const char* mangled = typeid(*node).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace desktop::drive
