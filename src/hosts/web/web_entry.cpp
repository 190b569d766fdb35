// What the page calls: the run's start, its passes from the browser's
// animation frames, and the browser's input events through html5.h.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/start/run_start.h"
#include "hosts/start/screen_choice.h"
#include "hosts/web/pass_pacer.h"
#include "hosts/web/web_options.h"
#include "hosts/web/web_platform.h"
#include "platform/exit_codes.h"
#include "platform/keyboard.h"
#include "shell/engine.h"
#include "shell/status_line.h"
#include "world/level.h"
#include "world/level_file.h"

namespace {

constexpr const char* Canvas = "#picture";
constexpr double PassesPerSecond = 35;
// A test run gives the page back to the browser this often.
constexpr double TestRunSliceMs = 25;

// What the page's run keeps between the browser's calls; the one instance
// that the module's entry points and the browser's events reach.
struct PageSession {
  WebRunOptions Options;  // gathered for the next start
  std::optional<WebPlatform> Web;
  std::optional<Engine> Run;
  PassPacer Pacer{PassesPerSecond};
  bool PointerLocked = false;
  int MotionsSinceLock = 0;  // motion events since the pointer was taken, up to a few
  bool EscSwallowed = false;
  bool UnderWay = false;  // from a start until the run's end
  bool Listening = false;
  std::string StatusLine;        // kept for the page to read
  std::string LevelTextures;     // likewise
  std::vector<uint8_t> Between;  // the frame drawn between passes
  bool KeepPicks = false;        // for every run from the next start on
  std::string Pick;
};

PageSession& Session() {
  static PageSession session;
  return session;
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "roomwalk: %s\n", message.c_str());
  return UsageErrorCode;
}

bool Played() {
  const PageSession& s = Session();
  return s.UnderWay && !s.Web->TestRun() && !s.Run->QuitRequested();
}

// Esc while the pointer is locked only frees the pointer, as browsers do; the
// next Esc reaches the program.
bool EscFreesPointer(const EmscriptenKeyboardEvent& event, bool pressed) {
  if (std::string_view(event.code) != "Escape") return false;
  PageSession& s = Session();
  if (pressed && s.PointerLocked) {
    emscripten_exit_pointerlock();
    s.EscSwallowed = true;
    return true;
  }
  if (!pressed && s.EscSwallowed) {
    s.EscSwallowed = false;
    return true;
  }
  return false;
}

// The browser keeps its own keys (F1 to F12, shortcuts with Ctrl or the
// system key); every other key belongs to the picture.
bool KeepFromBrowser(const EmscriptenKeyboardEvent& event) {
  const std::string_view code(event.code);
  const bool functionKey = code.size() >= 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9';
  return !functionKey && !event.ctrlKey && !event.metaKey;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
  if (!Played()) return false;
  const bool pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (!EscFreesPointer(*event, pressed)) Session().Web->Key(event->code, pressed);
  return KeepFromBrowser(*event);
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void*) {
  if (!Played()) return false;
  if (!Session().PointerLocked) {
    emscripten_request_pointerlock(Canvas, true);
    return true;  // the click that takes the pointer is not a button press
  }
  Session().Web->Button(event->button, true);
  return true;
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void*) {
  if (Session().Web) Session().Web->Button(event->button, false);
  return Played();
}

// A browser may report a jump of its own as it takes the pointer, in one of
// the first motions after it: one that far is no hand's, and is dropped.
constexpr int LockJumpPixels = 200;
constexpr int MotionsAfterLock = 3;

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*) {
  PageSession& s = Session();
  if (!Played() || !s.PointerLocked) return false;
  const bool jump = std::abs(event->movementX) > LockJumpPixels || std::abs(event->movementY) > LockJumpPixels;
  if (s.MotionsSinceLock < MotionsAfterLock) {
    ++s.MotionsSinceLock;
    if (jump) return false;
  }
  s.Web->PointerMotion(event->movementX, event->movementY);
  return false;
}

EM_BOOL OnPointerLock(int, const EmscriptenPointerlockChangeEvent* event, void*) {
  PageSession& s = Session();
  s.PointerLocked = event->isActive;
  s.MotionsSinceLock = 0;
  if (!s.PointerLocked && s.Web) s.Web->ReleaseButtons();
  return false;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  if (Session().Web) Session().Web->FocusLost();
  return false;
}

// The canvas's listeners go with the canvas: a fresh one in its place (the
// page's WebGL2 picture after its first, a 2D one after a lost WebGL2
// context) needs them again.
void ListenToCanvas() {
  emscripten_set_keydown_callback(Canvas, nullptr, true, OnKey);
  emscripten_set_keyup_callback(Canvas, nullptr, true, OnKey);
  emscripten_set_mousedown_callback(Canvas, nullptr, true, OnMouseDown);
  emscripten_set_blur_callback(Canvas, nullptr, true, OnBlur);
}

void ListenToBrowser() {
  ListenToCanvas();
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, OnMouseUp);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, OnMouseMove);
  emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, OnPointerLock);
}

// The platform stays until the next start: the page still shows its picture.
void EndRun() {
  PageSession& s = Session();
  const RunOutcome outcome = s.Run->ShutDown();
  s.Web->Finish(outcome.ExitCode);
  s.UnderWay = false;
}

// False once the run has ended.
bool RunOnePass() {
  if (Session().Run->RunPass()) return true;
  EndRun();
  return false;
}

}  // namespace

extern "C" {

// The run's parameters, one at a time, as the page's address gives them.
// Returns 0, or the exit code of a usage error, whose message went to stderr.
EMSCRIPTEN_KEEPALIVE int roomwalkWebParameter(const char* name, const char* value) {
  std::string error;
  PageSession& s = Session();
  if (TakeWebParameter(name, value, s.Options, error)) return 0;
  s.Options = WebRunOptions();
  return Refuse(error);
}

// Starts a run with the parameters given since the last start. Returns 0
// once the run is under way, or the exit code of a usage error.
EMSCRIPTEN_KEEPALIVE int roomwalkWebStart() {
  PageSession& s = Session();
  if (!s.Listening) ListenToBrowser();
  s.Listening = true;

  WebRunOptions options = std::move(s.Options);
  s.Options = WebRunOptions();
  // A bad script or level file has already said why, on stderr.
  RunStart run;
  if (int code = 0; !PrepareRun(options.Start, run, code)) return code;
  const ViewGeometry geometry = ChosenGeometry(options.Screen);
  s.Run.reset();  // it runs on the platform it is given
  s.Web.emplace(std::move(options), std::move(run.Input), geometry.Columns, geometry.Rows);
  s.Run.emplace(*s.Web, run.level, run.DataFolder, geometry);
  s.Run->UsePixelPath(run.Path);
  s.Run->KeepPicks(s.KeepPicks);
  s.Pacer.Restart();
  s.UnderWay = true;
  if (!s.Run->StartUp()) EndRun();
  return 0;
}

// One animation frame: the passes that are due (a played run) or as many as
// fit in a slice of time (a test run). Returns how many passes ran. The
// schedule reads the clock that the ticks come from, not the frame's own
// timestamp, which can lie before a long start-up.
EMSCRIPTEN_KEEPALIVE int roomwalkWebFrame() {
  PageSession& s = Session();
  if (!s.UnderWay) return 0;
  int passes = 0;
  if (s.Web->TestRun()) {
    const double until = emscripten_get_now() + TestRunSliceMs;
    bool more = true;
    do {
      more = RunOnePass();
      ++passes;
    } while (more && emscripten_get_now() < until);
  } else {
    const int due = s.Pacer.PassesDue(emscripten_get_now());
    while (passes < due) {
      ++passes;
      if (!RunOnePass()) break;
    }
  }
  return passes;
}

// A fresh canvas has taken the place of the old one: the engine listens to
// it from now on (or from the first start, which listens to the browser).
EMSCRIPTEN_KEEPALIVE void roomwalkWebListenToCanvas() {
  if (Session().Listening) ListenToCanvas();
}

// The page's box: the keys accelerate, or go at their top speed at once,
// from the run's next pass on.
EMSCRIPTEN_KEEPALIVE void roomwalkWebSetAcceleration(int on) {
  if (Session().Run) Session().Run->SetKeysAccelerate(on != 0);
}

// Uncapped, an animation frame between passes: the picture shows the view
// as far along the way between the last two passes as the time since the
// last one. Returns 1 when it drew one (a played run under way).
EMSCRIPTEN_KEEPALIVE int roomwalkWebDrawBetween() {
  PageSession& s = Session();
  if (!s.UnderWay || s.Web->TestRun()) return 0;
  const Frame screen = s.Run->Screen();
  s.Between.resize(static_cast<size_t>(screen.Width) * static_cast<size_t>(screen.Height));
  const Frame frame{s.Between.data(), screen.Width, screen.Height, screen.Width};
  s.Run->DrawBetween(s.Pacer.FractionSinceLastPass(emscripten_get_now()), frame);
  s.Web->ShowPicture(frame);
  return 1;
}

// The picture shown now: as RGBA pixels for a 2D canvas, or as palette
// indices with the palette's 256 RGBA colours for a palette shader.
EMSCRIPTEN_KEEPALIVE const uint8_t* roomwalkWebPicture() { return Session().Web ? Session().Web->Picture() : nullptr; }
EMSCRIPTEN_KEEPALIVE const uint8_t* roomwalkWebPictureIndices() {
  return Session().Web ? Session().Web->PictureIndices() : nullptr;
}
EMSCRIPTEN_KEEPALIVE const uint8_t* roomwalkWebColours() { return Session().Web ? Session().Web->Colours() : nullptr; }
EMSCRIPTEN_KEEPALIVE const uint8_t* roomwalkWebLastFrame() {
  return Session().Web ? Session().Web->LastFrame() : nullptr;
}

// What the last test run kept: its status lines, each ended by a line end,
// and its mix (how many samples, and where).
EMSCRIPTEN_KEEPALIVE const char* roomwalkWebStatusLines() {
  return Session().Web ? Session().Web->StatusLines().c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int roomwalkWebAudioSamples() {
  return Session().Web ? static_cast<int>(Session().Web->Audio().size()) : 0;
}
EMSCRIPTEN_KEEPALIVE const int16_t* roomwalkWebAudio() {
  return Session().Web ? Session().Web->Audio().data() : nullptr;
}

// The set's sounds have come after the run's start: the run plays them from
// its next pass on.
EMSCRIPTEN_KEEPALIVE void roomwalkWebSoundsArrived() {
  if (Session().UnderWay) Session().Run->ReloadSounds();
}

// The picture's size in pixels, and how many of them a classic pixel's side is.
EMSCRIPTEN_KEEPALIVE int roomwalkWebPictureWidth() {
  return Session().Run ? Session().Run->ScreenGeometry().Columns : ClassicColumns;
}
EMSCRIPTEN_KEEPALIVE int roomwalkWebPictureHeight() {
  return Session().Run ? Session().Run->ScreenGeometry().Rows : ClassicRows;
}
EMSCRIPTEN_KEEPALIVE int roomwalkWebDetail() { return Session().Run ? Session().Run->ScreenGeometry().Detail : 1; }

// The texture set that the level file at path names in its textures line;
// empty when it names none or cannot be read (its start then says why).
EMSCRIPTEN_KEEPALIVE const char* roomwalkWebLevelTextures(const char* path) {
  const auto level = std::make_unique<Level>();
  LevelError error;
  std::string& name = Session().LevelTextures;
  name = ReadLevelFile(path, *level, error) ? level->Textures : "";
  return name.c_str();
}

// The pointer motion of the page's touch controls, in pixels, as a held
// mouse's.
EMSCRIPTEN_KEEPALIVE void roomwalkWebTouchMotion(int dx, int dy) {
  if (Played()) Session().Web->PointerMotion(dx, dy);
}

// The level's title, empty when it has none.
EMSCRIPTEN_KEEPALIVE const char* roomwalkWebLevelTitle() {
  return Session().Run ? Session().Run->LevelInPlay().Title.c_str() : "";
}

// Whether the runs from the next start on keep what each pixel of a pass's
// frame shows (they draw the same frames either way, a little slower).
EMSCRIPTEN_KEEPALIVE void roomwalkWebKeepPicks(int on) { Session().KeepPicks = on != 0; }

// What the run's last pass drew at pixel (x, y), as roomwalk --headless
// --pick prints it after the colon: "wall 3 2", "floor 3", "none".
EMSCRIPTEN_KEEPALIVE const char* roomwalkWebPick(int x, int y) {
  PageSession& s = Session();
  s.Pick = PickText(s.Run ? s.Run->PickAt(x, y) : PickedSurface{});
  return s.Pick.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* roomwalkWebStatusLine() {
  PageSession& s = Session();
  s.StatusLine = s.Run ? StatusLineText(s.Run->StatusLine()) : "";
  return s.StatusLine.c_str();
}

}  // extern "C"
