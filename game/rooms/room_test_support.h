#pragma once
// The rooms' tests: the Level as the game starts it, in a folder where each test writes the level
// files it loads ("./data/lvl/<area>/<room>.lvl", the start room being "house" "29+").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/level_file_writer.h"
#include "game/objects/alterable_names/level.h"

namespace room_test {

namespace L = alt::LocationObject;
using namespace level_record;

// The floor of the test rooms: its top at y 560, past both edges of the screen.
inline constexpr double kFloorTop = 560;

// A one-screen room at map cell (map_x, map_y) with a floor (a wall piece). The array cache keeps
// a file for the whole test process: a test writes each room name once.
inline LevelFileWriter floor_room(int map_x = 1, const std::string& cells = "1+,", int map_y = 1) {
  LevelFileWriter room({.width = 1, .height = 1, .map_x = map_x, .map_y = map_y, .cells = cells, .area_row = 5});
  room.add(piece(1, 640, kFloorTop + 80, 1680, 160));
  return room;
}

class RoomStage : public level_test::LevelFixture {
 public:
  RoomStage() : LevelFixture(level_test::LevelStart::game) { begin(); }

  FrameObject& location() { return first(type_id::LocationObject); }
  double stage() { return value(location(), L::load_stage); }
  bool running() { return value(location(), L::room_change_trigger) == -1; }
  const std::string& area() { return text(location(), L::area); }
  const std::string& room() { return text(location(), L::room); }

  void write(const LevelFileWriter& room, const std::string& name, const std::string& area_key = "house") {
    ASSERT_TRUE(room.write(".", area_key, name));
  }
  // Passes until the loader has ended the load (at most `limit`); returns how many it took. The
  // play-time groups run again from the next pass on.
  int load(int limit = 8) {
    for (int i = 1; i <= limit; ++i) {
      step();
      if (running()) return i;
    }
    return -1;
  }
  // A room change by request (LocationObject string 11), loaded.
  int request(const std::string& request_text) {
    text(location(), L::room_change_request) = request_text;
    value(location(), L::room_change_trigger) = 0;
    return load();
  }
  // Instances of a type that are not destroyed.
  int live(int type) {
    int n = 0;
    for (FrameObject* o : all(type)) n += o->is_destroyed() ? 0 : 1;
    return n;
  }
  template <class Pred>
  std::vector<FrameObject*> live_where(int type, Pred pred) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : all(type)) {
      if (!o->is_destroyed() && pred(*o)) out.push_back(o);
    }
    return out;
  }
  void set_story(const std::string& key, double v) {
    story().set_double_if_absent(key, v);
    story().set_double(key, v);
  }
  void set_scene(const std::string& key, double v) {
    scene().set_double_if_absent(key, v);
    scene().set_double(key, v);
  }
};

}  // namespace room_test
