/*
 * Keeps a small unordered list of keys or buttons and answers questions about it by linear search.
 * on_down and on_up change an entry's state as events arrive, and update ages those states. It has
 * to run before a pass's events are fed in, since running it after them would turn fresh presses
 * into held ones. The free functions put the same questions to the game manager's two lists, and
 * get_key_name turns a code from either device into text.
 */
#include "runtime/platform/keys.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>

#include "runtime/platform/game_manager.h"

// Codes are unique in the list because on_down reuses a listed entry, so the first match is the
// only one. A released entry is still found, so callers must check its state.
const KeyList::Entry* KeyList::find(int code) const {
  for (int i = 0; i < count; ++i) {
    if (entries[i].code == code) return &entries[i];
  }
  return nullptr;
}

void KeyList::update() {
  int i = 0;
  while (i < count) {
    if (entries[i].state == KeyState::released) {
      // When i is already the last entry it is copied onto itself, and the smaller count drops it.
      entries[i] = entries[count - 1];
      --count;
      continue;  // the moved entry is examined in its new place
    }
    entries[i].state = KeyState::held;
    ++i;
  }
}

void KeyList::on_down(int code) {
  // Set before the search, so it also records a code that is already listed or finds no room.
  last_code = code;
  for (int i = 0; i < count; ++i) {
    if (entries[i].code == code) {
      // Released and pressed again within one pass: it went down in this pass.
      entries[i].state = KeyState::pressed;
      return;
    }
  }
  // With the list full the code is dropped, and its later on_up finds nothing to change.
  if (count < kCapacity) entries[count++] = Entry{code, KeyState::pressed};
}

void KeyList::on_up(int code) {
  for (int i = 0; i < count; ++i) {
    if (entries[i].code == code) {
      // The entry stays listed until the next update, so a quick second press finds it again.
      entries[i].state = KeyState::released;
      return;
    }
  }
}

bool KeyList::is_down(int code) const {
  // on_down accepts negative codes, so the sign is tested here. This also makes the initial
  // last_code of -1 read as not down.
  if (code < 0) return false;
  const Entry* e = find(code);
  return e && e->state != KeyState::released;
}

bool KeyList::is_pressed(int code) const {
  if (code < 0) return false;
  const Entry* e = find(code);
  return e && e->state == KeyState::pressed;
}

bool KeyList::any_pressed() const {
  for (int i = 0; i < count; ++i) {
    if (entries[i].state == KeyState::pressed) return true;
  }
  return false;
}

bool is_key_down(int code) { return game_manager().keys.is_down(code); }
bool is_key_pressed(int code) { return game_manager().keys.is_pressed(code); }
bool is_mouse_down(int button) { return game_manager().mouse_buttons.is_down(button); }
bool is_mouse_pressed(int button) { return game_manager().mouse_buttons.is_pressed(button); }

std::string get_key_name(int code) {
  // Ranges of consecutive codes whose names follow a pattern.
  if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
  if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
  if (code >= SDLK_F1 && code <= SDLK_F12) return "F" + std::to_string(code - SDLK_F1 + 1);
  // SDL does not number F13 straight after F12, so this range needs its own base.
  if (code >= SDLK_F13 && code <= SDLK_F24) return "F" + std::to_string(code - SDLK_F13 + 13);
  // SDL places keypad 0 after keypad 9, so 0 is named in the switch instead.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
    return std::to_string(code - SDLK_KP_1 + 1) + " numeric";
  }

  // Button numbers 1 to 5 can share this switch with key codes because the lowest key code here is
  // Backspace, 8.
  switch (code) {
    case SDL_BUTTON_LEFT: return "Mouse Left";
    case SDL_BUTTON_MIDDLE: return "Mouse Middle";
    case SDL_BUTTON_RIGHT: return "Mouse Right";
    case SDL_BUTTON_X1: return "Mouse X1";
    case SDL_BUTTON_X2: return "Mouse X2";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_TAB: return "Tab";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_SPACE: return "Space";
    case SDLK_DELETE: return "Delete";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_CAPSLOCK: return "Capslock";
    case SDLK_SCROLLLOCK: return "Scrollock";
    case SDLK_PAUSE: return "Break";
    case SDLK_MENU: return "Menu";
    case SDLK_INSERT: return "Insert";
    case SDLK_HOME: return "Home";
    case SDLK_PAGEUP: return "Page up";
    case SDLK_END: return "End";
    case SDLK_PAGEDOWN: return "Page down";
    case SDLK_RIGHT: return "Right";
    case SDLK_LEFT: return "Left";
    case SDLK_DOWN: return "Down";
    case SDLK_UP: return "Up";
    case SDLK_NUMLOCKCLEAR: return "Numlock";
    case SDLK_KP_DIVIDE: return "/";
    case SDLK_KP_MULTIPLY: return "*";
    case SDLK_KP_MINUS: return "-";
    case SDLK_KP_PLUS: return "+";
    case SDLK_KP_0: return "0 numeric";
    case SDLK_CLEAR: return "Clear";
    case SDLK_KP_DECIMAL: return "Decimal";
    case SDLK_LCTRL: return "Control Left";
    case SDLK_LSHIFT: return "Shift Left";
    case SDLK_LALT: return "Alt Left";
    case SDLK_LGUI: return "Left Window";
    case SDLK_RCTRL: return "Control Right";
    case SDLK_RSHIFT: return "Shift Right";
    case SDLK_RALT: return "Alt Right";
    case SDLK_RGUI: return "Right Window";
    default: return "";
  }
}
