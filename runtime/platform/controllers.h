#pragma once
// Pads through SDL. Every device SDL reports is opened, as a game controller when SDL has a
// mapping for it (from "gamecontrollerdb.txt", then "gamecontrollerdb-override.txt" in the
// working folder, so the override file wins) and as a plain joystick otherwise. One of them is
// the current joystick: the one most recently added or pressed. The controls read it as
// joystick number 1, with buttons and axes numbered from 1.
//
// Game controllers use SDL's standard order: buttons 1 A, 2 B, 3 X, 4 Y, 5 back, 6 guide,
// 7 start, 8 left stick, 9 right stick, 10 left shoulder, 11 right shoulder, 12-15 d-pad up,
// down, left, right; axes 1 left x, 2 left y, 3 right x, 4 right y, 5 left trigger, 6 right
// trigger. Plain joysticks are read through the same numbers (see JoystickRecord::is_pressed).

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* controller_mappings_file = "gamecontrollerdb.txt";
inline constexpr const char* controller_mappings_override_file = "gamecontrollerdb-override.txt";

struct JoystickRecord {
  SDL_Joystick* joystick = nullptr;             // always set; owned by `controller` when that is set
  SDL_GameController* controller = nullptr;     // set when opened as a game controller
  SDL_JoystickID instance_id = -1;              // events name devices by it
  SDL_Haptic* haptic = nullptr;
  bool effect_supported = false;
  bool rumble_supported = false;
  int32_t button_count = 0;  // plain joysticks only
  int32_t hat_count = 0;     // plain joysticks only
  int32_t device_index = -1;
  std::string name;
  std::string controller_name;  // game controllers only
  // SDL's 32-digit GUID text, kept so the controls can compare it every pass without building it.
  std::string guid;

  void init(SDL_GameController* opened_controller, SDL_Joystick* opened_joystick, SDL_JoystickID id);
  // Sets up force feedback when the device has it. No effect is ever played yet.
  void open_haptic();
  // Zero-based button in the controller order; plain joysticks map the d-pad and the numbers
  // beyond their own buttons onto their hats.
  bool is_pressed(int button) const;
  float axis(int axis) const;  // zero-based, -1..1 (-32768 gives slightly less than -1)
  // Closes the haptic device and the controller or the plain joystick.
  void close();
};

// The open pads and which of them is current. Main thread only.
class JoystickSet {
 public:
  // Hints, the mapping files and SDL's joystick, haptic and controller subsystems, then every
  // device that is already there.
  void init();
  // A device appeared (SDL device index). Opening one that already has a record only drops the
  // extra reference, so a device reported twice is listed once.
  void added(int device_index, bool log_it = true);
  void removed(SDL_JoystickID instance_id);
  // A button of a plain joystick makes it current; a button of a game controller makes its
  // device current. Unknown ids are ignored.
  void joystick_button(SDL_JoystickID instance_id);
  void controller_button(SDL_JoystickID instance_id);
  // Feeds the device and button events of the event pump; false for other events.
  bool handle_event(const SDL_Event& event);
  void close_all();

  // The current joystick, or null.
  const JoystickRecord* current() const;
  const std::vector<JoystickRecord>& records() const { return records_; }

 private:
  JoystickRecord* find(SDL_JoystickID instance_id);
  void make_current(SDL_JoystickID instance_id) { current_id_ = instance_id; }

  std::vector<JoystickRecord> records_;
  // Held as the instance id, not a pointer into the vector: adding a record can move the vector
  // and removing one shifts the records after it.
  SDL_JoystickID current_id_ = -1;
};

// The program's pads (the platform layer opens and closes them).
JoystickSet& joysticks();

void init_joysticks();
void joystick_added(int device_index);
void joystick_removed(SDL_JoystickID instance_id);
void joystick_button_event(SDL_JoystickID instance_id, int button, bool down);
void controller_button_event(SDL_JoystickID instance_id, int button, bool down);
void close_joysticks();

// The queries of the controls. Joystick 1 is the current joystick; any other number, or no
// current joystick, reads as nothing.
float get_joystick_axis(int joystick, int axis);
bool is_joystick_pressed(int joystick, int button);
std::string get_joystick_guid(int joystick);
// The controller name for a game controller, else the joystick name.
std::string get_joystick_name(int joystick);
