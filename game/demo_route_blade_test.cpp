// The blade machine's arena ("wood" "37+") on the game binary, from its start point with a
// player's keys: walking left past x 1870 walls the arena and plays the boss scene, which lifts the
// arena's floor to the bottom of the circle inside the machine's track; the machine then runs round
// its track and throws the protagonist, wherever he stands outside the band ahead of its front, onto
// that circle, where the room's ledges hold him. The room loads once; the stops' pictures stay in
// the build folder (demo-route/) and none is one flat colour.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/demo_route_slot_runs.h"

namespace {

using namespace demo_route;

class DemoRouteBlade : public SlotRoute {};

// A game saved in the arena a little right of the walk-in, with the wrench.
std::string arena_slot() { return "folder=\"wood\nfile=\"37+\nposition=\"2100,2064\ntools=\"1,0,0,0,\nlastsaveslot=1\n"; }

double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

}  // namespace
