#pragma once
// The twelve control bits the game logic sees, the same for keyboard and pad: four directions,
// eight buttons, confirm and cancel. Keys are bound by key code; pad inputs by a configuration
// per device, remembered by the device's GUID. Once per pass, after the event pump,
// update_controls computes the bits, lets the controls menu capture a new key or pad input, and
// keeps the configuration of the current pad selected. The title menus store both sets of
// bindings as binary strings in the settings table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <boost/unordered_map.hpp>

class Hashtable;
class KeyList;
struct GlobalValues;

namespace control_bit {
enum : int {
  up = 0x1,
  down = 0x2,
  left = 0x4,
  right = 0x8,
  button_10 = 0x10,  // keyboard Z
  button_20 = 0x20,  // keyboard X
  button_40 = 0x40,
  button_80 = 0x80,
  button_100 = 0x100,
  button_200 = 0x200,
  confirm = 0x400,
  cancel = 0x800,
};
}  // namespace control_bit

inline constexpr int kKeyBindingCount = 10;  // the tenth is stored and saved but never read
inline constexpr int kPadBindingCount = 17;

// One pad input. The layout (and its zero padding) is the 12-byte record of the saved strings.
struct PadBinding {
  bool is_axis = false;
  uint32_t index = 0;     // axis or button number from 1; 0 unbound
  bool negative = false;  // the axis counts in its negative direction
  bool operator==(const PadBinding&) const = default;
};

enum class PadKind : int32_t {
  generic = 0,      // default bindings, generic button prompts
  playstation = 1,  // default bindings, PlayStation button prompts
  custom = 2,       // the configuration's own bindings
};

struct JoystickConfig {
  int32_t kind = 0;  // a PadKind
  std::array<PadBinding, kPadBindingCount> bindings{};
  bool operator==(const JoystickConfig&) const = default;
};

// The pad the controls read: the current joystick in the game, a fake in tests.
class PadSource {
 public:
  virtual ~PadSource() = default;
  // SDL's GUID text of the current pad; empty when there is none.
  virtual const std::string& guid() const = 0;
  virtual const std::string& name() const = 0;
  virtual float axis(int axis) const = 0;      // from 1
  virtual bool pressed(int button) const = 0;  // from 1
};

// What a pass of the controls reads and writes besides their own state.
struct ControlsContext {
  const KeyList& keys;
  GlobalValues& globals;
  Hashtable* settings;  // the frame's settings table; null when the frame has none
  bool japanese_marker;
  const PadSource& pad;
};

class ControlBindings {
 public:
  static constexpr int kNoKeyCapture = kKeyBindingCount;
  static constexpr int kNoPadCapture = kPadBindingCount;
  static const std::array<PadBinding, kPadBindingCount> kDefaultPadBindings;

  ControlBindings();

  void update(const ControlsContext& c);
  int bits() const { return bits_; }
  int previous_bits() const { return previous_bits_; }
  // Makes `bits` this pass's control bits, as update() would; the event-code test fixture scripts
  // the controls through this.
  void override_bits(int bits) {
    previous_bits_ = bits_;
    bits_ = bits;
  }

  // Keyboard defaults from fixed scancodes, so they follow the keyboard layout. Needs SDL's
  // video subsystem (the keymap comes with it).
  void set_default_key_bindings();
  void reset_key_binding(int n);
  int key_binding(int n) const;
  // Binds key binding n to a key code outright (the controls menu undoes or swaps a capture).
  void set_key_binding(int n, int32_t code);
  void set_key_binding_capture(int n);  // 10 (or any number outside 0-9) cancels
  bool is_capturing_key_binding() const { return key_capture_ != kNoKeyCapture; }

  // guid: the current pad's, or empty without one.
  void start_joystick_binding_capture(int n, const std::string& guid, GlobalValues& globals);
  void stop_joystick_binding_capture() { pad_capture_ = kNoPadCapture; }
  bool is_capturing_joystick_binding() const { return pad_capture_ != kNoPadCapture; }

  std::string key_binding_name(int n) const;
  std::string joystick_binding_name(int n) const;

  // "C" and the ten key codes as little-endian int32: 41 bytes.
  std::string keyboard_settings_string() const;
  // "Q", a u32 count, then per configuration the u32 GUID length, the GUID and the 208-byte
  // configuration; zero bytes fill it to 5 + 336 per configuration.
  std::string joystick_settings_string() const;
  // Strings from the settings file are untrusted: one that does not have exactly the shape
  // above is rejected whole (with a log line) and the bindings stay as they were.
  void parse_keyboard_settings(std::string_view text);
  // Always starts from the default bindings and no configurations; a damaged string keeps it so.
  void parse_joystick_settings(std::string_view text);

  void select_joystick_config(const std::string& guid, const std::string& pad_name,
                              GlobalValues& globals, Hashtable* settings);
  void apply_input_device_kind(int kind, const std::string& guid, GlobalValues& globals);

  // The bindings the pad is read through: the configuration's own, or the defaults.
  const std::array<PadBinding, kPadBindingCount>& pad_bindings() const;
  const boost::unordered_map<std::string, JoystickConfig>& configs() const { return configs_; }

 private:
  JoystickConfig& config_for(const std::string& guid);
  int key_bits(const ControlsContext& c) const;
  int pad_bits(const PadSource& pad) const;
  // Returns whether a capture closed in this pass.
  bool capture_pad_input(const ControlsContext& c);

  std::array<int32_t, kKeyBindingCount> key_bindings_{};
  std::array<int32_t, kKeyBindingCount> default_key_bindings_{};
  boost::unordered_map<std::string, JoystickConfig> configs_;
  // The configuration whose own bindings are in use; null for the default table. Values of the
  // node-based map keep their address until the map is emptied, which resets this.
  JoystickConfig* custom_ = nullptr;
  std::string last_guid_;
  int key_capture_ = kNoKeyCapture;
  int pad_capture_ = kNoPadCapture;
  static constexpr int kCaptureAxes = 6;
  static constexpr int kCaptureButtons = 24;
  std::array<float, kCaptureAxes> axis_baselines_{};
  std::array<bool, kCaptureAxes> axis_sampled_{};
  int latch_ = 0;
  int bits_ = 0;
  int previous_bits_ = 0;
};

// "ps4", "ps3", "ps2" or "dualshock" in the name, in any case: PlayStation button prompts.
bool controller_family(const std::string& name);

// The program's bindings, and the calls of the game manager, the event code and the title menus.
ControlBindings& control_bindings();
void update_controls();
bool is_control_down(int mask);
void set_default_key_bindings();
void reset_key_binding(int n);
void set_key_binding_capture(int n);
bool is_capturing_key_binding();
int key_binding(int n);
void set_key_binding(int n, int32_t code);
void start_joystick_binding_capture(int n);
void stop_joystick_binding_capture();
bool is_capturing_joystick_binding();
std::string key_binding_name(int n);
std::string joystick_binding_name(int n);
std::string keyboard_settings_string();
std::string joystick_settings_string();
void parse_keyboard_settings(const std::string& text);
void parse_joystick_settings(const std::string& text);
void select_joystick_config(const std::string& guid);
void apply_input_device_kind(int kind);
