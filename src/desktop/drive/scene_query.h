// What the player can see in the running scene, as the driver reads it: visible nodes in draw order, their names,
// classes, boxes in design space and texts.
//
// A node is visible when it and all its ancestors are. During a fade the incoming scene is the one searched.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace desktop::drive {

// The scene that commands look at, or null.
engine::Node* ShownScene();
// The class of that scene, or of the layer that a plain scene wraps; empty without a scene.
std::string ShownSceneName();

// Calls `visitor` for each visible node under `root` in draw order, front-most last, with its depth below `root`.
void WalkVisible(engine::Node* root, const std::function<void(engine::Node*, int depth)>& visitor);

// The front-most visible node whose name is the last part of `path` ("a/b/c") and whose parents carry the parts
// before it, each the direct parent of the next; null when there is none.
engine::Node* FindVisible(std::string_view path);
// Whether a visible node shows exactly `text`.
bool HasVisibleText(std::string_view text);

// The text a node shows, or empty.
std::string TextOf(const engine::Node* node);
// The node's content rectangle in design space.
engine::Rect BoxOf(const engine::Node* node);
// The node's class without its namespace.
std::string ClassOf(const engine::Node* node);

}  // namespace desktop::drive
