#pragma once
// The glasses scene's tests' fight: White's box at x 1100 facing left with 1000 health and his
// sprite, the protagonist at x 800, the scene's byte on.

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace area03_test {

struct Glasses : area03_test::Isle {
  Glasses() {
    f.state<Area03State>().glasses_scene = true;
    mother->set_position(800, 600);
    white = npc(isle_box::glasses_fighter, 1100, 600, 3, -1);
    value(*white, alt::NPC::health) = 1000;
    value(*white, alt::NPC::maxhealth) = 1000;
    body = place(type_id::N_White, 1100, 600);
  }
  double key(const char* k) { return scene().get_number(k); }
  void set_key(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  // Passes until `done`, at most `limit`; the passes run, or -1.
  template <class Done>
  int pass_until(Done done, int limit) {
    for (int n = 1; n <= limit; ++n) {
      pass();
      if (done()) return n;
    }
    return -1;
  }
  FrameObject* beam() {
    for (FrameObject* p : all(type_id::HudPiece)) {
      if (!p->is_destroyed() && value(*p, alt::HudPiece::kind) == hud_piece_kind::laser_emitter) return p;
    }
    return nullptr;
  }
  Sprite* white = nullptr;
  Sprite* body = nullptr;
};

}  // namespace area03_test
