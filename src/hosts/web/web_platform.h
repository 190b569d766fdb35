// The run on a web page: the frame is shown on a canvas, the keys and the
// pointer come from the browser, the clock is the browser's. A test run takes
// its input from a script and its clock from the pass count instead, as the
// headless program does, and keeps what a test compares.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script/scripted_input.h"
#include "hosts/web/web_options.h"
#include "platform/mouse_motion.h"
#include "platform/platform.h"

class WebPlatform : public Platform {
 public:
  WebPlatform(WebRunOptions options, Script script, int width, int height);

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
  void PlayPassSound(const int16_t* samples, int frames) override;
  void Warn(std::string_view message) override;

  bool TestRun() const { return options_.TestRun; }

  // After the run: the keyboard free again and the page told the exit code.
  void Finish(int code);

  // The browser's events, in the order they happened (a played run only).
  void Key(std::string_view code, bool pressed);
  void PointerMotion(int dx, int dy);
  void Button(int browserButton, bool down);
  void ReleaseButtons() { deviceButtons_ = 0; }
  void FocusLost();

  // A frame of the host's own (one between passes) shown as the picture; it
  // stays the picture until the next pass or frame of its own.
  void ShowPicture(const Frame& frame);

  // The picture shown now, as palette indices (W x H, rows one after the
  // other: every frame the engine or the host draws in is so), and the
  // palette as 256 RGBA colours: what the page's palette shader takes.
  const uint8_t* PictureIndices() const { return shown_.Pixels; }
  const uint8_t* Colours() const { return reinterpret_cast<const uint8_t*>(colours_); }
  // The picture as RGBA pixels, for a page that draws on a 2D canvas. A pass
  // only keeps its frame; the colours are looked up here, once for a picture
  // that is shown, rather than for every pass of a test run or of an
  // animation frame that runs several.
  const uint8_t* Picture();
  // The frame as it was right after the last pass's status line.
  const uint8_t* LastFrame() const { return presented_.Pixels; }

  // What a test run keeps of its passes for the page to read at the end:
  // every pass's status line, each ended by a line end, and the whole mix.
  const std::string& StatusLines() const { return statusLines_; }
  const std::vector<int16_t>& Audio() const { return audio_; }

 private:
  void QueueKey(std::string_view code, bool pressed);
  void KeepLastFrame();

  WebRunOptions options_;
  ScriptedInput script_;
  double clockStart_;

  int32_t pass_ = 0;
  uint32_t virtualTicks_ = 0;

  bool keyboardTaken_ = false;
  std::vector<uint8_t> pendingBytes_;  // from the browser, since the last delivery
  std::vector<uint8_t> passBytes_;     // being delivered
  std::vector<std::string> heldKeys_;
  MouseMotion motion_;
  uint8_t deviceButtons_ = 0;

  uint32_t colours_[256] = {};  // the palette as RGBA bytes in memory order
  std::vector<uint8_t> picture_;
  // The frames that a pass presents and that the picture shows live in the
  // engine until its next pass draws over them, so a pass only keeps where
  // they are; the last one is copied here when the run leaves the screen.
  std::vector<uint8_t> lastFrame_;
  Frame presented_;
  Frame shown_;
  bool pictureBehind_ = false;  // picture_ does not hold the colours of shown_ yet
  std::string statusLines_;
  std::vector<int16_t> audio_;
};
