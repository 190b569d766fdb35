// What a pass's world step reports that can be heard: each event at its pass.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls.h"
#include "platform/video.h"
#include "world/level.h"
#include "world/movement.h"
#include "world/pass_events.h"
#include "world/world_step.h"

namespace {

class SoundEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CompleteWallLengths(world);
    StartMovers(world);
    BuildTrigTables(trig);
  }

  // One pass with the controls as they stand; the kinds it reported.
  std::vector<PassEvent> Pass() {
    const PassControls input{controls, false};
    StepWorld(world, viewer, input, trig, events, memory);
    std::vector<PassEvent> heard;
    for (int i = 0; i < events.Count; ++i) heard.push_back(events.List[static_cast<size_t>(i)]);
    return heard;
  }

  static int Count(const std::vector<PassEvent>& events, PassEventKind kind) {
    int n = 0;
    for (const PassEvent& e : events) n += e.Kind == kind;
    return n;
  }

  // The passes, 1 on, in which the kind was reported.
  std::vector<int> PassesWith(PassEventKind kind, int passes) {
    std::vector<int> found;
    for (int pass = 1; pass <= passes; ++pass)
      if (Count(Pass(), kind) > 0) found.push_back(pass);
    return found;
  }

  World world = BuiltInLevel();
  Viewer viewer = StartViewer(BuiltInLevel());
  ControlState controls;
  TrigTables trig;
  PassEvents events;
  EventMemory memory;
};

TEST_F(SoundEventsTest, TheLiftStartsStopsAtEachBoundAndStartsThePassAfter) {
  EXPECT_EQ(PassesWith(PassEventKind::MoverStop, 404), (std::vector<int>{84, 244, 404}));
  world = BuiltInLevel();
  StartMovers(world);
  memory = EventMemory{};
  EXPECT_EQ(PassesWith(PassEventKind::MoverStart, 404), (std::vector<int>{1, 85, 245}));
}

// A lift whose floor stops between passes, and a door (a ceiling that moves):
// as a level with such movers moves them.
TEST_F(SoundEventsTest, AMoverThatComesToRestStopsAndADoorRunsUntilItRests) {
  Room& lift = world.Rooms[world.Movers[0].Room];
  const int16_t floor = lift.Floor;
  MoverEdges before[MaxRooms] = {EdgesOf(world, 0)};
  auto stepTo = [&](int16_t newFloor, int16_t newHeight) {
    before[0] = EdgesOf(world, 0);
    lift.Floor = newFloor;
    lift.Height = newHeight;
    events.Clear();
    ReportMovers(events, memory.Movers, world, before);
    std::vector<PassEventKind> kinds;
    for (int i = 0; i < events.Count; ++i) kinds.push_back(events.List[static_cast<size_t>(i)].Kind);
    return kinds;
  };
  using K = PassEventKind;
  const int16_t h = lift.Height;
  EXPECT_EQ(stepTo(floor + 1, h), (std::vector<K>{K::MoverRun, K::MoverStart}));
  EXPECT_EQ(stepTo(floor + 2, h), (std::vector<K>{K::MoverRun}));
  EXPECT_EQ(stepTo(floor + 2, h), (std::vector<K>{K::MoverStop}));
  EXPECT_EQ(stepTo(floor + 2, h), (std::vector<K>{}));
  EXPECT_EQ(stepTo(floor + 2, h + 4), (std::vector<K>{K::DoorRun}));
  EXPECT_EQ(stepTo(floor + 2, h + 8), (std::vector<K>{K::DoorRun}));
  EXPECT_EQ(stepTo(floor + 2, h + 8), (std::vector<K>{K::DoorStop}));
  EXPECT_EQ(stepTo(floor + 2, h + 8), (std::vector<K>{}));
}

TEST_F(SoundEventsTest, TheLiftRunsEveryPassFromItsRoomsMiddle) {
  for (int pass = 1; pass <= 320; ++pass) {
    const std::vector<PassEvent> heard = Pass();
    ASSERT_EQ(Count(heard, PassEventKind::MoverRun), 1) << "pass " << pass;
    const PassEvent& run = heard.front();
    EXPECT_EQ(run.Room, 1);
    EXPECT_EQ(run.Z, world.Rooms[1].Floor);
    // The lift is the triangle (192, 0), (192, 192), (0, 192).
    EXPECT_EQ(run.X, 128);
    EXPECT_EQ(run.Y, 128);
  }
}

TEST_F(SoundEventsTest, ALandingEndsTheSixthFallStepAsFastAsItFell) {
  // Just over the edge of room 6 (floor 5) into room 9 (floor -15), at rest.
  viewer.CurrentRoom = 9;
  viewer.PlayerX = 480;
  viewer.PlayerY = 390;
  viewer.PlayerZ = 5;
  std::vector<PassEvent> landings;
  for (int pass = 1; pass <= 8; ++pass) {
    const std::vector<PassEvent> heard = Pass();
    for (const PassEvent& e : heard)
      if (e.Kind == PassEventKind::Landing) {
        EXPECT_EQ(pass, 6);
        landings.push_back(e);
      }
  }
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_EQ(landings[0].Strength, 6);
  EXPECT_EQ(landings[0].Room, 9);
  EXPECT_EQ(landings[0].Z, -15);
}

TEST_F(SoundEventsTest, RidingTheLiftDownIsNoLanding) {
  viewer.CurrentRoom = 1;
  viewer.PlayerX = 150;
  viewer.PlayerY = 150;
  viewer.PlayerZ = world.Rooms[1].Floor;
  EXPECT_TRUE(PassesWith(PassEventKind::Landing, 320).empty());
}

TEST_F(SoundEventsTest, FootstepsComeEveryStrideWalkedTheFirstSoonAfterSettingOff) {
  // Room 10, the corridor, eastward (Angle 192) at 16 units a pass.
  viewer.CurrentRoom = 10;
  viewer.PlayerX = 620;
  viewer.PlayerY = 288;
  viewer.PlayerZ = 0;
  viewer.Angle = 192;
  TakeHeading(viewer, trig);
  controls.MoveStep = 16;
  std::vector<int> steps;
  std::vector<int> variants;
  for (int pass = 1; pass <= 40; ++pass) {
    for (const PassEvent& e : Pass())
      if (e.Kind == PassEventKind::Footstep) {
        steps.push_back(pass);
        variants.push_back(e.Source);
      }
  }
  // 24 units to the first, then one each 160.
  EXPECT_EQ(steps, (std::vector<int>{2, 12, 22, 32}));
  EXPECT_EQ(variants, (std::vector<int>{0, 1, 2, 3}));
  // Standing still for a pass starts the stride again.
  controls.MoveStep = 0;
  Pass();
  controls.MoveStep = 16;
  EXPECT_EQ(PassesWith(PassEventKind::Footstep, 12), (std::vector<int>{2, 12}));
}

TEST_F(SoundEventsTest, NoFootstepsWhileFalling) {
  viewer.CurrentRoom = 6;
  viewer.PlayerX = 480;
  viewer.PlayerY = 290;
  viewer.PlayerZ = 5;
  viewer.Angle = 128;  // south, towards room 9 below
  TakeHeading(viewer, trig);
  controls.MoveStep = 16;
  memory.Walk.SinceStep = Stride - 1;  // a step is due at the first unit on a floor
  std::vector<PassEvent> heard = Pass();
  ASSERT_EQ(Count(heard, PassEventKind::Footstep), 1) << "walked on room 6's floor";
  for (int pass = 2; pass <= 12; ++pass) {
    heard = Pass();
    if (viewer.FallSpeed != 0 || Count(heard, PassEventKind::Landing) > 0) {
      EXPECT_EQ(Count(heard, PassEventKind::Footstep), 0) << "pass " << pass;
    }
  }
}

TEST_F(SoundEventsTest, AWallIsBumpedOnceWhilePressedOn) {
  // Room 2's solid north wall (Y = 0) 35 units ahead: the first step of 10
  // is taken, the next ones refused.
  viewer.CurrentRoom = 2;
  viewer.PlayerX = 288;
  viewer.PlayerY = 35;
  viewer.PlayerZ = 5;
  TakeHeading(viewer, trig);
  controls.MoveStep = 10;
  EXPECT_EQ(PassesWith(PassEventKind::WallBump, 6), (std::vector<int>{2}));
  EXPECT_EQ(events.Count, 1) << "only the lift's hum in a pass that presses on";
  controls.MoveStep = 0;
  Pass();
  controls.MoveStep = 12;
  const std::vector<PassEvent> again = Pass();
  ASSERT_EQ(Count(again, PassEventKind::WallBump), 1);
  for (const PassEvent& e : again)
    if (e.Kind == PassEventKind::WallBump) {
      EXPECT_EQ(e.Strength, 12);
    }
}

TEST_F(SoundEventsTest, ARefusedSidestepBumpsToo) {
  viewer.CurrentRoom = 2;
  viewer.PlayerX = 288;
  viewer.PlayerY = 100;
  viewer.PlayerZ = 5;
  viewer.Angle = 64;  // west: the north wall is on the right
  TakeHeading(viewer, trig);
  controls.StrafeStep = -90;
  EXPECT_EQ(Count(Pass(), PassEventKind::WallBump), 1);
}

TEST(PassEventsTest, SquareRootRoundsDown) {
  const struct {
    uint64_t N;
    uint32_t Root;
  } cases[] = {{0, 0},       {1, 1},       {3, 1},
               {4, 2},       {15, 3},      {16, 4},
               {65535, 255}, {65536, 256}, {uint64_t{4294967295u} * 4294967295u, 4294967295u}};
  for (const auto& c : cases) EXPECT_EQ(SquareRoot(c.N), c.Root) << c.N;
}

}  // namespace
