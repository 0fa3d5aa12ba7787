/*
 * Shows the rows of the endless ranking and the details popup that a touch on a row opens. A row
 * can be refilled for another player, so each setter replaces what the last call put there. The
 * button's tag carries the rank: a touch stores it in UserManager and sends the request, and the
 * callback reads it back to create the popup. The popup finds the player in endless_ranks_ by that
 * rank and builds its whole content in init.
 */
#include "game/endless/endless_rank_view_item.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_scene.h"
#include "game/model/artifact_mgr.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/net/request_ids.h"
#include "game/play/hero/hespin_node.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kProfileTag = 1000;
constexpr int kMedals = 3;
constexpr int kSoundInfoOpen = 10;
constexpr int kClose = 0;
// Each hero has three costume icons; the first is its own.
constexpr int kIconsPerHero = 3;
constexpr engine::Vec2 kHeadAt{54, 50};
constexpr float kHeadScale = 0.8f;
constexpr engine::Vec2 kHeroAt{390, 260};
constexpr engine::Vec2 kPetAt{640, 310};
constexpr float kPetScale = 0.7f;
constexpr engine::Vec2 kArmorAt{880, 340};
constexpr float kArmorScale = 0.6f;
constexpr const char* kArmorSkeleton = "spine_card/armor.json";
constexpr const char* kArmorAtlas = "spine_card/armor.atlas";
constexpr const char* kArtifactHolders[3] = {"14", "15", "16"};

void SetShown(engine::Node* tree, const char* name, bool shown) {
  if (engine::Node* node = tree ? tree->getChildByName(name) : nullptr) node->setVisible(shown);
}

// A table row from an id of the server, which counts rows from 1; -1 when the table has no such row.
int RowOf(int id, int count) { return id >= 1 && id <= count ? id - 1 : -1; }

// Puts `child` in the middle of `holder`, shrunk to fit inside it when it is larger.
void CentreIn(engine::Node* holder, engine::Node* child, int tag = -1) {
  if (!holder || !child) return;
  const engine::Size size = holder->getContentSize();
  const engine::Size own = child->getContentSize();
  // The smaller ratio keeps the proportions and makes both sides fit: a child of 200 by 50 in a
  // holder of 100 by 100 gets min(0.5, 2) = 0.5 and shows as 100 by 25. A smaller child is not
  // enlarged.
  if (own.width > size.width || own.height > size.height) {
    child->setScale(std::min(size.width / own.width, size.height / own.height));
  }
  child->setPosition(size.width / 2, size.height / 2);
  if (tag >= 0) child->setTag(tag);
  holder->addChild(child);
}

}  // namespace

bool EndlessRankViewItem::init(const _EndlessRank& record) {
  if (!RScrollViewItem::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  // The parts, button_ included, must be looked up before the setters below run. The setters skip
  // a missing part silently, so a late lookup would leave the row unfilled.
  list_ = engine::LayoutChild(tree, "list");
  name_ = engine::LayoutChild<engine::Text>(list_, "lb_01");
  score_ = engine::LayoutChild<engine::Text>(list_, "lb_02");
  rank_label_ = engine::LayoutChild<engine::Text>(list_, "rank_lb");
  meter_ = engine::LayoutChild<engine::Text>(list_, "lb_03");
  profile_holder_ = engine::LayoutChild(list_, "04");
  button_ = AddButtonStudio(list_, "bt_01", record.rank,
                            [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  rank_ = record.rank;
  SetRank(record.rank);
  SetName(record.name);
  SetScore(record.score);
  SetMeter(record.meter);
  SetProfileImg(record.profile_img);
  SetDragonIcon(record.hespin);
  if (list_) setItemContentSize(list_->getContentSize());
  setContentSize(tree->getContentSize());
  addChild(tree);
  return true;
}

void EndlessRankViewItem::SetVisibleList(bool shown) {
  if (list_) list_->setVisible(shown);
}

void EndlessRankViewItem::SetRank(int rank) {
  // A refilled row stands for its new rank: the touch must ask for the player shown, not the first one.
  rank_ = rank;
  if (button_) button_->setTag(rank);
  // Rank 0 is excluded, so a row without a rank is not marked as the player's own when the season
  // record is 0 too.
  const bool me = rank > 0 && rank == UserManager::GetInstance()->m_EndlessSeasonRecord;
  SetShown(list_, "rank_me", me);
  for (int medal = 1; medal <= kMedals; ++medal) SetShown(list_, fmt::format("rank_0{}", medal).c_str(), medal == rank);
  // Ranks 1 to 3 show a medal instead of the number: rank 2 shows rank_02 alone, while rank 7
  // shows no medal and the text "7".
  const bool medalled = rank >= 1 && rank <= kMedals;
  if (rank_label_) {
    rank_label_->setVisible(!medalled);
    if (!medalled) rank_label_->setString(fmt::format("{}", rank));
  }
}

void EndlessRankViewItem::SetName(const std::string& name) {
  if (name_) name_->setString(name);
}

void EndlessRankViewItem::SetScore(int score) {
  if (score_) score_->setString(fmt::format("{}", score));
}

void EndlessRankViewItem::SetMeter(int meter) {
  if (meter_) meter_->setString(fmt::format("{}m", meter));
}

void EndlessRankViewItem::SetProfileImg(int n) {
  if (!profile_holder_) return;
  // The tag finds the previous player's icon, so refilling a row does not pile icons up.
  profile_holder_->removeChildByTag(kProfileTag);
  CentreIn(profile_holder_, GetProfileIcon(n), kProfileTag);
}

void EndlessRankViewItem::SetDragonIcon(int hero) {
  if (!button_) return;
  // Removes whatever the button holds, so anything else attached to it would be lost on a refill.
  button_->removeAllChildren();
  if (hero < 0 || hero >= kHespinCount) hero = 0;
  // Hero 2 gives 2 * 3 + 1 = 7 and so res/d_icon_07.png. An index outside the range has become
  // hero 0 by now.
  const std::string frame = fmt::format("res/d_icon_{:02d}.png", hero * kIconsPerHero + 1);
  if (engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(frame)) {
    head->setPosition(kHeadAt);
    head->setScale(kHeadScale);
    button_->addChild(head);
  }
}

void EndlessRankViewItem::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  engine::Log("ButtonTouch tag={} type={}", node ? node->getTag() : -1, static_cast<int>(type));
  if (type != engine::TouchEventType::kEnded || !node) return;
  // Set before the request goes out, because the callback takes the rank from this field and not
  // from the row.
  UserManager::GetInstance()->endless_rank_user_ = node->getTag();
  Network().SendRequest(REQ_ENDLESS_RANK_USER, "", WhileAlive(this, &EndlessRankViewItem::HttpRequestCallback));
}

void EndlessRankViewItem::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  Network().HttpRequestCallback(client, response);
  // The details open whatever the answer was: the ranking row itself holds what the list shows.
  if (EndlessRankPlayerInfo* info = EndlessRankPlayerInfo::create(UserManager::GetInstance()->endless_rank_user_)) {
    MenuScene::AddPopupLayer(info, kSoundInfoOpen);
  }
}

EndlessRankPlayerInfo* EndlessRankPlayerInfo::create(int rank) {
  auto* popup = new EndlessRankPlayerInfo();
  // Registered before init, so code called from init already finds this popup as the current one.
  ArtifactMgr::GetInstance()->current_popup_.reset(popup);
  if (!popup->init(rank)) {
    delete popup;
    return nullptr;
  }
  // Reached after a successful init alone: a popup that was both deleted above and left in the
  // autorelease pool would be freed twice. Callers must expect null.
  popup->autorelease();
  return popup;
}

bool EndlessRankPlayerInfo::init(int rank) {
  const auto& ranks = UserManager::GetInstance()->endless_ranks_;
  const auto found = ranks.find(rank);
  // The ranking may have been replaced while the details were asked for; nobody at that rank, no details.
  if (found == ranks.end()) {
    engine::Log("no ranking record at rank {}", rank);
    return false;
  }
  if (!BasePopupLayer::init()) return false;
  // A reference into the ranking, used during init alone. The popup does not keep it, so a ranking
  // replaced later cannot affect an open popup.
  const _EndlessRank& record = found->second;
  addChild(engine::LayoutReader::load(kBlankLayout));
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_);
  ChangeLanguageLabel_hespin_popup_12(tree_);
  AddTextStudio(tree_, "title_bl", GetString(text::kINFO));
  AddButtonStudio(tree_, "close", kClose,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  CentreIn(tree_->getChildByName("07"), GetProfileIcon(record.profile_img));
  AddTextStudio(tree_, "lb_01", fmt::format("Lv.{} {}", record.level, record.name).c_str());
  AddTextStudio(tree_, "lb_03", record.score);

  // The hero index counts from 0 and falls back to 0, which keeps the g_hespin_data lookup below
  // in range. Pet and weapon ids count from 1 and go through RowOf instead.
  const int hero = record.hespin >= 0 && record.hespin < kHespinCount ? record.hespin : 0;
  if (HespinNode* node = HespinNode::create(hero)) {
    node->setPosition(kHeroAt);
    tree_->addChild(node);
  }
  AddTextStudio(tree_, "lb_07", GetString(g_hespin_data[hero].name_text));

  // Pet id 3 reads row 2. Id 0, or one above kPetCount, gives -1 and shows a dash without a
  // figure.
  if (const int pet = RowOf(record.pet, kPetCount); pet >= 0) {
    const _stPetData& row = g_pet_data[pet];
    auto* skeleton = engine::SkeletonAnimation::create(std::string(row.skeleton), std::string(row.atlas), 1.0f);
    skeleton->setAnimation(0, "idle", true);
    skeleton->setPosition(kPetAt);
    skeleton->setScale(kPetScale);
    tree_->addChild(skeleton);
    AddTextStudio(tree_, "lb_08", GetString(row.name_text));
  } else {
    AddTextStudio(tree_, "lb_08", "-");
  }
  if (const int weapon = RowOf(record.weapon, kWeaponCount); weapon >= 0) {
    const _stWeaponData& row = g_weapon_data[weapon];
    // Weapons share one skeleton and differ by skin, while each pet row names its own skeleton and
    // atlas.
    auto* armor = engine::SkeletonAnimation::create(kArmorSkeleton, kArmorAtlas, 1.0f);
    armor->setSkin(std::string(row.skin));
    armor->setAnimation(0, "idle", true);
    armor->setPosition(kArmorAt);
    armor->setScale(kArmorScale);
    tree_->addChild(armor);
    AddTextStudio(tree_, "lb_09", GetString(row.name_text));
  } else {
    AddTextStudio(tree_, "lb_09", "-");
  }
  ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
  for (int k = 0; k < 3; ++k) {
    const int id = record.artifact_ids[k];
    // Each id keeps its own holder: ids 5, 0 and 9 fill "14" and "16" and leave "15" empty. An id
    // that FindArtifactIndex cannot find leaves its holder empty as well.
    if (id <= 0) continue;
    const int row = artifacts.FindArtifactIndex(id);
    if (row < 0) continue;
    CentreIn(tree_->getChildByName(kArtifactHolders[k]), artifacts.getArtifactIcon(row));
  }
  return true;
}

void EndlessRankPlayerInfo::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  engine::Log("tag={}", node ? node->getTag() : -1);
  if (type != engine::TouchEventType::kEnded || !node || node->getTag() != kClose) return;
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  removeFromParent();
}

}  // namespace game
