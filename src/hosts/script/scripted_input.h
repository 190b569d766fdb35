// A run's input taken from a script, pass by pass: the key bytes, the mouse's
// motion and its buttons (which hold from their pass on). The headless run,
// the window's replay and the page's test run all read a script so.
#pragma once
#include <cstdint>

#include "hosts/script/script.h"
#include "platform/platform.h"

class ScriptedInput {
 public:
  ScriptedInput() = default;
  explicit ScriptedInput(Script script) : script_(std::move(script)) {}

  // The pass now starting; its buttons, if it sets them, hold from now on.
  void StartPass(int32_t pass);
  // The pass's key bytes, in file order.
  void DeliverKeyBytes(KeyByteSink& handler) const;
  void ReadMotion(int16_t& dx, int16_t& dy) const;
  uint8_t Buttons() const { return buttons_; }

 private:
  const ScriptPass* ThisPass() const;

  Script script_;
  int32_t pass_ = 0;
  uint8_t buttons_ = 0;
};
