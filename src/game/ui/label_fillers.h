// The label-filling family: right after a layout is loaded, its fixed texts are set from the text table. Each layout
// has one list of label paths, each set to a text or emptied, applied in order (a path listed twice ends with its
// later entry). The lists are data; one function applies them.
#pragma once

#include <span>

#include "engine/scene/node.h"

namespace game {

// A text id, or kEmptyLabel to clear the label.
struct LabelEntry {
  const char* path;  // "a/b/c": each step a child by name
  int text;
};
inline constexpr int kEmptyLabel = -1;

// Sets each label of `entries` on `tree`; a path the layout lacks is a content fault and is skipped.
void FillLayoutLabels(engine::Node* tree, std::span<const LabelEntry> entries);

// The lists, by layout file.
extern const std::span<const LabelEntry> kHespinPopup01Labels;
extern const std::span<const LabelEntry> kHespinPopup02Labels;
extern const std::span<const LabelEntry> kHespinPopup03Labels;
extern const std::span<const LabelEntry> kHespinPopup04Labels;
extern const std::span<const LabelEntry> kHespinPopup05Labels;
extern const std::span<const LabelEntry> kHespinPopup06Labels;
extern const std::span<const LabelEntry> kHespinPopup07Labels;
extern const std::span<const LabelEntry> kHespinPopup08Labels;
extern const std::span<const LabelEntry> kHespinPopup09Labels;
extern const std::span<const LabelEntry> kHespinPopup10Labels;
extern const std::span<const LabelEntry> kHespinPopup11Labels;
extern const std::span<const LabelEntry> kHespinPopup12Labels;
extern const std::span<const LabelEntry> kHespinPopup13Labels;
extern const std::span<const LabelEntry> kHespinPopup14Labels;
extern const std::span<const LabelEntry> kHespinPopup15Labels;
extern const std::span<const LabelEntry> kHespinPopup16Labels;
extern const std::span<const LabelEntry> kHespinPopup18Labels;
extern const std::span<const LabelEntry> kHespinPopup19Labels;
extern const std::span<const LabelEntry> kHespinPopup20Labels;
extern const std::span<const LabelEntry> kHespinPopup21Labels;
extern const std::span<const LabelEntry> kHespinPopupInfo1Labels;
extern const std::span<const LabelEntry> kHespinPopupInfo2Labels;
extern const std::span<const LabelEntry> kHespinOccultLabels;
extern const std::span<const LabelEntry> kArtifactBoxSelectLabels;
extern const std::span<const LabelEntry> kHespinResultRewardLabels;
extern const std::span<const LabelEntry> kExplorePopupLabels;
extern const std::span<const LabelEntry> kHespinMailListLabels;

}  // namespace game
