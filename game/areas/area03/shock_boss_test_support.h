#pragma once
// The shock-machine fight's tests' stage: the boss room "29+" with the machine built (unbeaten, or
// beaten with "veshboss"), and one update of the fight's root at a time.

#include <vector>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace shock_test {

struct Fight : area03_test::IsleRoom {
  explicit Fight(bool beaten = false) : IsleRoom("29+", 0) {
    set_flag(level_flag::gameplay_group_list, true);
    if (beaten) story().set_double_if_absent("veshboss", 0);
    call(build_shock_machine);
    commit();
    global(global_value::level_started) = 1;
  }
  Sprite& part(int n) {
    for (FrameObject* o : all(type_id::BossPart)) {
      if (!o->is_destroyed() && ::value(*o, alt::BossPart::ShockMachine::part) == n) return *static_cast<Sprite*>(o);
    }
    return *static_cast<Sprite*>(all(type_id::BossPart).front());
  }
  std::vector<FrameObject*> bar() {
    std::vector<FrameObject*> pieces;
    for (FrameObject* p : all(type_id::HudPiece)) {
      const double kind = ::value(*p, alt::HudPiece::kind);
      if (!p->is_destroyed() && kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame) pieces.push_back(p);
    }
    return pieces;
  }
  FrameObject* pilot_box() {
    for (FrameObject* n : all(type_id::NPC)) {
      if (!n->is_destroyed() && ::value(*n, alt::NPC::type) == isle_box::pilot_box) return n;
    }
    return nullptr;
  }
  int effects_of(int kind) {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) n += !e->is_destroyed() && ::value(*e, alt::Effects::type) == kind ? 1 : 0;
    return n;
  }
  double key(const char* k) { return scene().get_number(k); }
  void set_key(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  // Updates of the fight's root, counted as the game counts its passes.
  // Passes of the fight, each starting as the runtime's step does: the objects destroyed in the
  // last pass are removed first.
  void fight(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.flush_destroyed();
      f.frame_counter += 1;
      call(shock_boss_events);
      commit();
    }
  }
};

}  // namespace shock_test
