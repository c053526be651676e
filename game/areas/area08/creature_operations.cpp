// The creature's guarded operations, called from many of the fight's events: the pose reset, the
// part mover and the jump warning marker.

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/common/boss_motion.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;

// Runs the creature's shared operations once the section and fight flags allow them. Pose reset
// and part mover both pass through on_body_parts, which checks the flags and narrows the BossPart
// selection before handing over. The jump warning makes the same checks itself, then works from
// the NPC boxes. A jump request checks nothing and only writes scene variables, some of which the
// pose reset also writes.
constexpr int kWarningFrame = 33;

bool section_open(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         city_section_on(f);
}

// The caller's BossPart selection narrowed to the body (never the ball form or the scene's parts).
template <class Body>
void on_body_parts(GameFrame& f, Body body) {
  // Zeroed ahead of the checks, so a refused call leaves the count at 0 as well.
  f.params.count = 0;
  if (!section_open(f) || !creature_fight_on(f)) return;
  with_kept(
      f, type_id::BossPart, SelectionStart::keep,
      [](FrameObject& p) { return value(p, B::kind) < creature_part::ball && value(p, B::kind) != creature_part::scene; },
      [&](InstanceList&) { body(f); });
}

// Tail parts get a pass of their own because they clear a different set of slots: extra_radius is
// zeroed only for them, while their offset_x, turn_rate, base_angle and angle_offset are left
// alone.
void reset_creature_pose_body(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, B::kind) != creature_part::tail; },
      [&](InstanceList& parts) {
        s.set_int_cached(HT_SLOT(), "mo_animation", 0);
        s.set_int_cached(HT_SLOT(), "mo_animvar1", 0);
        s.set_int_cached(HT_SLOT(), "mo_animvar2", 0);
        s.set_int_cached(HT_SLOT(), "mo_animvar3", 0);
        // Goes back to 1, unlike its zeroed neighbours; request_creature_jump overwrites it with
        // the jump's speed.
        s.set_int_cached(HT_SLOT(), "mo_jump1", 1);
        s.set_int_cached(HT_SLOT(), "mo_jump2", 0);
        s.set_int_cached(HT_SLOT(), "mo_jumpwasy", 0);
        s.set_int_cached(HT_SLOT(), "mo_followtorso", 0);
        s.set_int_cached(HT_SLOT(), "mo_turn", 0);
        s.set_int_cached(HT_SLOT(), "mo_rideyoff", 0);
        s.set_int_cached(HT_SLOT(), "mo_summon", 0);
        s.set_int_cached(HT_SLOT(), "mo_behave_stop", 0);
        for_each_selected(parts, [](FrameObject& p) {
          for (alt::ValueSlot slot : {B::offset_x, B::offset_y, B::ease_rate, B::turn_rate, B::base_angle, B::angle_offset}) {
            value(p, slot) = 0;
          }
        });
      });
  for_each_where(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, B::kind) == creature_part::tail; },
      [](FrameObject& p) {
        value(p, B::ease_rate) = 0;
        value(p, B::extra_radius) = 0;
        value(p, B::offset_y) = 0;
      });
}

void spawn_jump_warning(GameFrame& f) {
  with_kept(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& n) { return value(n, alt::NPC::type) == creature_box::body; },
      [&](InstanceList& boxes) {
        const FrameObject& box = *first_selected(boxes);
        // Created at a fixed spot; the wanted position goes into the effect's own x and y values
        // below. Only the first matching box gets a marker.
        Sprite* marker = make_effect(f, -200, -200, level_layer::collisions);
        if (marker == nullptr) return;
        value(*marker, alt::Effects::type) = effect_kind::alert_mark;
        value(*marker, alt::Effects::variable) = 1;
        value(*marker, alt::Effects::x) = box.exact_x;
        value(*marker, alt::Effects::movedir) = value(box, alt::NPC::id);
        // One and a half sprite heights less than the box's y: a box at 600 with height 40 gives
        // 600 - 60 = 540.
        value(*marker, alt::Effects::y) = box.exact_y - 1.5 * sprite_of(const_cast<FrameObject&>(box)).get_height();
        marker->force_frame(kWarningFrame);
      });
}

}  // namespace

void reset_creature_pose(GameFrame& f) { on_body_parts(f, reset_creature_pose_body); }

void move_creature_parts(GameFrame& f) { on_body_parts(f, mover_go_to); }

// Leaves mo_jump2 as it was, so it starts from 0 only if something, such as the pose reset, has
// cleared it.
void request_creature_jump(Hashtable& s, double speed, double height, double target) {
  s.set_double_cached(HT_SLOT(), "mo_animation", as_number(CreatureAnimation::jump));
  s.set_double_cached(HT_SLOT(), "mo_jump1", speed);
  s.set_double_cached(HT_SLOT(), "mo_jumpheight", height);
  s.set_double_cached(HT_SLOT(), "mo_jumpgox", target);
}

void creature_jump_warning(GameFrame& f) {
  f.params.count = 0;
  if (!section_open(f) || !creature_fight_on(f)) return;
  const double behave = scene_number(f, HT_SLOT(), "mo_behave");
  // The upper bound is exclusive: 1 and 59.9 pass, 60 does not.
  if (behave < 1 || behave >= 60) return;
  spawn_jump_warning(f);
}
