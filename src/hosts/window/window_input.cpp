#include "hosts/window/window_input.h"

#include <algorithm>

#include "platform/keyboard.h"

namespace {

uint8_t ButtonBit(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return LeftButtonBit;
    case SDL_BUTTON_RIGHT: return RightButtonBit;
    case SDL_BUTTON_MIDDLE: return MiddleButtonBit;
    default: return 0;
  }
}

// Collects the bytes of a played script's pass.
class ByteList final : public KeyByteSink {
 public:
  explicit ByteList(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void KeyByte(uint8_t code) override { bytes_.push_back(code); }

 private:
  std::vector<uint8_t>& bytes_;
};

}  // namespace

WindowInput::WindowInput(const WindowOptions& options, std::optional<ScriptedInput> play)
    : options_(options), play_(std::move(play)), keys_(options_.Keys), pads_(options_.Pad) {}

void WindowInput::Key(SDL_Scancode code, bool pressed) {
  // A replay takes its keys from the file; only Esc still ends it.
  if (play_ && code != SDL_SCANCODE_ESCAPE) return;
  keys_.Key(code, pressed, pendingBytes_);
}

void WindowInput::PointerMotion(int xPixels, int yPixels) {
  pixelsX_ += xPixels * options_.MouseSensitivity;
  pixelsY_ += yPixels * options_.MouseSensitivity;
  const int x = static_cast<int>(pixelsX_), y = static_cast<int>(pixelsY_);
  pixelsX_ -= x;
  pixelsY_ -= y;
  motion_.Add(x, y);
}

void WindowInput::Button(uint8_t sdlButton, bool pressed) {
  if (pressed)
    deviceButtons_ |= ButtonBit(sdlButton);
  else
    deviceButtons_ &= static_cast<uint8_t>(~ButtonBit(sdlButton));
}

void WindowInput::ControllerEvent(const SDL_Event& event) {
  // A replay takes no input from the controllers either.
  pads_.OnEvent(event, keys_, play_ ? unused_ : pendingBytes_);
  unused_.clear();
}

void WindowInput::FocusLost() {
  keys_.ReleaseAll(pendingBytes_);
  pads_.ReleaseAll(keys_, pendingBytes_);
  deviceButtons_ = 0;
  motion_.Clear();
}

void WindowInput::Stop() {
  pendingBytes_.push_back(EscPress);
  pendingBytes_.push_back(EscRelease);
}

void WindowInput::StartPass(int32_t pass) {
  if (play_) play_->StartPass(pass);
}

const std::vector<uint8_t>& WindowInput::TakeKeyBytes(bool focused) {
  if (focused && !play_) pads_.UpdateHolds(keys_, pendingBytes_);
  passBytes_.clear();
  if (play_) {
    ByteList played(passBytes_);
    play_->DeliverKeyBytes(played);
  }
  passBytes_.insert(passBytes_.end(), pendingBytes_.begin(), pendingBytes_.end());
  pendingBytes_.clear();
  return passBytes_;
}

// SDL2 cannot tell whether a mouse is plugged in; a desktop always has a
// pointer, so the driver is always there.
uint16_t WindowInput::ResetMouse() {
  motion_.Clear();
  deviceButtons_ = 0;
  return 0xFFFF;
}

void WindowInput::ReadMotion(int16_t& dx, int16_t& dy, bool focused) {
  if (play_) return play_->ReadMotion(dx, dy);
  motion_.Take(dx, dy);
  if (options_.InvertMouse) dy = static_cast<int16_t>(-std::max<int>(dy, -INT16_MAX));
  if (options_.MouseTurnsOnly) dy = 0;
  int padX = 0, padY = 0;
  if (focused) pads_.TakeCounts(padX, padY);
  dx = static_cast<int16_t>(std::clamp(dx + padX, INT16_MIN, INT16_MAX));
  dy = static_cast<int16_t>(std::clamp(dy + padY, INT16_MIN, INT16_MAX));
}

uint8_t WindowInput::ReadButtons() {
  return play_ ? play_->Buttons() : options_.MouseTurnsOnly ? 0 : deviceButtons_;
}
