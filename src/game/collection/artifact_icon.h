// The artifact badge: a 130 by 130 layer centred on its position, with the artifact's picture, its grade marks and
// the (hidden) holding-effect ribbon. Used wherever one artifact is shown on its own.
#pragma once

#include <string_view>

#include "engine/scene/scene.h"
#include "game/model/tables/equipment.h"

namespace game {

class ArtifactIcon final : public engine::Layer {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_box_icon_01.csb";
  static constexpr float kSide = 130;

  static ArtifactIcon* create(const _stArtifactData& record) { return engine::Create<ArtifactIcon>(record); }
  using engine::Layer::init;
  bool init(const _stArtifactData& record);

  // Puts the frame's sprite at the centre of `base` (tag 1000), replacing the one there.
  static void SetIcon(std::string_view frame, engine::Node* base);
  void VisiblePassiveEffect(bool on);
  void VisibleGrade(int rarity);
  engine::Node* tree() const { return tree_; }

 private:
  engine::Node* tree_ = nullptr;  // a child
};

// The grade marks of artifact badges and grid cells by rarity: shows the named children of `tree` that it has.
void ShowArtifactGrade(engine::Node* tree, int rarity);

}  // namespace game
