/*
 * Sets the fixed texts of a freshly loaded layout by walking a constant list of path and text id
 * pairs. Each list is a private array, and the public span over it near the end is what callers
 * pass to FillLayoutLabels, which looks up the label for each entry and writes a table text or
 * nothing. No state is kept between calls. Callers write their own changing texts after the fill,
 * because an emptying entry would wipe anything written earlier. A new list needs its array, its
 * span here and an extern line in the header.
 */
#include "game/ui/label_fillers.h"

#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/tables/texts.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

// Two texts without a name of their own in the table (the title of a friend's card, and a reward line that the
// reward popups overwrite).
constexpr int kFriendInfoTitle = 49;
constexpr int kRewardPlaceholder = 3328;

// The three text labels are emptied, so whatever text the layout file carries never shows; the
// screen that uses the popup writes the ones it needs after the fill. Only the button has a fixed
// caption.
constexpr LabelEntry kHespinPopup01[] = {
    {"lb_01", kEmptyLabel},
    {"lb_02", kEmptyLabel},
    {"lb_03", kEmptyLabel},
    {"bt_01/lb", text::kOk},
};
// Every entry empties its label, the two button captions included, so the caller has to supply
// both captions or the buttons stay blank.
constexpr LabelEntry kHespinPopup02[] = {
    {"lb_01", kEmptyLabel},
    {"lb_02", kEmptyLabel},
    {"bt_01/lb", kEmptyLabel},
    {"bt_02/lb", kEmptyLabel},
};
// Paths start at the layout's root, so "lb_01" and "base1/lb_01" are two separate labels and each
// needs its own entry.
constexpr LabelEntry kHespinPopup03[] = {
    {"lb_01", kEmptyLabel},       {"lb_02", kEmptyLabel},       {"lb_03", kEmptyLabel},
    {"base1/lb_01", kEmptyLabel}, {"base1/lb_02", kEmptyLabel}, {"bt_01/lb", text::kOk},
};
// Each listed label gets a table text, so the caller has nothing to add to them after the fill.
constexpr LabelEntry kHespinPopup04[] = {
    {"lb_01", text::kNotEnoughCoinsSwitchingTo},
    {"bt_01/lb", text::kOk},
    {"bt_02/lb", text::kCancel},
};
constexpr LabelEntry kHespinPopup05[] = {
    {"title_lb", text::kBuy},
    {"bt_01/lb", text::kOk},
    {"bt_02/lb", text::kCancel},
};
// lb_04 is not listed: a label without an entry is left untouched and would keep the text from the
// layout file.
constexpr LabelEntry kHespinPopup06[] = {
    {"title_lb", kEmptyLabel}, {"lb_01", kEmptyLabel}, {"lb_02", kEmptyLabel},    {"lb_03", kEmptyLabel},
    {"lb_05", kEmptyLabel},    {"lb_06", kEmptyLabel}, {"bt_01/lb", kEmptyLabel}, {"bt_02/lb", kEmptyLabel},
};
// The id for lb_02 only holds the place until the popup writes the actual reward, which has to
// happen after the fill.
constexpr LabelEntry kHespinPopup07[] = {
    {"title_lb", text::kReward},
    {"lb_01", text::kYouGotReward},
    {"lb_02", kRewardPlaceholder},
    {"bt_01/lb", text::kOk},
};
// Order matters here: base_01/lb_01 is listed twice, first with kDragon and later with
// kEmptyLabel, so it ends up empty. The HP, ATK and skill captions come in two runs, lb_03 to
// lb_05 and lb_10 to lb_12, so a change to one caption usually concerns both.
constexpr LabelEntry kHespinPopup08[] = {
    {"title_lb", text::kLevelUp},    {"base_01/lb_01", text::kDragon}, {"base_01/lb_03", text::kHP},
    {"base_01/lb_04", text::kATK},   {"base_01/lb_05", text::kSkiil},  {"base_01/lb_10", text::kHP},
    {"base_01/lb_11", text::kATK},   {"base_01/lb_12", text::kSkiil},  {"base_01/lb_01", kEmptyLabel},
    {"base_02/lb_05", text::kSkiil}, {"base_02/lb_12", text::kSkiil},  {"bt_01/lb_01", text::kLevelUp},
    {"bt_02/lb", text::kCancel},
};
constexpr LabelEntry kHespinPopup09[] = {
    {"bt_01/lb", text::kOk},
    {"bt_02/lb", text::kOk},
};
// Close to kHespinPopup08 but not interchangeable with it: the second run of captions is lb_12 to
// lb_14 here, so base_01/lb_12 is the HP caption in this list and the skill caption in the other.
constexpr LabelEntry kHespinPopup10[] = {
    {"title_lb", text::kLevelUpComplete}, {"base_01/lb_01", text::kDragon},
    {"base_01/lb_03", text::kHP},         {"base_01/lb_04", text::kATK},
    {"base_01/lb_05", text::kSkiil},      {"base_01/lb_12", text::kHP},
    {"base_01/lb_13", text::kATK},        {"base_01/lb_14", text::kSkiil},
    {"base_02/lb_05", text::kSkiil},      {"bt_01/lb", text::kOk},
};
constexpr LabelEntry kHespinPopup11[] = {
    {"lb_02", text::kEffect},
    {"bt_01/lb", text::kFairyGacha},
};
constexpr LabelEntry kHespinPopup12[] = {
    {"title_bl", kFriendInfoTitle}, {"lb_02", text::kBestScore}, {"lb_04", text::kDragon},
    {"lb_05", text::kFairy},        {"lb_06", text::kArmor},     {"lb_10", text::kTreasure},
};
constexpr LabelEntry kHespinPopup13[] = {
    {"lb_02", text::kYouGotMaxLvPassive},
    {"bt_01/lb", text::kOk},
};
constexpr LabelEntry kHespinPopup14[] = {
    {"title_lb", text::kTutorialRewardTitle},
    {"lb_01", text::kYouGotTutorialReward},
    {"bt_01/lb", text::kOk},
};
constexpr LabelEntry kHespinPopup15[] = {
    {"title_lb", text::kPurchaseComplete},
    {"lb_01", text::kPurchaseIsComplete},
    {"lb_02", text::kPackage},
    {"bt_01/lb", text::kOk},
};
// Button captions sit one step below their button. bt_02 and bt_04 share a text, while bt_03 has
// the one that mentions the ad.
constexpr LabelEntry kHespinPopup16[] = {
    {"lb_01", text::kYouAlmostMadeIt},
    {"bt_02/lb_01", text::kResurrect},
    {"bt_03/lb_01", text::kResurrectAndWatchAd},
    {"bt_04/lb_01", text::kResurrect},
};
// bt_01 has two caption entries, lb and lb_01, and both get the same text, so the button reads the
// same whichever of them shows.
constexpr LabelEntry kHespinPopup18[] = {
    {"lb_02", text::kLetMeGiveYouAGift},
    {"bt_01/lb", text::kOk},
    {"bt_01/lb_01", text::kOk},
    {"base1/lb_01", text::kYouGotReward},
};
constexpr LabelEntry kHespinPopup19[] = {
    {"title_lb", text::kGachaComplete},
    {"lb_01", text::kUltimateTreasure61},
    {"lb_02", text::kYouGot7Treasures},
    {"bt_01/lb", text::kOk},
};
constexpr LabelEntry kHespinPopup20[] = {
    {"lb_01", text::kFreeGiftChance},
    {"bt_01/lb_01", text::kGetFreeGift},
};
// A blank form: title, texts and both captions are all emptied, and the caller writes each one it
// wants to show.
constexpr LabelEntry kHespinPopup21[] = {
    {"title_lb", kEmptyLabel}, {"lb_01", kEmptyLabel},    {"lb_02", kEmptyLabel},
    {"lb_03", kEmptyLabel},    {"lb_05", kEmptyLabel},    {"lb_06", kEmptyLabel},
    {"lb_07", kEmptyLabel},    {"bt_01/lb", kEmptyLabel}, {"bt_02/lb", kEmptyLabel},
};
constexpr LabelEntry kHespinPopupInfo1[] = {
    {"title_lb", text::kItemDescription},
    {"lb_02", text::kItemName},
    {"bt_01/lb", text::kOk},
};
// The entries of kHespinPopupInfo1 plus the hint in lb_03; a change to the shared texts belongs in
// both lists.
constexpr LabelEntry kHespinPopupInfo2[] = {
    {"title_lb", text::kItemDescription},
    {"lb_02", text::kItemName},
    {"lb_03", text::kTouchTreasureMaterialItemFor},
    {"bt_01/lb", text::kOk},
};
// One tree holds the main panel, a lock and two code popups. The first step of each path picks the
// panel, which is needed because names such as title_lb, lb_01 and bt_01/lb occur in more than one
// of them. The lock's label is the only one emptied.
constexpr LabelEntry kHespinOccult[] = {
    {"occult/title_lb", text::kFortune},
    {"occult/lb_01", text::kDragonCardCode},
    {"occult/lb_02", text::kEmberwoldRewardCode},
    {"occult/bt_01/lb_01", text::kEnterCode},
    {"occult/bt_02/lb_01", text::kEnterCode},
    {"lock_01/lb", kEmptyLabel},
    {"occult_popup_01/title_lb", text::kDragonCardCode},
    {"occult_popup_01/lb_01", text::kEnterTheCodeOnTheCard},
    {"occult_popup_01/lb_02", text::kEnter16DigitCoupon},
    {"occult_popup_01/bt_01/lb", text::kOkCaps},
    {"occult_popup_01/bt_02/lb", text::kCancel},
    {"occult_popup_02/title_lb", text::kEnterCouponCode},
    {"occult_popup_02/lb_01", text::kEnterTheCodeToGetItem},
    {"occult_popup_02/lb_02", text::kEnterTheCouponCode},
    {"occult_popup_02/bt_01/lb", text::kOkCaps},
    {"occult_popup_02/bt_02/lb", text::kCancel},
};
// Steps are matched by name, not by number: "lb_1" and "lb_01" would be different labels, so the
// spelling has to follow the layout exactly.
constexpr LabelEntry kArtifactBoxSelect[] = {
    {"title_lb", text::kSelectATreasureToEquip},
    {"lb_00", text::kMyTreasure},
    {"lb_1", text::kMagicPowder},
    {"lb_03", text::kWhereToGet},
    {"bt_01/lb", text::kSelect145},
};
// Clears the reward texts as well as the labels of the levelup group, so a result without a
// level-up shows no leftover text there.
constexpr LabelEntry kHespinResultReward[] = {
    {"lb_01", kEmptyLabel},         {"lb_02", kEmptyLabel},         {"lb_03", kEmptyLabel},
    {"levelup/lb_01", kEmptyLabel}, {"levelup/lb_02", kEmptyLabel}, {"levelup/lb_03", kEmptyLabel},
    {"levelup/lb_04", kEmptyLabel}, {"bt_03/lb", kEmptyLabel},
};
// Applied to every mail cell through KWOBaseListView, and to the country cells too. Each button
// has two labels with the same caption. The cell's own lb_01 to lb_03 are not listed, because
// GetMailCell writes them itself.
constexpr LabelEntry kHespinMailList[] = {
    {"bt_01/lb_01", text::kReceive},
    {"bt_01/lb_02", text::kReceive},
    {"bt_02/lb_01", text::kDelete},
    {"bt_02/lb_02", text::kDelete},
};
// Empties the labels of several popups and the result panel in one pass. Paths can be deep:
// "ex_popup_02/03/lock/lb_01" goes through three nodes to reach its label. Some paths are
// repeated, such as ex_popup_05/lb_06; since each entry only clears, the repeats change nothing
// and the order is free.
constexpr LabelEntry kListExplorePopup[] = {
    {"ex_popup_01/title_lb", kEmptyLabel},      {"ex_popup_01/lb_01", kEmptyLabel},
    {"ex_popup_01/lb_02", kEmptyLabel},         {"ex_popup_01/lb_03", kEmptyLabel},
    {"ex_popup_01/lb_03", kEmptyLabel},         {"ex_popup_01/lb_04", kEmptyLabel},
    {"ex_popup_01/lb_05", kEmptyLabel},         {"ex_popup_01/lb_06", kEmptyLabel},
    {"ex_popup_01/lb_07", kEmptyLabel},         {"ex_popup_01/lb_08", kEmptyLabel},
    {"ex_popup_01/lb_10", kEmptyLabel},         {"ex_popup_01/lb_22", kEmptyLabel},
    {"ex_popup_01/bt_01/lb", kEmptyLabel},      {"ex_popup_01/bt_02/lb", kEmptyLabel},
    {"ex_popup_01/bt_03/lb", kEmptyLabel},      {"ex_popup_02/03/lb_07", kEmptyLabel},
    {"ex_popup_02/03/lb_09", kEmptyLabel},      {"ex_popup_02/03/lb_10", kEmptyLabel},
    {"ex_popup_02/03/lb_11", kEmptyLabel},      {"ex_popup_02/03/lb_12", kEmptyLabel},
    {"ex_popup_02/03/lb_13", kEmptyLabel},      {"ex_popup_02/03/lb_14", kEmptyLabel},
    {"ex_popup_02/03/lb_15", kEmptyLabel},      {"ex_popup_02/03/lb_16", kEmptyLabel},
    {"ex_popup_02/03/lb_17", kEmptyLabel},      {"ex_popup_02/03/lb_18", kEmptyLabel},
    {"ex_popup_02/03/lb_19", kEmptyLabel},      {"ex_popup_02/03/lb_20", kEmptyLabel},
    {"ex_popup_02/03/lb_21", kEmptyLabel},      {"ex_popup_02/03/lb_22", kEmptyLabel},
    {"ex_popup_02/03/lb_23", kEmptyLabel},      {"ex_popup_02/03/lock/lb_01", kEmptyLabel},
    {"ex_popup_02/03/lock/lb_02", kEmptyLabel}, {"ex_popup_02/title_lb", kEmptyLabel},
    {"ex_popup_02/bt_01/lb", kEmptyLabel},      {"ex_popup_03/title_lb", kEmptyLabel},
    {"ex_popup_03/bt_01/lb", kEmptyLabel},      {"ex_popup_03/lb_01", kEmptyLabel},
    {"ex_popup_03/lb_02", kEmptyLabel},         {"ex_popup_05/title_lb", kEmptyLabel},
    {"ex_popup_05/lb_06", kEmptyLabel},         {"ex_popup_05/lb_07", kEmptyLabel},
    {"ex_popup_05/lb_09", kEmptyLabel},         {"ex_popup_05/lb_10", kEmptyLabel},
    {"ex_popup_05/lb_08", kEmptyLabel},         {"ex_popup_05/lb_05", kEmptyLabel},
    {"ex_popup_05/lb_06", kEmptyLabel},         {"ex_popup_05/bt_01/lb", kEmptyLabel},
    {"ex_popup_05/bt_02/lb", kEmptyLabel},      {"ex_popup_06/title_lb", kEmptyLabel},
    {"ex_popup_06/lb_01", kEmptyLabel},         {"ex_popup_06/lb_02", kEmptyLabel},
    {"ex_popup_06/bt_01/lb_01", kEmptyLabel},   {"ex_popup_06/title_lb", kEmptyLabel},
    {"ex_popup_06/lb_01", kEmptyLabel},         {"ex_popup_06/lb_02", kEmptyLabel},
    {"ex_popup_06/bt_01/lb_01", kEmptyLabel},   {"ex_result/lb_01", kEmptyLabel},
    {"ex_result/lb_02", kEmptyLabel},           {"ex_result/lb_03", kEmptyLabel},
    {"ex_result/lb_04", kEmptyLabel},           {"ex_result/lb_05", kEmptyLabel},
    {"ex_result/bt_01/lb", kEmptyLabel},
};

}  // namespace

// Works in list order and writes straight to the labels, so a second call on the same tree puts
// the fixed texts back and clears the emptied labels again.
void FillLayoutLabels(engine::Node* tree, std::span<const LabelEntry> entries) {
  for (const LabelEntry& entry : entries) {
    auto* label = engine::LayoutChild<engine::Text>(tree, entry.path);
    // One absent label does not stop the rest of the list from being applied.
    if (!label) continue;
    // kEmptyLabel is -1 and is never looked up. Any other id outside the table also ends as an
    // empty text, because GetString returns "" for it.
    label->setString(entry.text == kEmptyLabel ? "" : GetString(entry.text));
  }
}

// The arrays are private to this source file; these spans are what other code sees. They get
// external linkage from the extern declarations in the header, since a const at namespace scope
// would otherwise be internal. Each span takes its length from its array, so adding an entry needs
// no count to be updated. They are built from constants, and so are ready before any dynamic
// initialization runs.
const std::span<const LabelEntry> kHespinPopup01Labels{kHespinPopup01};
const std::span<const LabelEntry> kHespinPopup02Labels{kHespinPopup02};
const std::span<const LabelEntry> kHespinPopup03Labels{kHespinPopup03};
const std::span<const LabelEntry> kHespinPopup04Labels{kHespinPopup04};
const std::span<const LabelEntry> kHespinPopup05Labels{kHespinPopup05};
const std::span<const LabelEntry> kHespinPopup06Labels{kHespinPopup06};
const std::span<const LabelEntry> kHespinPopup07Labels{kHespinPopup07};
const std::span<const LabelEntry> kHespinPopup08Labels{kHespinPopup08};
const std::span<const LabelEntry> kHespinPopup09Labels{kHespinPopup09};
const std::span<const LabelEntry> kHespinPopup10Labels{kHespinPopup10};
const std::span<const LabelEntry> kHespinPopup11Labels{kHespinPopup11};
const std::span<const LabelEntry> kHespinPopup12Labels{kHespinPopup12};
const std::span<const LabelEntry> kHespinPopup13Labels{kHespinPopup13};
const std::span<const LabelEntry> kHespinPopup14Labels{kHespinPopup14};
const std::span<const LabelEntry> kHespinPopup15Labels{kHespinPopup15};
const std::span<const LabelEntry> kHespinPopup16Labels{kHespinPopup16};
const std::span<const LabelEntry> kHespinPopup18Labels{kHespinPopup18};
const std::span<const LabelEntry> kHespinPopup19Labels{kHespinPopup19};
const std::span<const LabelEntry> kHespinPopup20Labels{kHespinPopup20};
const std::span<const LabelEntry> kHespinPopup21Labels{kHespinPopup21};
const std::span<const LabelEntry> kHespinPopupInfo1Labels{kHespinPopupInfo1};
const std::span<const LabelEntry> kHespinPopupInfo2Labels{kHespinPopupInfo2};
const std::span<const LabelEntry> kHespinOccultLabels{kHespinOccult};
const std::span<const LabelEntry> kArtifactBoxSelectLabels{kArtifactBoxSelect};
const std::span<const LabelEntry> kHespinResultRewardLabels{kHespinResultReward};
const std::span<const LabelEntry> kHespinMailListLabels{kHespinMailList};
const std::span<const LabelEntry> kExplorePopupLabels{kListExplorePopup};

}  // namespace game
