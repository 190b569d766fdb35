#include "shell/status_line.h"

#include <cmath>

#include "platform/platform.h"
#include "render/render.h"
#include "shell/text.h"
#include "world/level.h"

const uint8_t SpinnerChars[4] = {179, 47, 196, 92};
uint8_t SpinnerIndex;
int32_t StatusTicks;
ShortString StatusLine;

int16_t AngleField(uint8_t angle) {
  return static_cast<int16_t>(std::nearbyint(angle * 180.0 / 256.0));
}

int16_t TimeField(int32_t tickDifference) {
  const int32_t hundredths = static_cast<int32_t>(static_cast<uint32_t>(tickDifference) * 100u);
  const double rounded = std::nearbyint(hundredths / TicksPerSecond);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(rounded)));
}

void DrawStatusLine() {
  ShortString& s = StatusLine;
  s.Clear();
  s.Append("Room:").Append(IntToStr(CurrentRoom));
  s.Append(" C:").Append(IntToStr(CounterC));
  s.Append(" P:").Append(IntToStr(RoomsDrawn));
  s.Append(" - X:").Append(IntToStr(PlayerX));
  s.Append(" Y:").Append(IntToStr(PlayerY));
  s.Append(" H:").Append(IntToStr(PlayerZ));
  s.Append(" G:").Append(IntToStr(FallSpeed));
  s.Append(" A:").Append(IntToStr(AngleField(Angle)));
  s.Append(" V:").Append(IntToStr(Pitch));
  s.Append(" T:").Append(IntToStr(TimeField(TickDifference(ReadTicks(), StatusTicks))));
  const char spinner = static_cast<char>(SpinnerChars[SpinnerIndex]);
  s.Append(" ").Append(std::string_view(&spinner, 1)).Append("  ");
  DrawText(1, 192, s.View());
}

std::string StatusLineText() {
  std::string text(StatusLine.View());
  for (char& c : text) {
    if (static_cast<uint8_t>(c) == 179) c = '|';
    if (static_cast<uint8_t>(c) == 196) c = '-';
  }
  return text;
}

void ResetStatusLine() {
  SpinnerIndex = 0;
  StatusTicks = 0;
  StatusLine.Clear();
}
