#pragma once
// The helicopter fight's tests: a fight in a room of the desert section, passes run through the
// section root.

#include "game/areas/area02/area02.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/world/section_test_support.h"
#include "runtime/scene/hashtable.h"

namespace helicopter_test {

using section_test::v;

struct HeliFight : section_test::Section {
  explicit HeliFight(level_test::FixtureOptions options = {}) : Section("sh_wasteland", level_flag::helicopter_boss, options) {
    text(*location, alt::LocationObject::area) = "house";
    global(global_value::level_started) = 1;
    commit();
  }
  void update() {
    f.frame_counter += 1;
    call(run_section2_events);
    commit();
  }
  double key(const char* k) { return scene().get_number(k); }
  void set(const char* k, double x) { scene().set_double(k, x); }
  // A fight already under way: the keys inserted, the body placed.
  FrameObject* body_at(double x, double y) {
    update();
    FrameObject* body = place(type_id::BossPart, x, y);
    v(body, alt::BossPart::Helicopter::piece) = 0;
    commit();
    return body;
  }
  // Grask: his logic box and the sprite that shows it, on the arena's floor.
  FrameObject* grask_at(double x, double y = 560) {
    FrameObject* box = place(type_id::NPC, x, y);
    v(box, alt::NPC::type) = npc_kind::helicopter_rider;
    v(box, alt::NPC::health) = 500;
    v(box, alt::NPC::maxhealth) = 500;
    v(box, alt::NPC::x) = x;
    v(box, alt::NPC::y) = y;
    v(box, alt::NPC::direction) = 1;
    text(*box, alt::NPC::weaknesses) = "1,1,1,1,1,1,0";
    place(type_id::N_Grask, x, y);
    commit();
    return box;
  }
  FrameObject* protagonist_at(double x, double y = 560) {
    FrameObject* m = place(type_id::Mother, x, y);
    commit();
    return m;
  }
  bool line_shown(double id) {
    for (FrameObject* m : all(type_id::MenuElement)) {
      if (v(m, alt::MenuElement::text_id) == id) return true;
    }
    return false;
  }
  FrameObject* bar() {
    FrameObject* bar = place(type_id::HudPiece, 0, 0);
    v(bar, alt::HudPiece::kind) = hud_piece_kind::boss_bar_frame;
    commit();
    return bar;
  }
};

}  // namespace helicopter_test
