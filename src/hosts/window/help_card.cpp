#include "hosts/window/help_card.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cstring>

#include "render/view_geometry.h"
#include "shell/font.h"
#include "shell/text.h"

namespace {

constexpr uint8_t Ink = 15;   // the text's colours
constexpr uint8_t Paper = 1;
constexpr int GlyphRows = 7;
constexpr int LineRows = GlyphRows + 1;  // so that every control fits the classic view
constexpr int Margin = 4;
constexpr int LabelWidth = 84;  // classic pixels
constexpr int ButtonsWidth = 72;

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string KeysOf(const KeyBindings& keys, Control control) {
  std::vector<std::string> names;
  // SDL's "," and "." are hard to see on their own.
  for (SDL_Scancode key : keys.KeysOf(control))
    names.emplace_back(key == SDL_SCANCODE_COMMA    ? "Comma"
                       : key == SDL_SCANCODE_PERIOD ? "Period"
                                                    : SDL_GetScancodeName(key));
  return names.empty() ? "-" : Joined(names);
}

// Empty means no controller, and "-" a controller with nothing bound to the slot. The two must
// stay apart, because DrawHelpCard gives up the column only when every line's text is empty.
std::string ButtonsOf(const PadBindings* pad, int slot) {
  if (pad == nullptr) return {};
  std::vector<std::string> names;
  for (SDL_GameControllerButton b : pad->ButtonsOf(slot)) names.emplace_back(SDL_GameControllerGetStringForButton(b));
  return names.empty() ? "-" : Joined(names);
}

int TextWidth(const std::string& text) {
  int width = 0;
  // Taken as unsigned, a byte above 127 does not turn into a negative number here.
  for (unsigned char c : text) width += GlyphAdvance(c);
  return width;
}

// The text cut to fit the width, with ".." where it was cut.
std::string Fitted(std::string text, int width) {
  if (TextWidth(text) <= width) return text;
  while (!text.empty() && TextWidth(text + "..") > width) text.pop_back();
  // The loop measures the text with its dots, so they fit too; at worst only the dots are left.
  return text + "..";
}

// Both ends belong to the box: left 4 to right 7 fills four bytes a row.
void FillBox(const Frame& frame, int left, int top, int right, int bottom, uint8_t colour) {
  for (int y = top; y <= bottom; ++y) std::memset(frame.Row(y) + left, colour, right - left + 1);
}

}  // namespace

std::vector<HelpLine> HelpCardLines(const KeyBindings& keys, const PadBindings* pad, bool keysAccelerate) {
  const std::pair<const char*, Control> rows[] = {
      {"walk forward", Control::Forward},     {"walk back", Control::Back},
      {"turn left", Control::TurnLeft},       {"turn right", Control::TurnRight},
      {"sidestep left", Control::StrafeLeft}, {"sidestep right", Control::StrafeRight},
      {"run (hold)", Control::Run},           {"look up", Control::LookUp},
      {"look down", Control::LookDown},       {"level the view", Control::LevelView},
      {"door, switch", Control::Use},
  };
  std::vector<HelpLine> lines;
  // The column's head says how the walk and turn keys take speed, so that
  // every control fits the classic view.
  lines.push_back({"F1: controls", keysAccelerate ? "keys, speeding up" : "keys, at full speed", pad ? "controller" : ""});
  for (const auto& [label, control] : rows) {
    std::string buttons = ButtonsOf(pad, static_cast<int>(control));
    // The right stick looks, whatever the buttons do.
    if (buttons == "-" && (control == Control::LookUp || control == Control::LookDown)) buttons = "right stick";
    // Alt with a turn key sidesteps too: said on the sidestep's own line, so
    // that every control fits the classic view.
    lines.push_back({label, KeysOf(keys, control) + (control == Control::StrafeRight ? "; Alt+turn" : ""), buttons});
  }
  lines.push_back({"mute the sound", "M", ""});
  lines.push_back({"quit", "Esc", ButtonsOf(pad, PadQuit)});
  lines.push_back({"mouse", "turns and walks; buttons: speed", ""});
  lines.push_back({"map", "Tab; on it R north up, - = zoom", ""});
  lines.push_back({"fullscreen", "F11, Alt+Enter; F12 screenshot", ""});
  return lines;
}

void DrawHintLine(const Frame& frame) {
  const ViewGeometry g = GeometryFor(frame.Width, frame.Height);
  const int n = g.Detail;
  // Colour 1 is the screen's ground, on which the engine draws its lines.
  FillBox(frame, 0, g.CreditRow2, frame.Width - 1, g.CreditRow2 + GlyphRows * n - 1, Paper);
  DrawText(frame, g.TextColumn, g.CreditRow2, WindowHintLine, n);
}

void DrawHelpCard(const Frame& frame, const std::vector<HelpLine>& lines) {
  const ViewGeometry g = GeometryFor(frame.Width, frame.Height);
  const int n = g.Detail;
  const bool withButtons =
      std::any_of(lines.begin(), lines.end(), [](const HelpLine& l) { return !l.Buttons.empty(); });
  // The last line needs no gap below it, hence the 2 taken off. The 15 lines of HelpCardLines make
  // 15 * 9 + 8 - 2 = 141 classic pixels.
  const int height = static_cast<int>(lines.size()) * LineRows + 2 * Margin - 2;
  // A card taller than the view starts at the view's top and, by the next line, ends at its
  // bottom.
  const int top = std::max<int>(g.ViewTop, (g.ViewTop + g.ViewBottom + 1) / 2 - height * n / 2);
  const int bottom = std::min<int>(g.ViewBottom, top + height * n - 1);
  const int left = g.ViewLeft + Margin * n;
  const int right = g.ViewRight - Margin * n;
  // The paper goes over the ink and is smaller by n on each side, which leaves the border. The
  // margin keeps the ink's outer edge inside the view.
  FillBox(frame, left - n, top, right + n, bottom, Ink);  // a border of one classic pixel
  FillBox(frame, left, top + n, right, bottom - n, Paper);
  // Back to classic pixels: at n = 2 a box 600 wide has 300 - 8 = 292 inside. The keys then get
  // 292 - 84 - 72 = 136 beside a button column, or 208 without one.
  const int inner = (right - left + 1) / n - 2 * Margin;
  const int keysWidth = inner - LabelWidth - (withButtons ? ButtonsWidth : 0);
  int y = top + Margin * n;
  for (const HelpLine& line : lines) {
    // A glyph's 7 rows must end above the border; in a low view the lines that do not fit are left
    // out.
    if (y + 7 * n > bottom - n) break;
    const int x = left + Margin * n;
    // Positions are multiplied by n but the widths given to Fitted are not, as it measures in
    // classic pixels. The 3 taken off keep a gap before the next column.
    DrawText(frame, static_cast<int16_t>(x), static_cast<int16_t>(y), Fitted(line.Label, LabelWidth - 3), n);
    // A line without buttons may run on into their column.
    const int keysRoom = line.Buttons.empty() ? inner - LabelWidth : keysWidth - 3;
    DrawText(frame, static_cast<int16_t>(x + LabelWidth * n), static_cast<int16_t>(y), Fitted(line.Keys, keysRoom), n);
    if (!line.Buttons.empty())
      DrawText(frame, static_cast<int16_t>(x + (LabelWidth + keysWidth) * n), static_cast<int16_t>(y),
               Fitted(line.Buttons, ButtonsWidth), n);
    y += LineRows * n;
  }
}
