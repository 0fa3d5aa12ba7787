// The tutorial's gates on the stage map, the stage popup and the run preparation.
#include "game/stages/stage_gates.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr GateVerdict kFree = GateVerdict::kFree;
constexpr GateVerdict kIgnore = GateVerdict::kIgnore;
constexpr GateVerdict kStep = GateVerdict::kStep;

TEST(StageGates, MapAcceptsOnlyTheAwaitedStage) {
  struct Case {
    int state, step;
    float delay;
    int tag;
    GateVerdict verdict;
  };
  const Case cases[] = {
      {2, 4, 0, 102, kStep},       // the third stage, awaited
      {2, 4, 0, 103, kIgnore},     // another stage
      {2, 4, 0, 4, kIgnore},       // a bottom button
      {2, 4, 0.5f, 102, kIgnore},  // the step's wait still runs
      {2, 0, 0, 103, kFree},       // no step waits
      {11, 4, 0, 1006, kStep},     // night 1-7
      {11, 4, 0, 106, kIgnore},    // its day button
      {9, 3, 0, 103, kFree},       // a state without map gates
  };
  for (const Case& c : cases)
    EXPECT_EQ(StageMapGate(c.state, c.step, c.delay, c.tag), c.verdict) << c.state << "/" << c.step << " tag " << c.tag;
}

TEST(StageGates, PopupOnlyStartsAtItsStep) {
  EXPECT_EQ(StagePopupGate(2, 5, 0, kStagePopupStartTag), kStep);
  EXPECT_EQ(StagePopupGate(2, 5, 0, 0), kIgnore);  // close
  EXPECT_EQ(StagePopupGate(2, 5, 0, 2), kIgnore);  // a touch outside the card
  EXPECT_EQ(StagePopupGate(2, 4, 0, kStagePopupStartTag), kIgnore);
  EXPECT_EQ(StagePopupGate(8, 17, 1, kStagePopupStartTag), kIgnore);
  EXPECT_EQ(StagePopupGate(9, 5, 0, 0), kFree);
}

TEST(StageGates, ReadyHoldsTheGiftStagesAndAwaitsStart) {
  EXPECT_EQ(ReadyGate(1, 4, 0, kReadyStartTag, 2), kStep);
  EXPECT_EQ(ReadyGate(1, 4, 0, 9, 2), kIgnore);  // an item box
  EXPECT_EQ(ReadyGate(0, 6, 0.3f, kReadyStartTag, 1), kIgnore);
  EXPECT_EQ(ReadyGate(3, 5, 0, kReadyStartTag, 4), kStep);
  EXPECT_EQ(ReadyGate(6, 9, 0, kReadyStartTag, 5), kIgnore);  // the guide talks on stage 5
  EXPECT_EQ(ReadyGate(6, 12, 0, 3, 6), kIgnore);
  EXPECT_EQ(ReadyGate(6, 12, 0, kReadyStartTag, 6), kStep);
  EXPECT_EQ(ReadyGate(6, 3, 0, 9, 2), kFree);
  EXPECT_EQ(ReadyGate(11, 6, 0, kReadyStartTag, 7), kStep);
  EXPECT_EQ(ReadyGate(11, 2, 0, kReadyStartTag, 7), kIgnore);
  EXPECT_EQ(ReadyGate(9, 0, 0, 3, 1), kFree);
}

}  // namespace
}  // namespace game
