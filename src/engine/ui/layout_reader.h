// Builds node trees from layout files and gives their timelines. The format is in docs/formats/layout.md.
//
// Each file is read and parsed once and kept; every `load` builds a fresh tree from the kept copy. A missing or
// malformed file, an unknown style or type and a bad field are content faults naming the file: `load` then gives an
// empty root (or leaves the bad part out) rather than null, so screens keep working with what is there. The theme,
// "ui/theme.json", is read on first use, with the sprite sheets it lists.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/timeline.h"

namespace engine {

// The root of a loaded tree: a plain node the size of the file, anchored at its bottom-left corner, that remembers
// which file it came from.
class LayoutRoot final : public Node {
 public:
  static LayoutRoot* create(std::string_view file) { return Create<LayoutRoot>(file); }
  using Node::init;
  bool init(std::string_view file) {
    file_ = file;
    return true;
  }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

class LayoutReader final {
 public:
  static constexpr std::string_view kThemeFile = "ui/theme.json";

  // Reads the theme, if not yet done: its default font becomes the texts' and its sprite sheets are loaded. The
  // first `load` does it too; call it at start-up so that widgets made in code find the font and frames.
  static void loadTheme();
  // A fresh tree of the file, autoreleased; never null.
  static Node* load(std::string_view file);
  // A fresh timeline of the file, not yet running (run it on the loaded tree); null (reported) when the file has
  // none or cannot be read.
  static Timeline* timeline(std::string_view file);
  // Runs a fresh timeline of the file that `tree` was loaded from on `tree` and plays `animation`; returns it, or
  // null (reported) when there is none.
  static Timeline* playTimeline(Node* tree, std::string_view animation, bool loop);
  // Turns "text_id" numbers into texts; without it such texts are empty.
  static void setTextLookup(std::function<std::string(int id)> lookup);
  // Forgets the parsed files and the theme, so that they are read again.
  static void purgeCache();
};

// The layout file that `node` was loaded from (its nearest layout root), or empty.
std::string LayoutFileOf(const Node* node);
// Reports that the code asked `tree` for `path` and found nothing of the kind it needs.
void ReportMissingLayoutChild(const Node* tree, std::string_view path, std::string_view problem);

// The descendant of `tree` at `path` ("a/b" is the child "b" of the child "a") as a T; null, reported as a content
// fault naming the layout file, when it is missing or of another kind.
template <class T = Node>
T* LayoutChild(const Node* tree, std::string_view path) {
  Node* node = tree ? tree->findByPath(path) : nullptr;
  if (!node) {
    ReportMissingLayoutChild(tree, path, "is not there");
    return nullptr;
  }
  T* typed = dynamic_cast<T*>(node);
  if (!typed) ReportMissingLayoutChild(tree, path, "is of another kind");
  return typed;
}

}  // namespace engine
