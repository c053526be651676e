#include "runtime/platform/controllers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/testing/temp_folder.h"

namespace platform_controllers_test {

// SDL's virtual devices stand in for real pads: they are hot-plugged, pressed and unplugged
// through the same SDL events a USB pad produces.
class ControllersTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
  void TearDown() override {
    close_joysticks();
    while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  // One run of the event pump, as far as pads are concerned.
  static void pump() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) joysticks().handle_event(event);
  }
  static int attach_controller() {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  }
  // A plain joystick with 8 buttons and one hat.
  static int attach_plain_joystick() {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 1);
  }
  static SDL_Joystick* handle_of(SDL_JoystickID id) { return SDL_JoystickFromInstanceID(id); }
  static SDL_JoystickID current_id() {
    const JoystickRecord* r = joysticks().current();
    return r != nullptr ? r->instance_id : -1;
  }
  static SDL_JoystickID newest_id() { return joysticks().records().back().instance_id; }

  // The working folder, where init_joysticks looks for the mapping files.
  TempWorkingFolder folder_{"qv_pads"};
};

TEST_F(ControllersTest, HotPlugFollowsThePadInUseAndListsEachDeviceOnce) {
  // A pad that is already there at start-up is opened by init and announced again by SDL's
  // device event; it must still be listed once.
  ASSERT_GE(attach_controller(), 0);
  init_joysticks();
  pump();
  ASSERT_EQ(joysticks().records().size(), 1u);
  const SDL_JoystickID pad = newest_id();
  EXPECT_NE(joysticks().records()[0].controller, nullptr);
  EXPECT_EQ(current_id(), pad);
  EXPECT_EQ(get_joystick_guid(1).size(), 32u);
  EXPECT_EQ(get_joystick_guid(2), "");

  // A newly plugged pad becomes current.
  ASSERT_GE(attach_plain_joystick(), 0);
  pump();
  ASSERT_EQ(joysticks().records().size(), 2u);
  const SDL_JoystickID stick = newest_id();
  EXPECT_EQ(joysticks().records()[1].controller, nullptr);
  EXPECT_EQ(current_id(), stick);
  EXPECT_EQ(get_joystick_name(1), "Virtual Joystick");
  // Another add of the same device (as on a re-plug while its record still exists).
  joystick_added(joysticks().records()[1].device_index);
  EXPECT_EQ(joysticks().records().size(), 2u);

  // A press moves the controls to the pad it came from.
  SDL_JoystickSetVirtualButton(handle_of(pad), SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  EXPECT_EQ(current_id(), pad);
  EXPECT_TRUE(is_joystick_pressed(1, 1));
  SDL_JoystickSetVirtualButton(handle_of(pad), SDL_CONTROLLER_BUTTON_A, 0);
  pump();  // a release is a button event of that pad too
  SDL_JoystickSetVirtualButton(handle_of(stick), 3, 1);
  pump();
  EXPECT_EQ(current_id(), stick);
  EXPECT_TRUE(is_joystick_pressed(1, 4));

  // Unplugging the current pad leaves none current, and its handle is closed (SDL forgets it).
  testing::internal::CaptureStdout();
  SDL_JoystickDetachVirtual(1);
  pump();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Device removed: " + std::to_string(stick) + "\nRemoving joystick (device index): 1\n");
  EXPECT_EQ(joysticks().records().size(), 1u);
  EXPECT_EQ(joysticks().current(), nullptr);
  EXPECT_EQ(handle_of(stick), nullptr);
  EXPECT_FALSE(is_joystick_pressed(1, 4));
  EXPECT_EQ(get_joystick_axis(1, 1), 0.0f);
  EXPECT_EQ(get_joystick_name(1), "");

  // The remaining pad comes back into use with its next press.
  SDL_JoystickSetVirtualButton(handle_of(pad), SDL_CONTROLLER_BUTTON_B, 1);
  pump();
  EXPECT_EQ(current_id(), pad);
  EXPECT_TRUE(is_joystick_pressed(1, 2));

  // Unplugging the controller closes it too.
  SDL_JoystickDetachVirtual(0);
  pump();
  EXPECT_TRUE(joysticks().records().empty());
  EXPECT_EQ(handle_of(pad), nullptr);
}

TEST_F(ControllersTest, ButtonAndAxisNumbersOfBothDeviceKinds) {
  ASSERT_GE(attach_plain_joystick(), 0);
  init_joysticks();
  SDL_Joystick* stick = handle_of(current_id());
  ASSERT_NE(stick, nullptr);

  struct HatCase {
    Uint8 hat;
    int button;  // numbered from 1 as the controls ask
    bool pressed;
  };
  // 8 buttons + 1 hat: 12-15 are the d-pad from the hat; 9-12 (past the own buttons) walk the
  // hat again; 13 and beyond run out.
  const HatCase hat_cases[] = {
      {SDL_HAT_UP, 12, true},    {SDL_HAT_UP, 9, true},     {SDL_HAT_UP, 13, false},
      {SDL_HAT_DOWN, 13, true},  {SDL_HAT_DOWN, 10, true},  {SDL_HAT_LEFT, 14, true},
      {SDL_HAT_LEFT, 11, true},  {SDL_HAT_RIGHT, 15, true}, {SDL_HAT_RIGHT, 16, true},
      {SDL_HAT_RIGHT, 17, false}, {SDL_HAT_CENTERED, 12, false},
  };
  for (const HatCase& c : hat_cases) {
    SDL_JoystickSetVirtualHat(stick, 0, c.hat);
    SDL_JoystickUpdate();
    EXPECT_EQ(is_joystick_pressed(1, c.button), c.pressed) << "hat " << int(c.hat) << " button " << c.button;
  }
  SDL_JoystickSetVirtualButton(stick, 7, 1);
  SDL_JoystickSetVirtualAxis(stick, 0, -32768);
  SDL_JoystickSetVirtualAxis(stick, 1, 32767);
  SDL_JoystickUpdate();
  EXPECT_TRUE(is_joystick_pressed(1, 8));
  EXPECT_FALSE(is_joystick_pressed(1, 0));
  EXPECT_LT(get_joystick_axis(1, 1), -1.0f);
  EXPECT_EQ(get_joystick_axis(1, 2), 1.0f);
  EXPECT_EQ(get_joystick_axis(1, 3), 0.0f);  // the device has two axes
  EXPECT_EQ(get_joystick_axis(2, 1), 0.0f);  // only joystick 1 is ever read

  // A game controller reads SDL's standard buttons 1-15 and axes 1-6 only.
  ASSERT_GE(attach_controller(), 0);
  pump();
  SDL_Joystick* pad = handle_of(current_id());
  ASSERT_NE(joysticks().current()->controller, nullptr);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_MISC1, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickUpdate();
  EXPECT_TRUE(is_joystick_pressed(1, 15));
  EXPECT_FALSE(is_joystick_pressed(1, 16));
  EXPECT_EQ(get_joystick_axis(1, 6), 1.0f);
  EXPECT_EQ(get_joystick_axis(1, 7), 0.0f);
}

TEST_F(ControllersTest, OverrideMappingFileWinsOverTheDatabase) {
  // The GUID SDL gives our virtual joystick, learned from a first plug-in. Mapping databases
  // write GUIDs without the name checksum of bytes 2-3, and SDL matches them that way.
  const int probe = attach_plain_joystick();
  ASSERT_GE(probe, 0);
  char guid_text[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(probe), guid_text, sizeof(guid_text));
  SDL_JoystickDetachVirtual(probe);
  const std::string guid = std::string(guid_text).replace(4, 4, "0000");

  struct Case {
    bool with_override;
    const char* name;
    int a_button;  // the joystick button that A is mapped to
  };
  for (const Case c : {Case{false, "Database Pad", 0}, Case{true, "Override Pad", 5}}) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder_.path() / "gamecontrollerdb.txt")
        << "# community database\n" << guid << ",Database Pad,a:b0,b:b1,platform:Linux,\n";
    if (c.with_override) {
      std::ofstream(folder_.path() / "gamecontrollerdb-override.txt")
          << guid << ",Override Pad,a:b5,b:b6,platform:Linux,\n";
    }
    init_joysticks();
    ASSERT_GE(attach_plain_joystick(), 0);
    pump();

    ASSERT_NE(joysticks().current(), nullptr);
    ASSERT_NE(joysticks().current()->controller, nullptr);
    EXPECT_EQ(get_joystick_name(1), c.name);
    SDL_JoystickSetVirtualButton(handle_of(current_id()), c.a_button, 1);
    SDL_JoystickUpdate();
    EXPECT_TRUE(is_joystick_pressed(1, 1));
    EXPECT_FALSE(is_joystick_pressed(1, 2));

    // Start over: SDL forgets its mappings when the controller support shuts down.
    close_joysticks();
    SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
  }
}

}  // namespace
