// The base of the artifact and material popups: the label slots that a popup binds to its layout and that shared
// code fills (name, level, grade, effects, where to get it, the before and after of a level-up, the evolution
// section), the icon bases, and the scrolling grids of artifacts, materials and artifact teams. A tapped grid cell
// fills whichever popup is open through the holdings' current popup, so every setter does nothing while its slot is
// unbound.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/render/clipping_node.h"
#include "engine/ui/text.h"
#include "game/model/artifact_mgr.h"
#include "game/model/tables/equipment.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class ArtifactPopupBase : public BasePopupLayer {
 public:
  // The list slots of the popup base.
  static constexpr int kArtifactList = 0;
  static constexpr int kMaterialList = 1;
  static constexpr int kTeamList = 2;
  static constexpr int kGradeBadges = 5;
  static constexpr int kHowToLines = 3;
  static constexpr int kEvolutionSlots = 4;

  // Evolution popups call this on the open selection when a target is tapped.
  void UpdateButtons() override {}

  // --- Label slots: bound by popups, written by shared code.
  void BindArtifactLevel(engine::Text* label) { level_.reset(label); }
  void BindArtifactName(engine::Text* label) { name_.reset(label); }
  void BindArtifactInfo(engine::Text* label) { info_.reset(label); }
  void BindMaterialName(engine::Text* label) { material_name_.reset(label); }
  void BindBeforeAfter(engine::Text* before_name, engine::Text* before_level, engine::Text* before_effect,
                       engine::Text* result_level, engine::Text* result_effect);
  void SetArtifactLevel(const std::string& text) { Write(level_, text); }
  void SetArtifactName(const std::string& text) { Write(name_, text); }
  void SetArtifactInfo(const std::string& text);
  void SetMaterialName(const std::string& text) { Write(material_name_, text); }
  void SetArtifactEffectExplain(const std::string& text) { Write(effect_explain_, text); }
  void SetArtifactGetMethodExplain(const std::string& text) { Write(get_explain_, text); }
  void SetInfoOfGainingArtifactLabelIndex(int line, const std::string& text);
  void SetEvolutionTargetName(const std::string& text) { Write(evolution_name_, text); }
  void SetEvolutionTargetDes(const std::string& text) { Write(evolution_description_, text); }
  void SetEvolutionLevel(const std::string& text) { Write(evolution_level_, text); }

  // The before and after panels of a level-up for `record` at the 0-based `level`; the highest level shows no rise.
  void SetArtifactStringLabel(const _stArtifactData& record, int level);
  // Empties the before and after panels.
  void StringInit();
  // The name and effect lines of a table row and an owned artifact; "" for row -1 or no artifact.
  static void SetNameName(int row, engine::Text* label);
  static void SetNameDes(const Artifacts* owned, int row, engine::Text* label);

  // --- Binding helpers.
  void SetInfoOfGainingArtifactLabel(engine::Node* tree);
  void SetSrollViewLabel(engine::Node* tree, int n);
  void SettingMaterialNameAndExplain(engine::Node* tree);
  void SetGradeUi(engine::Node* tree, int n);
  // Shows badge `grade` alone; a grade outside the bound badges hides them all.
  void SetGrade(int grade);
  void SetEvolutionSectUi(engine::Node* tree);

  // --- Icons (tag 1000 in their base). A null base means the popup's icon base.
  void SetArtifactIcon(int id, engine::Node* base);
  void SetMaterialIcon(int id, engine::Node* base);
  void SetEvolutionMaterialIcons();

  // --- Grids.
  // Empties the artifact selection and takes down the artifact and material grids.
  void DestoryControllView();
  void ArtifactUpdateList();
  void MaterialUpdateList();
  void CombinationList();
  engine::ClippingNode* GetGridClip() const { return grid_clip_.get(); }

 protected:
  ~ArtifactPopupBase() override;

 private:
  static void Write(const engine::Weak<engine::Text>& slot, const std::string& text);
  // Effect labels get a smaller font with the English layout.
  static void WriteEffect(const engine::Weak<engine::Text>& slot, const std::string& text);
  engine::ClippingNode* AddGridClip(const engine::Vec2* corners, const engine::Vec2& at);

  engine::Weak<engine::Text> level_, name_, info_, material_name_, effect_explain_, get_explain_;
  engine::Weak<engine::Text> how_to_[kHowToLines];
  engine::Weak<engine::Text> before_name_, before_level_, before_effect_, result_level_, result_effect_;
  engine::Weak<engine::Text> evolution_level_, evolution_name_, evolution_description_;
  engine::Weak<engine::Node> evolution_slots_[kEvolutionSlots];
  engine::Weak<engine::Node> grades_[kGradeBadges];
  int grade_count_ = 0;
  engine::Weak<engine::ClippingNode> grid_clip_;
};

// The open artifact popup as this base, or null.
ArtifactPopupBase* CurrentArtifactPopup();

}  // namespace game
