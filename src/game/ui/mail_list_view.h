// The mailbox list: one cell per mail of the player's mailbox with its sender, message, up to three attachment
// icons, a receive and a delete button and the remaining storage time, which counts down once a second. A mail whose
// time runs out leaves the mailbox and the mail popup rebuilds the list.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/model/user_records.h"
#include "game/ui/base_popup_layer.h"
#include "game/ui/kwo_base_list_view.h"

namespace game {

// What the list asks of the mail popup that shows it; the popup implements it.
class MailListOwner {
 public:
  virtual ~MailListOwner() = default;
  // A row's button was released: 25 receives the selected mail, 26 asks to delete it.
  virtual void ProcSelectMail(int protocol) = 0;
  // Rebuilds the list from the mailbox.
  virtual void UpdateMailBox() = 0;
};

inline constexpr int kMailReceive = 25;
inline constexpr int kMailRemove = 26;
// A delete button's tag is the mail's key plus this.
inline constexpr int kMailRemoveTagBase = 1000000;

class MailListView final : public KWOBaseListView {
 public:
  static constexpr const char* kCellLayout = "ui/popup/hespin_mail_list.csb";
  // The width of the list's content.
  static constexpr float kContentWidth = 1040;
  // Where a cell's tree stands in the list, so that its row shows at (0, i x cell height).
  static constexpr engine::Vec2 kCellOffset{-128, -409};

  static MailListView* create() { return engine::Create<MailListView>(); }
  ~MailListView() override;
  bool init() override;

  // The popup that opened the list (a MailListOwner); weakly held.
  void SetMailPopup(BasePopupLayer* popup) { mail_popup_.reset(popup); }
  const engine::Size& GetCellSize() const { return cell_size_; }

  engine::Node* CreateNodeLayer() override;
  engine::Node* GetMailCell(const _stMailData& mail, int key);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void StartExpireTime();
  void ExpireTimeUpdate(float dt);
  // The remaining time of a mail, or the empty text for one whose time is over (marked for removal).
  std::string GetRemainTime(int now, int expiry, int key);
  void SelectCell(int key);

 private:
  struct MailLabels {
    engine::Weak<engine::Text> sender, message, storage;
  };

  std::map<int, _stMailData>& MailBox() const;
  MailListOwner* Owner() const;
  void AddAttachmentIcon(engine::Node* base, int type, int id);

  engine::Size cell_size_;
  engine::Weak<BasePopupLayer> mail_popup_;
  engine::Weak<engine::Node> selection_;
  std::map<int, MailLabels> labels_;  // by mail key
  std::vector<int> expired_;
};

// A list of countries in the mail cell's shape; no screen shows it yet. Its rows answer no touch.
class CountryListView final : public KWOBaseListView {
 public:
  static CountryListView* create() { return engine::Create<CountryListView>(); }
  bool init() override;

  engine::Node* CreateNodeLayer() override { return nullptr; }
  // A row whose receive button carries the record's id as its tag.
  engine::Node* GetCountryCell(const _stMailData& record);
  void ButtonTouch(engine::Ref* /*sender*/, engine::TouchEventType /*type*/) {}
  const engine::Size& GetCellSize() const { return cell_size_; }

 private:
  engine::Size cell_size_;
};

}  // namespace game
