#pragma once
// The fights a player goes on to from the town's upgrade, on the disk its walk kept: the walk from
// a new game wins the island town, takes the laboratory's upgraded wrench and saves at the sixth
// room's statue (slot 1); the runs of blade_machine_won_test.cpp and nightmare_test.cpp go on from
// that disk (SlotRoute::use_disk(kDiskOfTheUpgrade)) through the title's Load Game.

#include <string>
#include <utility>
#include <vector>

#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/route_script.h"

namespace demo_route {

// The disk the town's walk keeps (its keep_disk name) once the sixth room's statue has written
// slot 1.
inline constexpr const char* kDiskOfTheUpgrade = "upgrade_walk";

// A door on a player's way: the room it stands in and its x.
struct DoorOnTheWay {
  const char* room;
  double x;
};

// A player's walk through doors, room after room: in each room of the list, once he stands on its
// floor (where the load or the last door left him), he walks to the door and takes it (Down). The
// fight's player takes over in the room past the last.
class DoorsOnTheWay {
 public:
  explicit DoorsOnTheWay(std::vector<DoorOnTheWay> doors) : doors_(std::move(doors)) {}
  // True while the walk plays this pass.
  bool walk(const Screen& s, Hands& h) {
    if (next_ >= doors_.size()) return false;
    if (!s.in_play() || s.room() != doors_[next_].room) {
      h.wait(5);
      return true;
    }
    const bool standing = s.y() == last_y_;
    last_y_ = s.y();
    if (!walk_to(s, h, doors_[next_].x, 8) || !standing) {
      h.wait(1);
      return true;
    }
    h.tap(kDown, 3);
    ++next_;
    last_y_ = -1;
    h.wait(30);
    return true;
  }

 private:
  std::vector<DoorOnTheWay> doors_;
  size_t next_ = 0;
  double last_y_ = -1;
};

}  // namespace demo_route
