// Least bodies of the creature fight's later groups: the rocks state, the head-down state, the
// ball attack and the allies. Each does the least its caller needs so that the fight goes on: the
// rocks state ends at once (the pose reset and the chooser free again), the head-down state ends
// the fight once the rider is beaten and otherwise recovers. The full behaviour comes with each,
// which replaces its body here in place.

#include "game/areas/area08/area08.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/scene/hashtable.h"

namespace {

namespace B = alt::BossPart::CityCreature;

void end_state(GameFrame& f) {
  SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
  f.params.count = 0;
  reset_creature_pose(f);
  Hashtable* s = f.scene_variables();
  if (s != nullptr) s->set_int_cached(HT_SLOT(), "mo_behave_busy", 0);
}

}  // namespace

void animate_rocks(GameFrame& f) { end_state(f); }        // least body

// Least body: the fight is lost for the creature once its rider is beaten; otherwise it recovers.
void animate_head_down(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  bool beaten = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    beaten = beaten || (value(n, alt::NPC::type) == creature_box::rider && value(n, alt::NPC::health) <= 0);
  });
  if (beaten) {
    s.set_int_cached(HT_SLOT(), "mo_behave", static_cast<int>(CreatureBehaviour::defeated));
    return;
  }
  s.set_int_cached(HT_SLOT(), "mo_animation", static_cast<int>(CreatureAnimation::recovery));
  s.set_int_cached(HT_SLOT(), "mo_animvar1", 0);
}

// Least body: the ball form folds back at once and the creature unrolls with the jump that ends
// the ball attack (from three tenths of its arc, which shows the body again and lands).
void run_creature_ball_attack(GameFrame& f) {
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
    if (value(p, B::kind) >= creature_part::ball) p.set_visible(false);
  });
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  Hashtable& s = *scene;
  s.set_int_cached(HT_SLOT(), "mo_ball", 0);
  request_creature_jump(s, 0.75, 500, s.get_number_cached(HT_SLOT(), "mo_mainx"));
  s.set_double_cached(HT_SLOT(), "mo_jump2", 0.3);
  s.set_double_cached(HT_SLOT(), "mo_jumpwasy", s.get_number_cached(HT_SLOT(), "mo_ground") - 100);
}

// Least body: the companions do nothing in the fight yet.
void run_creature_allies(GameFrame&) {}

// Least body: no dust yet.
void creature_dust_spray(GameFrame&) {}
