#include "shell/status_line.h"

#include <cmath>

#include "platform/platform.h"
#include "render/render.h"
#include "shell/text.h"
#include "world/viewer.h"

int16_t AngleField(uint8_t angle) {
  // A full turn spans 180 units, so 64 gives 45, and 32 gives 22.5, which rounds to 22.
  return static_cast<int16_t>(std::nearbyint(angle * 180.0 / 256.0));
}

int16_t TimeField(int32_t tickDifference) {
  // Multiplied as unsigned, so a large difference wraps where a signed product would overflow with
  // undefined behaviour.
  const int32_t hundredths = static_cast<int32_t>(static_cast<uint32_t>(tickDifference) * 100u);
  const double rounded = std::nearbyint(hundredths / TicksPerSecond);
  // Keeps the low 16 bits: 40000 hundredths read as -25536.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(rounded)));
}

void DrawStatusLine(StatusLineState& status, const Viewer& v, const Renderer& r, int32_t now,
                    const Frame& screen) {
  ShortString& s = status.StatusLine;
  s.Clear();
  s.Append("Room:").Append(IntToStr(v.CurrentRoom));
  s.Append(" C:").Append(IntToStr(r.CounterC));
  s.Append(" P:").Append(IntToStr(r.RoomsDrawn));
  s.Append(" - X:").Append(IntToStr(v.PlayerX));
  s.Append(" Y:").Append(IntToStr(v.PlayerY));
  s.Append(" H:").Append(IntToStr(v.PlayerZ));
  s.Append(" G:").Append(IntToStr(v.FallSpeed));
  s.Append(" A:").Append(IntToStr(AngleField(v.Angle)));
  s.Append(" V:").Append(IntToStr(v.Pitch));
  s.Append(" T:").Append(IntToStr(TimeField(TickDifference(now, status.StatusTicks))));
  const char spinner = static_cast<char>(SpinnerChars[status.SpinnerIndex]);
  s.Append(" ").Append(std::string_view(&spinner, 1)).Append("  ");
  DrawText(screen, r.Geometry.TextColumn, r.Geometry.StatusRow, s.View(), r.Geometry.Detail);
}

std::string StatusLineText(std::string_view line) {
  std::string text(line);
  for (char& c : text) {
    // Where char is signed, code 179 is negative and would not match without the cast.
    if (static_cast<uint8_t>(c) == 179) c = '|';
    if (static_cast<uint8_t>(c) == 196) c = '-';
  }
  return text;
}
