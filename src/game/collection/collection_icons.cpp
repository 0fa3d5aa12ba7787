// The artifact and material badges and the grade marks they share with the grid cells.
#include "engine/base/log.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/artifact_icon.h"
#include "game/collection/collection_ui.h"
#include "game/collection/material_icon.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Horizontal squeeze of the holding-effect label in the English layout; its height is unchanged.
constexpr float kEnglishRibbonScale = 0.8f;
constexpr int kEnglishLayout = 1;

// Names the layout lacks are skipped, so one list can serve trees with different children.
void ShowAll(engine::Node* tree, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (engine::Node* child = tree->getChildByName(name)) child->setVisible(true);
  }
}

void HideAll(engine::Node* tree, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (engine::Node* child = tree->getChildByName(name)) child->setVisible(false);
  }
}

// Makes the layer a square of the given side and puts the loaded tree in its middle. Positions
// mean centres only with ignore-anchor switched off, which is why it is set on both nodes. The
// returned tree belongs to the layer as its child, so callers keep a plain pointer.
engine::Node* LoadCentred(engine::Layer* layer, const char* file, float side) {
  layer->setContentSize({side, side});
  layer->setAnchorPoint({0.5f, 0.5f});
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setPosition(0, 0);
  layer->setVisible(true);
  engine::Node* tree = engine::LayoutReader::load(file);
  tree->setAnchorPoint({0.5f, 0.5f});
  tree->setIgnoreAnchorPointForPosition(false);
  tree->setPosition(side / 2, side / 2);
  layer->addChild(tree);
  return tree;
}

}  // namespace

// Hides every mark first, so it can be called again on the same tree with another rarity. A rarity
// outside 0 to 6, such as the -1 of an empty cell, leaves all of them hidden.
void ShowArtifactGrade(engine::Node* tree, int rarity) {
  if (!tree) return;
  HideAll(tree, {"icon_class_1", "icon_class_2", "icon_class_3", "icon_class_4", "icon_class_5", "class_c", "class_b",
                 "class_a", "class_s", "class_ss", "p1"});
  switch (rarity) {
    case 0: return ShowAll(tree, {"icon_class_1", "class_c"});
    case 1: return ShowAll(tree, {"icon_class_2", "class_b"});
    case 2: return ShowAll(tree, {"icon_class_3", "class_a"});
    // Rarities 3 to 5 share the S marks; 6 keeps icon_class_4 and adds icon_class_5 over the SS
    // marks' set.
    case 3:
    case 4:
    case 5: return ShowAll(tree, {"icon_class_4", "class_s"});
    case 6: return ShowAll(tree, {"icon_class_4", "icon_class_5", "class_ss", "p1"});
    default: return;
  }
}

void ShowMaterialGrade(engine::Node* tree, int rarity) {
  if (!tree) return;
  HideAll(tree, {"icon_class_1", "icon_class_2", "icon_class_3", "icon_class_4", "icon_class_5"});
  // The base frame is shown for any rarity, even one without a case below. Unlike the artifact
  // marks, rarity 6 here shows icon_class_5 without icon_class_4.
  ShowAll(tree, {"icon_class_0"});
  switch (rarity) {
    case 0: return ShowAll(tree, {"icon_class_1"});
    case 1: return ShowAll(tree, {"icon_class_2"});
    case 2: return ShowAll(tree, {"icon_class_3"});
    case 3:
    case 4:
    case 5: return ShowAll(tree, {"icon_class_4"});
    case 6: return ShowAll(tree, {"icon_class_5"});
    default: return;
  }
}

bool ArtifactIcon::init(const _stArtifactData& record) {
  if (!engine::Layer::init()) return false;
  // tree_ has to be set before the three calls below, since they look up their nodes in it.
  tree_ = LoadCentred(this, kLayout, kSide);
  VisibleGrade(record.rarity);
  VisiblePassiveEffect(false);
  SetIcon(record.icon, tree_->getChildByName("img"));
  return true;
}

// The old icon goes before the new one is looked up, so a frame name that yields no sprite leaves
// the base empty instead of showing the previous picture. The sheets are loaded first because a
// sprite can only be made from a frame that is already registered.
void ArtifactIcon::SetIcon(std::string_view frame, engine::Node* base) {
  if (!base) return;
  base->removeChildByTag(kIconTag);
  Holdings().LoadIconSheets();
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (!sprite) return;
  const engine::Size size = base->getContentSize();
  sprite->setPosition(size.width / 2, size.height / 2);
  base->addChild(sprite, 0, kIconTag);
}

// The ribbon and its label are switched together; the label's text is set even when it ends up
// hidden.
void ArtifactIcon::VisiblePassiveEffect(bool on) {
  if (engine::Node* ribbon = tree_->getChildByName("icon_effect")) ribbon->setVisible(on);
  engine::Text* label = AddTextStudio(tree_, "icon_effect_lb", GetString(text::kHoldingEffect));
  if (!label) return;
  label->setVisible(on);
  engine::Log("log 1 {}", VellixSDK2::VellixSDKWrapper::getInstance()->getLangCode());
  if (GameManager::GetInstance()->language_flag_ == kEnglishLayout) label->setScaleX(kEnglishRibbonScale);
}

void ArtifactIcon::VisibleGrade(int rarity) { ShowArtifactGrade(tree_, rarity); }

bool MaterialIcon::init(const _stMaterialData& record) {
  if (!engine::Layer::init()) return false;
  tree_ = LoadCentred(this, kLayout, kSide);
  ShowMaterialGrade(tree_, record.rarity);
  // The picture stands over the grade frames, in the middle of the icon base: inside the base it would be drawn
  // under them and hidden.
  if (engine::Node* icon_base = tree_->getChildByName("icon_base")) {
    tree_->removeChildByTag(kIconTag);
    Holdings().LoadIconSheets();
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(record.icon)) {
      // The bounding box is in tree_'s coordinates, and tree_ is the sprite's parent, so its
      // middle needs no conversion. SetIcon uses half the content size instead because there the
      // base is the parent.
      const engine::Rect box = icon_base->getBoundingBox();
      sprite->setPosition(box.getMidX(), box.getMidY());
      tree_->addChild(sprite, 1, kIconTag);
    }
  }
  return true;
}

}  // namespace game
