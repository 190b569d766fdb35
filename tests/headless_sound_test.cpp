// The run's sound headless: --audio writes the engine's mix, the same for the
// same walk, with the picture, status lines and console text of a run
// without sound; --volume, --no-sound, the mute key and bad sound files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/sound_bank.h"
#include "sound/sound_format.h"
#include "sound/wav_file.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int Passes = 1050;  // 30 seconds

class HeadlessSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeDataDir();
    AddSounds(dir_);
    WriteFile(dir_ + "/walk.txt", ReadFile(std::string(ROOMWALK_SOURCE_DIR) + "/tests/walks/builtin.walk"));
  }

  RunResult Walk(const std::string& audio, std::vector<std::string> extra = {}, int passes = Passes) {
    std::vector<std::string> args = {
        "--headless",      "--script", "walk.txt", "--frames", std::to_string(passes), "--status",
        audio + ".status", "--dump",   "last",     "--out",    audio + ".frames"};
    if (!audio.empty()) args.insert(args.end(), {"--audio", audio});
    args.insert(args.end(), extra.begin(), extra.end());
    return RunRoomwalk(args, dir_);
  }

  WavSound Read(const std::string& name) {
    const std::string bytes = ReadFile(dir_ + "/" + name);
    WavSound wav;
    std::string problem;
    EXPECT_TRUE(ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav, problem)) << problem;
    return wav;
  }

  std::string dir_;
};

TEST_F(HeadlessSoundTest, TheAudioFileHoldsEveryPassAndTheSameWalkGivesTheSameBytes) {
  ASSERT_EQ(Walk("a.wav").ExitCode, 0);
  ASSERT_EQ(Walk("b.wav", {"--threads", "3", "--detail", "2"}).ExitCode, 0);
  const WavSound a = Read("a.wav");
  EXPECT_EQ(a.Rate, SampleRate);
  EXPECT_EQ(a.Channels, 2);
  EXPECT_EQ(a.Bits, 16);
  EXPECT_EQ(a.Samples.size(), static_cast<size_t>(Passes) * PassMixLength);
  EXPECT_EQ(ReadFile(dir_ + "/a.wav"), ReadFile(dir_ + "/b.wav")) << "the picture's size and threads change nothing";
}

// As a player hears it: no clipping, and loud enough to hear without being loud.
TEST_F(HeadlessSoundTest, AThirtySecondWalkIsHeardWithHeadroom) {
  ASSERT_EQ(Walk("walk.wav").ExitCode, 0);
  const WavSound wav = Read("walk.wav");
  int peak = 0;
  double squares = 0;
  for (int16_t s : wav.Samples) {
    peak = std::max(peak, std::abs(int{s}));
    squares += static_cast<double>(s) * s;
  }
  const double rms = std::sqrt(squares / static_cast<double>(wav.Samples.size())) / 32768;
  EXPECT_LT(peak, 32767 * 9 / 10);
  EXPECT_GT(peak, 32767 / 10);
  EXPECT_GT(rms, 0.005);
  EXPECT_LT(rms, 0.15);
}

TEST_F(HeadlessSoundTest, SoundOnOrOffTheRunLooksAndReadsTheSame) {
  const RunResult on = Walk("on.wav");
  const RunResult off = Walk("off.wav", {"--no-sound"});
  ASSERT_EQ(on.ExitCode, 0) << on.Err;
  ASSERT_EQ(off.ExitCode, 0) << off.Err;
  EXPECT_EQ(on.Out, off.Out);
  EXPECT_EQ(ReadFile(dir_ + "/on.wav.status"), ReadFile(dir_ + "/off.wav.status"));
  const std::string frame = "/frame-" + std::string("00") + std::to_string(Passes) + ".raw";
  const std::string picture = ReadFile(dir_ + "/on.wav.frames" + frame);
  EXPECT_FALSE(picture.empty());
  EXPECT_EQ(picture, ReadFile(dir_ + "/off.wav.frames" + frame));
  const WavSound silent = Read("off.wav");
  EXPECT_EQ(silent.Samples.size(), static_cast<size_t>(Passes) * PassMixLength);
  for (int16_t s : silent.Samples) ASSERT_EQ(s, 0);
}

TEST_F(HeadlessSoundTest, VolumeScalesEverySample) {
  ASSERT_EQ(Walk("full.wav", {}, 300).ExitCode, 0);
  ASSERT_EQ(Walk("half.wav", {"--volume", "50"}, 300).ExitCode, 0);
  const WavSound full = Read("full.wav");
  const WavSound half = Read("half.wav");
  ASSERT_EQ(full.Samples.size(), half.Samples.size());
  bool heard = false;
  for (size_t i = 0; i < full.Samples.size(); ++i) {
    ASSERT_EQ(half.Samples[i], full.Samples[i] * 50 / 100) << i;
    heard = heard || full.Samples[i] != 0;
  }
  EXPECT_TRUE(heard);
  EXPECT_EQ(Walk("loud.wav", {"--volume", "101"}).ExitCode, 2);
}

TEST_F(HeadlessSoundTest, TheMuteKeySilencesFromTheNextPassAndAgainBringsItBack) {
  WriteFile(dir_ + "/walk.txt", "1 press 72\n60 press 50\n61 release 50\n120 press 50\n121 release 50\n");
  ASSERT_EQ(Walk("mute.wav", {}, 200).ExitCode, 0);
  const WavSound wav = Read("mute.wav");
  auto passHeard = [&](int pass) {
    for (int i = 0; i < PassMixLength; ++i)
      if (wav.Samples[static_cast<size_t>((pass - 1) * PassMixLength + i)] != 0) return true;
    return false;
  };
  // The lift hums in every pass that is not muted.
  EXPECT_TRUE(passHeard(60));
  for (int pass = 61; pass <= 120; ++pass) EXPECT_FALSE(passHeard(pass)) << pass;
  EXPECT_TRUE(passHeard(121));
}

TEST_F(HeadlessSoundTest, ASoundFileThatCannotBeReadIsOneWarningAndTheRunGoesOn) {
  WriteFile(dir_ + "/landing.wav", "not a wave");
  const RunResult run = Walk("", {}, 10);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err,
            "roomwalk: warning: cannot play the sound landing.wav: it is not a WAV file (no RIFF WAVE "
            "header); it stays silent\n");
}

TEST_F(HeadlessSoundTest, AnAudioFileThatCannotBeWrittenEndsWithTheOutputCode) {
  const RunResult run = RunRoomwalk({"--headless", "--frames", "10", "--audio", "no/such/folder/a.wav"}, dir_);
  EXPECT_EQ(run.ExitCode, 3);
  EXPECT_EQ(run.Err.rfind("roomwalk: cannot write the audio file no/such/folder/a.wav: ", 0), 0u) << run.Err;
  EXPECT_FALSE(fs::exists(dir_ + "/no"));
}

// The audio file respects what stands at its name: a link is written
// through, a FIFO or a device is refused (its lengths come last) and stays.
TEST_F(HeadlessSoundTest, TheAudioFileFollowsALinkAndRefusesADevice) {
  fs::create_directory(dir_ + "/kept");
  fs::create_symlink("kept/sound.wav", dir_ + "/a.wav");
  const RunResult linked = RunRoomwalk({"--headless", "--frames", "5", "--audio", "a.wav"}, dir_);
  ASSERT_EQ(linked.ExitCode, 0) << linked.Err;
  EXPECT_TRUE(fs::is_symlink(dir_ + "/a.wav"));
  EXPECT_EQ(ReadFile(dir_ + "/kept/sound.wav").substr(0, 4), "RIFF");
  for (const char* device : {"/dev/null", "/dev/full"}) {
    const RunResult run = RunRoomwalk({"--headless", "--frames", "5", "--audio", device}, dir_);
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_EQ(run.Err, "roomwalk: cannot write the audio file " + std::string(device) +
                           ": not a regular file (a WAV file's lengths are written at its end)\n");
    EXPECT_TRUE(fs::is_character_file(device));
  }
}

TEST_F(HeadlessSoundTest, NoHalfFileIsLeftBehind) {
  // A run ended by a failing status file leaves no audio file and no temporary.
  const RunResult run =
      RunRoomwalk({"--headless", "--frames", "50", "--audio", "a.wav", "--status", "/dev/full"}, dir_);
  EXPECT_EQ(run.ExitCode, 3);
  EXPECT_FALSE(fs::exists(dir_ + "/a.wav"));
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find(".a.wav"), std::string::npos) << entry.path();
}

}  // namespace
