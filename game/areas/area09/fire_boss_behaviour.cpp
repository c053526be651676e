// The fire boss's behaviour: the opening (Ignite, a short pause, Wall kick), then the attack cycle
// of a wait, a re-ignition or a grab, and a picked move; and the floor move's countdown.

#include "game/areas/area09/fire_boss_internal.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"

namespace fire_boss {

namespace {

// At 60 ticks a second, the first floor move can come 20 seconds after set-up at the earliest.
constexpr double kFloorShiftCountdown = 1200;
constexpr double kOpeningPause = 10;
constexpr double kReachX = 512, kReachY = 60;

double ticks() { return dt() * 60; }

// The reset runs before the new move is set, so whatever it clears cannot take the new move with
// it.
void start_move(GameFrame& f, Move m) {
  reset_boss_moves(f);
  set_move(f, m);
}

// behave2 goes from 0 to 1 as Ignite starts, then stands still until move1 is back at 0. From
// there it counts ticks up to 10, so the pause lasts 9 ticks, or 0.15 s.
void fire_boss_opening(GameFrame& f) {
  if (get(f, Key::behave2) == 0) {
    add(f, Key::behave2, 1);
    start_move(f, Move::ignite);
  }
  if (get(f, Key::move1) == 0) add(f, Key::behave2, ticks());
  if (get(f, Key::behave2) >= kOpeningPause) {
    set_behaviour(f, Behaviour::move_running);
    set(f, Key::behave2, 0);
    start_move(f, Move::wall_kick);
  }
}

// Refines the draw of behave3 by the last picked move. After hops or dive (1) it draws again from
// 0 to 2, so neither of those two follows. After a leap (-1) a drawn 0 becomes 1 to 4, so the leap
// is not picked twice running. A grabber of 0 gets a new countdown of 30 to 59 ticks; -1, left by
// a grab, gets none.
void start_fire_boss_wait(GameFrame& f) {
  if (get(f, Key::grabber) == 0) set(f, Key::grabber, 30 + random_int(30));
  if (get(f, Key::betweenattack) == 1) set(f, Key::behave3, random_int(3));
  if (get(f, Key::betweenattack) == -1 && get(f, Key::behave3) == 0) {
    set(f, Key::behave3, 1 + random_int(4));
    set(f, Key::betweenattack, 0);
  }
}

// A fall recorded in fellover cuts the wait short at once.
void fire_boss_wait(GameFrame& f) {
  if (get(f, Key::fellover) == 1) {
    set(f, Key::fellover, 0);
    set(f, Key::wait, 0);
  }
  if (get(f, Key::wait) <= 0) {
    set(f, Key::wait, 0);
    set(f, Key::behave2, 2);
  }
}

// move2 serves as the die here: 1 or 2 out of 0 to 2 re-ignites him, two chances in three. It is
// read even when nothing was drawn, so it must be 0 on arrival while he burns.
void fire_boss_reignite_check(GameFrame& f) {
  if (get(f, Key::ignited) == 0 && get(f, Key::makeignite) != 1) set(f, Key::move2, random_int(3));
  if (get(f, Key::move2) != 0) set(f, Key::makeignite, 1);
  if (get(f, Key::makeignite) == 1) {
    start_move(f, Move::ignite);
    set(f, Key::makeignite, 0);
  }
}

// The countdown gives one chance. The caller stops calling once grabber is at or below 0, so a
// protagonist out of reach in the crossing pass escapes the grab for this wait.
void fire_boss_grab_check(GameFrame& f) {
  if (get(f, Key::grabber) > 0) return;
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  const int near = count_where(f, type_id::NPC, SelectionStart::keep, [&](const FrameObject& n) {
    return std::abs(n.exact_x - mother->exact_x) <= kReachX && std::abs(n.exact_y - mother->exact_y) <= kReachY;
  });
  if (near == 0) return;
  start_move(f, Move::grab);
  set(f, Key::behave2, 2);
  set(f, Key::grabber, -1);
}

struct Pick {
  Move move;
  double between;
};
// Indexed by behave3, so the order of the rows is tied to the ranges drawn in
// start_fire_boss_wait.
constexpr Pick kPicks[] = {
    {Move::leap, -1}, {Move::flips, 0}, {Move::wall_kick, 0}, {Move::hops, 1}, {Move::dive, 1},
};

void pick_fire_boss_move(GameFrame& f) {
  const int choice = trunc_i32(get(f, Key::behave3));
  if (choice < 0 || choice > 4) return;
  Move m = kPicks[choice].move;
  // The wall kick needs him ignited. Flips has the same `between` of 0, so the table row stays
  // right after the swap.
  if (m == Move::wall_kick && get(f, Key::ignited) < 1) m = Move::flips;
  set_move(f, m);
  set(f, Key::betweenattack, kPicks[choice].between);
}

// Runs after the move is set, since move1 decides whether the floor may move along with it.
void start_floor_move(GameFrame& f) {
  const double m = get(f, Key::move1);
  const bool floor_move_with = m > 0 && m != 1 && m != 4 && m != 6 && m != 7 && m != 9;
  if (get(f, Key::movefloor) > 0 || !floor_move_with) return;
  set(f, Key::el_move, 1);
  set(f, Key::movefloor, 500 + random_int(500));
}

// The steps 0, 1 and 2 of behave2 are tested in order, so one pass can go from the end of the wait
// to the hand-over.
void fire_boss_attack_cycle(GameFrame& f) {
  if (get(f, Key::behave2) == 0) {
    set(f, Key::behave2, 1);
    // Needs a selected NPC, which is read without a null test. The wait shrinks with health: 110
    // ticks at full, 70 at half, 30 at none.
    FrameObject* n = first_selected(f.instances(type_id::NPC));
    const float health = static_cast<float>(value(*n, alt::NPC::health));
    const float maxhealth = static_cast<float>(value(*n, alt::NPC::maxhealth));
    // A boss without a maximum waits as at none left.
    const float share = maxhealth != 0 ? health / maxhealth : 0.0f;
    set(f, Key::wait, static_cast<double>(share * 80.0f + 30.0f));
    set(f, Key::behave3, random_int(5));
    start_fire_boss_wait(f);
  }
  if (get(f, Key::behave2) == 1) {
    add(f, Key::wait, -ticks());
    fire_boss_wait(f);
  }
  if (get(f, Key::behave2) == 2) fire_boss_reignite_check(f);
  if (get(f, Key::behave2) == 1 && get(f, Key::grabber) > 0) {
    add(f, Key::grabber, -ticks());
    fire_boss_grab_check(f);
  }
  // Skipped when a re-ignition or a grab has already set move1. Putting grabber back to 0 lets the
  // next wait draw a new countdown.
  if (get(f, Key::behave2) == 2 && get(f, Key::move1) == 0) {
    reset_boss_moves(f);
    set(f, Key::grabber, 0);
    pick_fire_boss_move(f);
  }
  if (get(f, Key::behave2) == 2 && get(f, Key::move1) > 0) {
    set_behaviour(f, Behaviour::move_running);
    set(f, Key::behave2, 0);
    set(f, Key::behave3, 0);
    start_floor_move(f);
  }
}

}  // namespace

void select_fire_boss_behaviour(GameFrame& f) {
  // The missing key marks the first pass, so the set-up runs once per fight.
  if (!has(f, Key::behave2)) {
    for (Key k : {Key::behave2, Key::behave3, Key::wait, Key::betweenattack, Key::makeignite, Key::fellover,
                  Key::grabber}) {
      insert(f, k, 0);
    }
    insert(f, Key::movefloor, kFloorShiftCountdown);
    insert(f, Key::followfloor, 0);
    show_boss_health_bar_call(f, 0, 0, {type_id::NPC, type_id::N_Bluvanek});
    raise_fire_boss_hazards(f);
  }
  if (behaviour_is(f, Behaviour::opening)) fire_boss_opening(f);
  // Comes before the cycle's test, so the next wait starts in the pass that finds the move over.
  if (behaviour_is(f, Behaviour::move_running) && get(f, Key::move1) == 0) set_behaviour(f, Behaviour::attack_cycle);
  if (behaviour_is(f, Behaviour::attack_cycle)) fire_boss_attack_cycle(f);
  // The countdown stands still while el_move is set.
  if (get(f, Key::movefloor) > 0 && get(f, Key::el_move) == 0) add(f, Key::movefloor, -ticks());
}

}  // namespace fire_boss
