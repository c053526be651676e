#include "runtime/platform/control_bindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "runtime/platform/globals.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"

namespace control_bindings_test {

// Any type number: the bindings find the table through the frame, not by its type.
constexpr int kSettingsType = 7;


using namespace control_bit;

constexpr int kSdlUp = 0x40000052, kSdlDown = 0x40000051, kSdlLeft = 0x40000050,
              kSdlRight = 0x4000004F, kSdlReturn = 13, kSdlPrintScreen = 0x40000046;

struct FakePad final : PadSource {
  const std::string& guid() const override { return guid_text; }
  const std::string& name() const override { return name_text; }
  float axis(int n) const override { return n >= 1 && n <= 6 ? axes[n] : 0.0f; }
  bool pressed(int n) const override { return n >= 1 && n <= 24 && buttons[n]; }
  void release_all() {
    axes.fill(0.0f);
    buttons.fill(false);
  }

  std::string guid_text;
  std::string name_text = "Generic Pad";
  std::array<float, 7> axes{};
  std::array<bool, 25> buttons{};
};

std::string keyboard_string(const std::array<int32_t, kKeyBindingCount>& codes) {
  std::string s = "C";
  for (const int32_t code : codes) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(code) >> (8 * i)) & 0xFF));
  }
  return s;
}

const std::array<int32_t, kKeyBindingCount> kUsKeys = {kSdlUp, kSdlDown, kSdlLeft, kSdlRight, 'z',
                                                       'x',    'c',      kSdlReturn, 'v',     0};

class ControlBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_global_values(globals);
    apply_engine_globals(globals, false);
    controls.parse_keyboard_settings(keyboard_string(kUsKeys));
  }
  // One pass: the controls update, then the key list ages as at the start of the next pass.
  int pass() {
    controls.update(ControlsContext{keys, globals, with_settings ? &settings : nullptr,
                                    japanese_marker, pad});
    keys.update();
    return controls.bits();
  }
  double global(int index) const { return globals.numbers[static_cast<size_t>(index)]; }
  double& global(int index) { return globals.numbers[static_cast<size_t>(index)]; }
  // Releases everything and lets a pass go by.
  void release_pad() {
    pad.release_all();
    pass();
  }

  ControlBindings controls;
  KeyList keys;
  GlobalValues globals;
  Hashtable settings{0, 0, kSettingsType};
  bool with_settings = false;
  bool japanese_marker = false;
  FakePad pad;
};

TEST_F(ControlBindingsTest, KeysGiveTheirBitsWithConfirmAndCancelByControlsMode) {
  struct Case {
    int key;
    double controls_mode;
    int bits;
  };
  const Case cases[] = {
      {'x', 1.0, button_20 | confirm}, {'x', -1.0, button_20 | confirm},
      {'z', 1.0, button_10 | cancel},  {'z', -1.0, button_10 | cancel},
      {kSdlUp, 1.0, up},               {kSdlRight, 1.0, right},
      {'c', 1.0, button_40},           {kSdlReturn, 1.0, button_80},
      {'v', 1.0, button_100},          {'q', 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    global(global_value::controls_mode) = c.controls_mode;
    global(global_value::pad_is_xbox) = 1.0;
    keys.on_down(c.key);
    EXPECT_EQ(pass(), c.bits);
    EXPECT_EQ(pass(), c.bits);  // held
    EXPECT_EQ(global(global_value::pad_is_xbox), c.bits != 0 ? 0.0 : 1.0);
    keys.on_up(c.key);
    EXPECT_EQ(pass(), 0);
  }

  // The Japanese marker switches to the swapped arrangement and remembers it. The bits stay as
  // they are: the control state's confirm signal, signed by controls_mode, makes the one swap
  // (a swap of the bits as well would put X back on confirm).
  global(global_value::controls_mode) = 1.0;
  japanese_marker = true;
  with_settings = true;
  settings.set_int_if_absent("setting11", 0);
  keys.on_down('x');
  EXPECT_EQ(pass(), button_20 | confirm);
  EXPECT_EQ(global(global_value::controls_mode), -1.0);
  EXPECT_EQ(settings.get_number("setting11"), 1.0);
}

TEST_F(ControlBindingsTest, PadButtonsTriggersAndStickThroughTheDefaultBindings) {
  constexpr float kDiagonal = 0.70710678f;
  struct Case {
    const char* what;
    std::array<float, 7> axes;  // 1 left x, 2 left y (down positive), 5/6 triggers
    int button;                 // 0 none
    int bits;
  };
  const Case cases[] = {
      {"A", {}, 1, button_20 | confirm},
      {"B", {}, 2, button_10 | cancel},
      {"X", {}, 3, button_40},
      {"Y", {}, 4, button_100},
      {"start", {}, 7, button_80},
      {"left shoulder", {}, 10, button_200},
      {"right shoulder", {}, 11, button_40},
      {"d-pad up", {}, 12, up},
      {"d-pad left", {}, 14, left},
      {"right trigger", {0, 0, 0, 0, 0, 0, 1.0f}, 0, button_10 | cancel},
      {"left trigger half way", {0, 0, 0, 0, 0, 0.5f, 0}, 0, button_200},
      {"trigger not quite half way", {0, 0, 0, 0, 0, 0.49f, 0}, 0, 0},
      {"stick up-right at 45 degrees", {0, kDiagonal, -kDiagonal}, 0, up | right},
      {"stick down-left at 45 degrees", {0, -kDiagonal, kDiagonal}, 0, down | left},
      {"stick right at magnitude 0.5", {0, 0.5f, 0}, 0, right},
      {"stick right at magnitude 0.49", {0, 0.49f, 0}, 0, 0},
      {"stick 30 degrees above right", {0, 0.866f, -0.5f}, 0, right},
      {"stick 40 degrees above right", {0, 0.766f, -0.643f}, 0, up | right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pad.release_all();
    pad.axes = c.axes;
    if (c.button != 0) pad.buttons[static_cast<size_t>(c.button)] = true;
    // The pad's confirm and cancel bits do not follow controls_mode either.
    global(global_value::controls_mode) = -1.0;
    global(global_value::pad_is_xbox) = 0.0;
    EXPECT_EQ(pass(), c.bits);
    EXPECT_EQ(global(global_value::pad_is_xbox), c.bits != 0 ? 1.0 : 0.0);
  }
}

TEST_F(ControlBindingsTest, CapturedPadInputIsMaskedUntilEveryPadInputIsReleased) {
  with_settings = true;
  pad.guid_text = "0300000000000000000000000000aa01";
  pass();
  controls.start_joystick_binding_capture(9, pad.guid_text, globals);  // the 0x10 slot
  EXPECT_EQ(controls.joystick_binding_name(9), "(empty)");
  EXPECT_EQ(global(global_value::input_device_kind), 2.0);

  pad.buttons[1] = true;  // A
  EXPECT_EQ(pass(), 0);   // the capturing pass reports nothing of A
  EXPECT_FALSE(controls.is_capturing_joystick_binding());
  EXPECT_EQ(controls.joystick_binding_name(9), "Button 1");
  EXPECT_EQ(pass(), 0);  // still held
  pad.axes[1] = 0.8f;    // another input joins: it counts, A stays masked
  EXPECT_EQ(pass(), right);
  release_pad();
  pad.buttons[1] = true;
  EXPECT_EQ(pass(), button_20 | button_10 | confirm | cancel);
  EXPECT_EQ(controls.configs().at(pad.guid_text).kind, 2);
}

TEST_F(ControlBindingsTest, CaptureTakesTheAxisThatMovedFromItsRestingPlace) {
  with_settings = true;
  pad.guid_text = "0300000000000000000000000000aa02";
  struct Case {
    int binding;
    int axis;
    float rest, moved;
    bool with_button;  // a button held in the same pass loses to the axis
    const char* name;
  };
  const Case cases[] = {
      {0, 2, 0.0f, -0.6f, false, "-Axis 2"},
      // A trigger that rests at -1 binds the side it travels to, although it is still below 0
      // when it has travelled half way; its negative side would be held at rest.
      {15, 5, -1.0f, -0.4f, false, "+Axis 5"},
      {8, 1, 0.0f, 0.9f, true, "+Axis 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pad.release_all();
    pad.axes[static_cast<size_t>(c.axis)] = c.rest;
    controls.start_joystick_binding_capture(c.binding, pad.guid_text, globals);
    pass();
    EXPECT_TRUE(controls.is_capturing_joystick_binding());
    pad.axes[static_cast<size_t>(c.axis)] = c.moved;
    if (c.with_button) pad.buttons[3] = true;
    pass();
    EXPECT_FALSE(controls.is_capturing_joystick_binding());
    EXPECT_EQ(controls.joystick_binding_name(c.binding), c.name);
    // Back at rest, the new binding is not held.
    pad.release_all();
    pad.axes[static_cast<size_t>(c.axis)] = c.rest;
    EXPECT_EQ(pass(), 0);
  }
}

TEST_F(ControlBindingsTest, CapturingNeverChangesTheDefaultBindingsOfOtherPads) {
  with_settings = true;
  pad.guid_text = "0300000000000000000000000000aa03";
  pass();
  controls.start_joystick_binding_capture(8, pad.guid_text, globals);
  controls.stop_joystick_binding_capture();
  EXPECT_EQ(controls.configs().at(pad.guid_text).bindings[8].index, 0u);

  // Back to the standard layout: A is still the 0x20 button...
  controls.apply_input_device_kind(0, pad.guid_text, globals);
  pad.buttons[1] = true;
  EXPECT_EQ(pass() & button_20, button_20);
  // ...and a pad plugged in later starts from intact defaults.
  pad.guid_text = "0300000000000000000000000000aa04";
  pass();
  EXPECT_EQ(controls.configs().at(pad.guid_text).bindings[8].index, 1u);
}

TEST_F(ControlBindingsTest, ANewPadGetsItsKindFromItsNameAndTheMenuCanSwitchIt) {
  with_settings = true;
  settings.set_int_if_absent("setting10", 9);
  struct Case {
    const char* name;
    double kind;
  };
  int n = 0;
  for (const Case c : {Case{"PS4 Controller", 1}, Case{"Sony DualShock 3", 1}, Case{"Xbox 360 Pad", 0}}) {
    SCOPED_TRACE(c.name);
    pad.name_text = c.name;
    pad.guid_text = "03000000000000000000000000000" + std::to_string(100 + n++);
    pass();
    EXPECT_EQ(global(global_value::input_device_kind), c.kind);
    EXPECT_EQ(settings.get_number("setting10"), c.kind);
  }
  // The controls menu switches to custom bindings and back.
  controls.apply_input_device_kind(2, pad.guid_text, globals);
  pass();
  EXPECT_EQ(&controls.pad_bindings(), &controls.configs().at(pad.guid_text).bindings);
  controls.apply_input_device_kind(0, pad.guid_text, globals);
  pass();
  EXPECT_EQ(&controls.pad_bindings(), &ControlBindings::kDefaultPadBindings);

  // Without the key in the settings nothing is added.
  Hashtable empty{0, 0, kSettingsType};
  controls.select_joystick_config("another", "PS3 pad", globals, &empty);
  EXPECT_FALSE(empty.has("setting10"));
}

TEST_F(ControlBindingsTest, KeyCaptureAndBindingNames) {
  controls.set_key_binding_capture(4);
  EXPECT_TRUE(controls.is_capturing_key_binding());
  pass();  // nothing pressed: still waiting
  keys.on_down(kSdlPrintScreen);
  pass();
  EXPECT_FALSE(controls.is_capturing_key_binding());
  EXPECT_EQ(controls.key_binding(4), kSdlPrintScreen);
  EXPECT_EQ(controls.key_binding_name(4), "Key 1073741894");
  EXPECT_EQ(controls.key_binding_name(0), "Up");
  EXPECT_EQ(controls.key_binding_name(5), "X");
  controls.set_key_binding_capture(10);
  EXPECT_FALSE(controls.is_capturing_key_binding());
}

TEST_F(ControlBindingsTest, DefaultKeyboardStringOnAUsLayout) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
  ControlBindings fresh;
  fresh.set_default_key_bindings();
  EXPECT_EQ(fresh.keyboard_settings_string(), keyboard_string(kUsKeys));
  fresh.parse_keyboard_settings(keyboard_string({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  fresh.reset_key_binding(4);
  EXPECT_EQ(fresh.key_binding(4), 'z');
  EXPECT_EQ(fresh.key_binding(5), 6);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ControlBindingsTest, BindingStringsRoundTripThroughTheSettingsFileWithTheirZeroBytes) {
  with_settings = true;
  pad.guid_text = "030000005e0400008e02000014010000";
  pass();
  controls.start_joystick_binding_capture(12, pad.guid_text, globals);
  pass();
  pad.axes[3] = -1.0f;
  pass();
  pad.guid_text = "050000004c050000cc09000000810000";
  pad.name_text = "PS4 Controller";
  release_pad();

  const std::string keyboard = controls.keyboard_settings_string();
  const std::string pads = controls.joystick_settings_string();
  ASSERT_EQ(keyboard.size(), 41u);
  ASSERT_EQ(pads.size(), 5u + 336u * 2u);
  ASSERT_NE(keyboard.find('\0'), std::string::npos);

  settings.set_string_if_absent("controller", keyboard);
  settings.set_string_if_absent("controller_pad", pads);
  Hashtable reloaded{0, 0, kSettingsType};
  ASSERT_TRUE(reloaded.load_from_bytes(settings.to_bytes(), "data\\settings"));
  EXPECT_EQ(reloaded.get_string("controller"), keyboard);
  EXPECT_EQ(reloaded.get_string("controller_pad"), pads);

  ControlBindings restored;
  restored.parse_keyboard_settings(reloaded.get_string("controller"));
  restored.parse_joystick_settings(reloaded.get_string("controller_pad"));
  EXPECT_EQ(restored.keyboard_settings_string(), keyboard);
  ASSERT_EQ(restored.configs().size(), 2u);
  const JoystickConfig& custom = restored.configs().at("030000005e0400008e02000014010000");
  EXPECT_EQ(custom.kind, 2);
  EXPECT_TRUE(custom.bindings[12].is_axis);
  EXPECT_EQ(custom.bindings[12].index, 3u);
  EXPECT_TRUE(custom.bindings[12].negative);
  EXPECT_EQ(restored.configs().at("050000004c050000cc09000000810000").kind, 1);
  // Its own output again (the map's order may differ, the contents do not).
  ControlBindings again;
  again.parse_joystick_settings(restored.joystick_settings_string());
  EXPECT_EQ(again.configs(), restored.configs());

  // Read into the bindings in use, the stored kind of the pad in use takes effect at once.
  global(global_value::input_device_kind) = 0.0;
  controls.parse_joystick_settings(pads);
  pass();
  EXPECT_EQ(global(global_value::input_device_kind), 1.0);
  EXPECT_EQ(controls.configs().at("050000004c050000cc09000000810000").kind, 1);
}

std::string u32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// One configuration record: GUID, kind, 17 bindings of which the first is given.
std::string pad_record(const std::string& guid, uint32_t kind) {
  std::string s = u32(static_cast<uint32_t>(guid.size())) + guid + u32(kind);
  for (int i = 0; i < kPadBindingCount; ++i) {
    s += std::string("\x01\0\0\0", 4) + u32(i == 0 ? 4 : 0) + std::string(4, '\0');
  }
  return s;
}

TEST_F(ControlBindingsTest, DamagedBindingStringsAreRejectedWhole) {
  const std::string good_keys = controls.keyboard_settings_string();
  for (const std::string& bad : {good_keys.substr(0, 40), std::string("C")}) {
    controls.parse_keyboard_settings(bad);
    EXPECT_EQ(controls.keyboard_settings_string(), good_keys) << bad.size();
  }
  // The ten codes follow the "C"; whatever comes after them is not read.
  const std::string longer = keyboard_string({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  controls.parse_keyboard_settings(longer + std::string(3, '\x7f'));
  EXPECT_EQ(controls.keyboard_settings_string(), longer);
  controls.parse_keyboard_settings(good_keys);
  controls.parse_keyboard_settings(keyboard_string({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).replace(0, 1, "D"));
  EXPECT_EQ(controls.keyboard_settings_string(), good_keys);  // not a keyboard string at all

  struct Case {
    const char* what;
    std::string text;
    size_t configs;
    int32_t kind;  // of configuration "g1" when read
  };
  const std::string one = pad_record("g1", 1);
  const Case cases[] = {
      {"valid", "Q" + u32(1) + one, 1, 1},
      {"valid with zero fill", "Q" + u32(1) + one + std::string(92, '\0'), 1, 1},
      {"kind beyond custom clamps", "Q" + u32(1) + pad_record("g1", 7), 1, 2},
      {"negative kind clamps", "Q" + u32(1) + pad_record("g1", 0xFFFFFFFF), 1, 0},
      {"count beyond the bytes", "Q" + u32(0xFFFFFFFF) + one, 0, 0},
      {"second record missing", "Q" + u32(2) + one + std::string(100, '\0'), 0, 0},
      {"GUID longer than the rest", "Q" + u32(1) + u32(0x7FFFFFFF) + one.substr(4), 0, 0},
      {"configuration cut short", "Q" + u32(1) + one.substr(0, one.size() - 1), 0, 0},
      {"no count", "Q", 0, 0},
      {"other letter", "R" + u32(1) + one, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A configuration in use before: a rejected string leaves the defaults, never half a read.
    controls.parse_joystick_settings("Q" + u32(1) + pad_record("old", 2));
    controls.apply_input_device_kind(2, "old", globals);
    controls.parse_joystick_settings(c.text);
    EXPECT_EQ(controls.configs().size(), c.configs);
    EXPECT_EQ(&controls.pad_bindings(), &ControlBindings::kDefaultPadBindings);
    if (c.configs == 1) {
      const JoystickConfig& config = controls.configs().at("g1");
      EXPECT_EQ(config.kind, c.kind);
      EXPECT_TRUE(config.bindings[0].is_axis);
      EXPECT_EQ(config.bindings[0].index, 4u);
    }
  }
}

}  // namespace
