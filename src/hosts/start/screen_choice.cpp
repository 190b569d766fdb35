/*
 * Turns the text of a shape or size into a ScreenChoice, and that into a geometry. Both readers
 * parse into local numbers and write to the choice only after the last check has passed, so a
 * refused text leaves it unchanged.
 */
#include "hosts/start/screen_choice.h"

#include "platform/number_text.h"

namespace {

bool SplitPair(const std::string& text, char separator, int& a, int& b) {
  const size_t at = text.find(separator);
  return at != std::string::npos && ParseNumber(std::string_view(text).substr(0, at), a) &&
         ParseNumber(std::string_view(text).substr(at + 1), b);
}

}  // namespace

bool TakeAspect(const std::string& text, ScreenChoice& choice, std::string& why) {
  int w = 0, h = 0;
  // The cap of 1000 keeps the products below small, at most 32000.
  if (!SplitPair(text, ':', w, h) || w < 1 || h < 1 || w > 1000 || h > 1000) {
    why = "not a shape W:H";
    return false;
  }
  // Cross-multiplied to stay in whole numbers: 16:9 compares 48 with 36 and 144 with 288, so it
  // passes.
  if (w * 3 < h * 4 || w * 9 > h * 32) {
    why = w * 3 < h * 4 ? "narrower than 4:3" : "wider than 32:9";
    return false;
  }
  choice.AspectW = w;
  choice.AspectH = h;
  return true;
}

bool TakeRenderSize(const std::string& text, ScreenChoice& choice, std::string& why) {
  int w = 0, h = 0;
  if (!SplitPair(text, 'x', w, h)) {
    why = "not a size WxH";
    return false;
  }
  // Whole division: 450 rows give detail 2, and the width must then be at least 640.
  const int detail = h / ClassicRows;
  if (detail < 1 || detail > MaxDetail) {
    why = "the height must be 200 to " + std::to_string(ClassicRows * (MaxDetail + 1) - 1) +
          " rows: 200 a detail, up to " + std::to_string(MaxDetail);
    return false;
  }
  const int narrowest = ClassicColumns * detail, widest = WidthForAspect(detail, 32, 9);
  if (w < narrowest || w > widest) {
    why = "at " + std::to_string(h) + " rows the width must be " + std::to_string(narrowest) + " to " +
          std::to_string(widest);
    return false;
  }
  choice.Width = w;
  choice.Height = h;
  return true;
}

ViewGeometry ChosenGeometry(const ScreenChoice& choice) {
  // A size given outright wins over Detail and the aspect.
  if (choice.Width > 0) return GeometryFor(choice.Width, choice.Height);
  const int width = WidthForAspect(choice.Detail, choice.AspectW, choice.AspectH);
  return GeometryFor(width, ClassicRows * choice.Detail);
}
