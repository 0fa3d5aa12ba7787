// The label slots and icon operations of the artifact popups.
#include <algorithm>

#include "engine/base/log.h"
#include "game/collection/artifact_icon.h"
#include "game/collection/artifact_popup_base.h"
#include "game/collection/collection_ui.h"
#include "game/collection/material_icon.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// The highest 0-based artifact level.
constexpr int kTopLevel = 9;
// The font size of effect lines with the English layout.
constexpr float kEnglishEffectFontSize = 18;
constexpr int kEnglishLayout = 1;

engine::Text* Cleared(engine::Node* tree, const char* name) { return AddTextStudio(tree, name, ""); }

void PutIcon(engine::Node* base, engine::Node* icon) {
  if (!base) return;
  base->removeChildByTag(kIconTag);
  if (!icon) return;
  const engine::Size size = base->getContentSize();
  icon->setPosition(size.width / 2, size.height / 2);
  // Badges are drawn at one size; a smaller base (the material places of the evolution) takes them scaled down, so
  // that they stay inside it and clear of the labels around it.
  const engine::Size own = icon->getContentSize();
  const float side = std::max(own.width, own.height);
  const float room = std::min(size.width, size.height);
  if (side > 0 && room > 0 && room < side) icon->setScale(room / side);
  base->addChild(icon, 0, kIconTag);
}

}  // namespace

ArtifactPopupBase* CurrentArtifactPopup() { return dynamic_cast<ArtifactPopupBase*>(Holdings().current_popup_.get()); }

ArtifactPopupBase::~ArtifactPopupBase() = default;

void ArtifactPopupBase::Write(const engine::Weak<engine::Text>& slot, const std::string& text) {
  if (engine::Text* label = slot.get()) label->setString(text);
}

void ArtifactPopupBase::WriteEffect(const engine::Weak<engine::Text>& slot, const std::string& text) {
  engine::Text* label = slot.get();
  if (!label) return;
  if (GameManager::GetInstance()->language_flag_ == kEnglishLayout) label->setFontSize(kEnglishEffectFontSize);
  label->setString(text);
}

void ArtifactPopupBase::SetArtifactInfo(const std::string& text) { WriteEffect(info_, text); }

void ArtifactPopupBase::BindBeforeAfter(engine::Text* before_name, engine::Text* before_level,
                                        engine::Text* before_effect, engine::Text* result_level,
                                        engine::Text* result_effect) {
  before_name_.reset(before_name);
  before_level_.reset(before_level);
  before_effect_.reset(before_effect);
  result_level_.reset(result_level);
  result_effect_.reset(result_effect);
}

void ArtifactPopupBase::SetInfoOfGainingArtifactLabelIndex(int line, const std::string& text) {
  if (line < 0 || line >= kHowToLines) return;
  Write(how_to_[line], text);
}

void ArtifactPopupBase::SetArtifactStringLabel(const _stArtifactData& record, int level) {
  const int step = level < kTopLevel ? 1 : 0;
  WriteEffect(before_effect_, ArtifactEffectLines(record, level));
  Write(before_name_, GetString(record.name_text));
  Write(before_level_, LevelText(level));
  WriteEffect(result_effect_, ArtifactEffectLines(record, level + step));
  Write(result_level_, LevelText(level + step));
}

void ArtifactPopupBase::StringInit() {
  for (auto* slot : {&before_name_, &before_level_, &before_effect_, &result_level_, &result_effect_}) {
    Write(*slot, "");
  }
}

void ArtifactPopupBase::SetNameName(int row, engine::Text* label) {
  if (!label) return;
  // Row 0 is the table's first treasure; a slot without one passes -1.
  label->setString(row >= 0 ? ArtifactName(row) : std::string());
}

void ArtifactPopupBase::SetNameDes(const Artifacts* owned, int row, engine::Text* label) {
  if (!label) return;
  if (!owned || row < 0 || row >= kArtifactCount) return label->setString("");
  label->setString(ArtifactEffectLines(g_artifact_data[row], owned->level));
}

void ArtifactPopupBase::SetInfoOfGainingArtifactLabel(engine::Node* tree) {
  for (int k = 0; k < kHowToLines; ++k) {
    engine::Node* line = tree ? tree->getChildByName(fmt::format("howto_{:02d}", k + 1)) : nullptr;
    if (!line) continue;
    how_to_[k].reset(Cleared(line, "lb"));
    line->setVisible(true);
  }
}

void ArtifactPopupBase::SetSrollViewLabel(engine::Node* tree, int n) {
  if (n >= 2) effect_explain_.reset(Cleared(tree, "lb_02"));
  if (n >= 4) get_explain_.reset(Cleared(tree, "lb_04"));
}

void ArtifactPopupBase::SettingMaterialNameAndExplain(engine::Node* tree) { name_.reset(Cleared(tree, "lb_01")); }

void ArtifactPopupBase::SetGradeUi(engine::Node* tree, int n) {
  grade_count_ = std::min(n, kGradeBadges);
  for (int k = 0; k < kGradeBadges; ++k) {
    grades_[k].reset(k < grade_count_ && tree ? tree->getChildByName(fmt::format("class_{}", k + 1)) : nullptr);
  }
}

void ArtifactPopupBase::SetGrade(int grade) {
  engine::Log("_grade:{}", grade);
  for (int k = 0; k < grade_count_; ++k) {
    if (engine::Node* badge = grades_[k].get()) badge->setVisible(k == grade);
  }
}

void ArtifactPopupBase::SetEvolutionSectUi(engine::Node* tree) {
  evolution_level_.reset(AddTextStudio(tree, "lb_01", "Lv.0"));
  evolution_name_.reset(Cleared(tree, "lb_02"));
  AddTextStudio(tree, "lb_04", "효과");
  evolution_description_.reset(Cleared(tree, "lb_05"));
  SetIconBase(tree->getChildByName("icon_base"));
  engine::Node* section = tree->getChildByName("base9");
  for (int k = 0; k < kEvolutionSlots; ++k) {
    evolution_slots_[k].reset(section ? section->getChildByName(fmt::format("icon_base_0{}", k + 1)) : nullptr);
  }
}

void ArtifactPopupBase::SetArtifactIcon(int id, engine::Node* base) {
  if (!base) base = GetIconBase();
  if (!base) return;
  if (id == -1) return PutIcon(base, nullptr);
  PutIcon(base, ArtifactIcon::create(Holdings().getArtifactGameData(Holdings().FindArtifactIndex(id))));
}

void ArtifactPopupBase::SetMaterialIcon(int id, engine::Node* base) {
  if (!base) base = GetIconBase();
  if (!base) return;
  if (id == -1) return PutIcon(base, nullptr);
  PutIcon(base, MaterialIcon::create(Holdings().getMaterialGameData(Holdings().FindMaterialIndex(id))));
}

void ArtifactPopupBase::SetEvolutionMaterialIcons() {
  if (!GetIconBase()) return;
  const ArtifactMgr& holdings = Holdings();
  if (engine::Node* target = evolution_slots_[0].get()) SetArtifactIcon(holdings.evol_target_id_, target);
  for (int k = 1; k < kEvolutionSlots; ++k) {
    engine::Node* slot = evolution_slots_[k].get();
    if (!slot) continue;
    slot->removeChildByTag(kIconTag);
    const int material = holdings.evol_material_ids_[k - 1];
    if (material > 0) SetMaterialIcon(material, slot);
  }
}

}  // namespace game
