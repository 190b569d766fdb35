#include "platform/keyboard.h"

#include <cstring>

#include "platform/console.h"
#include "platform/platform.h"

uint8_t KeyDown[129];
uint8_t QuitRequested;
ExitProc OldExitProc;

namespace {

// Ends the run at once, from inside the handler: the assets stay allocated
// and there is no exit report, but Halt still runs the exit chain, which gives
// the keyboard back. The pass stops after the byte that did it.
void EmergencyExit() {
  ThePlatform().SetTextMode();
  ConsoleWriteLine("Keep cool !");
  Halt(0);
}

}  // namespace

// OldKeyboardVector, the handler that was in place before, is kept by the
// platform between TakeOverKeyboard and RestoreKeyboard.
void InstallKeyboard() {
  std::memset(KeyDown, 0, sizeof KeyDown);
  ThePlatform().TakeOverKeyboard();
  OldExitProc = ExitChain;
  ExitChain = KeyboardExit;
}

// A release code, the E0h prefix (as a release of code 96) and the overrun
// byte 00h all clear their entry; only 01h..7Fh set one.
void KeyboardHandler(uint8_t code) {
  if (RunHasEnded()) return;  // where the process would be gone, no byte is seen
  KeyDown[code & 0x7F] = static_cast<int8_t>(code) > 0 ? 1 : 0;
  if (KeyDown[ScanEsc]) QuitRequested = 1;
  if (KeyDown[ScanDel] && KeyDown[ScanCtrl] && KeyDown[ScanAlt]) EmergencyExit();
}

void KeyboardExit() {
  ExitChain = OldExitProc;
  ThePlatform().RestoreKeyboard();
}

void ResetKeyboard() {
  std::memset(KeyDown, 0, sizeof KeyDown);
  QuitRequested = 0;
  OldExitProc = nullptr;
}
