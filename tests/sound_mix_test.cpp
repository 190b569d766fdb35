// Sounds heard where they happen: panned by the heading, fainter with
// distance and with every portal on the way, unheard through solid walls;
// a handful of voices at once; the mix in integers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/controls.h"
#include "platform/video.h"
#include "sound/hearing.h"
#include "sound/mixer.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/movement.h"
#include "world/world_step.h"

namespace {

// Rooms 1, 2 and 3 in a row joined by portals, room 2 narrow; room 4 beside
// room 1 behind a solid wall, joined to nothing.
constexpr const char* RowOfRooms =
    "roomwalk-level 1\n"
    "start 288 96 1 0\n"
    "room 0 96 1 2\n"
    "wall 192 0 0 3\nwall 384 0 2 3\nwall 384 192 0 3\nwall 192 192 0 3\n"
    "room 0 96 1 2\n"
    "wall 384 0 0 3\nwall 480 0 3 3\nwall 480 192 0 3\nwall 384 192 1 3\n"
    "room 0 96 1 2\n"
    "wall 480 0 0 3\nwall 672 0 0 3\nwall 672 192 0 3\nwall 480 192 2 3\n"
    "room 0 96 1 2\n"
    "wall 0 0 0 3\nwall 192 0 0 3\nwall 192 192 0 3\nwall 0 192 0 3\n";

class HearingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelError error;
    ASSERT_TRUE(ReadLevel(RowOfRooms, "row", level, error)) << error.Text();
    world = level;
    CompleteWallLengths(world);
    viewer = StartViewer(level);
    BuildTrigTables(trig);
    TakeHeading(viewer, trig);
  }

  SoundPlace At(uint8_t room, int16_t x, int16_t y) const { return {room, x, y, 0}; }
  EarGains Heard(const SoundPlace& place) const { return Hear(world, viewer, place, FullGain); }

  Level level;
  World world;
  Viewer viewer;
  TrigTables trig;
};

TEST_F(HearingTest, PortalsAreCountedAlongTheShortestWay) {
  EXPECT_EQ(PortalsBetween(world, 1, 1), 0);
  EXPECT_EQ(PortalsBetween(world, 1, 2), 1);
  EXPECT_EQ(PortalsBetween(world, 1, 3), 2);
  EXPECT_EQ(PortalsBetween(world, 3, 1), 2);
  EXPECT_EQ(PortalsBetween(world, 1, 4), -1);
  EXPECT_EQ(PortalsBetween(world, 1, 0), -1);
}

TEST_F(HearingTest, ASourceBehindASolidWallIsSilent) {
  // Room 4's middle is as far from the viewer as room 2's.
  const EarGains through = Heard(At(2, 432, 96));
  const EarGains walled = Heard(At(4, 96, 96));
  EXPECT_GT(through.Louder(), 0);
  EXPECT_EQ(walled.Left, 0);
  EXPECT_EQ(walled.Right, 0);
}

TEST_F(HearingTest, TwoPortalsAreQuieterThanOneFromNearer) {
  // The viewer by the portal into room 2: room 3's source is nearer than
  // room 2's, yet fainter for its second portal.
  viewer.PlayerX = 380;
  const SoundPlace oneAway = At(2, 470, 166);  // 114 across
  const SoundPlace twoAway = At(3, 490, 96);   // 110 across
  EXPECT_GT(Heard(oneAway).Louder(), Heard(twoAway).Louder());
  EXPECT_GT(Heard(twoAway).Louder(), 0);
}

TEST_F(HearingTest, FartherIsFainter) {
  int32_t last = FullGain + 1;
  for (int16_t x = 300; x <= 380; x += 20) {
    const int32_t now = Heard(At(1, x, 96)).Louder();
    EXPECT_LT(now, last) << x;
    last = now;
  }
}

// The viewer's left is where a sidestep to the left (a positive StrafeStep) goes.
TEST_F(HearingTest, ASourceOnTheLeftIsLouderInTheLeftEar) {
  for (int angle = 0; angle < 256; angle += 32) {
    viewer.Angle = static_cast<uint8_t>(angle);
    TakeHeading(viewer, trig);
    for (const int16_t step : {int16_t{60}, int16_t{-60}}) {
      Viewer moved = viewer;
      ControlState controls;
      controls.StrafeStep = step;
      ASSERT_TRUE(SidestepViewer(world, moved, controls));
      const EarGains g = Heard(At(1, moved.PlayerX, moved.PlayerY));
      if (step > 0)
        EXPECT_GT(g.Left, 2 * g.Right) << "angle " << angle;
      else
        EXPECT_GT(g.Right, 2 * g.Left) << "angle " << angle;
    }
    // Straight ahead, both ears alike.
    Viewer ahead = viewer;
    ControlState controls;
    controls.MoveStep = 60;
    ASSERT_TRUE(MoveViewer(world, ahead, controls));
    const EarGains g = Heard(At(1, ahead.PlayerX, ahead.PlayerY));
    EXPECT_NEAR(g.Left, g.Right, g.Left / 50 + 1) << "angle " << angle;
  }
}

class MixerTest : public HearingTest {
 protected:
  void SetUp() override {
    HearingTest::SetUp();
    // Clips of one steady level, long enough to outlast the pass.
    for (auto& clip : sound.Bank.Clips) clip.assign(4 * SamplesPerPass, 10000);
  }

  static PassEvent Event(PassEventKind kind, uint8_t room, int16_t x, int16_t y, int16_t strength = 1) {
    return {kind, room, 0, x, y, 0, strength};
  }

  void Mix(const std::vector<PassEvent>& list) {
    events.Clear();
    for (const PassEvent& e : list) events.Add(e);
    MixPass(sound, world, viewer, events);
  }

  int64_t Energy(int channel) const {
    int64_t sum = 0;
    for (int i = channel; i < PassMixLength; i += 2) sum += std::llabs(sound.Mix[static_cast<size_t>(i)]);
    return sum;
  }

  int Playing() const {
    int n = 0;
    for (const Voice& v : sound.Voices) n += v.Playing;
    return n;
  }

  SoundState sound;
  PassEvents events;
};

TEST_F(MixerTest, TheLeftChannelCarriesASourceOnTheLeft) {
  // Angle 0 faces smaller Y; the left is smaller X.
  Mix({Event(PassEventKind::SwitchUse, 1, 220, 96)});
  EXPECT_GT(Energy(0), 2 * Energy(1));
  EXPECT_GT(Energy(1), 0);
  sound = SoundState{};
  SetUp();
  Mix({Event(PassEventKind::SwitchUse, 1, 360, 96)});
  EXPECT_GT(Energy(1), 2 * Energy(0));
}

TEST_F(MixerTest, NothingIsMixedFromBehindASolidWall) {
  Mix({Event(PassEventKind::SwitchUse, 4, 96, 96)});
  EXPECT_EQ(Energy(0) + Energy(1), 0);
  EXPECT_EQ(Playing(), 0);
}

TEST_F(MixerTest, AHandfulOfVoicesTheQuietestDropped) {
  // Landings in rooms 1, 2 and 3, louder the harder they land.
  std::vector<PassEvent> landings;
  for (int16_t speed = 2; speed <= 12; ++speed) landings.push_back(Event(PassEventKind::Landing, 1, 288, 96, speed));
  Mix(landings);
  EXPECT_EQ(Playing(), MaxVoices);
  int32_t quietestKept = FullGain;
  for (const Voice& v : sound.Voices) quietestKept = std::min(quietestKept, v.Loudness);
  EXPECT_EQ(quietestKept, SoundOf(landings[landings.size() - MaxVoices]).Loudness);
}

TEST_F(MixerTest, OfEquallyLoudVoicesTheOldestGives) {
  std::vector<PassEvent> steps(MaxVoices + 2, Event(PassEventKind::Footstep, 1, 288, 96));
  Mix(steps);
  EXPECT_EQ(Playing(), MaxVoices);
  for (const Voice& v : sound.Voices) EXPECT_GE(v.Order, 2u);
  // A fainter one, further off, finds no voice.
  Mix({Event(PassEventKind::Footstep, 3, 600, 96)});
  for (const Voice& v : sound.Voices) EXPECT_LT(v.Order, static_cast<uint32_t>(MaxVoices + 2));
}

TEST_F(MixerTest, ALoopIsHeldWhileItsMoverRunsAndFadesAfter) {
  const PassEvent run = Event(PassEventKind::MoverRun, 1, 300, 96);
  Mix({run});
  Mix({run});
  EXPECT_EQ(Playing(), 1) << "one voice for one mover";
  Mix({});
  EXPECT_GT(std::abs(sound.Mix[0]), std::abs(sound.Mix[PassMixLength - 2])) << "it fades in the pass";
  EXPECT_EQ(Playing(), 0);
}

TEST_F(MixerTest, VolumeAndMuteScaleTheMix) {
  const PassEvent click = Event(PassEventKind::SwitchUse, 1, 288, 96);
  Mix({click});
  const int16_t full = sound.Mix[0];
  ASSERT_NE(full, 0);
  sound = SoundState{};
  SetUp();
  sound.Volume = 50;
  Mix({click});
  EXPECT_EQ(sound.Mix[0], full * 50 / 100);
  sound.Muted = true;
  Mix({});
  for (int16_t s : sound.Mix) ASSERT_EQ(s, 0);
  EXPECT_EQ(Playing(), 1) << "muted voices play on";
}

TEST_F(MixerTest, TheMuteKeyTurnsTheSoundOffAndOn) {
  KeyboardState keys;
  keys.Presses[ScanMute] = 1;
  TakeSoundKeys(sound, keys);
  EXPECT_TRUE(sound.Muted);
  keys.Presses[ScanMute] = 2;
  TakeSoundKeys(sound, keys);
  EXPECT_TRUE(sound.Muted) << "two presses in a pass leave it as it was";
  keys.Presses[ScanMute] = 1;
  TakeSoundKeys(sound, keys);
  EXPECT_FALSE(sound.Muted);
}

TEST_F(MixerTest, ALoudPileIsClippedNotWrapped) {
  for (auto& clip : sound.Bank.Clips) clip.assign(4 * SamplesPerPass, 32767);
  Mix(std::vector<PassEvent>(MaxVoices, Event(PassEventKind::Landing, 1, 288, 96, 12)));
  for (int16_t s : sound.Mix) ASSERT_EQ(s, 32767);
}

}  // namespace
