#pragma once
// The fire boss's tests: his arena with its side markers and hazards, and his body.

#include <vector>

#include "game/areas/area09/area09_test_support.h"
#include "game/areas/area09/fire_boss.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace fire_boss_test {

using area09_test::Fortress;
namespace G = alt::Gadget;

// The fire boss's arena: side markers at x 960 and 1600 (and one on the centre line), two hazards
// with an effect each, the protagonist at (1000, 500) and the fight's byte on.
struct Arena : Fortress {
  explicit Arena(level_test::FixtureOptions options = {}) : Fortress(options) {
    mother->set_position(1000, 500);
    left = marker(960, 448);
    right = marker(1600, 464);
    middle = marker(1280, 400);
    for (double id : {5, 6}) {
      Sprite* g = place(type_id::Gadget, 900 + id * 100, 700);
      value(*g, G::kind) = gadget_kind::electric_trap;
      value(*g, G::id) = id;
      value(*g, G::value9) = 2;
      value(*g, G::value10) = 3;
    }
    // Paired in turn with hazards 5 and 6: the first belongs to its partner, the second does not.
    for (double link : {5, 5}) {
      Sprite* e = place(type_id::Effects, 1000, 720);
      value(*e, alt::Effects::type) = effect_kind::inert_24;
      value(*e, alt::Effects::variable) = link;
      effects.push_back(e);
    }
    f.state<Area09State>().fire_boss = true;
  }
  Sprite* marker(double x, double y) {
    Sprite* g = place(type_id::Gadget, x, y);
    value(*g, G::kind) = gadget_kind::carrier_box;
    return g;
  }
  Sprite* boss() { return box(npc_kind::section_boss); }
  // The start, then the entrance's end: the behaviour selection runs from the next pass on.
  void begin() {
    pass();
    set_key("me-behave1", 0);
    set_key("me-scroll", 0);
  }
  Sprite *left, *right, *middle;
  std::vector<Sprite*> effects;
};

// The fight set up with the behaviour parked (no move is picked), the boss standing at (x, y).
inline void stand_boss(Arena& level, double x, double y) {
  level.begin();
  level.set_key("me-behave1", 5);
  level.pass();
  level.value(*level.boss(), alt::NPC::x) = x;
  level.value(*level.boss(), alt::NPC::y) = y;
  level.pass();
}

// Runs `move` from its start until it ends (at most `limit` passes), calling `watch` after each
// pass; every pass leaves the selection stack as it found it. Returns the passes it took.
template <class Watch>
int run_move(Arena& level, fire_boss::Move move, int limit, Watch watch) {
  level.set_key("me-move1", static_cast<int>(move));
  level.set_key("me-move2", 0);
  int passes = 0;
  while (level.key("me-move1") != 0 && passes < limit) {
    const int top = level.f.selection_stack.top();
    level.pass();
    EXPECT_EQ(level.f.selection_stack.top(), top) << "pass " << passes;
    ++passes;
    watch();
  }
  EXPECT_EQ(level.key("me-move1"), 0) << "the move ended";
  return passes;
}
inline int run_move(Arena& level, fire_boss::Move move, int limit) {
  return run_move(level, move, limit, [] {});
}

inline Sprite* body_of(Arena& level) {
  for (FrameObject* b : level.all(type_id::N_Bluvanek)) {
    if (!b->is_destroyed() && level.value(*b, alt::N_Bluvanek::role) == 0) return static_cast<Sprite*>(b);
  }
  return nullptr;
}

}  // namespace fire_boss_test
