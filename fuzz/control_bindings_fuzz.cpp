// Control bindings: the "C" (keys) and "Q" (pads) strings of the settings file. The input is
// read as both. Whatever is accepted must come back unchanged through the game's own writer
// and reader, and the names the controls menu shows must be buildable for every binding.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  ControlBindings keys;
  keys.parse_keyboard_settings(text);
  const std::string key_string = keys.keyboard_settings_string();
  if (!text.empty() && text[0] == 'C' && text.size() == key_string.size()) {
    fuzz_check(key_string == text, "an accepted key string is written back unchanged");
  }
  for (int n = 0; n < kKeyBindingCount; ++n) keys.key_binding_name(n);

  ControlBindings pads;
  pads.parse_joystick_settings(text);
  ControlBindings again;
  again.parse_joystick_settings(pads.joystick_settings_string());
  fuzz_check(again.configs() == pads.configs(), "pad configurations survive their own string");
  // The first configuration read becomes the current pad's, so its names are the ones shown.
  if (!pads.configs().empty()) {
    static GlobalValues globals;
    pads.select_joystick_config(pads.configs().begin()->first, "", globals, nullptr);
  }
  for (int n = 0; n <= kPadBindingCount; ++n) pads.joystick_binding_name(n);
  return 0;
}
