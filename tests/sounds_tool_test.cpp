// roomwalk-sounds: a person's own WAV file in a sound's place, as the clip
// the engine plays; what a folder holds; the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sound/sound_bank.h"
#include "sound/sound_format.h"
#include "sound/wav_file.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

WavSound ReadSound(const std::string& path) {
  const std::string bytes = ReadFile(path);
  WavSound wav;
  std::string problem;
  EXPECT_TRUE(ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav, problem))
      << path << ": " << problem;
  return wav;
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class SoundsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeDataDir();
    AddSounds(dir_);
  }
  RunResult Tool(const std::vector<std::string>& args) { return RunProgram(ROOMWALK_SOUNDS, args, dir_); }

  std::string dir_;
};

TEST_F(SoundsToolTest, ReplaceMakesTheEnginesClipOfAStereoFileAtAnotherRate) {
  std::vector<int16_t> stereo;
  for (int i = 0; i < 2205; ++i) {
    stereo.push_back(static_cast<int16_t>((i % 50) * 400 - 10000));
    stereo.push_back(static_cast<int16_t>(-(i % 30) * 300));
  }
  WriteFile(dir_ + "/mine.wav", Bytes(WavBytes(stereo.data(), stereo.size(), 22050, 2)));
  const RunResult run = Tool({"replace", ".", "landing", "mine.wav"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "wrote ./landing.wav (0.100 s)\n");
  const WavSound mine = ReadSound(dir_ + "/mine.wav");
  const WavSound landing = ReadSound(dir_ + "/landing.wav");
  EXPECT_EQ(landing.Rate, SampleRate);
  EXPECT_EQ(landing.Channels, 1);
  EXPECT_EQ(landing.Samples, EngineClip(mine));
  ASSERT_EQ(landing.Samples.size(), 4409u);
  // Every second sample lies between two of the file's; the others are its own.
  EXPECT_EQ(landing.Samples[0], (stereo[0] + stereo[1]) / 2);
  EXPECT_EQ(landing.Samples[2], (stereo[2] + stereo[3]) / 2);
  EXPECT_EQ(landing.Samples[1], (landing.Samples[0] + landing.Samples[2]) / 2);
}

TEST_F(SoundsToolTest, ListShowsEachSoundsLengthOrWhyItIsSilent) {
  fs::remove(dir_ + "/switch.wav");
  WriteFile(dir_ + "/bump.wav", "RIFF");
  const RunResult run = Tool({"list", "."});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("landing     0.450 s\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("switch      missing: silent\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("bump        silent: it is not a WAV file (no RIFF WAVE header)\n"), std::string::npos)
      << run.Out;
}

TEST_F(SoundsToolTest, RefusalsLeaveTheSoundAsItWas) {
  const std::string before = ReadFile(dir_ + "/landing.wav");
  WriteFile(dir_ + "/text.wav", "not a sound");
  std::vector<uint8_t> floats = WavBytes(nullptr, 0, 44100, 1);
  floats[20] = 3;  // IEEE floating-point samples
  WriteFile(dir_ + "/floats.wav", Bytes(floats));
  std::vector<int16_t> long_(static_cast<size_t>(8000) * (MaxClipSeconds + 1), 1);
  WriteFile(dir_ + "/long.wav", Bytes(WavBytes(long_.data(), long_.size(), 8000, 1)));
  const struct {
    std::vector<std::string> Args;
    int Code;
    std::string Err;
  } cases[] = {
      {{"replace", ".", "thud", "text.wav"},
       2,
       "roomwalk-sounds: there is no sound named 'thud' (see roomwalk-sounds --help)\n"},
      {{"replace", ".", "landing", "text.wav"},
       1,
       "roomwalk-sounds: text.wav: it is not a WAV file (no RIFF WAVE header)\n"},
      {{"replace", ".", "landing", "floats.wav"},
       1,
       "roomwalk-sounds: floats.wav: it is not PCM (compressed or floating-point samples)\n"},
      {{"replace", ".", "landing", "long.wav"},
       1,
       "roomwalk-sounds: long.wav: it is longer than the 10 seconds a sound may last\n"},
      {{"replace", ".", "landing", "none.wav"}, 1, "roomwalk-sounds: none.wav: No such file or directory\n"},
      {{"replace", "."},
       2,
       "roomwalk-sounds: replace needs a data folder, a sound's name and a WAV file (see roomwalk-sounds --help)\n"},
      {{"play"}, 2, "roomwalk-sounds: unknown command 'play': list, replace or remove (see roomwalk-sounds --help)\n"},
  };
  for (const auto& c : cases) {
    const RunResult run = Tool(c.Args);
    EXPECT_EQ(run.ExitCode, c.Code) << c.Args[0];
    EXPECT_EQ(run.Err, c.Err) << "one line";
  }
  EXPECT_EQ(ReadFile(dir_ + "/landing.wav"), before);
}

TEST_F(SoundsToolTest, RemoveLeavesTheSoundSilentAndMakedataBringsItBack) {
  const std::string before = ReadFile(dir_ + "/lift-hum.wav");
  ASSERT_EQ(Tool({"remove", ".", "lift-hum"}).ExitCode, 0);
  EXPECT_FALSE(fs::exists(dir_ + "/lift-hum.wav"));
  EXPECT_EQ(Tool({"remove", ".", "lift-hum"}).ExitCode, 1);
  ASSERT_EQ(RunProgram(ROOMWALK_MAKEDATA, {"--sounds", "."}, dir_).ExitCode, 0);
  EXPECT_EQ(ReadFile(dir_ + "/lift-hum.wav"), before);
}

}  // namespace
