/*
 * Thin forwarders that list their numbers in parameter order, P1 first, and let numbers_call write
 * them, save the given lists and call the group. The closing literal repeats the length of the
 * braced list, so the two change together.
 */
#include "game/world/world_call_wrappers.h"

#include "game/common/boss_motion.h"
#include "game/kit/event_kit.h"
#include "game/world/world.h"

void spawn_burst_effect_call(GameFrame& f, double x, double y, SavedLists saved) {
  numbers_call(f, spawn_burst_effect, saved, {x, y}, 2);
}

void compute_bezier_point_call(GameFrame& f, double t, double x1, double y1, double x2, double y2, double x3,
                               double y3, SavedLists saved) {
  numbers_call(f, compute_bezier_point, saved, {t, x1, y1, x2, y2, x3, y3}, 7);
}

void spawn_effects_kind10_11_call(GameFrame& f, double x, double y, double p3, double p4, SavedLists saved) {
  numbers_call(f, spawn_effects_kind10_11_if_active, saved, {x, y, p3, p4}, 4);
}

void point_start_move_call(GameFrame& f, double child, double parent, SavedLists saved) {
  numbers_call(f, point_start_move, saved, {child, parent}, 2);
}
