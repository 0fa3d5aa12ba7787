// Passing effects: one-shots, the pick-up pool, floating texts and the combo counter are let go of when done, so that
// a long run does not grow; the repeating moves go where they should; the fog keeps its time; the run's music, the
// zoom and the endless distance marks.
#include <gtest/gtest.h>

#include "course_fixture.h"
#include "engine/action/actions.h"
#include "game/model/tables/sound_keys.h"
#include "game/play/game_bg.h"
#include "game/ui/sound_manager.h"

namespace game {
namespace {

// Plays effects on the course layer and checks both what they show and that they are let go of.
// Most tests fill one of the layer's lists or its pick-up pool through a Set call, then use Run to
// pass time. Run matters because it calls the layer's two effect updates by hand after each frame,
// whereas Seconds and Steps are used alone where those updates aren't needed. Leaks are found by
// comparing Node::LiveCount, which also sees nodes that have left the layer but are still held.
// The tests for music, zoom and distance marks set the shared run state directly and read the
// result.
class EffectsTest : public CourseTest {
 protected:
  // An empty slot counts as hidden, because the null test comes before the call on the member.
  int Visible(const std::array<std::unique_ptr<GameSpn>, 20>& pool) {
    int n = 0;
    for (const auto& member : pool) n += member && member->isVisible();
    return n;
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame, so 0.7 s gives 42 steps even if the float product
    // lands just under 42; plain truncation could lose a frame.
    for (int step = 0; step < static_cast<int>(seconds * 60 + 0.5f); ++step) {
      Steps(1);
      layer->UpdateEffect(1.0f / 60);
      layer->UpdateWidgetEffect(1.0f / 60);
    }
  }
};

TEST_F(EffectsTest, OneShotEffectsAreOwnedAndFreedOnceTheyEnd) {
  Steps(1);  // what earlier tests left to the pool goes first
  const size_t children = layer->getChildrenCount();
  // These ids are the nearest invalid ones on either side of the table, -1 below it and the count
  // itself just past its end.
  for (int id : {-1, kSpineEffectCount}) layer->SetEffect(id, 0, 0, 6, false, 1, false);
  EXPECT_TRUE(layer->effect_list_.empty()) << "ids outside the table show nothing";
  for (int i = 0; i < 3; ++i) layer->SetEffect(13, 100.0f * i, 0, 6, true, 1, false);
  EXPECT_EQ(layer->effect_list_.size(), 3u);
  EXPECT_EQ(layer->getChildrenCount(), children + 3);
  // Taken while the three effects are alive, so that live - 3 at the end proves they were freed
  // and not merely detached from the layer.
  const int live = Node::LiveCount();
  Run(0.7f);
  Steps(1);
  EXPECT_TRUE(layer->effect_list_.empty());
  EXPECT_EQ(layer->getChildrenCount(), children);
  EXPECT_EQ(Node::LiveCount(), live - 3);
}

TEST_F(EffectsTest, ThePickUpPoolShowsTwentyAtOnceAndReusesThem) {
  layer->LoadGameSpn();
  // One request more than the pool has places: the 21st must neither grow the pool nor fail.
  for (int i = 0; i < 21; ++i) layer->SetGetEffect(15, 0, 0, 6, false, 1);
  EXPECT_EQ(Visible(layer->get_effect_pool_), 20);
  Run(0.7f);
  EXPECT_EQ(Visible(layer->get_effect_pool_), 0);
  layer->SetGetEffect(15, 0, 0, 6, false, 1);
  EXPECT_EQ(Visible(layer->get_effect_pool_), 1);
}

TEST_F(EffectsTest, FloatingTextsFadeAndLeave) {
  layer->SetWidgetEffect(layer, 1, 15, 20, 100, 100, 6);
  layer->SetWidgetEffect(layer, 7, 0, 12, 100, 100, 6);
  ASSERT_EQ(layer->widget_list_.size(), 2u);
  RefPtr<Node> option = layer->widget_list_.front()->layout_;  // held, since the widget lets it go
  // The checks follow a wait of 0.3 s, a fade of 1.0 s and a last 0.3 s. At 0.8 s the text is half
  // faded, at 1.3 s it is clear but still listed, and at 1.65 s it has gone; the poison number
  // outlives it until the run reaches 2.05 s.
  Run(0.8f);
  EXPECT_LT(option->getOpacity(), 255);
  EXPECT_GT(option->getOpacity(), 0);
  Run(0.5f);
  EXPECT_EQ(option->getOpacity(), 0) << "faded out within its second";
  EXPECT_EQ(layer->widget_list_.size(), 2u);
  Run(0.35f);
  EXPECT_EQ(layer->widget_list_.size(), 1u) << "the option text is gone after 0.3 + 1.0 + 0.3 s";
  EXPECT_EQ(option->getParent(), nullptr);
  Run(0.4f);
  EXPECT_TRUE(layer->widget_list_.empty()) << "the poison number after 2 s";
}

TEST_F(EffectsTest, TheComboCounterSizesItsDigitsAndReplacesTheCounterBefore) {
  layer->hero_.hero_pos_ = {100, 200};
  layer->judge_.combo_ = 7;
  layer->SetComboEffect();
  ASSERT_EQ(layer->effect_list_.size(), 1u);
  EXPECT_FLOAT_EQ(layer->effect_list_.back()->node()->getPositionX(), 100 + 172);
  layer->judge_.combo_ = 123;
  layer->SetComboEffect();
  std::vector<float> xs;
  // One entry is skipped, and exactly three must be left, one for each digit of 123.
  for (auto it = std::next(layer->effect_list_.begin()); it != layer->effect_list_.end(); ++it) {
    xs.push_back((*it)->node()->getPositionX());
    EXPECT_FLOAT_EQ((*it)->node()->getScale(), 2.0f);
  }
  // Sorting keeps the check free of the order in which the digits are added.
  std::sort(xs.begin(), xs.end());
  // The digits stand 70 px apart, starting 268 px right of the hero's x of 100, while the single
  // digit above stood at 172.
  EXPECT_EQ(xs, (std::vector<float>{368, 438, 508}));
  int panels = 0;
  for (const auto& child : layer->getChildren()) panels += child->getName() == "combo_panel";
  EXPECT_EQ(panels, 1);
}

TEST_F(EffectsTest, SpentShotsLeaveTheLayer) {
  // The test keeps its own reference, so the shot can still be asked for its parent after the
  // layer has dropped it.
  RefPtr<GameObject> shot = GameObject::create();
  shot->skeleton_ = layer->GetSpineData(44);
  layer->addChild(shot->skeleton_);
  layer->addChild(shot.get());
  layer->shot_list_.push_back(shot);
  layer->UpdateEffect(0.1f);
  // An update alone must not drop a shot; only the removed state set next does.
  EXPECT_EQ(layer->shot_list_.size(), 1u);
  shot->state_ = OBJ_STATE_REMOVED;
  layer->UpdateEffect(0.1f);
  EXPECT_TRUE(layer->shot_list_.empty());
  EXPECT_EQ(shot->getParent(), nullptr);
}

TEST_F(EffectsTest, RepeatingMovesScrollSwingBobAndDrift) {
  layer->scroll_.map_speed_ = -300;
  struct Case {
    int type;
    int dx, dy;
    float seconds;
    Vec2 end;
  };
  // Each leg lasts 1 s, the duration passed below, so the rows at 2 s check the second leg. The
  // scroll takes its pace from map_speed_ instead: -300 px/s for 2.5 s gives -750. The last row
  // comes to -99.
  const Case cases[] = {
      {0, -300, 0, 2.5f, {-750, 0}},  // the course scroll
      {1, 100, 50, 1.0f, {100, 50}},  // out ...
      {1, 100, 50, 2.0f, {0, 0}},     // ... and back
      {2, 120, 80, 1.0f, {120, 0}},   // an arc out to dx
      {2, 120, 80, 2.0f, {0, 0}},     // and back
      {3, 0, 0, 1.0f, {200, 0}},      // drifts ahead 200 px
      {3, 0, 0, 2.0f, {200 + 1 - 300, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A fresh node for each row starts at the origin, so the end position equals the distance
    // moved.
    auto* node = Node::create();
    layer->addChild(node);
    node->runAction(layer->GetRepeatAction(c.type, 1.0f, c.dx, c.dy));
    Seconds(c.seconds);
    EXPECT_NEAR(node->getPositionX(), c.end.x, 0.5f);
    EXPECT_NEAR(node->getPositionY(), c.end.y, 0.5f);
    node->removeFromParent();
  }
  auto* arc = Node::create();
  layer->addChild(arc);
  arc->runAction(layer->GetRepeatAction(2, 1.0f, 120, 80));
  // Half of the outward leg, where the arc is off the base line; the rows above see only its ends,
  // where y is 0.
  Seconds(0.5f);
  EXPECT_GT(arc->getPositionY(), 20) << "the arc rises between its ends";
  EXPECT_EQ(layer->GetRepeatAction(4, 1.0f, 1, 1), nullptr);
}

TEST_F(EffectsTest, ALongRunOfEffectsKeepsTheSameNodesAlive) {
  std::string digits;
  // Builds ten entries, num_00 to num_09, with a comma before each but the first. Doubled braces
  // are how fmt writes a literal brace. At 0.5 s each, the digits end well within a round.
  for (int d = 0; d < 10; ++d) digits += fmt::format(R"({}"num_0{}": {{"duration": 0.5}})", d ? ", " : "", d);
  Write("spine_effect/ui_combo.json", R"({"bones": [{"name": "root"}], "animations": {)" + digits + "}}");
  layer->LoadGameSpn();
  layer->hero_.hero_pos_ = {400, 300};
  int live_after_warm_up = 0;
  // Two minutes of everything the run shows and throws, a round every 2.5 s: the landing's judgement and combo
  // counter, one-shot effects on the layer and over the display, pick-up effects, both kinds of floating text,
  // a named effect on the hero's place and a thrown weapon that is spent.
  for (int round = 0; round < 48; ++round) {
    // The count runs from 0 to 47 over the rounds, so counters of one digit and of two are both
    // covered.
    layer->judge_.combo_ = round;
    layer->CheckRank({{300, 260}, {200, 40}});
    layer->SetEffect(13, 300, 300, 6, true, 1, false);
    layer->SetEffectUI(14, 300, 300, 6, false, 1);
    layer->SetGetEffect(15, 300, 300, 6, true, 1);
    layer->SetWidgetEffect(layer, 1, 15, 20, 400, 420, 6);
    layer->SetWidgetEffect(layer, 7, 0, 12, 400, 420, 6);
    layer->SetPlayerAddEffect(313, 6, false, "rebirth", 0);
    RefPtr<GameObject> shot = GameObject::create();
    shot->skeleton_ = layer->GetSpineData(44);
    layer->addChild(shot->skeleton_);
    layer->addChild(shot.get());
    layer->shot_list_.push_back(shot);
    // The shot lives for the first second and is spent for the other 1.5 s. The round's 2.5 s in
    // all outlasts the 2 s poison number, so nothing is carried into the next round.
    Run(1.0f);
    shot->state_ = OBJ_STATE_REMOVED;
    // The test's own reference has to go before the count is taken, or the baseline would include
    // a shot that is no longer there after the loop.
    shot = nullptr;
    Run(1.5f);
    // The baseline waits for four rounds so that whatever is made once and kept is already
    // counted; the 44 rounds that follow must add nothing.
    if (round == 3) live_after_warm_up = Node::LiveCount();
  }
  EXPECT_EQ(Node::LiveCount(), live_after_warm_up);
  EXPECT_TRUE(layer->effect_list_.empty());
  EXPECT_TRUE(layer->widget_list_.empty());
  EXPECT_TRUE(layer->shot_list_.empty());
}

TEST_F(EffectsTest, TheFogLastsItsTimeLessItsReductionAndGoesEightTenthsBeforeItLifts) {
  Write("spine_effect/effect_dark_fog.json", R"({"bones": [{"name": "root"}], "animations": {
    "start": {"duration": 0.4}, "idle": {"duration": 1}, "end": {"duration": 0.5}}})");
  layer->LoadGameSpn();
  // This ability entry halves the fog, so the 10 s asked for below become 5 s.
  GameManager::GetInstance()->ability_list_.push_back({54, 20, kAddType_Add, 50, 0});
  layer->SetSmog(10);
  EXPECT_FLOAT_EQ(layer->hero_.fog_time_, 5);
  EXPECT_TRUE(layer->fog_skel_->isVisible());
  auto now = [&] { return layer->fog_skel_->getCurrent(0)->getAnimationName(); };
  EXPECT_EQ(now(), "start");
  Seconds(0.55f);
  EXPECT_EQ(now(), "idle") << "from 0.5 s, though the coming in lasts longer";
  // This reaches 4.65 s, just short of the change at 0.5 + 4.2 = 4.7 s, and the next wait goes
  // past it to 4.85 s. The 4.2 s are the fog's 5 s less 0.8 s.
  Seconds(4.1f);
  EXPECT_EQ(now(), "idle");
  Seconds(0.2f);
  EXPECT_EQ(now(), "end") << "4.2 s after the idle began";
}

TEST_F(EffectsTest, TheRunsMusicByModeNightAndBossStage) {
  struct Case {
    int mode;
    bool night;
    int stage_type;
    int stage;
    int music;
  };
  GameManager& run = *GameManager::GetInstance();
  // The endless row has night on and still expects its own track, not the night track of a normal
  // stage.
  for (const Case c : {Case{GAME_MODE_ENDLESS, true, STAGE_TYPE_NORMAL, 1, sound::kBgmSt05},
                       Case{GAME_MODE_STAGE, false, STAGE_TYPE_NORMAL, 3, sound::kBgmSt03},
                       Case{GAME_MODE_STAGE, true, STAGE_TYPE_NORMAL, 3, sound::kBgmSt04},
                       Case{GAME_MODE_STAGE, true, STAGE_TYPE_BOSS_BATTLE, 20, sound::kBgmSt02},
                       Case{GAME_MODE_STAGE, false, STAGE_TYPE_BOSS_BATTLE, 10, sound::kBgmSt01}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.night << " " << c.stage_type << " " << c.stage);
    run.game_mode_ = c.mode;
    UserManager::GetInstance()->master_mode_ = c.night;
    run.cur_stage_.stage_type = c.stage_type;
    run.cur_stage_.stage = c.stage;
    layer->PlayStageBGM();
    EXPECT_EQ(SoundManager::GetInstance()->CurrentMusic(), static_cast<unsigned>(c.music));
  }
}

TEST_F(EffectsTest, AZoomToTheScaleInUseStartsNothingAndAnotherScalesLayerAndBackground) {
  RefPtr<GameBG> background = GameBG::create();
  scene()->addChild(background.get());
  // A bare global pointer to this test's background; it is cleared at the end so that no later
  // test reaches a background that is gone.
  g_gamebg = background.get();
  layer->SetZoomOut(1.0f, 0.5f);
  EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
  layer->SetZoomOut(0.6f, 0.5f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(layer->getScale(), 0.6f);
  EXPECT_FLOAT_EQ(background->getScale(), 0.6f);
  g_gamebg = nullptr;
}

TEST_F(EffectsTest, EndlessDistanceMarksComeOneACallEveryFiveHundredMetres) {
  GameManager& run = *GameManager::GetInstance();
  run.game_mode_ = GAME_MODE_STAGE;
  // At 1000 m two marks are due, at 500 and at 1000. The endless calls below give them one at a
  // time, and the third call finds none left.
  run.run_distance_ = 1000;
  layer->CheckEndlessMeterEft();
  EXPECT_EQ(layer->course_.meter_count_, 0) << "only in endless runs";
  run.game_mode_ = GAME_MODE_ENDLESS;
  for (int expected : {1, 2, 2}) {
    layer->CheckEndlessMeterEft();
    EXPECT_EQ(layer->course_.meter_count_, expected);
  }
}

}  // namespace
}  // namespace game
