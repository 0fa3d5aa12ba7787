// The material badge: a 130 by 130 layer centred on its position, with the material's picture and grade marks.
#pragma once

#include "engine/scene/scene.h"
#include "game/model/tables/equipment.h"

namespace game {

class MaterialIcon final : public engine::Layer {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_mt_box_icon_01.csb";
  static constexpr float kSide = 130;

  static MaterialIcon* create(const _stMaterialData& record) { return engine::Create<MaterialIcon>(record); }
  using engine::Layer::init;
  bool init(const _stMaterialData& record);
  engine::Node* tree() const { return tree_; }

 private:
  engine::Node* tree_ = nullptr;  // a child
};

// The grade marks of material badges and cells: "icon_class_0" and the mark of the rarity.
void ShowMaterialGrade(engine::Node* tree, int rarity);

}  // namespace game
