// What must hold for any text given to the script reader, checked by the
// mutation test of the suite and by the libFuzzer target alike.
#pragma once
#include <string>

#include "hosts/script/script.h"

// The script written back as text, one line per kind of event and pass.
inline std::string ScriptText(const Script& script) {
  std::string text;
  for (const auto& [pass, events] : script.Passes) {
    if (!events.KeyBytes.empty()) {
      text += std::to_string(pass) + " bytes";
      for (uint8_t b : events.KeyBytes) {
        const char* hex = "0123456789ABCDEF";
        text += std::string(" ") + hex[b >> 4] + hex[b & 15];
      }
      text += "\n";
    }
    if (events.MouseButtons)
      text += std::to_string(pass) + " mouse " + std::to_string(events.MouseDX) + " " + std::to_string(events.MouseDY) +
              " " + std::to_string(*events.MouseButtons) + "\n";
  }
  return text;
}

// "" when the reader's answer to the text is sound, else what is wrong.
inline std::string CheckScriptReader(const std::string& text) {
  std::string error;
  const std::optional<Script> script = ParseScript(text, error);
  if (!script) {
    if (error.rfind("line ", 0) != 0) return "the message names no line: " + error;
    if (error.size() > 300) return "a message of " + std::to_string(error.size()) + " bytes";
    for (unsigned char c : error)
      if (c < 0x20 || c > 0x7E) return "a control or non-ASCII byte in the message: " + error;
    return "";
  }
  for (const auto& [pass, events] : script->Passes)
    if (pass < 1) return "pass " + std::to_string(pass) + " was accepted";
  const std::string again = ScriptText(*script);
  const std::optional<Script> reread = ParseScript(again, error);
  if (!reread) return "the script written back is refused: " + error;
  if (ScriptText(*reread) != again) return "the script written back reads differently";
  return "";
}
