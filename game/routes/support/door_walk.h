#pragma once
// Walks through the demo route's doors on the game binary, with a player's keys from a saved slot:
// the protagonist goes through a door (Down), looks at the room behind it, and either comes back
// through the door he arrived by and walks on to the next door, or goes on from the room he
// arrived in. Each room is entered once a visit (no room loads again), he stands on its floor, and
// what the route's row says is there is there. A walk ends in a room whose scene or fight holds
// him. The door route tests (game/routes/route_doors_test.cpp and more_doors_test.cpp) each walk their rooms with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

// A step of a walk through the route's doors.
struct Visit {
  int door_x;         // the door, walked to from where the protagonist stands
  const char* room;   // the room it leads into ("area room"); none for a walk to a scene's line
  int arrive_x;       // where he arrives there, at the door of the same number (0: a scene moves him)
  bool back = false;  // Down there leads back, and the walk goes on from the door he took
  int enemies = 0;    // at least this many enemies are in the room
  bool held = false;  // the room's scene or fight holds him on arrival
  const char* then = nullptr;  // the room that room's scene carries him on to
  int wait = 0;       // for a walk to a scene's line: the passes its scene takes
};

struct DoorWalk {
  const char* area;
  const char* room;
  int x, y;                 // the slot's place: at the first door
  std::vector<Visit> visits;
  std::string story = "";   // story keys of the slot, as "key=value" lines
};

// At a full run the protagonist covers 7.83 pixels a pass, and slides about 4 more once let go.
inline long passes_to_walk(int from, int to) { return std::max(1, trunc_i32((std::abs(to - from) - 4) / 7.83 + 0.5)); }


class DoorWalkRoute : public SlotRoute {
 protected:
  void walk(const DoorWalk& w) {
    const std::string slot = "folder=\"" + std::string(w.area) + "\nfile=\"" + w.room + "\nposition=\"" + std::to_string(w.x) +
                             "," + std::to_string(w.y) + "\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\nlastsaveslot=1\n" +
                             w.story;
    RouteScript r;
    r.until(kContinuedPlayFrom + 20);
    std::string here = std::string(w.area) + " " + w.room;
    int x = w.x;
    std::vector<std::string> rooms{here};
    std::vector<std::string> from;  // the room each visit starts in
    for (size_t i = 0; i < w.visits.size(); ++i) {
      const Visit& v = w.visits[i];
      const std::string n = std::to_string(i);
      from.push_back(here);
      if (v.door_x != x) r.hold(v.door_x > x ? kRight : kLeft, passes_to_walk(x, v.door_x)).wait(30);
      if (v.room == nullptr) {
        r.wait(v.wait).stop("walked" + n);
        x = v.arrive_x;
        continue;
      }
      r.stop("door" + n).tap(kDown).wait(120).stop("in" + n).wait(60).stop("still" + n);
      rooms.push_back(v.room);
      if (v.then != nullptr) rooms.push_back(v.then);
      if (v.back) {
        r.tap(kDown).wait(120).stop("back" + n);
        rooms.push_back(here);
        x = v.door_x;
      } else {
        here = v.room;
        x = v.arrive_x;
      }
    }
    const std::string log = play(slot, r);
    const std::map<long, Report> at = reports(log);
    const auto stop = [&](const std::string& name) {
      const auto found = at.find(r.pass_of(name));
      return found == at.end() ? Report() : found->second;
    };
    EXPECT_EQ(room_loads(log), rooms) << "each room entered once a visit, by its door";
    for (size_t i = 0; i < w.visits.size(); ++i) {
      const Visit& v = w.visits[i];
      const std::string n = std::to_string(i);
      if (v.room == nullptr) {
        // The scene has let him go where it leaves him, in the room he walked in.
        EXPECT_EQ(stop("walked" + n).room(), from[i]) << stop("walked" + n).line();
        EXPECT_EQ(feet_x(stop("walked" + n)), v.arrive_x) << stop("walked" + n).line();
        EXPECT_EQ(stop("walked" + n).field("cutscene"), "-1") << stop("walked" + n).line();
        continue;
      }
      const Report door = stop("door" + n), in = stop("in" + n), still = stop("still" + n);
      EXPECT_EQ(door.room(), from[i]) << door.line();
      EXPECT_LT(std::abs(feet_x(door) - v.door_x), 25) << "at the door at x " << v.door_x << ": " << door.line();
      EXPECT_EQ(in.room(), v.room) << in.line();
      EXPECT_EQ(still.room(), v.then != nullptr ? v.then : v.room) << still.line();
      if (v.arrive_x != 0) {
        EXPECT_EQ(feet_x(in), v.arrive_x) << "arrived at the door of the same number: " << in.line();
      }
      // On the room's floor: the same height a second later, not falling.
      if (v.then == nullptr && !v.held) {
        EXPECT_EQ(still.y(), in.y()) << v.room << " " << still.line();
      }
      EXPECT_GE(std::atoi(in.field("enemies").c_str()), v.enemies) << v.room << " " << in.line();
      if (v.held) {
        EXPECT_EQ(in.field("cutscene"), "1") << v.room << " holds the protagonist: " << in.line();
      }
      if (!v.back) continue;
      const Report back = stop("back" + n);
      EXPECT_EQ(back.room(), from[i]) << back.line();
      EXPECT_LT(std::abs(feet_x(back) - v.door_x), 25) << "back at the door at x " << v.door_x << ": " << back.line();
    }
  }
};

}  // namespace demo_route
