#pragma once
// What is down on the keyboard and the mouse: a short list per device with a per-pass state
// (pressed in this pass, held, released in this pass), fed by the event pump and aged once at
// the start of every pass. Keys are SDL key codes (not scancodes); mouse buttons are SDL button
// numbers (1 left, 2 middle, 3 right, 4 and 5 extra).

#include <array>
#include <cstdint>
#include <string>

enum class KeyState : uint8_t { pressed = 0, held = 1, released = 2 };

class KeyList {
 public:
  // Sixteen simultaneous keys is far beyond any hand; a further key still counts as the last
  // key pressed but is not listed.
  static constexpr int kCapacity = 16;

  struct Entry {
    int32_t code = 0;
    KeyState state = KeyState::pressed;
  };

  // Drops the released entries (the last entry takes the place of each) and marks the rest held.
  void update();
  void on_down(int code);
  void on_up(int code);

  bool is_down(int code) const;     // listed and not released
  bool is_pressed(int code) const;  // went down in this pass
  bool any_pressed() const;

  int32_t last_code = -1;
  int32_t count = 0;
  std::array<Entry, kCapacity> entries{};

 private:
  const Entry* find(int code) const;
};

// The game manager's lists, for event code.
bool is_key_down(int code);
bool is_key_pressed(int code);
bool is_mouse_down(int button);
bool is_mouse_pressed(int button);

// Display name of a key code for the controls menu; codes without a name give "".
std::string get_key_name(int code);
