/*
 * Shows the chosen stage's missions, reward and recommended strength, and beside them the friends'
 * ranking. init fills the stage panel from the game manager's current stage; the ranking is
 * requested once the enter transition ends and is written when the answer comes, from data held by
 * UserManager. Touches pass the tutorial gate before they act. Connecting Facebook runs through
 * SDK results into another request that ends in the same callback and redraws the ranking.
 */
#include "game/stages/stage_popup.h"

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_scene.h"
#include "game/model/game_manager.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/net/network_manager.h"
#include "game/stages/stage_gates.h"
#include "game/stages/stage_rules.h"
#include "game/ui/get_string.h"
#include "game/ui/label_fillers.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/mission_description.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kBlankLayout = "ui/blank/blank_bt.csb";
constexpr int kProfileIconTag = 1000;
// Indexed by stage_type, so the order must match the images open_type_img_01 to open_type_img_04.
constexpr int kStageKindTexts[4] = {text::kFullRace, text::kRun, text::kRemove625, text::kLimit};
constexpr const char* kGradeBadges[] = {"class_c", "class_b", "class_a", "class_s", "class_ss"};
constexpr LabelEntry kStageOpenLabels[] = {
    {"open_p_02/open_lb_title_2", text::kRank647},
    {"open_p_02/lb_03", text::kRank116},
    {"open_p_02/bt_01/lb", kEmptyLabel},
    {"open_p_01/lb_02", text::kRecommended},
    {"open_p_01/mode_normal/lb", text::kNormalMode},
    {"open_p_01/mode_night/lb", text::kNightMode},
    {"open_p_01/open_bt_01/lb", text::kStart219},
    {"open_p_01/reward/lb_01", text::kRewardIfAchieved},
    {"open_p_01/reward/a_lb", text::kCompleted495},
};

void SetVisible(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// Shows exactly the badge of grade `grade` among `parent`'s grade badges; grades from 6 change nothing.
void ShowGrade(engine::Node* parent, int grade) {
  if (!parent || grade < 0 || grade > 5) return;
  // Grades 0 to 3 have a badge each, while 4 and 5 share the last one, class_ss. A negative grade
  // leaves the badges as they are.
  const int shown = grade >= 4 ? 4 : grade;
  for (int i = 0; i < 5; ++i) SetVisible(parent->getChildByName(kGradeBadges[i]), i == shown);
}

}  // namespace

void StagePopup::ChangeLanguageLabel_hespin_stage_open(engine::Node* tree) {
  FillLayoutLabels(tree, kStageOpenLabels);
  if (GameManager::GetInstance()->language_flag_ == 1)
    if (engine::Node* label = tree->findByPath("open_p_01/lb_02")) label->setScaleX(0.9f);
}

bool StagePopup::init() {
  if (!BasePopupLayer::init()) return false;
  auto& game = *GameManager::GetInstance();
  auto& user = *UserManager::GetInstance();
  const _stStageData& stage = game.cur_stage_;
  const bool night = user.master_mode_;
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };

  engine::Node* blank = engine::LayoutReader::load(kBlankLayout);
  addChild(blank);
  // The blank button goes in before the panel, which gets order 1, and its tag closes the popup
  // just as the close button does.
  AddButtonStudio(blank, "blank_bt", kBlank, handler);

  base_ = engine::LayoutReader::load(kLayout);
  addChild(base_, 1, kBaseName);
  ChangeLanguageLabel_hespin_stage_open(base_);
  stage_panel_ = engine::LayoutChild(base_, "open_p_01");
  rank_panel_ = engine::LayoutChild(base_, "open_p_02");
  // With a panel missing the popup still opens and the blank button can close it. Later methods
  // therefore check rank_panel_ and facebook_bt_ for null.
  if (!stage_panel_ || !rank_panel_) return true;

  AddButtonStudio(stage_panel_, "open_bt_01", kStart, handler);
  AddButtonStudio(stage_panel_, "close", kClose, handler);
  facebook_bt_ = AddButtonStudio(rank_panel_, "bt_01", kFacebook, handler);
  SetVisible(facebook_bt_, false);

  AddTextStudio(stage_panel_, "open_lb_title", GetString(stage.name_text));
  // Image names count from 1 and types from 0, so type 2 shows open_type_img_03. A type outside 0
  // to 3 hides all four and leaves lb_05 untouched.
  for (int t = 0; t < 4; ++t)
    SetVisible(stage_panel_->getChildByName(FormatText("open_type_img_%02d", t + 1)), t == stage.stage_type);
  if (stage.stage_type >= 0 && stage.stage_type < 4)
    AddTextStudio(stage_panel_, "lb_05", GetString(kStageKindTexts[stage.stage_type]));

  // Chapters and stages count from 1, the record arrays from 0: chapter 2, stage 5 is read at
  // [1][4].
  const int c = stage.chapter - 1;
  const int g = stage.stage - 1;
  const bool inside = c >= 0 && c < kChapterSlots && g >= 0 && g < kStageSlots;
  bool none[3] = {};
  // The reference binds to one of three arrays without copying, so `none` has to be a named local
  // that lives as long as `cleared`. It stands in for a stage outside the record arrays and reads
  // as no mission cleared.
  const bool(&cleared)[3] = !inside ? none : night ? user.stage_mission_master_[c][g] : user.stage_mission_[c][g];
  const int n = ClearedMissions(cleared);
  SetVisible(stage_panel_->getChildByName("mode_night"), night);
  SetVisible(stage_panel_->getChildByName("mode_normal"), !night);

  if (engine::Node* reward = stage_panel_->getChildByName("reward")) {
    // With all three missions cleared the completed mark replaces the reward amount and its icon;
    // otherwise one of two icons is shown, by day or by night.
    const bool complete = n == 3;
    SetVisible(reward->getChildByName("a_base"), complete);
    SetVisible(reward->getChildByName("a_lb"), complete);
    SetVisible(reward->getChildByName("lb_02"), !complete);
    SetVisible(reward->getChildByName("05"), night && !complete);
    SetVisible(reward->getChildByName("06"), !night && !complete);
    if (!complete) AddTextStudio(reward, "lb_02", FormatText("%d", ThreeStarReward(stage.chapter, night)).c_str());
  }

  // This effect is added whatever the result, while the stars below depend on the count and are
  // left out in reverse mode.
  AddEffect(this, effect::kClearStar0, 640, 360, 5, false, 1, 0);
  const int star_effects[3] = {effect::kClearStar1, effect::kClearStar2, effect::kClearStar3};
  if (!game.reverse_mode_)
    for (int k = 0; k < n; ++k) AddEffect(this, star_effects[k], 640, 360, 5, false, 1, 0);

  const _stMission* missions = night ? stage.master_missions : stage.missions;
  const int check_effects[3] = {effect::kMissionCheck1, effect::kMissionCheck2, effect::kMissionCheck3};
  // Mission texts, labels and check effects share the index i, so the three stay in line. Labels
  // count from 1, and the check effects sit at heights 350, 354 and 358.
  for (int i = 0; i < 3; ++i) {
    const std::string line = MakeMissionDescription(missions[i].code, missions[i].d, missions[i].e);
    engine::Text* label = AddTextStudio(stage_panel_, FormatText("lb_mission_%02d", i + 1).c_str(), line.c_str());
    if (label && game.language_flag_ == 1) label->setFontSize(20);
    if (cleared[i]) AddEffect(this, check_effects[i], 640, 350 + 4 * i, 6, false, 1, 0);
  }

  ShowGrade(stage_panel_, night ? stage.master_recommend_grade : stage.recommend_grade);
  // Only the stage mode shows a recommended level; in other modes the label is emptied so that the
  // layout's own text does not show.
  if (game.game_mode_ == GAME_MODE_STAGE) {
    const int level = night ? stage.master_recommend_level : stage.recommend_level;
    AddTextStudio(stage_panel_, "lb_04", FormatText(GetString(text::kLvOrHigher), level).c_str());
  } else {
    AddTextStudio(stage_panel_, "lb_04", "");
  }
  return true;
}

void StagePopup::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  // Waiting starts here and is ended by HttpRequestCallback, so each request sent needs its own
  // InProgress(true) beforehand.
  InProgress(true);
  const bool facebook = VellixSDK2::VellixSDKWrapper::getInstance()->isSocialConnected(kAccountFacebook);
  if (facebook) SetVisible(facebook_bt_, false);
  // A connected account asks for the friends' ranking, others for the general one; both answers
  // take the same path. The popup may be closed before the answer arrives, hence the callback is
  // wrapped in WhileAlive.
  Network().SendRequest(facebook ? REQ_STAGE_FRIEND_RANK : REQ_STAGE_RANK, "",
                        WhileAlive(this, &StagePopup::HttpRequestCallback));
}

void StagePopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  // Waiting ends before the result is examined, so the failure path cannot leave the popup
  // blocked.
  InProgress(false);
  const ExchangeResult result = Network().HttpRequestCallback(client, response);
  // Only a transport failure stops here; any other status goes on to redraw from what UserManager
  // holds.
  if (result.status == ExchangeResult::kTransportFailed) {
    AddMsgBox(this, FormatText("Friends Ranking Error : %ld", result.http_code).c_str(), MSGBOX_CLOSE);
    return;
  }
  SetFriendsRank();
}

// Can run more than once for one popup, after the first ranking and again after the Facebook
// request, so it has to overwrite what it drew before.
void StagePopup::SetFriendsRank() {
  engine::Log("stage friends rank info");
  if (!rank_panel_) return;
  auto& user = *UserManager::GetInstance();
  AddTextStudio(rank_panel_, "lb_03", user.nickname_.c_str());
  if (engine::Text* rank = AddTextStudio(rank_panel_, "lb_05")) {
    // A rank of -1 means there is none to show: the label is hidden and its text left alone.
    rank->setVisible(user.my_stage_rank_ != -1);
    if (user.my_stage_rank_ != -1) rank->setString(FormatText(GetString(text::kTh), user.my_stage_rank_));
  }
  for (int k = 0; k < 3; ++k) {
    engine::Node* row = rank_panel_->getChildByName(FormatText("rank_%02d", k + 1));
    if (!row) continue;
    const _stStageRank& record = user.stage_ranks_[k];
    AddTextStudio(row, "lb_01", ShortenName(record.name).c_str());
    AddTextStudio(row, "lb_02", record.score);
    if (engine::Node* frame = row->getChildByName("00")) {
      // Takes away the icon of an earlier run; otherwise each new answer would stack another one
      // on the frame.
      frame->removeChildByTag(kProfileIconTag);
      if (engine::Sprite* icon = GetProfileIcon(record.profile_img)) {
        // Half the frame's size places the icon at its centre.
        icon->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
        frame->addChild(icon, 1, kProfileIconTag);
      }
    }
  }
}

void StagePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const int tag = node->getTag();
  engine::Log("StagePopup::ButtonTouch tag={}", tag);
  auto& user = *UserManager::GetInstance();
  // The gate comes before the switch, so an ignored touch neither sounds nor closes the popup. For
  // the awaited touch the step is marked done first, and the button then acts as usual.
  const GateVerdict gate = StagePopupGate(user.tuto_state_, user.tuto_step_, user.tuto_step_delay_, tag);
  if (gate == GateVerdict::kIgnore) return;
  if (gate == GateVerdict::kStep) user.tuto_step_done_ = true;

  switch (tag) {
    case kClose:
    case kBlank:
      SoundManager::GetInstance()->PlayEffect(sound::kSeUi03);
      removeFromParent();
      return;
    case kStart: {
      SoundManager::GetInstance()->PlayEffect(sound::kSeUi04);
      // removeFromParent drops the parent's hold on the popup while its own button handler is
      // still running. The extra reference keeps it alive until this case returns.
      engine::RefPtr<StagePopup> keep(this);
      removeFromParent();
      user.shop_touch_lock_ = 0;
      // Outside the lobby scene there is no menu to push, and the popup simply closes.
      if (MenuScene* scene = MenuScene::Current()) scene->PushMenu(MENU_READY, 0, 0);
      return;
    }
    case kFacebook:
      // Ended by onVellixSDKResult, which clears the waiting state for success and failure alike.
      InProgress(true);
      VellixSDK2::VellixSDKWrapper::getInstance()->requestConnectSocial(this, kReqConnectFacebook, kAccountFacebook, 50,
                                                                        50);
      return;
    default: return;
  }
}

// Receives the results of both SDK requests and tells them apart by reqId. A successful connection
// asks for the friends list, and a successful list sends REQ_FACEBOOK_ON to the game server.
void StagePopup::onVellixSDKResult(int reqId, int procResCode, int reqResCode, int /*iabResCode*/, const char* msg,
                                   const Json::Value* /*result*/) {
  engine::Log("StagePopup onVellixSDKResult nReqId[{}], nProcResCode[{}], nReqResCode[{}] - {}", reqId, procResCode,
              reqResCode, msg ? msg : "");
  InProgress(false);
  if (reqId == kReqConnectFacebook) {
    // Both codes must be 1; a processed call with a refused request still counts as an error.
    if (procResCode == 1 && reqResCode == 1) {
      engine::Log("REQ_ID_CONNECT_FACEBOOK Success");
      VellixSDK2::VellixSDKWrapper::getInstance()->requestGetFbFriendsList(this, kReqFacebookFriends,
                                                                           "/me/invitable_friends", 50, 50);
      SetVisible(facebook_bt_, false);
      return;
    }
    engine::Log("REQ_ID_CONNECT_FACEBOOK Error");
    // Code -155 tells the player that another account already uses this Facebook account; other
    // failures get the general login message.
    const char* reason =
        reqResCode == -155 ? "이미 다른계정에서 페이스북 계정을 사용중입니다. " : "페이스북 로그인에 실패하였습니다. ";
    AddMsgBox(this, reason, msg ? msg : "", MSGBOX_CLOSE);
    return;
  }
  if (reqId == kReqFacebookFriends && procResCode == 1) {
    // The friends are set up before the request goes out. Its answer reaches HttpRequestCallback,
    // which ends the waiting started here and redraws the ranking.
    UserManager::GetInstance()->InitFbSocialFriends();
    InProgress(true);
    Network().SendRequest(REQ_FACEBOOK_ON, "", WhileAlive(this, &StagePopup::HttpRequestCallback));
  }
}

}  // namespace game
