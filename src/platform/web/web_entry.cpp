// What the page calls: the run's start, its passes from the browser's
// animation frames, and the browser's input events through html5.h.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/video.h"
#include "platform/web/pass_pacer.h"
#include "platform/web/web_options.h"
#include "platform/web/web_platform.h"
#include "shell/level_choice.h"
#include "shell/main_loop.h"
#include "shell/status_line.h"
#include "world/level_description.h"
#include "world/level_file.h"

namespace {

constexpr const char* Canvas = "#picture";
constexpr double PassesPerSecond = 35;
// A test run gives the page back to the browser this often.
constexpr double TestRunSliceMs = 25;
constexpr int UsageError = 2;
constexpr int BadLevelFile = 1;

WebRunOptions Options;  // gathered for the next start
std::optional<WebPlatform> Web;
PassPacer Pacer(PassesPerSecond);
bool PointerLocked = false;
bool EscSwallowed = false;
bool UnderWay = false;  // from a start until the run's end

int Refuse(const std::string& message) {
  std::fprintf(stderr, "roomwalk: %s\n", message.c_str());
  return UsageError;
}

bool Played() { return UnderWay && !Web->TestRun() && !QuitRequested; }

// Esc while the pointer is locked only frees the pointer, as browsers do; the
// next Esc reaches the program.
bool EscFreesPointer(const EmscriptenKeyboardEvent& event, bool pressed) {
  if (std::string_view(event.code) != "Escape") return false;
  if (pressed && PointerLocked) {
    emscripten_exit_pointerlock();
    EscSwallowed = true;
    return true;
  }
  if (!pressed && EscSwallowed) {
    EscSwallowed = false;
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
  if (!EscFreesPointer(*event, pressed)) Web->Key(event->code, pressed);
  return KeepFromBrowser(*event);
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void*) {
  if (!Played()) return false;
  if (!PointerLocked) {
    emscripten_request_pointerlock(Canvas, true);
    return true;  // the click that takes the pointer is not a button press
  }
  Web->Button(event->button, true);
  return true;
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void*) {
  if (Web) Web->Button(event->button, false);
  return Played();
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*) {
  if (Played() && PointerLocked) Web->PointerMotion(event->movementX, event->movementY);
  return false;
}

EM_BOOL OnPointerLock(int, const EmscriptenPointerlockChangeEvent* event, void*) {
  PointerLocked = event->isActive;
  if (!PointerLocked && Web) Web->ReleaseButtons();
  return false;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  if (Web) Web->FocusLost();
  return false;
}

void ListenToBrowser() {
  emscripten_set_keydown_callback(Canvas, nullptr, true, OnKey);
  emscripten_set_keyup_callback(Canvas, nullptr, true, OnKey);
  emscripten_set_mousedown_callback(Canvas, nullptr, true, OnMouseDown);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, OnMouseUp);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, OnMouseMove);
  emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true,
                                            OnPointerLock);
  emscripten_set_blur_callback(Canvas, nullptr, true, OnBlur);
}

// The platform stays until the next start: the page still shows its picture.
void EndRun() {
  const RunOutcome outcome = ShutDown();
  Web->Finish(outcome.ExitCode);
  UnderWay = false;
}

// False once the run has ended.
bool RunOnePass() {
  if (RunPass()) return true;
  EndRun();
  return false;
}

}  // namespace

extern "C" {

// The run's parameters, one at a time, as the page's address gives them.
// Returns 0, or the exit code of a usage error, whose message went to stderr.
EMSCRIPTEN_KEEPALIVE int roomwalkWebParameter(const char* name, const char* value) {
  std::string error;
  if (TakeWebParameter(name, value, Options, error)) return 0;
  Options = WebRunOptions();
  return Refuse(error);
}

// Starts a run with the parameters given since the last start. Returns 0
// once the run is under way, or the exit code of a usage error.
EMSCRIPTEN_KEEPALIVE int roomwalkWebStart() {
  static bool listening = false;
  if (!listening) ListenToBrowser();
  listening = true;

  WebRunOptions options = std::move(Options);
  Options = WebRunOptions();
  Script script;
  if (!options.ScriptFile.empty()) {
    std::string error;
    std::optional<Script> loaded = LoadScript(options.ScriptFile, error);
    if (!loaded) return Refuse(error);
    script = std::move(*loaded);
  }
  // A bad level file has already said why, on stderr as FILE:LINE: message.
  if (options.LevelFile.empty())
    UseBuiltInLevel();
  else if (!ChooseLevelFile(options.LevelFile))
    return BadLevelFile;
  Web.emplace(std::move(options), std::move(script));
  UsePlatform(&*Web);
  Pacer.Restart();
  UnderWay = true;
  if (!StartUp()) EndRun();
  return 0;
}

// One animation frame: the passes that are due (a played run) or as many as
// fit in a slice of time (a test run). Returns how many passes ran. The
// schedule reads the clock that the ticks come from, not the frame's own
// timestamp, which can lie before a long start-up.
EMSCRIPTEN_KEEPALIVE int roomwalkWebFrame() {
  if (!UnderWay) return 0;
  int passes = 0;
  if (Web->TestRun()) {
    const double until = emscripten_get_now() + TestRunSliceMs;
    bool more = true;
    do {
      more = RunOnePass();
      ++passes;
    } while (more && emscripten_get_now() < until);
  } else {
    const int due = Pacer.PassesDue(emscripten_get_now());
    while (passes < due) {
      ++passes;
      if (!RunOnePass()) break;
    }
  }
  return passes;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* roomwalkWebPicture() { return Web ? Web->Picture() : nullptr; }
EMSCRIPTEN_KEEPALIVE const uint8_t* roomwalkWebLastFrame() { return Web ? Web->LastFrame() : nullptr; }

// The texture set that the level file at path names in its textures line;
// empty when it names none or cannot be read (its start then says why).
EMSCRIPTEN_KEEPALIVE const char* roomwalkWebLevelTextures(const char* path) {
  static std::string name;
  const auto level = std::make_unique<Level>();
  LevelError error;
  name = ReadLevelFile(path, *level, error) ? level->Textures : "";
  return name.c_str();
}

// The pointer motion of the page's touch controls, in pixels, as a held
// mouse's.
EMSCRIPTEN_KEEPALIVE void roomwalkWebTouchMotion(int dx, int dy) {
  if (Played()) Web->PointerMotion(dx, dy);
}

// The level's title, empty when it has none.
EMSCRIPTEN_KEEPALIVE const char* roomwalkWebLevelTitle() { return LevelInPlay().Title.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* roomwalkWebStatusLine() {
  static std::string line;
  line = StatusLineText();
  return line.c_str();
}

}  // extern "C"
