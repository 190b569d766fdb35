// A seeded random mutation run of the script reader: the kept inputs (among
// them every input that ever broke it) and mutations of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "fuzz/script_checks.h"
#include "test_support.h"

namespace {

constexpr int Mutations = 200000;

std::vector<std::string> KeptInputs() {
  std::vector<std::string> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(ROOMWALK_SOURCE_DIR "/tests/fuzz/script_inputs"))
    inputs.push_back(ReadFile(entry.path().string()));
  return inputs;
}

// Pieces that reach the reader's corners: signs, comments, line ends, the
// byte-order mark, numbers at and past their ranges.
const char* const Pieces[] = {"-",     "+",     "#",    "\n",         "\r",         "\t",    " ",       "\xEF\xBB\xBF",
                              "0",     "FF",    "-F",   "100",        "127",        "128",   "32767",   "-32768",
                              "32768", "255",   "256",  "2147483647", "2147483648", "press", "release", "bytes",
                              "mouse", "\x1b[", "\x00", "\x9b"};

std::string Mutate(std::string text, std::mt19937& random) {
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int e = 0; e < edits; ++e) {
    const size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    switch (random() % 4) {
      case 0:
        if (at < text.size()) text[at] = static_cast<char>(random());
        break;
      case 1:
        if (at < text.size()) text.erase(at, 1 + random() % 8);
        break;
      case 2: {
        const std::string piece = Pieces[random() % std::size(Pieces)];
        text.insert(at, piece.empty() ? std::string(1, '\0') : piece);
        break;
      }
      default:
        text.insert(at, text.substr(random() % (text.size() + 1), random() % 16));
        break;
    }
  }
  return text;
}

TEST(ScriptFuzzTest, KeptInputsAndTheirMutationsGetASoundAnswer) {
  const std::vector<std::string> inputs = KeptInputs();
  ASSERT_FALSE(inputs.empty());
  for (const std::string& input : inputs) EXPECT_EQ(CheckScriptReader(input), "") << input;
  std::mt19937 random(20261223);
  for (int i = 0; i < Mutations; ++i) {
    const std::string text = Mutate(inputs[random() % inputs.size()], random);
    const std::string problem = CheckScriptReader(text);
    ASSERT_EQ(problem, "") << "mutation " << i << " of the run, input: " << ::testing::PrintToString(text);
  }
}

}  // namespace
