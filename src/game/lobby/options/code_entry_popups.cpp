/*
 * Exchanges promotional codes with the server and shows what came of it. The hub displays the
 * stored event code, asks for the current one and opens the two entry popups as its own children.
 * Text typed there goes into UserManager when an edit box returns, and the send button then starts
 * the request. Each callback ends the progress state, lets Readable sort out answers that cannot
 * be used, and then turns the error code into a notice or a reward popup.
 */
#include "game/lobby/options/code_entry_popups.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/platform/message_box.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/options/edit_field.h"
#include "game/lobby/unable_popup.h"
#include "game/model/game_manager.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr engine::Size kPartBoxSize{100, 40};
constexpr engine::Size kCodeBoxSize{400, 48};
constexpr int kSoundNotice = kSoundSmallPopupOpen;
constexpr int kSoundReward = kSoundPopupOpen;

// Pairs a server error code with a text key for GetString. The tables are searched from the top
// and the first match wins, so a code should stand once in each.
struct CodeText {
  int errcode;
  int text;
};

// Has no row for 0, because CardCouponRefusalText returns before the search when the coupon was
// redeemed.
constexpr CodeText kCardCouponTexts[] = {
    {151, text::kUnknownErrorTheresNoError},      {152, text::kEnterCouponNumber},
    {153, text::kCouponNumberMustBe16},           {161, text::kTheresNoErrorCodeFor},
    {162, text::kThisCouponCodeHasAlready},       {163, text::kCouponForAnotherGame},
    {164, text::kCouponForAnotherEdition},        {165, text::kThisEventCodeHasAlready},
    {166, text::kCouponServerIsUnderMaintenance}, {171, text::kFailedToGenerateGameCode},
    {172, text::kEventServerIsUnderMaintenance},
};

// Here 0 has a row of its own: the coupon popup shows a notice for success and refusal alike.
constexpr CodeText kCouponTexts[] = {
    {0, text::kItemHasBeenIssued},
    {221, text::kInvalidCouponNumber},
    {222, text::kThatCouponNumberHasBeen},
    {223, text::kThatCouponNumberWasAlready},
    {224, text::kYouHaveUsedPreviouslyIssued},
    {101, text::kLoginTokenError},
};

int TagOf(engine::Ref* sender) {
  const auto* node = dynamic_cast<engine::Node*>(sender);
  // No button in these popups uses -1, so a sender that is not a node ends in the default case of
  // each switch.
  return node ? node->getTag() : -1;
}

void Show(engine::Node* tree, const char* path, bool on) {
  if (engine::Node* node = engine::LayoutChild(tree, path)) node->setVisible(on);
}

// The code layout with only `panel` of it showing.
engine::Node* LoadPanel(BasePopupLayer* popup, const char* panel) {
  engine::Node* tree = engine::LayoutReader::load(MenuOccult::kLayout);
  popup->addChild(tree);
  BasePopupLayer::ChangeLanguageLabel_hespin_occult(tree);
  // The hub and both entry panels live in one layout. All its parts are hidden first, the wanted
  // one included, so `panel` has to be shown after this loop.
  for (const char* child : {"occult", "lock_01", "occult_popup_01", "occult_popup_02"}) Show(tree, child, false);
  Show(tree, panel, true);
  return tree;
}

engine::EditBox* AddCodeBox(engine::Node* at, const engine::Size& size, int length, engine::EditBoxDelegate* delegate) {
  engine::EditBox* box = CreateGreenEditBox(size, length, delegate);
  if (at) at->addChild(box);
  return box;
}

// The notice goes to the running scene, not under the entry popup, so it does not depend on that
// popup staying open.
void ShowNotice(int text) {
  MenuScene::AddPopupLayerBlackBg(UnablePopup::create(GetString(text), kMessagePlain), kSoundNotice);
}

// A failed exchange is told in the platform's message box; an empty answer is only logged. True when the answer can
// be read.
bool Readable(engine::HttpResponse* response, const Answer& answer) {
  switch (answer.result.status) {
    case ExchangeResult::kTransportFailed:
      // The response may be null here, hence the substitute text.
      engine::MessageBox(response ? response->getErrorBuffer() : "no answer",
                         fmt::format("Network error code : {}", answer.result.http_code));
      return false;
    case ExchangeResult::kEmpty: engine::Log("server response error : response is empty!!"); return false;
    case ExchangeResult::kUnparsable:
    case ExchangeResult::kNotObject: engine::Log("server response error : not an answer"); return false;
    // Readable does not mean accepted: an answer that carries a refusal also comes through, so
    // callers still have to check errcode.
    default: return true;
  }
}

// The first row of the answer's `key`, as a reward.
std::optional<_stRewardData> FirstReward(const rapidjson::Document& answer, const char* key) {
  const auto member = answer.FindMember(key);
  if (member == answer.MemberEnd() || !member->value.IsArray() || member->value.Empty()) return std::nullopt;
  const rapidjson::Value& row = member->value[0];
  if (!row.IsArray()) return std::nullopt;
  // Cells that are missing or not integers stay 0, and cells after the fourth are ignored. The
  // answer [[5, 1, 20], [6, 1, 1]] gives {5, 1, 20, 0}; its second row is not read.
  int cells[4] = {};
  for (rapidjson::SizeType i = 0; i < row.Size() && i < 4; ++i) {
    if (row[i].IsInt()) cells[i] = row[i].GetInt();
  }
  return _stRewardData{cells[0], cells[1], cells[2], cells[3]};
}

}  // namespace

// An empty result means success, so the caller can test it directly: 0 gives none, 152 gives the
// text that asks for the number, and an unlisted 999 gives the unknown-error text.
std::optional<int> CardCouponRefusalText(int errcode) {
  if (errcode == 0) return std::nullopt;
  for (const CodeText& entry : kCardCouponTexts) {
    if (entry.errcode == errcode) return entry.text;
  }
  // A code this game does not know is a refusal all the same.
  return text::kUnknownErrorTheresNoError;
}

// Gives a text for every code, 0 included, so the caller has something to show in each case.
int CouponAnswerText(int errcode) {
  for (const CodeText& entry : kCouponTexts) {
    if (entry.errcode == errcode) return entry.text;
  }
  return text::kUnknownErrorTheresNoError;
}

// --- The hub

bool MenuOccult::init() {
  if (!BasePopupLayer::init()) return false;
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_);
  ChangeLanguageLabel_hespin_occult(tree_);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree_, "occult/bt_01", kCardCoupon, handler);
  AddButtonStudio(tree_, "occult/bt_02", kCoupon, handler);
  AddButtonStudio(tree_, "occult/close", kClose, handler);
  for (const char* child : {"lock_01", "occult_popup_01", "occult_popup_02"}) Show(tree_, child, false);
  // Shows the code kept from an earlier answer, so the label need not wait for the request below.
  AddTextStudio(tree_, "occult/lb_03", UserManager::GetInstance()->event_code_.c_str());
  // Paired with InProgress(false) at the top of the callback; a path that starts a request has to
  // set it first.
  InProgress(true);
  Network().SendRequest(REQ_LOFTMERE_EVENT_CODE, "",
                        WhileAlive(this, &MenuOccult::Http_QVEvent_RequestCallback, WhenGone::kDrop));
  return true;
}

void MenuOccult::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  const int tag = TagOf(sender);
  const UserManager& user = *UserManager::GetInstance();
  // Logged ahead of the type check, so the other touch phases appear in the log too.
  engine::Log("ButtonTouch tag={} type={} tutostate={} step={}", tag, static_cast<int>(type), user.GetTutoState(),
              user.tuto_step_);
  if (type != engine::TouchEventType::kEnded) return;
  switch (tag) {
    // Entry popups are children of the hub at z 1, above its layout at 0, and so they leave
    // together with it.
    case kCardCoupon: return addChild(MenuOccult_DragonCordPopup::create(), 1);
    case kCoupon: return addChild(MenuOccult_PreOrderPopup::create(), 1);
    case kClose: return removeFromParent();
    default: return;
  }
}

void MenuOccult::Http_QVEvent_RequestCallback(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  // Comes before any early return, so a failed or unreadable answer does not leave the popup in
  // its progress state.
  InProgress(false);
  const Answer answer = NetworkManager::ReadAnswer(response);
  if (!Readable(response, answer)) return;
  const auto code = answer.document.FindMember("event-code");
  // With a missing, non-text or empty code, the stored code and the label stay as they were.
  if (code == answer.document.MemberEnd() || !code->value.IsString() || code->value.GetStringLength() == 0) return;
  // Kept in UserManager so that the next opening of the hub can show it at once.
  UserManager::GetInstance()->event_code_ = code->value.GetString();
  AddTextStudio(tree_, "occult/lb_03", code->value.GetString());
}

// --- The card coupon

MenuOccult_DragonCordPopup::~MenuOccult_DragonCordPopup() {
  // The boxes hold a plain pointer to this popup as their delegate. It is cleared so that a box
  // that outlives the popup cannot call into a destroyed object.
  for (engine::EditBox* box : boxes_) {
    if (box) box->setDelegate(nullptr);
  }
}

bool MenuOccult_DragonCordPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = LoadPanel(this, "occult_popup_01");
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "occult_popup_01/bt_01", kSend, handler);
  AddButtonStudio(tree, "occult_popup_01/bt_02", kClose, handler);
  for (int part = 0; part < kParts; ++part) {
    // Layout nodes count from 1 and parts from 0: part 2 sits at "text_03" and gets tag 103, from
    // which editBoxReturn works out part 2 again.
    engine::Node* at = engine::LayoutChild(tree, fmt::format("occult_popup_01/text_{:02d}", part + 1).c_str());
    engine::EditBox* box = AddCodeBox(at, kPartBoxSize, kPartLength, this);
    box->setTag(kFirstBoxTag + part);
    boxes_[static_cast<size_t>(part)] = box;
  }
  return true;
}

void MenuOccult_DragonCordPopup::editBoxReturn(engine::EditBox* box) {
  const int part = box->getTag() - kFirstBoxTag;
  // Keeps a box with a foreign tag from writing outside the four stored parts.
  if (part < 0 || part >= kParts) return;
  UserManager::GetInstance()->card_coupon_parts_[part] = box->getText();
}

void MenuOccult_DragonCordPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  switch (TagOf(sender)) {
    case kSend:
      InProgress(true);
      // The typed code is not handed over in this call; editBoxReturn has already put its parts
      // into UserManager.
      return Network().SendRequest(REQ_LOFTMERE_CARD_COUPON, "",
                                   WhileAlive(this, &MenuOccult_DragonCordPopup::HttpRequestCallback, WhenGone::kDrop));
    case kClose: return removeFromParent();
    default: return;
  }
}

void MenuOccult_DragonCordPopup::HttpRequestCallback(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  InProgress(false);
  const Answer answer = NetworkManager::ReadAnswer(response);
  if (!Readable(response, answer)) return;
  engine::Log("answer to loftmere-card-coupon");
  // Has to stand before ParseResult, so that a refused coupon leaves the player's goods alone.
  if (auto refusal = CardCouponRefusalText(answer.result.errcode)) return ShowNotice(*refusal);
  Network().ParseResult(answer.document);
  // Follows ParseResult so that it works from the model the answer has just updated.
  GameManager::GetInstance()->refreshGameAbility();
  // "alternative-rewards" takes precedence: when both lists have a usable first row, the one from
  // "rewards" is not shown.
  auto reward = FirstReward(answer.document, "alternative-rewards");
  if (!reward) reward = FirstReward(answer.document, "rewards");
  // A coupon that paid nothing to show is still redeemed.
  if (!reward) return ShowNotice(text::kItemHasBeenIssued);
  MenuScene::AddPopupLayer(ShopBuyCompletePopup::create(*reward, ShopBuyCompletePopup::kPurchase), kSoundReward);
}

// --- The coupon code

MenuOccult_PreOrderPopup::~MenuOccult_PreOrderPopup() {
  // Same reason as in the card popup: the box must not keep a delegate that is gone.
  if (box_) box_->setDelegate(nullptr);
}

bool MenuOccult_PreOrderPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = LoadPanel(this, "occult_popup_02");
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "occult_popup_02/bt_01", kSend, handler);
  AddButtonStudio(tree, "occult_popup_02/bt_02", kClose, handler);
  box_ = AddCodeBox(engine::LayoutChild(tree, "occult_popup_02/text_01"), kCodeBoxSize, kCodeLength, this);
  return true;
}

void MenuOccult_PreOrderPopup::editBoxReturn(engine::EditBox* box) {
  // With a single box no tag is needed; each return replaces the whole stored code.
  UserManager::GetInstance()->coupon_code_ = box->getText();
}

void MenuOccult_PreOrderPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  // The tag values are swapped against the card popup: kClose is 1 and kSend is 2 here, though
  // bt_01 is the send button in both. Use each class's own enum and not the bare numbers.
  switch (TagOf(sender)) {
    case kSend:
      InProgress(true);
      return Network().SendRequest(REQ_COUPON, "",
                                   WhileAlive(this, &MenuOccult_PreOrderPopup::HttpRequestCallback, WhenGone::kDrop));
    case kClose: return removeFromParent();
    default: return;
  }
}

void MenuOccult_PreOrderPopup::HttpRequestCallback(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  InProgress(false);
  const Answer answer = NetworkManager::ReadAnswer(response);
  if (!Readable(response, answer)) return;
  engine::Log("answer to coupon");
  // The redeemed coupon's goods reach the player's purse at once.
  if (answer.result.ok()) Network().ParseResult(answer.document);
  ShowNotice(CouponAnswerText(answer.result.errcode));
}

}  // namespace game
