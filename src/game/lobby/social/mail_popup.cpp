/*
 * Shows one tab of mails at a time and handles opening or removing a single mail, then presents
 * what an opened mail held. The mails and the selected index live in UserManager, where -1 means
 * that no mail is selected. The list reports a choice through ProcSelectMail(), the request goes
 * out through Send(), and HttpRequestCallback() takes the mail out of the map. UpdateMailBox()
 * then replaces the whole list view, so the map must be up to date before it runs.
 * MailReceivePopup stands alone: it reads its mail during init() and keeps no reference to it.
 */
#include "game/lobby/social/mail_popup.h"
#include "game/model/goods.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/lobby_singletons.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/social/social_widgets.h"
#include "game/lobby/unable_popup.h"
#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/text_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kScrollKey = "mail_scroll";
constexpr float kScrollInterval = 0.1f;
constexpr int kConfirmZ = 10;
constexpr int kTabs = 2;
constexpr int kEnglish = 1;

constexpr int kAttachments = 3;
constexpr float kHespinLowY = 30;  // a hero in the three-slot row stands lower, clear of the name
constexpr float kHespinScale = 0.6f;
constexpr int kAuraZ = 1;
constexpr int kNoEffect = -1;

UserManager& User() { return *UserManager::GetInstance(); }

void PlaySound(int id) { SoundManager::GetInstance()->PlayEffect(id); }

void ShowNode(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

}  // namespace

// Clears what outlives the popup: the selection in UserManager and the singleton's pointer to the
// list, which would otherwise dangle once the list is gone.
MailPopup::~MailPopup() {
  mail_list_view_.reset();
  User().m_iSelectIndex = -1;
  KWOSingleton::GetInstance()->mail_list_ = nullptr;
}

bool MailPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  if (!tree) return false;
  addChild(tree, 0, kLayoutName);
  ChangeLanguageLabel_hespin_mail(tree);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "close", kClose, handler);
  AddButtonStudio(tree, "tab_01", kTabRewards, handler);
  AddButtonStudio(tree, "tab_02", kTabGifts, handler);
  AddButtonStudio(tree, "bt_02", kReceiveAll, handler);
  count_label_.reset(engine::LayoutChild<engine::Text>(tree, "lb"));
  empty_panel_.reset(engine::LayoutChild(tree, "mail_none"));
  empty_label_.reset(engine::LayoutChild<engine::Text>(tree, "mail_none/lb"));
  const char* tabs[kTabs] = {"tab_01", "tab_02"};
  // The selected look of a tab is a separate node with its own label; ChangeTap() switches both
  // together.
  for (int k = 0; k < kTabs; ++k) {
    tab_select_[k].reset(engine::LayoutChild(tree, fmt::format("{}/select", tabs[k])));
    tab_select_labels_[k].reset(engine::LayoutChild(tree, fmt::format("{}/select/select_lb", tabs[k])));
  }
  SetScrollBar(tree);
  BuildRemoveConfirm();
  return true;
}

void MailPopup::ChangeLanguageLabel_hespin_mail(engine::Node* tree) {
  AddTextStudio(tree, "title_lb", GetString(text::kGiftBox));
  AddTextStudio(tree, "lb_01", GetString(text::kAGiftFromAFriend));
  AddTextStudio(tree, "tab_01/lb", GetString(text::kReward));
  AddTextStudio(tree, "tab_01/select/select_lb", GetString(text::kReward));
  AddTextStudio(tree, "tab_02/lb", GetString(text::kGift));
  AddTextStudio(tree, "tab_02/select/select_lb", GetString(text::kGift));
  AddTextStudio(tree, "bt_02/lb", GetString(text::kReceiveAll));
  AddTextStudio(tree, "bt_02/lb_01", GetString(text::kReceiveAll));
  AddTextStudio(tree, "mail_none/lb", GetString(text::kYouDidntGetAnyGift));
}

void MailPopup::SetScrollBar(engine::Node* tree) {
  engine::Node* track = engine::LayoutChild(tree, "scroll_01");
  engine::Node* thumb = engine::LayoutChild(tree, "scroll_02");
  scroll_thumb_.reset(thumb);
  // The thumb travels the part of the track it does not cover: a track of 400 and a thumb of 90
  // give 310.5. If either node is missing the range stays 0, and a thumb that exists rests at
  // kThumbBottom.
  if (track && thumb) scroll_range_ = track->getContentSize().height - thumb->getContentSize().height + 0.5f;
}

// Built once and hidden; ProcSelectMail() shows it and its two buttons hide it again. Its z order
// of 10 keeps it above the list, which UpdateMailBox() adds later at the default order.
void MailPopup::BuildRemoveConfirm() {
  auto* confirm = engine::Node::create();
  confirm->setVisible(false);
  addChild(confirm, kConfirmZ);
  remove_confirm_.reset(confirm);
  if (engine::Node* blank = engine::LayoutReader::load("ui/blank/blank_bt.csb")) confirm->addChild(blank);
  engine::Node* box = engine::LayoutReader::load("ui/popup/hespin_popup_02.csb");
  if (!box) return;
  confirm->addChild(box);
  ChangeLanguageLabel_hespin_popup_02(box);
  AddTextStudio(box, "lb_01", GetString(text::kDeleteTheSelectedItem));
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  if (engine::Widget* ok = AddButtonStudio(box, "bt_01", kRemoveOk, handler)) {
    ok->setVisible(true);
    AddTextStudio(ok, "lb", GetString(text::kOk));
  }
  if (engine::Widget* cancel = AddButtonStudio(box, "bt_02", kRemoveCancel, handler)) {
    cancel->setVisible(true);
    AddTextStudio(cancel, "lb", GetString(text::kCancel));
  }
}

void MailPopup::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  // ChangeTap() ignores the tab that is already open, so tab_ is reset first; otherwise entering
  // again with the rewards tab open would fetch nothing.
  tab_ = -1;
  ChangeTap(kTabRewards);
}

void MailPopup::ChangeTap(int tab) {
  if (tab == tab_ || tab < 0 || tab >= kTabs) return;
  tab_ = tab;
  for (int k = 0; k < kTabs; ++k) {
    ShowNode(tab_select_[k].get(), k == tab);
    ShowNode(tab_select_labels_[k].get(), k == tab);
  }
  // Emptied before the request, so the mails of the tab just left are not taken for those of the
  // new one. The list on screen stays until an accepted answer rebuilds it.
  User().GetMailMap().clear();
  User().mail_tab_ = tab;
  Send(tab == kTabRewards ? REQ_MAILS : REQ_MAILS_2);
}

// Replaces whatever request_id_ held. The answer is judged by this value, so requests are meant to
// go out one at a time.
void MailPopup::Send(int request) {
  request_id_ = request;
  InProgress(true);
  Network().SendRequest(request, "", WhileAlive(this, &MailPopup::HttpRequestCallback));
}

// Rebuilds the list from the map as it stands, with no request of its own. The new list starts at
// its top, so an earlier scroll position is lost.
void MailPopup::UpdateMailBox() {
  unschedule(kScrollKey);
  if (MailListView* old = mail_list_view_.get()) old->removeFromParent();
  mail_list_view_.reset();
  const auto& mails = User().GetMailMap();
  const int count = static_cast<int>(mails.size());
  engine::Log("mail cnt={}", count);

  auto* list = MailListView::create();
  // The singleton must follow every rebuild, because the list it pointed to has just been removed.
  KWOSingleton::GetInstance()->mail_list_ = list;
  list->SetMailPopup(this);
  list->SetListView({MailListView::kContentWidth, kListHeight}, list->CreateNodeLayer());
  list->setAnchorPoint({0, 0});
  list->setPosition(kListAt);
  // Comes after SetListView(), since the lowest offset depends on the size of the content.
  list->setContentOffset(list->minContainerOffset());
  addChild(list);
  mail_list_view_.reset(list);
  list->StartExpireTime();

  if (engine::Text* label = count_label_.get()) label->setString(fmt::format("{} mails", count));
  ShowNode(empty_panel_.get(), count == 0);
  // Both tabs share one empty panel, so its text is set again for the open tab.
  if (engine::Text* label = empty_label_.get()) {
    label->setString(GetString(tab_ == kTabGifts ? text::kYouDidntGetAnyGift : text::kYouDidntGetAnyReward));
  }
  // The thumb stands where the list does from the first frame, not a tick later.
  UpdateScrollBar(0);
  schedule([this](float dt) { UpdateScrollBar(dt); }, kScrollInterval, kScrollKey);
}

// A mail must be selected first. Receiving sends its request at once, while removing only opens
// the question; its request leaves from kRemoveOk in ButtonTouch(). The selection has to survive
// until the answer, which uses it to find the mail.
void MailPopup::ProcSelectMail(int protocol) {
  engine::Log("ProcSelectMail protocol={} g_UserMgr->m_iSelectIndex ={}", protocol, User().m_iSelectIndex);
  if (User().m_iSelectIndex == -1) return;
  request_id_ = protocol;
  if (protocol == kMailReceive) {
    Send(REQ_MAIL_OPEN);
  } else if (protocol == kMailRemove) {
    ShowNode(remove_confirm_.get(), true);
  }
}

void MailPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  switch (const int tag = button->getTag()) {
    case kTabRewards:
    // The tab tags 0 and 1 are also the tab numbers, so the tag goes straight to ChangeTap().
    // Changing one means changing the other.
    case kTabGifts: PlaySound(kSoundButton); return ChangeTap(tag);
    case kClose:
      PlaySound(kSoundClose);
      // Leaving the parent can destroy the popup, so no member is touched after this.
      removeFromParent();
      return;
    case kRemoveOk:
      PlaySound(kSoundButton);
      ShowNode(remove_confirm_.get(), false);
      return Send(REQ_MAIL_OPEN_2);
    case kRemoveCancel: PlaySound(kSoundClose); return ShowNode(remove_confirm_.get(), false);
    case kReceiveAll:
      // Sends no request; the button only shows a notice.
      if (auto* popup = UnablePopup::create(GetString(text::kPreparing), 0)) {
        MenuScene::AddPopupLayerBlackBg(popup, kSoundSmallPopupOpen);
      }
      return;
    default: return;
  }
}

// A failed exchange returns early and leaves list, map and selection as they were. A refused
// answer clears the selection but does not rebuild the list.
void MailPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  engine::Log("@@@ MailPopup::HttpRequestCallback @@@");
  InProgress(false);
  if (ExchangeFailed(response, "Network error code : ")) return;
  const bool ok = Network().HttpRequestCallback(client, response).ok();
  UserManager& user = User();
  // request_id_ holds what Send() stored, so kMailReceive and kMailRemove must equal REQ_MAIL_OPEN
  // and REQ_MAIL_OPEN_2 for the answer about a mail to be recognised here.
  if ((request_id_ == kMailReceive || request_id_ == kMailRemove) && user.m_iSelectIndex != -1) {
    // A refused mail stays in the box as it was; only an opened one shows what it held and leaves the list.
    auto& mails = user.GetMailMap();
    const auto mail = mails.find(user.m_iSelectIndex);
    // The map can have been emptied by a tab change since the mail was chosen, so the search may
    // find nothing.
    if (ok && mail != mails.end()) {
      if (request_id_ == kMailReceive) {
        // The popup reads the mail through a reference into the map, so it has to be created
        // before the erase below.
        if (auto* popup = MailReceivePopup::create(mail->second)) MenuScene::AddPopupLayer(popup, kSoundPopupOpen);
      }
      mails.erase(mail);
    }
    user.m_iSelectIndex = -1;
  }
  if (ok) UpdateMailBox();
}

void MailPopup::UpdateScrollBar(float /*dt*/) {
  MailListView* list = mail_list_view_.get();
  engine::Node* thumb = scroll_thumb_.get();
  if (!list || !thumb) return;
  thumb->setPositionY(ScrollThumbY(*list, kThumbBottom, scroll_range_));
}

// --- MailReceivePopup

namespace {

// A hero of the hero table, idling, with its aura when it has one.
engine::Node* HespinPicture(int id) {
  // Hero ids start at 1 and table rows at 0, so id 1 is row 0. An id outside the table gives no
  // picture.
  const int row = id - 1;
  if (row < 0 || row >= kHespinCount) return nullptr;
  const _stHespinData& hespin = g_hespin_data[row];
  auto* card = engine::SkeletonAnimation::create(hespin.skeleton_files[0], hespin.atlas_files[0]);
  if (!card) return nullptr;
  card->setAnimation(0, "idle", true);
  card->setScale(kHespinScale);
  // No aura is drawn when the hero has no effect id or when the id is not in the effect table.
  const _stSpineEffectData* aura = hespin.effect_ids[0] == kNoEffect ? nullptr : FindSpineEffect(hespin.effect_ids[0]);
  if (aura) {
    if (auto* glow = engine::SkeletonAnimation::create(hespin.effect_skeleton, hespin.effect_atlas)) {
      glow->setAnimation(0, std::string(aura->ani), true);
      // As a child of the hero, the aura takes on its scale of 0.6 and moves and goes with it.
      card->addChild(glow, kAuraZ);
    }
  }
  return card;
}

std::string PetName(int id) {
  // Unlike heroes, pets are searched for by id, so their rows may stand in any order. An unknown
  // id gives an empty name.
  for (const auto& pet : g_pet_data) {
    if (pet.id == id) return std::string(TextOf(pet.name_text));
  }
  return {};
}

// The picture and the name of one attachment; an attachment's id, not its count, names the table record.
std::pair<engine::Node*, std::string> Attachment(int type, int id) {
  ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
  switch (type) {
    case GOODS_HESPIN: {
      const int row = id - 1;
      const bool known = row >= 0 && row < kHespinCount;
      return {HespinPicture(id), known ? std::string(TextOf(g_hespin_data[row].name_text)) : std::string()};
    }
    case GOODS_PET:
      // The id is padded to two digits: pet 7 uses "res/f_icon_07.png".
      return {engine::Sprite::createWithSpriteFrameName(fmt::format("res/f_icon_{:02d}.png", id)), PetName(id)};
    case kGoodsArtifact: {
      // The name comes from the table row and the icon from the manager's own index. These are two
      // separate lookups, so one result must not stand in for the other; materials work the same
      // way.
      const int row = FindArtifactRow(id);
      return {artifacts.getArtifactIcon(artifacts.FindArtifactIndex(id)),
              row < 0 ? std::string() : std::string(TextOf(g_artifact_data[row].name_text))};
    }
    case GOODS_MATERIAL: {
      const int row = FindMaterialRow(id);
      return {artifacts.getMaterialIcon(artifacts.FindMaterialIndex(id)),
              row < 0 ? std::string() : std::string(TextOf(g_material_data[row].name_text))};
    }
    // For all other goods the type alone decides the picture and the name, and the id is ignored.
    default: return {GoodsPicture(type), GoodsName(type)};
  }
}

}  // namespace

bool MailReceivePopup::init(const _stMailData& mail) {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  if (!tree) return false;
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_07(tree);
  AddTextStudio(tree, "lb_01", GetString(text::kYouGotReward));
  if (engine::Text* message = AddTextStudio(tree, "lb_02", mail.message.c_str())) {
    // The mail's own message is hidden when the game runs in English.
    message->setVisible(GameManager::GetInstance()->language_flag_ != kEnglish);
  }
  // The layout has a separate set of slots for one, two and three attachments. All six are hidden
  // first, and FillRewardSlot() shows those that are used.
  static constexpr const char* kSlots[kAttachments][kAttachments] = {
      {"icon_a1", nullptr, nullptr}, {"icon_b1", "icon_b2", nullptr}, {"icon_c1", "icon_c2", "icon_c3"}};
  for (const auto& group : kSlots) {
    for (const char* name : group) ShowNode(name ? engine::LayoutChild(tree, name) : nullptr, false);
  }
  int count = 0;
  // A type of 0 marks an unused place. The count picks the row of kSlots, so a mail may hold at
  // most three; with none, the popup shows just its texts and the button.
  for (int type : mail.goods_type) count += type != 0;
  if (count > 0) {
    int slot = 0;
    for (int a = 0; a < kAttachments; ++a) {
      const int type = mail.goods_type[a];
      if (type == 0) continue;
      // slot advances only for used places, so gaps close up: types {0, 5, 6} give a count of 2
      // and fill "icon_b1" and "icon_b2".
      engine::Node* holder = engine::LayoutChild(tree, kSlots[count - 1][slot++]);
      auto [picture, name] = Attachment(type, mail.goods_id[a]);
      FillRewardSlot(holder, picture, mail.goods_cnt[a], name);
      // Has to come after FillRewardSlot(), which centres the picture and would undo the lower
      // position.
      if (picture && type == GOODS_HESPIN && count == kAttachments) picture->setPositionY(kHespinLowY);
    }
  }
  if (engine::Widget* ok = AddButtonStudio(
          tree, "bt_01", 0, [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); })) {
    AddTextStudio(ok, "lb", GetString(text::kOk));
  }
  return true;
}

void MailReceivePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != 0) return;
  PlaySound(kSoundClose);
  removeFromParent();
}

}  // namespace game
