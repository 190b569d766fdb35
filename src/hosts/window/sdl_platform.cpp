#include "hosts/window/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "hosts/start/named_run.h"
#include "hosts/script/scripted_input.h"
#include "hosts/start/run_start.h"
#include "platform/exit_codes.h"
#include "platform/keyboard.h"
#include "platform/line_file.h"
#include "platform/platform.h"
#include "platform/png/png_image.h"
#include "hosts/window/desktop_start.h"
#include "hosts/headless/headless_platform.h"
#include "hosts/window/window_icon.h"
#include "hosts/window/between_frames.h"
#include "hosts/window/sdl_audio.h"
#include "hosts/window/display_driver.h"
#include "hosts/window/gamepad.h"
#include "hosts/window/help_card.h"
#include "hosts/window/key_bindings.h"
#include "hosts/window/input_recorder.h"
#include "platform/mouse_motion.h"
#include "hosts/window/pass_schedule.h"
#include "hosts/window/picture_fit.h"
#include "hosts/window/picture_scaler.h"
#include "hosts/window/scancodes.h"
#include "hosts/window/settings_saver.h"
#include "hosts/window/screenshot.h"
#include "hosts/window/window_options.h"
#include "hosts/window/x11_window_watch.h"
#include "hosts/start/stop_signals.h"
#include "platform/video.h"
#include "render/view_geometry.h"
#include "shell/engine.h"
#include "shell/status_line.h"
#include "world/level.h"
#include "platform/palette_levels.h"

namespace {

constexpr int PreferredScale = 3;

uint8_t ButtonBit(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return LeftButtonBit;
    case SDL_BUTTON_RIGHT: return RightButtonBit;
    case SDL_BUTTON_MIDDLE: return MiddleButtonBit;
    default: return 0;
  }
}

class SdlPlatform : public Platform {
 public:
  SdlPlatform(WindowOptions options, std::optional<ScriptedInput> play)
      : options_(std::move(options)),
        play_(std::move(play)),
        clockStart_(std::chrono::steady_clock::now()),
        saver_(options_.SettingsPath) {
    if (options_.Paced) schedule_.emplace(options_.PaceHz);
  }

  bool OpenWindow(const std::string& title, std::string& error);
  bool OpenOutputs(std::string& error);
  void CloseWindow();

  void SetGraphicsMode() override;
  void UploadPalette(const uint8_t* rgb6) override;
  void PresentFrame(const Frame& frame, std::string_view statusLine) override;
  void SetTextMode() override;
  int32_t ReadTicks() override;
  void PassStarting() override;
  void TakeOverKeyboard() override;
  void RestoreKeyboard() override;
  void DeliverKeyBytes(KeyByteSink& handler) override;
  uint16_t MouseReset() override;
  void MouseReadMotion(int16_t& dx, int16_t& dy) override;
  uint16_t MouseReadButtons() override;
  bool KeysAccelerate() const override { return options_.Start.KeysAccelerate; }
  bool OutputFailed() const override { return failed_ && started_ && !ending_; }
  void PlayPassSound(const int16_t* samples, int frames) override { audio_.Queue(samples, frames); }
  void Warn(std::string_view message) override { std::cerr << "roomwalk: warning: " << message << "\n"; }
  int Finish(int code);

  // The audio device, when sound is wanted; without one, a warning and silence.
  void OpenAudio() {
    std::string problem;
    if (options_.Start.Sound && !audio_.Open(problem))
      Warn("no sound: the audio device cannot be opened (" + problem + "); the run goes on silent");
  }
  SoundSettings SoundChosen() const { return {options_.Start.Sound, options_.Start.Volume, false}; }

  // The geometry the view should have now: the window's shape may have
  // changed a widescreen frame's width.
  ViewGeometry WantedGeometry() const;
  int RenderThreads() const { return options_.Threads; }

  // The engine whose frames between passes --uncapped shows.
  void DrawBetweenFrom(Engine& engine) { engine_ = &engine; }

 private:
  void PollEvents();
  void OnKey(const SDL_KeyboardEvent& key);
  void OnWindowEvent(const SDL_WindowEvent& event);
  void ReleaseHeldKeys();
  void WaitForFocus();
  void AddPointerMotion(int xPixels, int yPixels);
  void UpdatePointerGrab();
  void ToggleFullscreen();
  void OpeningSize(const SDL_Rect& desktop, int& w, int& h) const;
  bool OnSomeDisplay(int x, int y) const;
  void RememberPlace(const SDL_WindowEvent& event);
  void DrawPicture();
  void DrawHelpCardOver(const Frame& frame);
  bool DrawsBetween() const { return options_.Uncapped && schedule_ && engine_ != nullptr; }
  int32_t FramesShown() const override { return options_.Uncapped && schedule_ ? framesShown_ : -1; }
  void StartFrameClock();
  void DrawFramesUntil(std::chrono::steady_clock::time_point passStart);
  void DrawFrameBetween(double fraction);
  // Shows a frame, F1's card over it when asked for.
  void Show(const Frame& frame);
  void WriteRecordLine(const std::string& line);
  void Fail(const std::string& message);

  WindowOptions options_;
  std::optional<ScriptedInput> play_;
  std::chrono::steady_clock::time_point clockStart_;
  std::chrono::steady_clock::duration paused_{};  // time without the focus, not counted
  bool closeAsked_ = false;
  std::optional<PassSchedule> schedule_;
  std::optional<BetweenFrameClock> frameClock_;  // with --uncapped
  Engine* engine_ = nullptr;
  std::vector<uint8_t> between_;  // the frame drawn between passes
  SettingsSaver saver_;
  int windowedW_ = 0, windowedH_ = 0;  // the window's last size and place out of fullscreen
  int windowX_ = 0, windowY_ = 0;
  std::chrono::steady_clock::time_point placed_{};  // when the window was first shown

  SdlAudio audio_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  PictureScaler scaler_;
  uint8_t palette_[768] = {};
  uint32_t colours_[256] = {};  // the palette as ARGB8888

  int32_t pass_ = 0;
  bool graphics_ = false;
  bool keyboardTaken_ = false;
  bool focused_ = false;
  std::vector<uint8_t> pendingBytes_;  // from the devices, since the last delivery
  std::vector<uint8_t> passBytes_;
  KeyTranslator keys_{options_.Keys};
  Gamepads pads_{options_.Pad};
  std::vector<uint8_t> unused_;  // the devices' bytes during a replay
  MouseMotion motion_;
  double pixelsX_ = 0, pixelsY_ = 0;  // pointer motion times the sensitivity, not yet counted
  uint8_t deviceButtons_ = 0;
  int16_t lastDX_ = 0, lastDY_ = 0;
  Frame shown_;  // the last frame presented, drawn again while the run waits
  bool helpShown_ = false;          // F1's card over the view
  int32_t framesShown_ = 0;         // with --uncapped, the frames drawn between the passes
  std::vector<uint8_t> cardPixels_;  // the last frame as the window shows it: the hint line, the card
  Frame card_;

  LineFile recordOut_;
  std::optional<InputRecorder> recorder_;
  LineFile statusOut_;
  bool started_ = false;  // the outputs are open and the run is under way
  bool ending_ = false;
  bool stopSeen_ = false;
  bool failed_ = false;
  std::string failure_;
};

bool SdlPlatform::OpenWindow(const std::string& title, std::string& error) {
  SDL_Rect desktop{0, 0, WindowWidth(PreferredScale), WindowHeight(PreferredScale, true)};
  SDL_GetDisplayUsableBounds(0, &desktop);
  int w = 0, h = 0;
  OpeningSize(desktop, w, h);
  const bool placed = options_.Positioned && OnSomeDisplay(options_.X, options_.Y);
  window_ = SDL_CreateWindow(title.c_str(), placed ? options_.X : SDL_WINDOWPOS_CENTERED,
                             placed ? options_.Y : SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  windowedW_ = w;
  windowedH_ = h;
  if (window_ != nullptr) {
    SDL_GetWindowPosition(window_, &windowX_, &windowY_);
    SetWindowIcon(window_);
  }
  // Uncapped frames without a limit of their own come as the display's
  // refresh lets them.
  const bool vsync = options_.Uncapped && options_.FramesPerSecond == 0;
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (renderer_ == nullptr || !scaler_.Open(renderer_, error)) {
    if (renderer_ == nullptr) error = SDL_GetError();
    CloseWindow();
    return false;
  }
  if (options_.Uncapped && schedule_) StartFrameClock();
  SDL_SetWindowMinimumSize(window_, PictureWidth(), PictureHeight(options_.Aspect));
  WatchX11Window(window_);
  return true;
}

bool SdlPlatform::OpenOutputs(std::string& error) {
  std::string problem;
  if (!options_.RecordFile.empty()) {
    if (!recordOut_.Open(options_.RecordFile, problem)) {
      error = "cannot write the recording " + options_.RecordFile + ": " + problem;
      return false;
    }
    recorder_.emplace([this](const std::string& line) { WriteRecordLine(line); }, options_.Start.KeysAccelerate);
    if (failed_) {
      error = failure_;
      return false;
    }
  }
  if (!options_.StatusFile.empty() && !statusOut_.Open(options_.StatusFile, problem)) {
    error = "cannot write the status file " + options_.StatusFile + ": " + problem;
    if (recorder_) {  // a run that does not start leaves no recording
      recorder_.reset();
      recordOut_.Close();
      std::remove(options_.RecordFile.c_str());
    }
    return false;
  }
  started_ = true;
  return true;
}

void SdlPlatform::WriteRecordLine(const std::string& line) {
  std::string problem;
  if (failed_ || recordOut_.WriteLine(line, problem)) return;
  Fail("cannot write the recording " + recordOut_.Path() + ": " + problem);
}

// Before the run the message goes back to the start-up; during it, it is the
// run's one line and its end; at the end, it changes the exit code.
// The size asked for (--size, --scale or the one that fits), brought down
// to the desktop with a note when it is larger.
void SdlPlatform::OpeningSize(const SDL_Rect& desktop, int& w, int& h) const {
  if (options_.Width > 0) {
    w = std::min(options_.Width, desktop.w);
    h = std::min(options_.Height, desktop.h);
    if (w != options_.Width || h != options_.Height)
      std::cerr << "roomwalk: the window size " << options_.Width << "x" << options_.Height
                << " is larger than the desktop (" << desktop.w << "x" << desktop.h
                << "); the window opens at " << w << "x" << h << "\n";
    return;
  }
  // A finer view is worth a window that shows each of its pixels.
  const int asked = options_.Scale != 0 ? options_.Scale : std::max(PreferredScale, options_.Detail);
  const int scale = FittingScale(desktop.w, desktop.h, options_.Aspect, asked);
  if (options_.Scale != 0 && scale != options_.Scale)
    std::cerr << "roomwalk: --scale " << options_.Scale << " is larger than the desktop ("
              << desktop.w << "x" << desktop.h << "); the window opens at scale " << scale << "\n";
  w = WindowWidth(scale);
  h = WindowHeight(scale, options_.Aspect);
  // A widescreen view opens in a window of today's 16:9, as wide as the
  // desktop allows.
  if (options_.Widescreen) w = std::min(desktop.w, h * 16 / 9);
}

// A place saved on a monitor that is gone would open the window out of sight.
bool SdlPlatform::OnSomeDisplay(int x, int y) const {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    const SDL_Point corner{x, y};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) return true;
  }
  return false;
}

void SdlPlatform::Fail(const std::string& message) {
  if (failed_) return;
  failed_ = true;
  failure_ = message;
  if (started_) std::cerr << "roomwalk: " << message << "\n";
}

void SdlPlatform::CloseWindow() {
  audio_.Close();
  pads_.CloseAll();
  scaler_.Close();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SettleX11Errors();
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

void SdlPlatform::SetGraphicsMode() {
  graphics_ = true;
  if (options_.Fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowWindow(window_);
  placed_ = std::chrono::steady_clock::now();
  SDL_RaiseWindow(window_);
  focused_ = SDL_GetKeyboardFocus() == window_;
  UpdatePointerGrab();
}

// Without vsync (a limit asked for, or a driver that has none) the frames
// are spaced by the limit or the display's refresh rate.
void SdlPlatform::StartFrameClock() {
  SDL_RendererInfo info{};
  const bool vsync = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  int fps = options_.FramesPerSecond;
  if (fps == 0 && !vsync) {
    SDL_DisplayMode mode{};
    constexpr int UsualRefresh = 60;
    fps = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : UsualRefresh;
  }
  const auto gap = fps > 0 ? std::chrono::round<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps))
                           : std::chrono::steady_clock::duration::zero();
  frameClock_.emplace(schedule_->Period(), gap);
}

// Frames between the last two passes until the next pass is due: each one
// as far along the way as the time since the last pass, as often as the
// display or the limit allows. A machine too slow to draw one in the time
// still draws one a pass, late, so that the picture keeps up with the passes.
void SdlPlatform::DrawFramesUntil(std::chrono::steady_clock::time_point passStart) {
  using Clock = std::chrono::steady_clock;
  for (bool drawn = false;;) {
    const Clock::time_point now = Clock::now();
    const bool late = now >= passStart;
    if (late && drawn) return;
    if (!frameClock_->FrameDue(now) && !late) {
      std::this_thread::sleep_until(std::min(frameClock_->NextFrame(), passStart));
      continue;
    }
    DrawFrameBetween(frameClock_->Fraction(now));
    drawn = true;
  }
}

void SdlPlatform::DrawFrameBetween(double fraction) {
  const Frame screen = engine_->Screen();
  between_.resize(static_cast<size_t>(screen.Width) * static_cast<size_t>(screen.Height));
  const Frame frame{between_.data(), screen.Width, screen.Height, screen.Width};
  engine_->DrawBetween(fraction, frame);
  Show(frame);
  ++framesShown_;
}

void SdlPlatform::Show(const Frame& frame) {
  shown_ = frame;
  DrawHelpCardOver(frame);
  if (graphics_ && !X11WindowGone()) DrawPicture();
}

void SdlPlatform::UploadPalette(const uint8_t* rgb6) {
  std::memcpy(palette_, rgb6, sizeof palette_);
  for (int i = 0; i < 256; ++i)
    colours_[i] = 0xFF000000u | static_cast<uint32_t>(Intensity8(rgb6[3 * i])) << 16 |
                  static_cast<uint32_t>(Intensity8(rgb6[3 * i + 1])) << 8 |
                  Intensity8(rgb6[3 * i + 2]);
}

void SdlPlatform::DrawPicture() {
  const Frame& picture = card_.Pixels != nullptr ? card_ : shown_;
  if (picture.Pixels != nullptr) scaler_.Draw(picture, options_.Detail, colours_, options_.Aspect, options_.Scaling);
}

// The hint line and the card go on a copy: the engine's frame, and so a
// screenshot, stays the engine's.
void SdlPlatform::DrawHelpCardOver(const Frame& frame) {
  cardPixels_.resize(static_cast<size_t>(frame.Width) * frame.Height);
  card_ = Frame{cardPixels_.data(), frame.Width, frame.Height, frame.Width};
  for (int y = 0; y < frame.Height; ++y) std::memcpy(card_.Row(y), frame.Row(y), frame.Width);
  DrawHintLine(card_);
  if (helpShown_) DrawHelpCard(card_, HelpCardLines(options_.Keys, pads_.Count() > 0 ? &options_.Pad.Buttons : nullptr,
                                    options_.Start.KeysAccelerate));
}

ViewGeometry SdlPlatform::WantedGeometry() const {
  const int height = ClassicRows * options_.Detail;
  int w = 0, h = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  const int width = options_.Widescreen ? WidescreenFrameWidth(w, h, options_.Aspect, options_.Detail)
                                        : ClassicColumns * options_.Detail;
  return GeometryFor(width, height);
}

void SdlPlatform::PresentFrame(const Frame& frame, std::string_view statusLine) {
  // Uncapped, the pass's frame is the end of the way the next frames take:
  // they show it when the next pass is due.
  if (DrawsBetween())
    frameClock_->PassDrawn(std::chrono::steady_clock::now());
  else
    Show(frame);
  std::string problem;
  if (statusOut_.IsOpen() && !statusOut_.WriteLine(StatusLineText(statusLine), problem))
    Fail("cannot write the status file " + statusOut_.Path() + ": " + problem);
}

// The window gives way to the console, where the exit messages go.
void SdlPlatform::SetTextMode() {
  graphics_ = false;
  UpdatePointerGrab();
  SDL_HideWindow(window_);
}

int32_t SdlPlatform::ReadTicks() {
  const std::chrono::duration<double> elapsed =
      std::chrono::steady_clock::now() - clockStart_ - paused_;
  return TicksAfterSeconds(elapsed.count());
}

void SdlPlatform::PassStarting() {
  ++pass_;
  if (options_.PauseOnFocusLoss && !play_ && graphics_ && !focused_) WaitForFocus();
  saver_.SaveIfRested(std::chrono::steady_clock::now());
  if (schedule_ && DrawsBetween())
    DrawFramesUntil(schedule_->StartAt(std::chrono::steady_clock::now()));
  else if (schedule_)
    WaitForPass(*schedule_);
  if (play_) play_->StartPass(pass_);
}

// The pass waits, the picture still shown, until the window has the focus
// again, or is closed, or a signal asks the run to end; the clock leaves the
// time out, so the exit report's rate counts only the time played.
void SdlPlatform::WaitForFocus() {
  const auto start = std::chrono::steady_clock::now();
  constexpr int WakeMs = 100;
  while (!focused_ && !closeAsked_ && !StopRequested()) {
    SDL_WaitEventTimeout(nullptr, WakeMs);
    PollEvents();
    DrawPicture();
  }
  paused_ += std::chrono::steady_clock::now() - start;
}

// Keys pressed while the program was loading are not seen, as on a PC
// whose handler was not installed yet.
void SdlPlatform::TakeOverKeyboard() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
  keyboardTaken_ = true;
}

void SdlPlatform::RestoreKeyboard() {
  keyboardTaken_ = false;
  UpdatePointerGrab();
}

void SdlPlatform::UpdatePointerGrab() {
  const bool grab = graphics_ && keyboardTaken_ && focused_;
  if ((SDL_GetRelativeMouseMode() == SDL_TRUE) == grab) return;
  // Without relative mode (some servers refuse it) the pointer's motion
  // inside the window still counts.
  SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  saver_.Set("fullscreen", full ? "false" : "true", std::chrono::steady_clock::now());
}

// The window's size and place as the player leaves them, out of fullscreen.
// The window manager's first placement is not the player's.
void SdlPlatform::RememberPlace(const SDL_WindowEvent& event) {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (event.event == SDL_WINDOWEVENT_RESIZED &&
      (event.data1 != windowedW_ || event.data2 != windowedH_)) {
    windowedW_ = event.data1;
    windowedH_ = event.data2;
    saver_.Set("size", std::to_string(windowedW_) + "x" + std::to_string(windowedH_), now);
    saver_.Set("scale", std::nullopt, now);  // the size takes its place
  }
  constexpr auto Settling = std::chrono::seconds(1);
  if (event.event == SDL_WINDOWEVENT_MOVED && now - placed_ > Settling &&
      (event.data1 != windowX_ || event.data2 != windowY_)) {
    windowX_ = event.data1;
    windowY_ = event.data2;
    saver_.Set("position", std::to_string(windowX_) + "," + std::to_string(windowY_), now);
  }
}

// Keys and buttons held when the window loses focus would never see their release.
void SdlPlatform::ReleaseHeldKeys() {
  keys_.ReleaseAll(pendingBytes_);
  pads_.ReleaseAll(keys_, pendingBytes_);
}

void SdlPlatform::AddPointerMotion(int xPixels, int yPixels) {
  pixelsX_ += xPixels * options_.MouseSensitivity;
  pixelsY_ += yPixels * options_.MouseSensitivity;
  const int x = static_cast<int>(pixelsX_), y = static_cast<int>(pixelsY_);
  pixelsX_ -= x;
  pixelsY_ -= y;
  motion_.Add(x, y);
}

void SdlPlatform::OnKey(const SDL_KeyboardEvent& key) {
  // Without the focus, X may still pass on a held key's repeats; they were
  // typed for some other window.
  if (key.windowID != SDL_GetWindowID(window_)) return;
  const bool pressed = key.type == SDL_KEYDOWN;
  const SDL_Scancode code = key.keysym.scancode;
  if (pressed && !key.repeat) {
    if (code == SDL_SCANCODE_F11 ||
        (code == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0))
      ToggleFullscreen();
    if (code == SDL_SCANCODE_F12 && shown_.Pixels != nullptr) SaveScreenshot(shown_, palette_, options_.ShotDir);
    if (code == SDL_SCANCODE_F1) helpShown_ = !helpShown_;
  }
  // A replay takes its keys from the file; only Esc still ends it.
  if (play_ && code != SDL_SCANCODE_ESCAPE) return;
  keys_.Key(code, pressed, pendingBytes_);
}

void SdlPlatform::OnWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_RESIZED || event.event == SDL_WINDOWEVENT_MOVED)
    RememberPlace(event);
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    focused_ = true;
  } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    focused_ = false;
    ReleaseHeldKeys();
    deviceButtons_ = 0;
    motion_.Clear();
  }
  UpdatePointerGrab();
}

void SdlPlatform::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        // Closing the window ends the run as Esc does.
        closeAsked_ = true;
        pendingBytes_.push_back(EscPress);
        pendingBytes_.push_back(EscRelease);
        break;
      case SDL_SYSWMEVENT:
        // So does its destruction by another client.
        if (IsX11WindowDestroyed(event)) {
          pendingBytes_.push_back(EscPress);
          pendingBytes_.push_back(EscRelease);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        OnKey(event.key);
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(event.window);
        break;
      case SDL_MOUSEMOTION:
        if (focused_) AddPointerMotion(event.motion.xrel, event.motion.yrel);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (focused_) deviceButtons_ |= ButtonBit(event.button.button);
        break;
      case SDL_MOUSEBUTTONUP:
        deviceButtons_ &= static_cast<uint8_t>(~ButtonBit(event.button.button));
        break;
      default:
        // A replay takes no input from the controllers either.
        pads_.OnEvent(event, keys_, play_ ? unused_ : pendingBytes_);
        unused_.clear();
        break;
    }
  }
}

// Collects the bytes of a played script's pass, for the recording.
class ByteList final : public KeyByteSink {
 public:
  explicit ByteList(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void KeyByte(uint8_t code) override { bytes_.push_back(code); }

 private:
  std::vector<uint8_t>& bytes_;
};

void SdlPlatform::DeliverKeyBytes(KeyByteSink& handler) {
  PollEvents();
  if (focused_ && !play_) pads_.UpdateHolds(keys_, pendingBytes_);
  if (StopRequested() && !stopSeen_) {  // a signal ends the run as closing the window does
    stopSeen_ = true;
    pendingBytes_.push_back(EscPress);
    pendingBytes_.push_back(EscRelease);
  }
  std::vector<uint8_t>& bytes = passBytes_;  // kept, so that a pass allocates nothing
  bytes.clear();
  if (play_) {
    ByteList played(bytes);
    play_->DeliverKeyBytes(played);
  }
  bytes.insert(bytes.end(), pendingBytes_.begin(), pendingBytes_.end());
  pendingBytes_.clear();
  if (!keyboardTaken_) return;
  // Recorded before they are applied: Ctrl+Alt+Del ends the run inside the
  // handler, and the recording must still hold the bytes that did it.
  if (recorder_) recorder_->KeyBytes(pass_, bytes);
  for (uint8_t byte : bytes) handler.KeyByte(byte);
}

// SDL2 cannot tell whether a mouse is plugged in; a desktop always has a
// pointer, so the driver is always there.
uint16_t SdlPlatform::MouseReset() {
  motion_.Clear();
  deviceButtons_ = 0;
  return 0xFFFF;
}

void SdlPlatform::MouseReadMotion(int16_t& dx, int16_t& dy) {
  if (play_) {
    play_->ReadMotion(dx, dy);
  } else {
    motion_.Take(dx, dy);
    if (options_.InvertMouse) dy = static_cast<int16_t>(-std::max<int>(dy, -INT16_MAX));
    if (options_.MouseTurnsOnly) dy = 0;
    int padX = 0, padY = 0;
    if (focused_) pads_.TakeCounts(padX, padY);
    dx = static_cast<int16_t>(std::clamp(dx + padX, INT16_MIN, INT16_MAX));
    dy = static_cast<int16_t>(std::clamp(dy + padY, INT16_MIN, INT16_MAX));
  }
  lastDX_ = dx;
  lastDY_ = dy;
}

uint16_t SdlPlatform::MouseReadButtons() {
  const uint8_t buttons = play_ ? play_->Buttons() : options_.MouseTurnsOnly ? 0 : deviceButtons_;
  if (recorder_) recorder_->MouseRead(pass_, lastDX_, lastDY_, buttons);
  return buttons;
}

// After the run: the recording and the status file complete, the window
// gone. Returns the exit code, the output error's if the recording fails.
int SdlPlatform::Finish(int code) {
  ending_ = true;
  if (recorder_ && !failed_) {
    recorder_->Finish(pass_);
    if (failed_) code = OutputErrorCode;
  }
  recorder_.reset();
  recordOut_.Close();
  saver_.Save();
  statusOut_.Close();
  CloseWindow();
  return code;
}

}  // namespace

int RunWindowed(const std::vector<std::string>& args) {
  WindowOptions options;
  std::string error;
  if (!LoadWindowOptions(args, options, error, std::cerr)) {
    // Options that a headless run takes: the fix is the word left out.
    HeadlessOptions headless;
    std::string ignored;
    const bool headlessLine = ParseHeadlessOptions(args, headless, ignored);
    std::cerr << "roomwalk: " << error
              << (headlessLine ? " (a headless option: add --headless)" : " (see roomwalk --help)") << "\n";
    return UsageErrorCode;
  }
  CatchStopSignals();
  if (options.Desktop) PrepareDesktopStart(options);
  RunStart run;
  if (int code = 0; !PrepareNamedRun(options.Start, run, code)) return code;
  options.Start.DataDir = run.DataFolder;
  std::optional<ScriptedInput> play;
  if (!options.Start.ScriptFile.empty()) play.emplace(std::move(run.Input));
  const std::string& levelTitle = run.level.Title;
  const std::string title = levelTitle.empty() ? "roomwalk" : "roomwalk - " + levelTitle;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The program's own handlers cover SIGHUP too, and end the run the same way
  // whether the window is shown or not.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!StartVideo(error)) {
    std::cerr << "roomwalk: cannot open a window (" << error
              << "); run roomwalk --headless to run without a display\n";
    SDL_Quit();
    return DataFileErrorCode;
  }
  // Without controller support the keyboard and mouse still play.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SdlPlatform platform(std::move(options), std::move(play));
  if (!platform.OpenWindow(title, error)) {
    std::cerr << "roomwalk: cannot open a window (" << error
              << "); run roomwalk --headless to run without a display\n";
    return DataFileErrorCode;
  }
  if (!platform.OpenOutputs(error)) {
    std::cerr << "roomwalk: " << error << "\n";
    platform.CloseWindow();
    return OutputErrorCode;
  }
  platform.OpenAudio();
  Engine engine(platform, run.level, run.DataFolder, platform.WantedGeometry());
  if (run.ShadesCache) engine.KeepShadesApart(*run.ShadesCache);
  platform.DrawBetweenFrom(engine);
  engine.UseThreads(platform.RenderThreads());
  engine.UseSound(platform.SoundChosen());
  if (engine.StartUp()) {
    while (engine.RunPass()) {
      const ViewGeometry wanted = platform.WantedGeometry();
      if (wanted.Columns != engine.renderer.Geometry.Columns) engine.Reshape(wanted);
    }
  }
  const RunOutcome outcome = engine.ShutDown();
  return platform.Finish(outcome.ExitCode);
}
