// The island's two ways into the goop burst: with a point and a height (the boss rooms call it
// in pairs at fixed places), and with all five of its numbers (the shock-machine fight). Neither
// saves or changes a selection.

#include "game/areas/area03/area03.h"

#include "game/kit/function_groups.h"

void spawn_goop_burst_call3(GameFrame& f, double x, double y, double height) {
  numbers_call(f, spawn_goop_burst, {}, {x, y, height, 0.0, 0.0}, 3);
}

void spawn_goop_burst_call5(GameFrame& f, double p1, double p2, double p3, double p4, double p5) {
  numbers_call(f, spawn_goop_burst, {}, {p1, p2, p3, p4, p5}, 5);
}
