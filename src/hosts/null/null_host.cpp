// The smallest host: no screen, no clock but the pass count, input from a
// script, each pass's status line on standard error. A new platform starts
// from a copy of this file, with each operation done by the machine's own.
#include <cstdlib>
#include <iostream>
#include <optional>

#include "hosts/script/scripted_input.h"
#include "platform/exit_codes.h"
#include "platform/keyboard.h"
#include "shell/engine.h"
#include "shell/status_line.h"

class NullPlatform final : public Platform {
 public:
  NullPlatform(Script script, int32_t passes) : input_(std::move(script)), passes_(passes) {}

  void SetGraphicsMode() override {}
  void UploadPalette(const uint8_t*) override {}
  void PresentFrame(const Frame&, std::string_view line) override { std::cerr << StatusLineText(line) << '\n'; }
  void SetTextMode() override {}
  int32_t ReadTicks() override { return pass_; }
  void PassStarting() override { input_.StartPass(++pass_); }
  void TakeOverKeyboard() override {}
  void RestoreKeyboard() override {}
  void DeliverKeyBytes(KeyByteSink& handler) override {
    input_.DeliverKeyBytes(handler);
    if (pass_ == passes_) handler.KeyByte(EscPress);  // the run's last pass
  }
  uint16_t MouseReset() override { return 0xFFFF; }
  void MouseReadMotion(int16_t& dx, int16_t& dy) override { input_.ReadMotion(dx, dy); }
  uint16_t MouseReadButtons() override { return input_.Buttons(); }

 private:
  ScriptedInput input_;
  int32_t passes_;
  int32_t pass_ = 0;
};

// roomwalk-null SCRIPT PASSES: the built-in level, with the data files of the
// working directory.
int main(int argc, char** argv) {
  std::string error;
  std::optional<Script> script = argc == 3 ? LoadScript(argv[1], error) : std::nullopt;
  if (!script) {
    std::cerr << (argc == 3 ? "roomwalk-null: " + error : "usage: roomwalk-null SCRIPT PASSES") << '\n';
    return UsageErrorCode;
  }
  NullPlatform platform(std::move(*script), std::atoi(argv[2]));
  Engine engine(platform);
  return engine.RunProgram().ExitCode;
}
