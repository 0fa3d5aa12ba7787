/*
 * Turns the player's mail map into a column of cells and keeps their storage times current. init
 * measures the cell layout, CreateNodeLayer uses that size to place one cell per mail, and
 * StartExpireTime then refreshes the labels the cells registered by mail key. Button touches bring
 * the key back in the node's tag, record the selection in UserManager and pass the action to the
 * popup. Expiry erases from UserManager's own map, after which the popup is asked to rebuild the
 * list.
 */
#include "game/ui/mail_list_view.h"
#include "game/model/goods.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "game/model/artifact_mgr.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kExpireKey = "mail_expire";
constexpr float kExpireInterval = 1.0f;
constexpr int kSoundTap = 9;
constexpr int kAttachments = 3;
// A hero attachment stands on the slot's floor, small.
constexpr float kHespinIconY = 30;
constexpr float kHespinIconScale = 0.6f;
constexpr const char* kHespinIdle = "idle";
constexpr int kAuraZ = 1;
constexpr int kNoEffect = -1;

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kHoursPerDay = 24;

// The cell of the mailbox layout that sets the cell size; the row is one point shorter, so that rows do not overlap.
engine::Size CellSizeOf(engine::Node* tree) {
  engine::Node* base = engine::LayoutChild(tree, "base1");
  // Without base1 the size is zero, and rows placed with it would all stand at the same height.
  if (!base) return {};
  const engine::Size size = base->getContentSize();
  return {size.width, size.height - 1};
}

}  // namespace

MailListView::~MailListView() { labels_.clear(); }

bool MailListView::init() {
  if (!KWOBaseListView::init()) return false;
  // Loaded only to be measured: CreateNodeLayer needs the cell height before it has built a cell.
  engine::Node* tree = engine::LayoutReader::load(kCellLayout);
  ChangeLanguageLabel_hespin_mail_list(tree);
  cell_size_ = CellSizeOf(tree);
  labels_.clear();
  return true;
}

// A reference, so that erasing an expired mail changes UserManager's own map and not a copy.
std::map<int, _stMailData>& MailListView::MailBox() const { return UserManager::GetInstance()->mail_maps_[0]; }

// Null when the popup is gone or is not a MailListOwner, so callers test it before use.
MailListOwner* MailListView::Owner() const { return dynamic_cast<MailListOwner*>(mail_popup_.get()); }

engine::Node* MailListView::CreateNodeLayer() {
  auto* layer = engine::Layer::create();
  const auto& mails = MailBox();
  layer->setContentSize({kContentWidth, cell_size_.height * static_cast<float>(mails.size())});
  int row = 0;
  for (const auto& [key, mail] : mails) {
    engine::Node* cell = GetMailCell(mail, key);
    cell->setAnchorPoint({0, 0});
    // Rows follow the map's ascending keys. With a cell height of 120, row 2 stands at y = 2 x 120
    // - 409 = -169.
    cell->setPosition(kCellOffset.x, static_cast<float>(row) * cell_size_.height + kCellOffset.y);
    layer->addChild(cell);
    ++row;
  }
  return layer;
}

engine::Node* MailListView::GetMailCell(const _stMailData& mail, int key) {
  engine::Node* tree = engine::LayoutReader::load(kCellLayout);
  ChangeLanguageLabel_hespin_mail_list(tree);
  if (engine::Node* base = engine::LayoutChild(tree, "base1")) engine::Log("CellBG->getScale():{}", base->getScale());
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", key, handler);
  // The offset lets one handler tell the buttons apart by tag: mail 7 gets the tags 7 and 1000007.
  // This needs keys from 0 to 999999.
  AddButtonStudio(tree, "bt_02", key + kMailRemoveTagBase, handler);
  cell_size_ = CellSizeOf(tree);
  tree->setTag(key);

  // lb_03 starts empty; ExpireTimeUpdate writes the storage time into it through labels_.
  MailLabels labels{AddTextStudio(tree, "lb_01", mail.nickname.c_str()),
                    AddTextStudio(tree, "lb_02", mail.message.c_str()), AddTextStudio(tree, "lb_03", "")};
  for (int slot = 0; slot < kAttachments; ++slot) {
    engine::Node* base = engine::LayoutChild(tree, fmt::format("icon_base_{}", slot + 1));
    if (!base) continue;
    const int type = mail.goods_type[slot];
    base->setVisible(type != GOODS_NONE);
    if (type != GOODS_NONE) AddAttachmentIcon(base, type, mail.goods_id[slot]);
  }
  labels_.try_emplace(key, std::move(labels));
  return tree;
}

void MailListView::AddAttachmentIcon(engine::Node* base, int type, int id) {
  const engine::Vec2 centre{base->getContentSize().width / 2, base->getContentSize().height / 2};
  if (type == GOODS_HESPIN) {
    // Hespin ids count from 1 and table rows from 0: id 1 reads row 0, while id 0 gives -1 and is
    // only logged.
    const int row = id - 1;
    if (row < 0 || row >= kHespinCount) {
      engine::Log("MailListView: no hespin {}", id);
      return;
    }
    const _stHespinData& hespin = g_hespin_data[row];
    auto* card = engine::SkeletonAnimation::create(hespin.skeleton_files[0], hespin.atlas_files[0]);
    card->setAnimation(0, kHespinIdle, true);
    card->setPosition(centre.x, kHespinIconY);
    card->setScale(kHespinIconScale);
    base->addChild(card);
    const int aura = hespin.effect_ids[0];
    if (aura == kNoEffect) return;
    const _stSpineEffectData* effect = FindSpineEffect(aura);
    if (!effect) {
      engine::Log("MailListView: no effect {}", aura);
      return;
    }
    auto* glow = engine::SkeletonAnimation::create(hespin.effect_skeleton, hespin.effect_atlas);
    glow->setAnimation(0, std::string(effect->ani), true);
    // As a child of the card, the glow follows its position and scale.
    card->addChild(glow, kAuraZ);
    return;
  }
  engine::Sprite* icon = nullptr;
  switch (type) {
    // The id is padded to two digits: pet 7 uses the frame res/f_icon_07.png.
    case GOODS_PET: icon = engine::Sprite::createWithSpriteFrameName(fmt::format("res/f_icon_{:02d}.png", id)); break;
    case kGoodsArtifact: {
      ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
      icon = artifacts.getArtifactIcon(artifacts.FindArtifactIndex(id));
      break;
    }
    case GOODS_MATERIAL: {
      ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
      icon = artifacts.getMaterialIcon(artifacts.FindMaterialIndex(id));
      break;
    }
    // All other goods are pictured by their type alone; the id plays no part.
    default: {
      UserManager& user = *UserManager::GetInstance();
      icon = user.getGoodsIcon(user.getGoodsInfoId(type));
      break;
    }
  }
  // An attachment without a picture shows an empty slot.
  if (!icon) return;
  icon->setPosition(centre);
  base->addChild(icon);
}

void MailListView::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  const bool remove = tag >= kMailRemoveTagBase;
  // Undoes the offset set in GetMailCell: tag 1000007 becomes key 7 with remove set.
  const int key = remove ? tag - kMailRemoveTagBase : tag;
  engine::Log("{} id={}", remove ? "remove" : "receive", key);
  const auto mail = MailBox().find(key);
  // A row whose mail has left the mailbox asks for nothing.
  if (mail == MailBox().end()) return;
  UserManager& user = *UserManager::GetInstance();
  // Stored before the popup is called, so that the selection is already in place when it acts.
  user.open_mail_id_ = mail->second.id;
  user.m_iSelectIndex = key;
  SoundManager::GetInstance()->PlayEffect(kSoundTap);
  if (MailListOwner* owner = Owner()) owner->ProcSelectMail(remove ? kMailRemove : kMailReceive);
  engine::Log("tag {}", tag);
}

void MailListView::StartExpireTime() {
  // The first pass runs at once, so the times do not stay blank until the timer first fires.
  ExpireTimeUpdate(0);
  schedule([this](float dt) { ExpireTimeUpdate(dt); }, kExpireInterval, kExpireKey);
}

void MailListView::ExpireTimeUpdate(float /*dt*/) {
  const int now = static_cast<int>(engine::WallClockSeconds());
  expired_.clear();
  for (const auto& [key, mail] : MailBox()) {
    // Comes before the label lookup, so that a mail without a registered cell is still marked once
    // its time is over.
    const std::string remain = GetRemainTime(now, mail.expire_time, key);
    const auto labels = labels_.find(key);
    if (labels == labels_.end()) continue;
    if (engine::Text* storage = labels->second.storage.get()) {
      storage->setString(FormatText(GetString(text::kStorageTime), remain));
    }
  }
  if (expired_.empty()) return;
  // Erased only after the loop above, because removing the current entry inside it would
  // invalidate the loop's iterator.
  for (const int key : expired_) MailBox().erase(key);
  expired_.clear();
  // The popup replaces this list; it lives on to the end of this call.
  if (MailListOwner* owner = Owner()) owner->UpdateMailBox();
}

std::string MailListView::GetRemainTime(int now, int expiry, int key) {
  const int seconds = expiry - now;
  if (seconds <= 0) {
    expired_.push_back(key);
    return {};
  }
  int hours = 0;
  int minutes = 0;
  // Both tests are strict: 3601 s reads as 1 hour, 3600 s as 60 minutes, and 60 s or less as 0
  // minutes.
  if (seconds > kSecondsPerHour) {
    hours = seconds / kSecondsPerHour;
    minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
  } else if (seconds > kSecondsPerMinute) {
    minutes = seconds / kSecondsPerMinute;
  }
  // A whole day or more reads in days, so that the 24th hour shows "1 Day".
  if (hours >= kHoursPerDay) return FormatText(GetString(text::kDayRemaining), hours / kHoursPerDay);
  // Only the largest unit is shown and the rest is dropped: 7199 s reads as 1 hour, 90000 s (25
  // hours) as 1 day.
  if (hours > 0) return FormatText(GetString(text::kHourRemaining), hours);
  return FormatText(GetString(text::kMinuteRemaining), minutes);
}

void MailListView::SelectCell(int key) {
  if (engine::Node* previous = selection_.get()) previous->setVisible(false);
  // The old marker is hidden and let go first, so two rows are never marked, even if the new cell
  // has no marker.
  selection_.reset();
  engine::Node* cell = getContainer()->getChildByTag(key);
  engine::Node* marker = cell ? cell->getChildByName("mail_select") : nullptr;
  if (marker) {
    marker->setVisible(true);
    selection_.reset(marker);
  }
  const auto mail = MailBox().find(key);
  // For a key no longer in the mailbox, UserManager keeps its previous selection.
  if (mail == MailBox().end()) return;
  UserManager::GetInstance()->open_mail_id_ = mail->second.id;
  UserManager::GetInstance()->m_iSelectIndex = key;
}

bool CountryListView::init() {
  if (!KWOBaseListView::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(MailListView::kCellLayout);
  ChangeLanguageLabel_hespin_mail_list(tree);
  cell_size_ = CellSizeOf(tree);
  return true;
}

engine::Node* CountryListView::GetCountryCell(const _stMailData& record) {
  engine::Node* tree = engine::LayoutReader::load(MailListView::kCellLayout);
  ChangeLanguageLabel_hespin_mail_list(tree);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  // The tag is the record's own id here, not a map key as in the mail cells.
  if (engine::Widget* button = AddButtonStudio(tree, "bt_01", record.id, handler)) button->setTouchEnabled(true);
  cell_size_ = CellSizeOf(tree);
  return tree;
}

}  // namespace game
