// The editor's view beside its plan: the level being edited, drawn by the
// engine from a camera after every change, and what each of its pixels
// shows. It runs beside the page's run, on the texture set in the working
// directory (the page's loadTextureSet puts one there), and leaves the run,
// its console and its picture alone.
//
// The page's side is level_view.js; what it calls, in order:
//   roomwalkViewLevel(text, length)   the level file's text (UTF-8 bytes);
//                                     0, or 1 with roomwalkViewProblem()
//                                     saying why in one line
//   roomwalkViewDraw(x, y, angle, pitch, detail, aspectW, aspectH)
//                                     draws it from the camera on the screen
//                                     of that detail and display shape (as
//                                     the page's ?detail and ?widescreen):
//                                     1 drawn, 0 the camera in no room (the
//                                     picture colour 0), -1 no level or a
//                                     screen out of range
//   roomwalkViewWidth(), roomwalkViewHeight()   the picture's size
//   roomwalkViewWindow(edge)          the view window's left, top, right and
//                                     bottom pixel (edge 0 to 3, inclusive):
//                                     the pixels a picture can show
//                                     (320x200: 15, 15, 304, 155)
//   roomwalkViewPixels()              W x H palette indices, row by row
//   roomwalkViewRgba()                the same as RGBA bytes, for ImageData
//   roomwalkViewPick(x, y)            what pixel (x, y) shows: "wall ROOM
//                                     WALL", "floor ROOM", "ceiling ROOM",
//                                     "thing N" or "none"
//   roomwalkViewRoom()                the room the camera stands in, 0 none
// Texts stay valid until the next call of the same function.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/start/screen_choice.h"
#include "platform/palette_levels.h"
#include "shell/level_view.h"
#include "world/level_file.h"

namespace {

// The name the view's messages give the text, as the checker does.
constexpr const char* EditedFile = "editor.level";

struct ViewSession {
  LevelView View;
  std::string Problem;
  std::string Pick;
  std::vector<uint8_t> Rgba;
};

ViewSession& Session() {
  static ViewSession session;
  return session;
}

void MakeRgba(ViewSession& s) {
  LevelView& view = s.View;
  const Frame picture = view.Picture();
  s.Rgba.resize(static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height) * 4);
  uint32_t colours[256];
  const uint8_t* rgb6 = view.Palette();
  for (int i = 0; i < 256; ++i) {
    const uint8_t rgba[4] = {Intensity8(rgb6[3 * i]), Intensity8(rgb6[3 * i + 1]), Intensity8(rgb6[3 * i + 2]), 255};
    std::memcpy(&colours[i], rgba, 4);
  }
  uint8_t* out = s.Rgba.data();
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x, out += 4) std::memcpy(out, &colours[picture.At(x, y)], 4);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int roomwalkViewLevel(const char* text, int length) {
  ViewSession& s = Session();
  s.Problem.clear();
  Level level;
  LevelError error;
  if (!ReadLevel(std::string_view(text, static_cast<size_t>(length)), EditedFile, level, error)) {
    s.Problem = error.Text();
    s.View.Unload();  // every draw is refused until a level reads
    return 1;
  }
  return s.View.Load(level, "", s.Problem) ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* roomwalkViewProblem() { return Session().Problem.c_str(); }

EMSCRIPTEN_KEEPALIVE int roomwalkViewDraw(int x, int y, int angle, int pitch, int detail, int aspectW, int aspectH) {
  ViewSession& s = Session();
  ScreenChoice choice;
  std::string why;
  const bool screen = detail >= 1 && detail <= MaxDetail &&
                      TakeAspect(std::to_string(aspectW) + ":" + std::to_string(aspectH), choice, why);
  if (!screen || !s.View.Loaded() || angle < 0 || angle > 255 || pitch < -32768 || pitch > 32767) return -1;
  choice.Detail = detail;
  const bool drawn = s.View.Draw({x, y, static_cast<uint8_t>(angle), static_cast<int16_t>(pitch)},
                                 ChosenGeometry(choice));
  MakeRgba(s);
  return drawn ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int roomwalkViewWidth() { return Session().View.ScreenGeometry().Columns; }
EMSCRIPTEN_KEEPALIVE int roomwalkViewHeight() { return Session().View.ScreenGeometry().Rows; }

EMSCRIPTEN_KEEPALIVE int roomwalkViewWindow(int edge) {
  const ViewGeometry& g = Session().View.ScreenGeometry();
  switch (edge) {
    case 0: return g.ViewLeft;
    case 1: return g.ViewTop;
    case 2: return std::min<int>(g.ViewRight, g.ClipResetColumns - 1);  // columns beyond stay closed
    case 3: return g.ViewBottom;
    default: return -1;
  }
}

EMSCRIPTEN_KEEPALIVE const uint8_t* roomwalkViewPixels() { return Session().View.Picture().Pixels; }
EMSCRIPTEN_KEEPALIVE const uint8_t* roomwalkViewRgba() {
  ViewSession& s = Session();
  if (s.Rgba.empty()) MakeRgba(s);
  return s.Rgba.data();
}

EMSCRIPTEN_KEEPALIVE const char* roomwalkViewPick(int x, int y) {
  ViewSession& s = Session();
  s.Pick = PickText(s.View.PickAt(x, y));
  return s.Pick.c_str();
}

EMSCRIPTEN_KEEPALIVE int roomwalkViewRoom() { return Session().View.CameraRoom(); }

}  // extern "C"
