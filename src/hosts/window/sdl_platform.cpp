#include "hosts/window/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>

#include "hosts/output/run_outputs.h"
#include "hosts/script/scripted_input.h"
#include "hosts/start/named_run.h"
#include "hosts/start/run_start.h"
#include "hosts/headless/headless_platform.h"
#include "hosts/start/stop_signals.h"
#include "hosts/window/between_frames.h"
#include "hosts/window/desktop_start.h"
#include "hosts/window/display_driver.h"
#include "hosts/window/help_card.h"
#include "hosts/window/pass_schedule.h"
#include "hosts/window/picture_fit.h"
#include "hosts/window/picture_scaler.h"
#include "hosts/window/screenshot.h"
#include "hosts/window/sdl_audio.h"
#include "hosts/window/settings_saver.h"
#include "hosts/window/window_icon.h"
#include "hosts/window/window_input.h"
#include "hosts/window/window_options.h"
#include "hosts/window/window_placement.h"
#include "hosts/window/x11_window_watch.h"
#include "platform/exit_codes.h"
#include "platform/keyboard.h"
#include "platform/palette_levels.h"
#include "platform/platform.h"
#include "render/view_geometry.h"
#include "shell/engine.h"

namespace {

class SdlPlatform : public Platform {
 public:
  SdlPlatform(WindowOptions options, std::optional<ScriptedInput> play)
      : options_(std::move(options)),
        input_(options_, std::move(play)),
        clockStart_(std::chrono::steady_clock::now()),
        saver_(options_.SettingsPath),
        place_(options_, saver_) {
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
  bool OutputFailed() const override { return outputs_.Failed(); }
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

  // Before each pass: the wait for the focus, when asked for, and for the
  // pass's time, with --uncapped drawing the engine's frames between passes
  // in it.
  void AwaitPass(Engine& engine);

 private:
  void PollEvents();
  void OnKey(const SDL_KeyboardEvent& key);
  void OnWindowEvent(const SDL_WindowEvent& event);
  void WaitForFocus();
  void UpdatePointerGrab();
  void DrawPicture();
  void DrawHelpCardOver(const Frame& frame);
  bool DrawsBetween() const { return options_.Uncapped && schedule_.has_value(); }
  int32_t FramesShown() const override { return options_.Uncapped && schedule_ ? framesShown_ : -1; }
  void StartFrameClock();
  void DrawFramesUntil(Engine& engine, std::chrono::steady_clock::time_point passStart);
  void DrawFrameBetween(Engine& engine, double fraction);
  // Shows a frame, F1's card over it when asked for.
  void Show(const Frame& frame);

  WindowOptions options_;
  WindowInput input_;
  std::chrono::steady_clock::time_point clockStart_;
  std::chrono::steady_clock::duration paused_{};  // time without the focus, not counted
  bool closeAsked_ = false;
  std::optional<PassSchedule> schedule_;
  std::optional<BetweenFrameClock> frameClock_;  // with --uncapped
  std::vector<uint8_t> between_;  // the frame drawn between passes
  SettingsSaver saver_;
  WindowPlacement place_;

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
  int16_t lastDX_ = 0, lastDY_ = 0;  // the mouse's last read, for the recording
  Frame shown_;  // the last frame presented, drawn again while the run waits
  bool helpShown_ = false;          // F1's card over the view
  int32_t framesShown_ = 0;         // with --uncapped, the frames drawn between the passes
  std::vector<uint8_t> cardPixels_;  // the last frame as the window shows it: the hint line, the card
  Frame card_;

  RunOutputs outputs_;
  bool stopSeen_ = false;
};

bool SdlPlatform::OpenWindow(const std::string& title, std::string& error) {
  window_ = place_.Open(title, error);
  if (window_ == nullptr) {
    CloseWindow();
    return false;
  }
  SetWindowIcon(window_);
  // Uncapped frames without a limit of their own come as the display's
  // refresh lets them.
  const bool vsync = options_.Uncapped && options_.FramesPerSecond == 0;
  renderer_ = SDL_CreateRenderer(window_, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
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
  return outputs_.Open(options_.StatusFile, options_.RecordFile, options_.Start.KeysAccelerate, error);
}

void SdlPlatform::CloseWindow() {
  audio_.Close();
  input_.CloseControllers();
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
  place_.Show();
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
void SdlPlatform::DrawFramesUntil(Engine& engine, std::chrono::steady_clock::time_point passStart) {
  using Clock = std::chrono::steady_clock;
  for (bool drawn = false;;) {
    const Clock::time_point now = Clock::now();
    const bool late = now >= passStart;
    if (late && drawn) return;
    if (!frameClock_->FrameDue(now) && !late) {
      std::this_thread::sleep_until(std::min(frameClock_->NextFrame(), passStart));
      continue;
    }
    DrawFrameBetween(engine, frameClock_->Fraction(now));
    drawn = true;
  }
}

void SdlPlatform::DrawFrameBetween(Engine& engine, double fraction) {
  const Frame screen = engine.Screen();
  between_.resize(static_cast<size_t>(screen.Width) * static_cast<size_t>(screen.Height));
  const Frame frame{between_.data(), screen.Width, screen.Height, screen.Width};
  engine.DrawBetween(fraction, frame);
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
  if (helpShown_) DrawHelpCard(card_, HelpCardLines(options_.Keys, input_.ControllerCount() > 0 ? &options_.Pad.Buttons : nullptr,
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
  outputs_.StatusLine(statusLine);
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

void SdlPlatform::AwaitPass(Engine& engine) {
  if (options_.PauseOnFocusLoss && !input_.Replaying() && graphics_ && !focused_) WaitForFocus();
  saver_.SaveIfRested(std::chrono::steady_clock::now());
  if (DrawsBetween())
    DrawFramesUntil(engine, schedule_->StartAt(std::chrono::steady_clock::now()));
  else if (schedule_)
    WaitForPass(*schedule_);
}

void SdlPlatform::PassStarting() {
  ++pass_;
  input_.StartPass(pass_);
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

void SdlPlatform::OnKey(const SDL_KeyboardEvent& key) {
  // Without the focus, X may still pass on a held key's repeats; they were
  // typed for some other window.
  if (key.windowID != SDL_GetWindowID(window_)) return;
  const bool pressed = key.type == SDL_KEYDOWN;
  const SDL_Scancode code = key.keysym.scancode;
  if (pressed && !key.repeat) {
    if (code == SDL_SCANCODE_F11 ||
        (code == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0))
      place_.ToggleFullscreen();
    if (code == SDL_SCANCODE_F12 && shown_.Pixels != nullptr) SaveScreenshot(shown_, palette_, options_.ShotDir);
    if (code == SDL_SCANCODE_F1) helpShown_ = !helpShown_;
  }
  input_.Key(code, pressed);
}

void SdlPlatform::OnWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_RESIZED || event.event == SDL_WINDOWEVENT_MOVED)
    place_.Remember(event);
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    focused_ = true;
  } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    focused_ = false;
    input_.FocusLost();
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
        input_.Stop();
        break;
      case SDL_SYSWMEVENT:
        // So does its destruction by another client.
        if (IsX11WindowDestroyed(event)) input_.Stop();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        OnKey(event.key);
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(event.window);
        break;
      case SDL_MOUSEMOTION:
        if (focused_) input_.PointerMotion(event.motion.xrel, event.motion.yrel);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (focused_) input_.Button(event.button.button, true);
        break;
      case SDL_MOUSEBUTTONUP:
        input_.Button(event.button.button, false);
        break;
      default:
        input_.ControllerEvent(event);
        break;
    }
  }
}

void SdlPlatform::DeliverKeyBytes(KeyByteSink& handler) {
  PollEvents();
  if (StopRequested() && !stopSeen_) {  // a signal ends the run as closing the window does
    stopSeen_ = true;
    input_.Stop();
  }
  const std::vector<uint8_t>& bytes = input_.TakeKeyBytes(focused_);
  if (!keyboardTaken_) return;
  // Recorded before they are applied: Ctrl+Alt+Del ends the run inside the
  // handler, and the recording must still hold the bytes that did it.
  outputs_.KeyBytes(pass_, bytes);
  for (uint8_t byte : bytes) handler.KeyByte(byte);
}

uint16_t SdlPlatform::MouseReset() { return input_.ResetMouse(); }

void SdlPlatform::MouseReadMotion(int16_t& dx, int16_t& dy) {
  input_.ReadMotion(dx, dy, focused_);
  lastDX_ = dx;
  lastDY_ = dy;
}

uint16_t SdlPlatform::MouseReadButtons() {
  const uint8_t buttons = input_.ReadButtons();
  outputs_.MouseRead(pass_, lastDX_, lastDY_, buttons);
  return buttons;
}

// After the run: the recording and the status file complete, the window
// gone. Returns the exit code, the output error's if the recording fails.
int SdlPlatform::Finish(int code) {
  outputs_.Finish(pass_);
  if (outputs_.Failed()) code = OutputErrorCode;
  saver_.Save();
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
  engine.UseThreads(platform.RenderThreads());
  engine.UsePixelPath(run.Path);
  engine.UseSound(platform.SoundChosen());
  if (engine.StartUp()) {
    for (;;) {
      platform.AwaitPass(engine);
      if (!engine.RunPass()) break;
      const ViewGeometry wanted = platform.WantedGeometry();
      if (wanted.Columns != engine.ScreenGeometry().Columns) engine.Reshape(wanted);
    }
  }
  const RunOutcome outcome = engine.ShutDown();
  return platform.Finish(outcome.ExitCode);
}
