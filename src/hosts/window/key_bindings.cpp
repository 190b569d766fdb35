#include "hosts/window/key_bindings.h"

#include <SDL_keyboard.h>

#include <sstream>

#include "hosts/window/scancodes.h"

namespace {

constexpr const char* Names[ControlCount] = {"forward",      "back",      "turn-left",  "turn-right",
                                             "look-up",      "look-down", "level-view", "strafe-left",
                                             "strafe-right", "run",       "use"};

// The key whose bytes each control is in the design, or that the engine
// reads for it.
constexpr SDL_Scancode OwnKey[ControlCount] = {SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,
                                               SDL_SCANCODE_RIGHT,  SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN,
                                               SDL_SCANCODE_END,    SDL_SCANCODE_COMMA,  SDL_SCANCODE_PERIOD,
                                               SDL_SCANCODE_LSHIFT, SDL_SCANCODE_SPACE};

// Keys whose own codes the engine reads for a control: the controls' own
// keys, and the right Shift, which runs as the left one does.
constexpr SDL_Scancode ControlCodeKeys[] = {
    SDL_SCANCODE_UP,       SDL_SCANCODE_DOWN,  SDL_SCANCODE_LEFT,  SDL_SCANCODE_RIGHT,  SDL_SCANCODE_PAGEUP,
    SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_END,   SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_LSHIFT,
    SDL_SCANCODE_RSHIFT,   SDL_SCANCODE_SPACE, SDL_SCANCODE_E};

// Keys that send a control's code of their own (the keypad's arrows, the
// right Shift): silenced when they are bound elsewhere or to nothing.
bool SendsAControlCode(SDL_Scancode key) {
  uint8_t bytes[MaxScanCodeBytes];
  const int n = ScanCodeBytes(key, true, bytes);
  for (SDL_Scancode own : ControlCodeKeys) {
    uint8_t ownBytes[MaxScanCodeBytes];
    const int m = ScanCodeBytes(own, true, ownBytes);
    // Only the last byte counts, since the Up arrow (E0h 48h) and Keypad 8 (48h) differ just in
    // the prefix. A key without a code gives n = 0, which must not reach the index.
    if (n > 0 && bytes[n - 1] == ownBytes[m - 1]) return true;
  }
  return false;
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// SDL names the two keys "," and "."; the comma also separates the names.
SDL_Scancode KeyNamed(const std::string& name) {
  if (SDL_strcasecmp(name.c_str(), "Comma") == 0) return SDL_SCANCODE_COMMA;
  if (SDL_strcasecmp(name.c_str(), "Period") == 0) return SDL_SCANCODE_PERIOD;
  return SDL_GetScancodeFromName(name.c_str());
}

}  // namespace

const char* ControlName(Control control) { return Names[static_cast<int>(control)]; }

KeyBindings::KeyBindings() {
  bound_.fill(-1);
  const std::pair<Control, std::vector<SDL_Scancode>> defaults[] = {
      {Control::Forward, {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, SDL_SCANCODE_W}},
      {Control::Back, {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, SDL_SCANCODE_S}},
      {Control::TurnLeft, {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, SDL_SCANCODE_A}},
      {Control::TurnRight, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, SDL_SCANCODE_D}},
      {Control::LookUp, {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9}},
      {Control::LookDown, {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3}},
      {Control::LevelView, {SDL_SCANCODE_END, SDL_SCANCODE_KP_1}},
      {Control::StrafeLeft, {SDL_SCANCODE_COMMA}},
      {Control::StrafeRight, {SDL_SCANCODE_PERIOD}},
      {Control::Run, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}},
      {Control::Use, {SDL_SCANCODE_SPACE, SDL_SCANCODE_E}},
  };
  for (const auto& [control, keys] : defaults)
    for (SDL_Scancode key : keys) bound_[key] = static_cast<int8_t>(control);
}

bool KeyBindings::Bind(Control control, const std::string& names, std::string& error) {
  std::vector<SDL_Scancode> keys;
  // Split at its comma, "," would give an empty name and be refused, so it is caught first and the
  // empty stream skips the loop. An empty list is accepted and leaves the control without keys.
  if (Trimmed(names) == ",") keys.push_back(SDL_SCANCODE_COMMA);
  std::istringstream list(keys.empty() ? names : std::string());
  for (std::string name; std::getline(list, name, ',');) {
    name = Trimmed(name);
    const SDL_Scancode key = KeyNamed(name);
    if (key == SDL_SCANCODE_UNKNOWN) {
      error = "'" + name + "' is not a key name";
      return false;
    }
    if (key == SDL_SCANCODE_ESCAPE) {
      error = "Escape quits; it cannot be bound";
      return false;
    }
    keys.push_back(key);
  }
  // Reached only when every name has passed, so a refused list leaves the old keys bound.
  for (int8_t& c : bound_)
    if (c == static_cast<int8_t>(control)) c = -1;
  for (SDL_Scancode key : keys) bound_[key] = static_cast<int8_t>(control);
  return true;
}

std::vector<SDL_Scancode> KeyBindings::KeysOf(Control control) const {
  std::vector<SDL_Scancode> keys;
  for (int key = 0; key < SDL_NUM_SCANCODES; ++key)
    if (bound_[key] == static_cast<int8_t>(control)) keys.push_back(static_cast<SDL_Scancode>(key));
  return keys;
}

void KeyTranslator::Send(SDL_Scancode key, bool pressed, std::vector<uint8_t>& out) {
  uint8_t bytes[MaxScanCodeBytes];
  const int n = ScanCodeBytes(key, pressed, bytes);
  out.insert(out.end(), bytes, bytes + n);
}

void KeyTranslator::Key(SDL_Scancode key, bool pressed, std::vector<uint8_t>& out) {
  if (!pressed && !keyHeld_[key]) return;  // its press went to another window
  // Looked up again on release, so the bindings must not change while a key is held: the count
  // would fall on a control where it never rose.
  const int control = bindings_.ControlOf(key);
  if (control < 0) {
    keyHeld_[key] = pressed;
    if (!SendsAControlCode(key)) Send(key, pressed, out);
    return;
  }
  // A key with the control's own code (Keypad 8 for forward) keeps its own
  // bytes; any other arrives as the control's key.
  uint8_t own[MaxScanCodeBytes], mine[MaxScanCodeBytes];
  const int m = ScanCodeBytes(OwnKey[control], true, own);
  const int n = ScanCodeBytes(key, true, mine);
  // W's 11h is not the Up arrow's 48h, so the Up arrow goes out in its place, as it would for a
  // key without a code.
  const SDL_Scancode sent = n > 0 && mine[n - 1] == own[m - 1] ? key : OwnKey[control];
  if (pressed) {
    // Repeats send the press again but count once, or a single release could not bring the count
    // back to zero.
    if (!keyHeld_[key]) ++keysOn_[control];
    keyHeld_[key] = true;
    Send(sent, true, out);
    return;
  }
  keyHeld_[key] = false;
  // With W and Up both held the count is 2: letting go of W leaves 1 and sends nothing, and
  // letting go of Up sends the release unless a device still holds the control.
  if (--keysOn_[control] == 0 && devicesOn_[control] == 0) Send(sent, false, out);
}

void KeyTranslator::Hold(Control control, uint32_t device, bool down, std::vector<uint8_t>& out) {
  const int c = static_cast<int>(control);
  const bool was = (devicesOn_[c] & device) != 0;
  if (was == down) return;
  const bool heldBefore = keysOn_[c] > 0 || devicesOn_[c] != 0;
  devicesOn_[c] = down ? devicesOn_[c] | device : devicesOn_[c] & ~device;
  const bool heldAfter = keysOn_[c] > 0 || devicesOn_[c] != 0;
  // A button pressed while W is held finds the control held before and after, so no byte goes out.
  if (heldBefore != heldAfter) Send(OwnKey[c], heldAfter, out);
}

void KeyTranslator::ReleaseAll(std::vector<uint8_t>& out) {
  // Keys go first: a control that a device holds too stays silent here and gets its one release
  // from the loop below, where the key counts are already zero.
  for (int key = 0; key < SDL_NUM_SCANCODES; ++key)
    if (keyHeld_[key]) Key(static_cast<SDL_Scancode>(key), false, out);
  for (int c = 0; c < ControlCount; ++c)
    if (devicesOn_[c] != 0) {
      devicesOn_[c] = 0;
      if (keysOn_[c] == 0) Send(OwnKey[c], false, out);
    }
}
