// F1's card: the bindings as they are, drawn inside the view window only.
#ifdef ROOMWALK_HAVE_SDL
#include "hosts/window/help_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/view_geometry.h"
#include "shell/text.h"

namespace {

// Gives the first line with this label, or null when there is none. The pointer leads into the
// vector passed in, so that vector has to outlive it.
const HelpLine* LineFor(const std::vector<HelpLine>& lines, const std::string& label) {
  for (const HelpLine& line : lines)
    if (line.Label == label) return &line;
  return nullptr;
}

TEST(HelpCardTest, ListsTheBindingsAsTheyAre) {
  KeyBindings keys;
  std::string error;
  ASSERT_TRUE(keys.Bind(Control::Forward, "I", error)) << error;
  ASSERT_TRUE(keys.Bind(Control::Run, "", error)) << error;
  const std::vector<HelpLine> plain = HelpCardLines(keys, nullptr, true);
  ASSERT_NE(LineFor(plain, "walk forward"), nullptr);
  EXPECT_EQ(LineFor(plain, "walk forward")->Keys, "I");
  EXPECT_EQ(LineFor(plain, "sidestep left")->Keys, "Comma");
  EXPECT_EQ(LineFor(plain, "run (hold)")->Keys, "-") << "a control without keys";
  ASSERT_NE(LineFor(plain, "mute the sound"), nullptr);
  EXPECT_EQ(LineFor(plain, "mute the sound")->Keys, "M");
  EXPECT_TRUE(std::all_of(plain.begin(), plain.end(), [](const HelpLine& l) { return l.Buttons.empty(); }))
      << "no controller column without a controller";

  PadBindings pad;
  ASSERT_TRUE(pad.Bind(PadQuit, "back, start", error)) << error;
  const std::vector<HelpLine> withPad = HelpCardLines(keys, &pad, false);
  EXPECT_EQ(LineFor(withPad, "level the view")->Buttons, "a");
  EXPECT_EQ(LineFor(withPad, "quit")->Buttons, "back, start");
  EXPECT_EQ(LineFor(withPad, "look up")->Buttons, "right stick") << "without buttons of its own";
  EXPECT_EQ(LineFor(withPad, "sidestep right")->Buttons, "rightshoulder");
  EXPECT_EQ(withPad.front().Keys, "keys, at full speed") << "without acceleration";
  EXPECT_EQ(plain.front().Keys, "keys, speeding up");
}

// Every control a player meets is on the card: the map's keys, the mouse,
// Alt+Enter, and how F1 takes it away.
TEST(HelpCardTest, ListsEveryControl) {
  const std::vector<HelpLine> lines = HelpCardLines(KeyBindings(), nullptr, true);
  std::string text;
  for (const HelpLine& line : lines) text += line.Label + " " + line.Keys + "\n";
  for (const char* shown : {"F1", "Esc", "Tab", "R north up", "- = zoom", "mouse", "Alt+Enter", "F11", "F12",
                            "Alt+turn", "run (hold)", "look up", "level the view"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " is not on the card:\n" << text;
}

// Each line fits the view at every size: without the last line the card
// looks otherwise, so the last line is drawn and not cut off.
TEST(HelpCardTest, EveryLineIsDrawn) {
  const PadBindings pad;
  for (const auto& [width, height] : {std::pair{320, 200}, std::pair{854, 400}, std::pair{1280, 800}}) {
    for (const PadBindings* withPad : {static_cast<const PadBindings*>(nullptr), &pad}) {
      const std::vector<HelpLine> all = HelpCardLines(KeyBindings(), withPad, true);
      std::vector<HelpLine> fewer = all;
      fewer.pop_back();
      std::vector<uint8_t> whole(static_cast<size_t>(width) * height), cut(whole.size());
      DrawHelpCard(Frame{whole.data(), width, height, width}, all);
      DrawHelpCard(Frame{cut.data(), width, height, width}, fewer);
      EXPECT_NE(whole, cut) << width << "x" << height << ": the last line, " << all.back().Label << ", is not drawn";
    }
  }
}

// The window's hint line takes the second credit line's rows, whatever they
// held, and nothing else: at the classic size and at finer detail.
TEST(HelpCardTest, TheHintLineNamesF1InPlaceOfTheSecondCreditLine) {
  EXPECT_NE(std::string(WindowHintLine).find("F1"), std::string::npos);
  for (const auto& [width, height] : {std::pair{320, 200}, std::pair{854, 400}}) {
    const ViewGeometry g = GeometryFor(width, height);
    const int n = g.Detail;
    std::vector<uint8_t> before(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint8_t>(40 + i % 7);
    std::vector<uint8_t> pixels = before;
    DrawHintLine(Frame{pixels.data(), width, height, width});
    // What the line alone draws on the screen's ground.
    std::vector<uint8_t> alone(before.size(), 1);
    DrawText(Frame{alone.data(), width, height, width}, g.TextColumn, g.CreditRow2, WindowHintLine, n);
    for (int y = 0; y < height; ++y) {
      const bool band = y >= g.CreditRow2 && y < g.CreditRow2 + 7 * n;
      for (int x = 0; x < width; ++x) {
        const size_t i = static_cast<size_t>(y) * width + x;
        ASSERT_EQ(pixels[i], band ? alone[i] : before[i]) << width << "x" << height << " at " << x << "," << y;
      }
    }
  }
}

// At the classic size and at finer detail: the card covers the middle of
// the view, with its text in the font's two colours, and leaves every row
// outside the view window and the columns beside it as they were.
TEST(HelpCardTest, DrawsInsideTheViewWindowOnly) {
  for (const auto& [width, height] : {std::pair{320, 200}, std::pair{854, 400}}) {
    const ViewGeometry g = GeometryFor(width, height);
    std::vector<uint8_t> before(static_cast<size_t>(width) * height);
    // The background runs through 40 to 46. It never holds 15, so a pixel of 15 found later was
    // drawn by the card.
    for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint8_t>(40 + i % 7);
    std::vector<uint8_t> pixels = before;
    KeyBindings keys;
    std::string error;
    ASSERT_TRUE(keys.Bind(Control::Back, "Down, S, Keypad 2, Left Ctrl, Right Ctrl, Space, Tab", error))
        << "a long list, cut to fit";
    DrawHelpCard(Frame{pixels.data(), width, height, width}, HelpCardLines(keys, nullptr, true));
    int inks = 0, changed = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const size_t i = static_cast<size_t>(y) * width + x;
        const bool inView = y >= g.ViewTop && y <= g.ViewBottom && x >= g.ViewLeft && x <= g.ViewRight;
        if (!inView) {
          // The assertion stops at the first stray pixel; an expectation could report thousands of
          // them.
          ASSERT_EQ(pixels[i], before[i]) << width << "x" << height << " at " << x << "," << y;
        }
        changed += pixels[i] != before[i];
        inks += pixels[i] == 15;
      }
    // Both edges belong to the view, hence the 1 added to each difference.
    const int viewPixels = (g.ViewBottom - g.ViewTop + 1) * (g.ViewRight - g.ViewLeft + 1);
    EXPECT_GT(changed, viewPixels * 8 / 10) << "the card covers most of the view";
    // Text enlarged by Detail in both directions covers Detail squared times as many pixels, so
    // the least count grows with the square.
    EXPECT_GT(inks, 2000 * g.Detail * g.Detail) << "its text is drawn";
    // The long key list bound above is what could push text this far: the view's last column must
    // hold no ink in any row.
    for (int y = g.ViewTop; y <= g.ViewBottom; ++y)
      EXPECT_NE(pixels[static_cast<size_t>(y) * width + g.ViewRight], 15) << "no text runs past the card";
  }
}

}  // namespace
#endif
