#include "runtime/platform/control_bindings.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/platform/controllers.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/log.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/numbers.h"

namespace {

// Default keys by scancode: arrows, Z, X, C, Return, V and none for the unused tenth binding.
constexpr std::array<SDL_Scancode, kKeyBindingCount> kDefaultKeyScancodes = {
    SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z,
    SDL_SCANCODE_X,  SDL_SCANCODE_C,    SDL_SCANCODE_RETURN, SDL_SCANCODE_V, SDL_SCANCODE_UNKNOWN,
};

// A binding counts as held from half way, for axes and buttons alike.
constexpr float kActiveValue = 0.5f;
// The stick (and d-pad) direction needs at least this magnitude, and each direction covers a
// 110-degree sector, so the diagonals set two bits.
constexpr float kStickMagnitude = 0.5f;
constexpr float kUpFrom = 35.0f, kUpTo = 145.0f;
constexpr float kRightLimit = 55.0f;
constexpr float kLeftFrom = 125.0f;
// A capture takes an axis once it has moved this far from where it rested when capture began.
constexpr float kCaptureAxisTravel = 0.5f;
// Larger numbers than any pad has read as nothing rather than reaching SDL as odd indexes.
constexpr uint32_t kMaxPadInputNumber = 255;

// The saved strings.
constexpr size_t kKeyboardStringBytes = 1 + 4 * kKeyBindingCount;
constexpr size_t kPadBindingBytes = 12;
constexpr size_t kPadConfigBytes = 4 + kPadBindingBytes * kPadBindingCount;  // 208
// The space the format reserves per configuration; the string is zero-filled up to it.
constexpr size_t kPadRecordRoom = 336;
constexpr size_t kPadStringHeaderBytes = 5;
constexpr int32_t kHighestPadKind = static_cast<int32_t>(PadKind::custom);

PadBinding axis(uint32_t n, bool negative) { return PadBinding{true, n, negative}; }
PadBinding button(uint32_t n) { return PadBinding{false, n, false}; }

void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads little-endian fields from untrusted bytes; every read reports whether it fit.
class ByteCursor {
 public:
  explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}
  size_t remaining() const { return bytes_.size() - pos_; }
  bool u32(uint32_t& v) {
    if (remaining() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) {
      v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    }
    pos_ += 4;
    return true;
  }
  bool u8(uint8_t& v) {
    if (remaining() < 1) return false;
    v = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool take(size_t n, std::string_view& out) {
    if (remaining() < n) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  void skip(size_t n) { pos_ += std::min(n, remaining()); }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

void put_config(std::string& out, const JoystickConfig& config) {
  put_u32(out, static_cast<uint32_t>(config.kind));
  for (const PadBinding& b : config.bindings) {
    out.push_back(b.is_axis ? 1 : 0);
    out.append(3, '\0');
    put_u32(out, b.index);
    out.push_back(b.negative ? 1 : 0);
    out.append(3, '\0');
  }
}

bool read_config(ByteCursor& in, JoystickConfig& config) {
  if (in.remaining() < kPadConfigBytes) return false;
  uint32_t kind = 0;
  in.u32(kind);
  config.kind = std::clamp(static_cast<int32_t>(kind), 0, kHighestPadKind);
  for (PadBinding& b : config.bindings) {
    uint8_t is_axis = 0;
    uint8_t negative = 0;
    in.u8(is_axis);
    in.skip(3);
    in.u32(b.index);
    in.u8(negative);
    in.skip(3);
    b.is_axis = is_axis != 0;
    b.negative = negative != 0;
  }
  return true;
}

float binding_value(const PadBinding& b, const PadSource& pad) {
  if (b.index == 0 || b.index > kMaxPadInputNumber) return 0.0f;
  const int n = static_cast<int>(b.index);
  if (!b.is_axis) return pad.pressed(n) ? 1.0f : 0.0f;
  const float v = b.negative ? -pad.axis(n) : pad.axis(n);
  return std::max(v, 0.0f);
}

double& global_number(GlobalValues& globals, int index) {
  return globals.numbers[static_cast<size_t>(index)];
}

}  // namespace

const std::array<PadBinding, kPadBindingCount> ControlBindings::kDefaultPadBindings = {
    axis(2, true),  axis(2, false), axis(1, true), axis(1, false),  // left stick: up down left right
    button(12),     button(13),     button(14),    button(15),      // d-pad: up down left right
    button(1),      // A: 0x20
    button(2),      // B: 0x10
    button(3),      // X: 0x40
    button(4),      // Y: 0x100
    button(7),      // start: 0x80
    button(10),     // left shoulder: 0x200
    button(11),     // right shoulder: 0x40
    axis(6, false), // right trigger: 0x10
    axis(5, false), // left trigger: 0x200
};

ControlBindings::ControlBindings() { key_bindings_.fill(0); }

JoystickConfig& ControlBindings::config_for(const std::string& guid) {
  // A new configuration starts from the default bindings, whatever kind it is given.
  return configs_.try_emplace(guid, JoystickConfig{0, kDefaultPadBindings}).first->second;
}

const std::array<PadBinding, kPadBindingCount>& ControlBindings::pad_bindings() const {
  return custom_ != nullptr ? custom_->bindings : kDefaultPadBindings;
}

void ControlBindings::update(const ControlsContext& c) {
  GlobalValues& g = c.globals;
  previous_bits_ = bits_;

  // 1. Keep the current pad's configuration selected.
  const std::string& guid = c.pad.guid();
  if (c.settings != nullptr && !guid.empty()) {
    if (guid != last_guid_) {
      select_joystick_config(guid, c.pad.name(), g, c.settings);
      last_guid_ = guid;
    }
    apply_input_device_kind(trunc_i32(global_number(g, global_value::input_device_kind)), guid, g);
  }

  // 2. The Japanese release swaps confirm and cancel.
  if (c.japanese_marker) {
    global_number(g, global_value::controls_mode) = -1.0;
    if (c.settings != nullptr) c.settings->set_int_cached(HT_SLOT(), "setting11", 1);
  }

  // 3. Key capture for the controls menu.
  if (key_capture_ != kNoKeyCapture && c.keys.any_pressed() && c.keys.last_code != -1) {
    key_bindings_[static_cast<size_t>(key_capture_)] = c.keys.last_code;
    key_capture_ = kNoKeyCapture;
  }

  // 4. Pad capture.
  const bool capture_closed = capture_pad_input(c);

  // 5. Keys.
  int keys = 0;
  for (int i = 0; i < 9; ++i) {
    if (c.keys.is_down(key_bindings_[static_cast<size_t>(i)])) keys |= 1 << i;
  }
  if (keys != 0) global_number(g, global_value::pad_is_xbox) = 0.0;
  // Keyboard confirm is X and cancel Z, as on the pad. The swapped arrangement ("Swap confirm and
  // cancel", the Japanese controls) is made once, where the control state signs the confirm or
  // cancel signal by controls_mode: swapping the bits here as well would swap the keyboard back.
  if ((keys & control_bit::button_20) != 0) keys |= control_bit::confirm;
  if ((keys & control_bit::button_10) != 0) keys |= control_bit::cancel;

  // 6-8. Pad.
  int pad = pad_bits(c.pad);
  if (pad != 0) {
    global_number(g, global_value::pad_is_xbox) = 1.0;
    // The pad's confirm and cancel bits, like the keyboard's, do not follow controls_mode.
    if ((pad & control_bit::button_20) != 0) pad |= control_bit::confirm;
    if ((pad & control_bit::button_10) != 0) pad |= control_bit::cancel;
  }

  // 9. The pad input that completed a capture stays masked until every pad input is released,
  // so binding a button does not also press it in the menu.
  if (pad == 0) {
    latch_ = 0;
  } else if (capture_closed) {
    latch_ = pad;
  }
  bits_ = (pad & ~latch_) | keys;
}

bool ControlBindings::capture_pad_input(const ControlsContext& c) {
  if (pad_capture_ == kNoPadCapture) return false;
  const std::string& guid = c.pad.guid();
  if (!guid.empty()) {
    JoystickConfig& config = config_for(guid);
    config.kind = static_cast<int32_t>(PadKind::custom);
    global_number(c.globals, global_value::input_device_kind) = 2.0;
    custom_ = &config;
  }
  // Without a pad there is nothing to capture, and the default table is never written.
  if (custom_ == nullptr) return false;
  PadBinding& target = custom_->bindings[static_cast<size_t>(pad_capture_)];

  for (int b = 1; b <= kCaptureButtons; ++b) {
    if (c.pad.pressed(b)) {
      target = button(static_cast<uint32_t>(b));
      pad_capture_ = kNoPadCapture;
      break;
    }
  }
  // Axes are judged against where they rested when the capture began, and one that moved wins
  // over a button of the same pass. The direction is the direction of travel: a trigger of a
  // plain joystick rests at -1 and is still below 0 when it has travelled half way, and binding
  // its negative side would leave the input held while the trigger is at rest. For sticks,
  // which rest at 0, this is the sign of the value.
  for (int a = 0; a < kCaptureAxes; ++a) {
    const float value = c.pad.axis(a + 1);
    if (!axis_sampled_[static_cast<size_t>(a)]) {
      axis_baselines_[static_cast<size_t>(a)] = value;
      axis_sampled_[static_cast<size_t>(a)] = true;
    }
    const float travel = value - axis_baselines_[static_cast<size_t>(a)];
    if (std::fabs(travel) >= kCaptureAxisTravel) {
      target = axis(static_cast<uint32_t>(a + 1), travel < 0.0f);
      pad_capture_ = kNoPadCapture;
      break;
    }
  }
  return pad_capture_ == kNoPadCapture;
}

int ControlBindings::pad_bits(const PadSource& pad) const {
  const auto& b = pad_bindings();
  const auto value = [&](int i) { return binding_value(b[static_cast<size_t>(i)], pad); };
  const auto active = [&](int i) { return value(i) >= kActiveValue; };

  int bits = 0;
  if (active(8)) bits |= control_bit::button_20;
  if (active(10) || active(14)) bits |= control_bit::button_40;
  if (active(9) || active(15)) bits |= control_bit::button_10;
  if (active(11)) bits |= control_bit::button_100;
  if (active(12)) bits |= control_bit::button_80;
  if (active(13) || active(16)) bits |= control_bit::button_200;

  // Stick and d-pad together give one direction vector (up positive).
  const float x = std::max(value(7), value(3)) - std::max(value(6), value(2));
  const float y = std::max(value(4), value(0)) - std::max(value(5), value(1));
  if (std::sqrt(x * x + y * y) >= kStickMagnitude) {
    const float angle = std::atan2(y, x) * (180.0f / std::numbers::pi_v<float>);
    if (angle >= kUpFrom && angle <= kUpTo) bits |= control_bit::up;
    if (angle >= -kUpTo && angle <= -kUpFrom) bits |= control_bit::down;
    if (angle >= kLeftFrom || angle <= -kLeftFrom) bits |= control_bit::left;
    if (angle >= -kRightLimit && angle <= kRightLimit) bits |= control_bit::right;
  }
  return bits;
}

void ControlBindings::set_default_key_bindings() {
  for (size_t i = 0; i < kDefaultKeyScancodes.size(); ++i) {
    default_key_bindings_[i] = SDL_GetKeyFromScancode(kDefaultKeyScancodes[i]);
  }
  key_bindings_ = default_key_bindings_;
}

void ControlBindings::reset_key_binding(int n) {
  if (n < 0 || n >= kKeyBindingCount) return;
  key_bindings_[static_cast<size_t>(n)] = default_key_bindings_[static_cast<size_t>(n)];
}

int ControlBindings::key_binding(int n) const {
  if (n < 0 || n >= kKeyBindingCount) return 0;
  return key_bindings_[static_cast<size_t>(n)];
}

void ControlBindings::set_key_binding(int n, int32_t code) {
  if (n < 0 || n >= kKeyBindingCount) return;
  key_bindings_[static_cast<size_t>(n)] = code;
}

void ControlBindings::set_key_binding_capture(int n) {
  key_capture_ = (n >= 0 && n < kKeyBindingCount) ? n : kNoKeyCapture;
}

void ControlBindings::start_joystick_binding_capture(int n, const std::string& guid,
                                                     GlobalValues& globals) {
  if (n < 0 || n >= kPadBindingCount) return;
  axis_sampled_.fill(false);
  global_number(globals, global_value::input_device_kind) = 2.0;
  pad_capture_ = n;
  // The binding being captured shows as empty meanwhile. It is cleared in the pad's own
  // configuration (the one the capture writes into), never in the shared default table, which
  // every other pad and every later configuration is read through or copied from.
  if (!guid.empty()) {
    JoystickConfig& config = config_for(guid);
    config.kind = static_cast<int32_t>(PadKind::custom);
    custom_ = &config;
  }
  if (custom_ != nullptr) custom_->bindings[static_cast<size_t>(n)] = PadBinding{};
}

std::string ControlBindings::key_binding_name(int n) const {
  const int code = key_binding(n);
  std::string name = get_key_name(code);
  if (name.empty()) name = "Key " + std::to_string(code);
  return name;
}

std::string ControlBindings::joystick_binding_name(int n) const {
  if (n < 0 || n >= kPadBindingCount) return "(empty)";
  const PadBinding& b = pad_bindings()[static_cast<size_t>(n)];
  if (b.index == 0) return "(empty)";
  if (b.is_axis) return std::string(b.negative ? "-" : "+") + "Axis " + std::to_string(b.index);
  return "Button " + std::to_string(b.index);
}

std::string ControlBindings::keyboard_settings_string() const {
  std::string out;
  out.reserve(kKeyboardStringBytes);
  out.push_back('C');
  for (const int32_t code : key_bindings_) put_u32(out, static_cast<uint32_t>(code));
  return out;
}

std::string ControlBindings::joystick_settings_string() const {
  std::string out;
  out.reserve(kPadStringHeaderBytes + kPadRecordRoom * configs_.size());
  out.push_back('Q');
  put_u32(out, static_cast<uint32_t>(configs_.size()));
  for (const auto& [guid, config] : configs_) {
    put_u32(out, static_cast<uint32_t>(guid.size()));
    out += guid;
    put_config(out, config);
  }
  // Settings files written so far have this size; keep it (never cutting a longer record).
  out.resize(std::max(out.size(), kPadStringHeaderBytes + kPadRecordRoom * configs_.size()), '\0');
  return out;
}

void ControlBindings::parse_keyboard_settings(std::string_view text) {
  if (text.empty() || text[0] != 'C') return;
  // A shorter string has no ten codes to read; a longer one has them in its first 41 bytes.
  if (text.size() < kKeyboardStringBytes) {
    log_write_line("Invalid keyboard bindings in the settings, keeping the current ones");
    return;
  }
  ByteCursor in(text.substr(1));
  for (int32_t& code : key_bindings_) {
    uint32_t v = 0;
    in.u32(v);
    code = static_cast<int32_t>(v);
  }
}

void ControlBindings::parse_joystick_settings(std::string_view text) {
  custom_ = nullptr;
  configs_.clear();
  // The next pass selects the current pad's configuration afresh, so a kind just read takes
  // effect instead of being overwritten by the kind of the configuration it replaced.
  last_guid_.clear();
  if (text.empty() || text[0] != 'Q') return;

  ByteCursor in(text.substr(1));
  uint32_t count = 0;
  bool valid = in.u32(count);
  // Every record holds at least its length field and a configuration, which bounds the count
  // by the bytes that exist before anything is allocated.
  valid = valid && count <= in.remaining() / (4 + kPadConfigBytes);
  boost::unordered_map<std::string, JoystickConfig> read;
  for (uint32_t i = 0; valid && i < count; ++i) {
    uint32_t length = 0;
    std::string_view guid;
    JoystickConfig config;
    valid = in.u32(length) && in.take(length, guid) && read_config(in, config);
    if (valid) read[std::string(guid)] = config;
  }
  if (!valid) {
    log_write_line("Invalid pad bindings in the settings, using the defaults");
    return;
  }
  configs_ = std::move(read);
}

void ControlBindings::select_joystick_config(const std::string& guid, const std::string& pad_name,
                                             GlobalValues& globals, Hashtable* settings) {
  auto it = configs_.find(guid);
  if (it == configs_.end()) {
    const PadKind kind = controller_family(pad_name) ? PadKind::playstation : PadKind::generic;
    it = configs_.emplace(guid, JoystickConfig{static_cast<int32_t>(kind), kDefaultPadBindings}).first;
  }
  global_number(globals, global_value::input_device_kind) = it->second.kind;
  if (settings != nullptr) settings->set_int_cached(HT_SLOT(), "setting10", it->second.kind);
}

void ControlBindings::apply_input_device_kind(int kind, const std::string& guid,
                                              GlobalValues& globals) {
  if (guid.empty()) return;
  global_number(globals, global_value::input_device_kind) = kind;
  JoystickConfig& config = config_for(guid);
  config.kind = kind;
  custom_ = kind == static_cast<int>(PadKind::custom) ? &config : nullptr;
}

bool controller_family(const std::string& name) {
  std::string lower = name;
  for (char& ch : lower) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  for (const char* family : {"ps4", "ps3", "ps2", "dualshock"}) {
    if (lower.find(family) != std::string::npos) return true;
  }
  return false;
}

// ---- The program's bindings, wired to the game manager and the current joystick ----

namespace {

const std::string kNoPad;

class CurrentPad final : public PadSource {
 public:
  const std::string& guid() const override {
    const JoystickRecord* r = joysticks().current();
    return r != nullptr ? r->guid : kNoPad;
  }
  const std::string& name() const override {
    const JoystickRecord* r = joysticks().current();
    if (r == nullptr) return kNoPad;
    return r->controller != nullptr ? r->controller_name : r->name;
  }
  float axis(int n) const override { return get_joystick_axis(1, n); }
  bool pressed(int n) const override { return is_joystick_pressed(1, n); }
};

Hashtable* frame_settings() {
  GameManager& manager = game_manager();
  if (manager.frames == nullptr) return nullptr;
  return manager.frames->settings_table();
}

const std::string& current_guid() { return CurrentPad().guid(); }

}  // namespace

ControlBindings& control_bindings() {
  static ControlBindings bindings;
  return bindings;
}

void update_controls() {
  GameManager& manager = game_manager();
  if (!manager.globals) return;
  const CurrentPad pad;
  control_bindings().update(
      ControlsContext{manager.keys, *manager.globals, frame_settings(), manager.japanese_marker, pad});
}

bool is_control_down(int mask) { return (control_bindings().bits() & mask) != 0; }
void set_default_key_bindings() { control_bindings().set_default_key_bindings(); }
void reset_key_binding(int n) { control_bindings().reset_key_binding(n); }
void set_key_binding_capture(int n) { control_bindings().set_key_binding_capture(n); }
bool is_capturing_key_binding() { return control_bindings().is_capturing_key_binding(); }
int key_binding(int n) { return control_bindings().key_binding(n); }
void set_key_binding(int n, int32_t code) { control_bindings().set_key_binding(n, code); }

void start_joystick_binding_capture(int n) {
  GameManager& manager = game_manager();
  if (!manager.globals) return;
  control_bindings().start_joystick_binding_capture(n, current_guid(), *manager.globals);
}

void stop_joystick_binding_capture() { control_bindings().stop_joystick_binding_capture(); }
bool is_capturing_joystick_binding() { return control_bindings().is_capturing_joystick_binding(); }
std::string key_binding_name(int n) { return control_bindings().key_binding_name(n); }
std::string joystick_binding_name(int n) { return control_bindings().joystick_binding_name(n); }
std::string keyboard_settings_string() { return control_bindings().keyboard_settings_string(); }
std::string joystick_settings_string() { return control_bindings().joystick_settings_string(); }
void parse_keyboard_settings(const std::string& text) { control_bindings().parse_keyboard_settings(text); }
void parse_joystick_settings(const std::string& text) { control_bindings().parse_joystick_settings(text); }

void select_joystick_config(const std::string& guid) {
  GameManager& manager = game_manager();
  if (!manager.globals) return;
  control_bindings().select_joystick_config(guid, get_joystick_name(1), *manager.globals,
                                            frame_settings());
}

void apply_input_device_kind(int kind) {
  GameManager& manager = game_manager();
  if (!manager.globals) return;
  control_bindings().apply_input_device_kind(kind, current_guid(), *manager.globals);
}
