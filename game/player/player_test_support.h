#pragma once
// A stage for the protagonist's tests: the Level fixture after its first pass, with the room-less
// Level's placeholder ground (and its pool) moved away, so each test builds the geometry it needs (solid boxes
// and one-way platforms with exact collision boxes) and stands the movement box where it wants.

#include <gtest/gtest.h>

#include "game/kit/spawners.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace player_test {

namespace M = alt::Mother;
namespace bit = control_bit;

// What one update adds to a 1/60-second timer, and the frame time, at 60 updates per second.
inline constexpr double kDt = 1.0 / 60.0;

class Stage : public level_test::LevelFixture {
 public:
  explicit Stage(level_test::FixtureOptions options = {}) : LevelFixture(level_test::LevelStart::game, options) {
    step();  // opens the visit: the room set-up places the box and lays the placeholder ground
    for (int type : {int(group_id::Solids), int(type_id::Platform), int(type_id::Gadget), int(type_id::TriggerZone),
                     int(type_id::RoomProp)}) {
      for (FrameObject* o : all(type)) o->set_position(-5000, -5000);
    }
  }

  Sprite& box() { return player::movement_box(f); }
  Sprite& tavik() { return player::tavik(f); }
  FrameObject& arm() { return player::player_arm(f); }
  FrameObject& controls() { return player::control_state(f); }
  // A value of the movement box.
  double& m(alt::ValueSlot slot) { return value(box(), slot); }

  // A solid box or a one-way platform whose collision box is exactly (left, top, width, height).
  Sprite* solid(double left, double top, double width, double height) {
    return shaped(type_id::SolidWall, left, top, width, height);
  }
  Sprite* platform(double left, double top, double width, double height = 8) {
    return shaped(type_id::Platform, left, top, width, height);
  }
  Sprite* shaped(int type, double left, double top, double width, double height) {
    Sprite* o = place(type, left, top, 6);
    o->set_width(static_cast<float>(width));
    o->set_height(static_cast<float>(height));
    place_by_box_corner(*o, left, top);
    return o;
  }

  // The box with its feet at (x, y), at rest in the given air state.
  void put(double x, double y, double air = 0) {
    m(M::x) = x;
    m(M::y) = y;
    m(M::air) = air;
    m(M::speed) = 0;
    m(M::speed2) = air == 0 ? 750 : 0;
    box().set_position(round_half_up(x), round_half_up(y));
  }

  // A number in the story flags, whether or not the key is there yet.
  void story_number(const std::string& key, double v) {
    story().set_double_if_absent(key, v);
    story().set_double(key, v);
  }

  // A hold timer of the controls (it grows by one per update while its control is held).
  double& hold(alt::ValueSlot slot) { return value(controls(), slot); }

  // Stack slots: the first `items.size()` are charged and hold these items.
  void stack_slots(std::initializer_list<int> items) {
    int k = 0;
    for (int item : items) {
      const std::string key = "StackSlot" + std::to_string(++k);
      story().set_double_if_absent(key, item);
      story().set_double(key, item);
    }
    story().set_double_if_absent("stackactive", k);
    story().set_double("stackactive", k);
  }

  // How often a sound was started, and its frequencies in order.
  int plays_of(int sound) const {
    int n = 0;
    for (const level_test::PlayedSound& s : sounds()) n += s.sound == sound;
    return n;
  }
  std::vector<float> frequencies_of(int sound) const {
    std::vector<float> out;
    for (const level_test::PlayedSound& s : sounds()) {
      if (s.sound == sound) out.push_back(s.frequency);
    }
    return out;
  }
  // The frequency of a sound's first play (0 when it has not played).
  float frequency_of(int sound) const {
    const std::vector<float> all = frequencies_of(sound);
    return all.empty() ? 0.0f : all.front();
  }

  // Runs passes until `done` or the limit; returns the passes run.
  template <class Done>
  int run_until(Done done, int limit, int controls = 0) {
    for (int n = 1; n <= limit; ++n) {
      step(controls);
      if (done()) return n;
    }
    return -1;
  }
};

// The stage with a floor across it, its top at kFloorTop, and the box standing on it at x 300.
inline constexpr double kFloorTop = 500;
class FloorStage : public Stage {
 public:
  FloorStage() {
    solid(0, kFloorTop, 1280, 32);
    put(300, kFloorTop);
  }
};

}  // namespace player_test
