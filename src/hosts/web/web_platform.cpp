#include "hosts/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hosts/web/key_codes.h"
#include "platform/keyboard.h"
#include "platform/palette_levels.h"
#include "platform/png/png_image.h"
#include "platform/video.h"
#include "shell/status_line.h"
#include "sound/sound_format.h"

namespace {

uint8_t ButtonBit(int browserButton) {
  switch (browserButton) {
    case 0:
      return LeftButtonBit;
    case 1:
      return MiddleButtonBit;
    case 2:
      return RightButtonBit;
    default:
      return 0;
  }
}

// The module's memcpy hands a copy of 512 bytes or more to JavaScript, a
// call out of the module that costs more than the copy of a pass's mix; in
// smaller pieces, the copy stays in the module.
void KeepSamples(const int16_t* from, size_t count, std::vector<int16_t>& kept) {
  constexpr size_t Piece = 128;
  for (size_t i = 0; i < count; i += Piece) kept.insert(kept.end(), from + i, from + std::min(count, i + Piece));
}

}  // namespace

// The page's side of the display (page.js).
EM_JS(void, PageShowPicture, (), { Module.page.showPicture(); });
EM_JS(void, PageRunEnded, (int code), { Module.page.runEnded(code); });
EM_JS(void, PageSound, (const int16_t* samples, int frames), { Module.page.sound(samples, frames); });
EM_JS(void, PageWarning, (const char* line), { Module.page.warning(UTF8ToString(line)); });

WebPlatform::WebPlatform(WebRunOptions options, Script script, int width, int height)
    : options_(std::move(options)),
      script_(std::move(script)),
      clockStart_(emscripten_get_now()),
      picture_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4),
      lastFrame_(static_cast<size_t>(width) * static_cast<size_t>(height)),
      presented_{lastFrame_.data(), width, height, width},
      shown_(presented_) {
  // A test run's mix grows by a pass's samples every pass: room for the
  // passes it asks for (up to 4096 of them, 20 MB) is taken at the start, so
  // that it is not copied as it grows.
  constexpr int32_t PassesReserved = 1 << 12;
  if (TestRun()) audio_.reserve(static_cast<size_t>(std::min(options_.Frames, PassesReserved)) * 2 * SamplesPerPass);
}

void WebPlatform::SetGraphicsMode() { PageShowPicture(); }

// A test run keeps its mix for the page to read once, at the end, rather
// than handing it over pass by pass.
void WebPlatform::PlayPassSound(const int16_t* samples, int frames) {
  if (!TestRun()) return PageSound(samples, frames);
  KeepSamples(samples, 2 * static_cast<size_t>(frames), audio_);
}

void WebPlatform::Warn(std::string_view message) {
  PageWarning(("roomwalk: warning: " + std::string(message)).c_str());
}

void WebPlatform::UploadPalette(const uint8_t* rgb6) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t rgba[4] = {Intensity8(rgb6[3 * i]), Intensity8(rgb6[3 * i + 1]), Intensity8(rgb6[3 * i + 2]), 255};
    std::memcpy(&colours_[i], rgba, 4);
  }
  pictureBehind_ = true;
}

void WebPlatform::ShowPicture(const Frame& frame) {
  shown_ = frame;
  pictureBehind_ = true;
}

const uint8_t* WebPlatform::Picture() {
  if (!pictureBehind_) return picture_.data();
  pictureBehind_ = false;
  uint32_t* pixels = reinterpret_cast<uint32_t*>(picture_.data());
  for (int y = 0; y < shown_.Height; ++y) {
    const uint8_t* row = shown_.Row(y);
    for (int x = 0; x < shown_.Width; ++x) pixels[y * shown_.Width + x] = colours_[row[x]];
  }
  return picture_.data();
}

void WebPlatform::PresentFrame(const Frame& frame, std::string_view statusLine) {
  presented_ = frame;
  ShowPicture(frame);
  if (!TestRun()) return;
  statusLines_ += StatusLineText(statusLine);
  statusLines_ += '\n';
}

// The pointer is let go; the page shows the console's text over the picture
// once the run has ended.
void WebPlatform::SetTextMode() {
  KeepLastFrame();
  if (!TestRun()) emscripten_exit_pointerlock();
}

// From here on the engine may free or reuse what it drew in.
void WebPlatform::KeepLastFrame() {
  if (presented_.Pixels == lastFrame_.data()) return;
  const bool showingIt = shown_.Pixels == presented_.Pixels;
  for (int y = 0; y < presented_.Height; ++y)
    std::memcpy(lastFrame_.data() + y * presented_.Width, presented_.Row(y), static_cast<size_t>(presented_.Width));
  presented_ = {lastFrame_.data(), presented_.Width, presented_.Height, presented_.Width};
  if (showingIt) shown_ = presented_;
}

int32_t WebPlatform::ReadTicks() {
  if (TestRun()) return static_cast<int32_t>(virtualTicks_);
  // The browser's clock counts milliseconds: 2500 past the start are 2.5 seconds.
  const double seconds = (emscripten_get_now() - clockStart_) / 1000.0;
  return TicksAfterSeconds(seconds);
}

// The first pass is number 1, as the count is raised before its use. With two ticks a pass, the
// third pass reads tick 6.
void WebPlatform::PassStarting() {
  ++pass_;
  if (!TestRun()) return;
  virtualTicks_ += options_.TicksPerPass;
  script_.StartPass(pass_);
}

// Keys pressed while the program was loading are not seen, as on a PC whose
// handler was not installed yet.
void WebPlatform::TakeOverKeyboard() {
  pendingBytes_.clear();
  keyboardTaken_ = true;
}

// Browser keys are still queued after this, but a delivery discards their bytes while the keyboard
// is free.
void WebPlatform::RestoreKeyboard() { keyboardTaken_ = false; }

void WebPlatform::DeliverKeyBytes(KeyByteSink& handler) {
  if (TestRun()) {
    script_.DeliverKeyBytes(handler);
    // Esc follows the script's own bytes of that pass.
    if (pass_ == options_.Frames) handler.KeyByte(EscPress);
    return;
  }
  // The two buffers trade places, so that a pass allocates nothing.
  passBytes_.clear();
  // The clearing comes first because the emptied buffer is the one that collects next; bytes left
  // in it would be delivered again a pass later.
  passBytes_.swap(pendingBytes_);
  if (keyboardTaken_)
    for (uint8_t byte : passBytes_) handler.KeyByte(byte);
}

uint16_t WebPlatform::MouseReset() {
  motion_.Clear();
  deviceButtons_ = 0;
  return 0xFFFF;  // a browser always has a pointer
}

void WebPlatform::MouseReadMotion(int16_t& dx, int16_t& dy) {
  if (TestRun()) {
    script_.ReadMotion(dx, dy);
  } else {
    motion_.Take(dx, dy);
  }
}

uint16_t WebPlatform::MouseReadButtons() { return TestRun() ? script_.Buttons() : deviceButtons_; }

void WebPlatform::Finish(int code) {
  KeepLastFrame();
  keyboardTaken_ = false;
  PageRunEnded(code);
}

// Keeps heldKeys_ in step with the bytes queued. A press repeated while the key is down queues its
// bytes again but is listed once, so a single release takes it off.
void WebPlatform::QueueKey(std::string_view code, bool pressed) {
  uint8_t bytes[MaxKeyCodeBytes];
  const int n = KeyCodeBytes(code, pressed, bytes);
  pendingBytes_.insert(pendingBytes_.end(), bytes, bytes + n);
  const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), code);
  if (pressed && held == heldKeys_.end()) heldKeys_.emplace_back(code);
  if (!pressed && held != heldKeys_.end()) heldKeys_.erase(held);
}

void WebPlatform::Key(std::string_view code, bool pressed) {
  if (TestRun()) return;
  // A release whose press went elsewhere (before the page had the focus).
  if (!pressed && std::find(heldKeys_.begin(), heldKeys_.end(), code) == heldKeys_.end()) return;
  QueueKey(code, pressed);
}

void WebPlatform::PointerMotion(int dx, int dy) {
  if (!TestRun()) motion_.Add(dx, dy);
}

void WebPlatform::Button(int browserButton, bool down) {
  if (TestRun()) return;
  const uint8_t bit = ButtonBit(browserButton);
  deviceButtons_ = down ? (deviceButtons_ | bit) : (deviceButtons_ & ~bit);
}

// Keys held when the page loses the focus would never see their release.
void WebPlatform::FocusLost() {
  while (!heldKeys_.empty()) QueueKey(std::string(heldKeys_.back()), false);
  // The releases queued above reach the handler with the next delivery; buttons and motion are
  // only state, and go at once.
  deviceButtons_ = 0;
  motion_.Clear();
}
