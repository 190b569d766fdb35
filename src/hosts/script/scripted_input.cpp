/*
 * Plays a script back pass by pass: StartPass selects the pass, and key bytes and motion are
 * looked up for it until the next StartPass.
 */
#include "hosts/script/scripted_input.h"

void ScriptedInput::StartPass(int32_t pass) {
  pass_ = pass;
  if (const ScriptPass* events = ThisPass(); events && events->MouseButtons) buttons_ = *events->MouseButtons;
}

void ScriptedInput::DeliverKeyBytes(KeyByteSink& handler) const {
  if (const ScriptPass* events = ThisPass())
    for (uint8_t byte : events->KeyBytes) handler.KeyByte(byte);
}

void ScriptedInput::ReadMotion(int16_t& dx, int16_t& dy) const {
  const ScriptPass* events = ThisPass();
  dx = events ? events->MouseDX : 0;
  dy = events ? events->MouseDY : 0;
}

// Null for a pass without events, which then gives no key bytes and no motion.
const ScriptPass* ScriptedInput::ThisPass() const {
  const auto it = script_.Passes.find(pass_);
  return it == script_.Passes.end() ? nullptr : &it->second;
}
