#include "platform/keyboard.h"

#include <cstring>

#include "platform/console.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"

namespace {

// Ends the run at once, from inside the handler: the assets stay allocated
// and there is no exit report, but Halt still runs the exit chain, which gives
// the keyboard back. The pass stops after the byte that did it.
void EmergencyExit(Machine& m) {
  m.Host->SetTextMode();
  ConsoleWriteLine(m, "Keep cool !");
  Halt(m, NormalExitCode);
}

class HandlerFeed final : public KeyByteSink {
 public:
  explicit HandlerFeed(Machine& m) : m_(m) {}
  void KeyByte(uint8_t code) override { KeyboardHandler(m_, code); }

 private:
  Machine& m_;
};

}  // namespace

// OldKeyboardVector, the handler that was in place before, is kept by the
// host between TakeOverKeyboard and RestoreKeyboard.
void InstallKeyboard(Machine& m) {
  std::memset(m.Keyboard.KeyDown, 0, sizeof m.Keyboard.KeyDown);
  std::memset(m.Keyboard.Presses, 0, sizeof m.Keyboard.Presses);
  m.Host->TakeOverKeyboard();
  m.Keyboard.OldExitProc = m.Exit.ExitChain;
  m.Exit.ExitChain = KeyboardExit;
}

// A release code, the E0h prefix (as a release of code 96) and the overrun
// byte 00h all clear their entry; only 01h..7Fh set one.
void KeyboardHandler(Machine& m, uint8_t code) {
  if (RunHasEnded(m)) return;  // where the process would be gone, no byte is seen
  uint8_t* KeyDown = m.Keyboard.KeyDown;
  uint8_t& presses = m.Keyboard.Presses[code & 0x7F];
  if (static_cast<int8_t>(code) > 0 && KeyDown[code] == 0 && presses < 255) ++presses;
  KeyDown[code & 0x7F] = static_cast<int8_t>(code) > 0 ? 1 : 0;
  if (KeyDown[ScanEsc]) m.Keyboard.QuitRequested = 1;
  if (KeyDown[ScanDel] && KeyDown[ScanCtrl] && KeyDown[ScanAlt]) EmergencyExit(m);
}

void KeyboardExit(Machine& m) {
  m.Exit.ExitChain = m.Keyboard.OldExitProc;
  m.Host->RestoreKeyboard();
}

int TakePresses(KeyboardState& keys, uint8_t code) {
  const int presses = keys.Presses[code & 0x7F];
  keys.Presses[code & 0x7F] = 0;
  return presses;
}

void DeliverKeyBytes(Machine& m) {
  HandlerFeed feed(m);
  m.Host->DeliverKeyBytes(feed);
}
