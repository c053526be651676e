#pragma once
// What the common routines need of the subsystems above them. This layer includes nothing above
// itself: each service below is a hook whose default here (common_hooks.cpp) does nothing, and
// the subsystem that owns the service fills it when the program starts, from its own file:
//
//   const bool kMappedHooked = (common_hooks().mark_room_mapped_body = mark_room_mapped_body, true);
//
// Every object file of the game is linked (cmake/modules.cmake), so a hook is filled alike in the
// game, the tests, the benchmarks and the fuzz targets. Only game/common calls through these.

class GameFrame;

struct CommonHooks {
  using Group = void (*)(GameFrame&);

  // The body of mark_room_mapped (game/rooms/room_map_marks.cpp).
  Group mark_room_mapped_body;
};

CommonHooks& common_hooks();
