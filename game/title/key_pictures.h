#pragma once
// The keyboard page's key pictures: beside a control's row the page shows the cap of the key bound
// to it, whatever key the player binds. The ButtonPrompt animation "Keys" has a frame per key name
// below (frame n, counted from 1, for the n-th name), then a blank cap for a key whose name is
// too long for a cap or that has no name (the label beside the picture names it).

#include <array>
#include <string_view>

namespace key_pictures {

inline constexpr const char* kAnimation = "Keys";
// The names as the runtime gives them (get_key_name); each is written on its cap, a two-word name
// on two lines.
inline constexpr std::array<std::string_view, 106> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
    "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23",
    "F24", "Right", "Left", "Down", "Up", "Space", "Return", "Tab", "Escape", "Delete", "Insert", "Home", "End",
    "Menu", "Break", "Clear", "Numlock", "Decimal", "/", "*", "-", "+", "Shift Left", "Shift Right", "Control Left",
    "Control Right", "Alt Left", "Alt Right", "Page up", "Page down", "Left Window", "Right Window", "Mouse Left",
    "Mouse Right", "Mouse Middle", "Mouse X1", "Mouse X2", "0 numeric", "1 numeric", "2 numeric", "3 numeric",
    "4 numeric", "5 numeric", "6 numeric", "7 numeric", "8 numeric", "9 numeric",
};
inline constexpr int kBlankFrame = static_cast<int>(kNames.size()) + 1;

// The frame (from 1) that shows the cap of the key called `name`.
constexpr int frame_of(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<int>(i) + 1;
  }
  return kBlankFrame;
}

}  // namespace key_pictures
