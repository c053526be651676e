#include "runtime/platform/controllers.h"

#include <algorithm>

#include "runtime/platform/files.h"
#include "runtime/platform/log.h"

namespace {

// The mapping database that ships with SDL tools is well under 1 MiB. SDL reads a mapping file
// whole into memory, so anything far larger is not a mapping file and is left alone.
constexpr Sint64 kMaxMappingFileBytes = 16 * 1024 * 1024;

constexpr int kControllerButtons = 15;  // A .. d-pad right; the newer extra buttons are not used
constexpr int kControllerAxes = 6;
constexpr float kAxisScale = 32767.0f;

// Zero-based buttons 11-14 of the controller order are the d-pad; a plain joystick reads them
// from its first hat.
constexpr int kDpadFirstButton = 11;
constexpr int kDpadButtons = 4;
constexpr Uint8 kHatDirections[kDpadButtons] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT,
                                                SDL_HAT_RIGHT};

void add_mappings_from_file(const char* name) {
  const std::string path = resolve_path(name);
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  if (stream == nullptr) return;  // no mapping file is the normal case
  const Sint64 size = SDL_RWsize(stream);
  if (size > kMaxMappingFileBytes) {
    log_write_cstring("Controller mappings too large, ignored: ");
    log_write_cstring(name);
    log_write_char('\n');
    SDL_RWclose(stream);
    return;
  }
  SDL_GameControllerAddMappingsFromRW(stream, 1);  // closes the stream
}

const char* name_or_empty(const char* name) { return name != nullptr ? name : ""; }

}  // namespace

void JoystickRecord::init(SDL_GameController* opened_controller, SDL_Joystick* opened_joystick,
                          SDL_JoystickID id) {
  controller = opened_controller;
  joystick = opened_joystick;
  instance_id = id;
  name = name_or_empty(SDL_JoystickName(joystick));
  if (controller != nullptr) {
    controller_name = name_or_empty(SDL_GameControllerName(controller));
  } else {
    button_count = SDL_JoystickNumButtons(joystick);
    hat_count = SDL_JoystickNumHats(joystick);
  }
  char guid_text[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid_text, sizeof(guid_text));
  guid = guid_text;
  open_haptic();
}

void JoystickRecord::open_haptic() {
  if (SDL_JoystickIsHaptic(joystick) != 1) return;
  haptic = SDL_HapticOpenFromJoystick(joystick);
  if (haptic == nullptr) return;
  if ((SDL_HapticQuery(haptic) & SDL_HAPTIC_LEFTRIGHT) != 0) {
    SDL_HapticEffect effect{};
    effect.type = SDL_HAPTIC_LEFTRIGHT;
    effect.leftright.length = 0;
    effect.leftright.large_magnitude = 0;
    effect.leftright.small_magnitude = 0;
    effect_supported = SDL_HapticNewEffect(haptic, &effect) >= 0;
  } else if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE) {
    rumble_supported = SDL_HapticRumbleInit(haptic) == 0;
  }
}

bool JoystickRecord::is_pressed(int button) const {
  if (button < 0) return false;
  if (controller != nullptr) {
    return SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) == 1;
  }
  if (button >= kDpadFirstButton && button < kDpadFirstButton + kDpadButtons) {
    if (hat_count < 1) return false;
    return (SDL_JoystickGetHat(joystick, 0) & kHatDirections[button - kDpadFirstButton]) != 0;
  }
  // Numbers past the d-pad continue the joystick's own buttons, and numbers past those walk its
  // hats four directions at a time, so every input of an odd device can still be bound.
  const int own = button < kDpadFirstButton ? button : button - kDpadButtons;
  if (own < button_count) return SDL_JoystickGetButton(joystick, own) == 1;
  const int beyond = own - button_count;
  const int hat = beyond / kDpadButtons;
  if (hat >= hat_count) return false;
  return (SDL_JoystickGetHat(joystick, hat) & kHatDirections[beyond % kDpadButtons]) != 0;
}

float JoystickRecord::axis(int axis_index) const {
  if (axis_index < 0) return 0.0f;
  Sint16 raw;
  if (controller != nullptr) {
    if (axis_index >= kControllerAxes) return 0.0f;
    raw = SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(axis_index));
  } else {
    if (axis_index >= SDL_JoystickNumAxes(joystick)) return 0.0f;
    raw = SDL_JoystickGetAxis(joystick, axis_index);
  }
  return static_cast<float>(raw) / kAxisScale;
}

void JoystickRecord::close() {
  if (haptic != nullptr) SDL_HapticClose(haptic);
  // A game controller holds its joystick; closing it closes both. A plain joystick is closed
  // itself, or its handle would stay open (and SDL keep the device) after it is unplugged.
  if (controller != nullptr) {
    SDL_GameControllerClose(controller);
  } else if (joystick != nullptr) {
    SDL_JoystickClose(joystick);
  }
  haptic = nullptr;
  controller = nullptr;
  joystick = nullptr;
}

void JoystickSet::init() {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  add_mappings_from_file(controller_mappings_file);
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
    log_write_cstring("Could not initialize controllers: ");
    log_write_cstring(SDL_GetError());
    log_write_char('\n');
  }
  // Added after the first file, so its entries replace that file's for the same devices.
  add_mappings_from_file(controller_mappings_override_file);
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) added(i, false);
}

void JoystickSet::added(int device_index, bool log_it) {
  if (log_it) {
    log_write_cstring("Device added: ");
    log_write_int(device_index);
    log_write_char('\n');
  }
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;
  if (SDL_IsGameController(device_index) == SDL_TRUE) {
    controller = SDL_GameControllerOpen(device_index);
    if (controller != nullptr) joystick = SDL_GameControllerGetJoystick(controller);
  }
  if (joystick == nullptr) {
    controller = nullptr;
    joystick = SDL_JoystickOpen(device_index);
  }
  if (joystick == nullptr) return;

  // SDL hands out the same handle again for a device that is open, with one more reference.
  const bool known = std::any_of(records_.begin(), records_.end(),
                                 [&](const JoystickRecord& r) { return r.joystick == joystick; });
  if (known) {
    if (controller != nullptr) {
      SDL_GameControllerClose(controller);
    } else {
      SDL_JoystickClose(joystick);
    }
    return;
  }
  JoystickRecord& record = records_.emplace_back();
  record.init(controller, joystick, SDL_JoystickInstanceID(joystick));
  record.device_index = device_index;
  make_current(record.instance_id);
}

void JoystickSet::removed(SDL_JoystickID instance_id) {
  log_write_cstring("Device removed: ");
  log_write_int(instance_id);
  log_write_char('\n');
  if (current_id_ == instance_id) current_id_ = -1;
  const auto it = std::find_if(records_.begin(), records_.end(), [&](const JoystickRecord& r) {
    return r.instance_id == instance_id;
  });
  if (it == records_.end()) return;
  log_write_cstring("Removing joystick (device index): ");
  log_write_int(it->device_index);
  log_write_char('\n');
  it->close();
  records_.erase(it);
}

void JoystickSet::joystick_button(SDL_JoystickID instance_id) {
  const JoystickRecord* record = find(instance_id);
  if (record != nullptr && record->controller == nullptr) make_current(instance_id);
}

void JoystickSet::controller_button(SDL_JoystickID instance_id) {
  if (find(instance_id) != nullptr) make_current(instance_id);
}

bool JoystickSet::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      joystick_button(event.jbutton.which);
      return true;
    case SDL_JOYDEVICEADDED:
      added(event.jdevice.which);
      return true;
    case SDL_JOYDEVICEREMOVED:
      removed(event.jdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      controller_button(event.cbutton.which);
      return true;
    default:
      return false;
  }
}

void JoystickSet::close_all() {
  for (JoystickRecord& record : records_) record.close();
  records_.clear();
  current_id_ = -1;
}

const JoystickRecord* JoystickSet::current() const {
  if (current_id_ < 0) return nullptr;
  for (const JoystickRecord& record : records_) {
    if (record.instance_id == current_id_) return &record;
  }
  return nullptr;
}

JoystickRecord* JoystickSet::find(SDL_JoystickID instance_id) {
  for (JoystickRecord& record : records_) {
    if (record.instance_id == instance_id) return &record;
  }
  return nullptr;
}

JoystickSet& joysticks() {
  static JoystickSet set;
  return set;
}

void init_joysticks() { joysticks().init(); }
void joystick_added(int device_index) { joysticks().added(device_index); }
void joystick_removed(SDL_JoystickID instance_id) { joysticks().removed(instance_id); }
void joystick_button_event(SDL_JoystickID instance_id, int, bool) {
  joysticks().joystick_button(instance_id);
}
void controller_button_event(SDL_JoystickID instance_id, int, bool) {
  joysticks().controller_button(instance_id);
}
void close_joysticks() { joysticks().close_all(); }

namespace {

// The current joystick when the caller asks for joystick 1, else null.
const JoystickRecord* addressed(int joystick) {
  return joystick == 1 ? joysticks().current() : nullptr;
}

}  // namespace

float get_joystick_axis(int joystick, int axis) {
  const JoystickRecord* record = addressed(joystick);
  return record != nullptr ? record->axis(axis - 1) : 0.0f;
}

bool is_joystick_pressed(int joystick, int button) {
  const JoystickRecord* record = addressed(joystick);
  if (record == nullptr || button < 1) return false;
  if (record->controller != nullptr && button > kControllerButtons) return false;
  return record->is_pressed(button - 1);
}

std::string get_joystick_guid(int joystick) {
  const JoystickRecord* record = addressed(joystick);
  return record != nullptr ? record->guid : std::string();
}

std::string get_joystick_name(int joystick) {
  const JoystickRecord* record = addressed(joystick);
  if (record == nullptr) return {};
  return record->controller != nullptr ? record->controller_name : record->name;
}
