// The mass-attack boss's bodies: each fighter's flight along its arc, the landing pose after a
// flip, the arena's walls, the health boxes kept on their bodies with the hurt tint, and the one
// pool of health the two boxes share.

#include <string>

#include "game/areas/extra/mass_fighter.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_types.h"
#include "game/objects/sounds.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace mass_attack {

namespace {

namespace N = alt::NPC;
namespace C = alt::N_Corner;
namespace D = alt::Demo;

// Consumes the `landed` flag that fighter_arc_step raises. fighter_bodies_update calls this before
// the arcs move, so a flip that ends in one update shows its "Land" pose in the next. Clearing the
// flag keeps the pose from restarting on each update, and fighters landing together share one
// thump, played at the first one's x.
void landing_pose(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::landed) != 1) return;
    if (first == nullptr) first = &c;
    show_from_start(sprite_of(c), fighter_animation(c, "Land").c_str());
    v(c, C::landed) = 0;
  });
  if (first != nullptr) play_sound_call(f, sound_id::thump, 1.15, first->exact_x, 0, {type_id::N_Corner});
}

void fighter_arc_step(GameFrame& f, FrameObject& body) {
  const double id = v(body, D::id);
  bool any = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) { any = any || (v(c, C::actor_id) == id && v(c, C::arc_speed) > 0); });
  if (!any) return;
  // The arc's end, seen on the update after the body reached it: a flip lands.
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    // The finished arc is looked for before any progress is added, so the body rests on its end
    // point for one update with `arc_progress` at 1 before the speed drops to 0. The exact
    // comparison with 1 works because the step below clamps to it.
    if (v(c, C::actor_id) != id || v(c, C::arc_speed) <= 0 || v(c, C::arc_progress) != 1) return;
    v(c, C::arc_progress) = 0;
    v(c, C::arc_speed) = 0;
    if (shows(c, "Sideflip") || shows(c, "Buttflip") || shows(c, "Flip")) v(c, C::landed) = 1;
  });
  FrameObject* flying = nullptr;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != id || v(c, C::arc_speed) <= 0) return;
    // An arc lasts 1 / (0.75 * `arc_speed`) seconds: at speed 2 and 60 updates a second each
    // update adds 0.025, which makes 40 updates.
    v(c, C::arc_progress) += v(c, C::arc_speed) * dt() * 0.75;
    if (v(c, C::arc_progress) > 1) v(c, C::arc_progress) = 1;
    if (flying == nullptr) flying = &c;
  });
  if (flying == nullptr) return;
  FrameObject& c = *flying;
  // The point comes back through the scene keys "bezierx" and "beziery", so they must be read
  // before another arc is computed. From (1200, 592) to (1600, 592) with control (1400, 192),
  // progress 0.5 gives (1400, 392).
  compute_bezier_point_call(f, v(c, C::arc_progress), v(c, C::arc_start_x), v(c, C::arc_start_y), v(c, C::arc_control_x),
                            v(c, C::arc_control_y), v(c, C::arc_end_x), v(c, C::arc_end_y), {type_id::N_Corner});
  body.set_position(scene_number(f, HT_SLOT(), "bezierx"), scene_number(f, HT_SLOT(), "beziery"));
}

void fighter_health_box_step(GameFrame& f, FrameObject& box) {
  // Undoes box_kind: type -2001 gives fighter 1, -2002 gives fighter 2.
  const double id = std::abs(v(box, N::type)) - 2000;
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (body == nullptr && v(d, D::id) == id) body = &d;
  });
  if (body == nullptr) return;
  bool flying = false, waiting_hidden = false, linked = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != id) return;
    linked = true;
    flying = flying || v(c, C::arc_speed) > 0;
    waiting_hidden = waiting_hidden || (v(c, C::behaviour_state) == static_cast<int>(FighterState::tag_out) && v(c, C::hidden_waiting) == 1);
  });
  if (!linked) return;
  if (flying) v(box, N::speed) = v(box, N::speed2) = 0;
  // `enabled` decides who leads: at 0 the box is put on the body, at 1 the body is put on the box
  // further down.
  if (v(box, N::enabled) == 0) {
    v(box, N::x) = body->exact_x;
    v(box, N::y) = body->exact_y;
    place_at(box, v(box, N::x), v(box, N::y));
    if (waiting_hidden) {
      v(box, N::y) = global_number(f, global_value::screen_height);
      place_at(box, v(box, N::x), v(box, N::y));
    }
  }
  // Both ends matter: -12 counts as hurt, while -25 no longer does.
  const bool hurt = v(box, N::vulnerable) <= -10 && v(box, N::vulnerable) > -25;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (v(d, D::id) != id) return;
    if (v(box, N::enabled) == 1) place_at(d, v(box, N::x), v(box, N::y));
    v(d, D::shake) = 0;
  });
  bool tinted = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    const double state = v(c, C::behaviour_state);
    // A fighter tagging out or in keeps its present colour, and since `tinted` then stays false,
    // its body does not shake either.
    if (v(c, C::actor_id) != id || state == static_cast<int>(FighterState::tag_out) || state == static_cast<int>(FighterState::tag_in)) return;
    c.color = Color{255, 255, 255, c.color.a};
    if (hurt) c.color = Color{255, 0, 0, c.color.a};
    tinted = true;
  });
  if (!tinted || !hurt) return;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (v(d, D::id) == id) v(d, D::shake) = 4;
  });
}

// The boxes of `from` that were hit give their health (the first's) to every box of `to` that has
// more. Returns the health given, 0 when no box of `from` was hit.
double pass_health(GameFrame& f, double from, double to) {
  double given = 0;
  bool first = true;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (n.is_destroyed() || v(n, N::type) != from || v(n, N::hitby) == 0) return;
    // The first hit box sets the amount, but every hit box of this kind has its `hitby` cleared,
    // so one hit is passed on once.
    if (first) given = v(n, N::health);
    first = false;
    v(n, N::hitby) = 0;
  });
  if (given <= 0) return given;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    // Health is only ever lowered here: a hit box at 2900 leaves the other at 2800.
    if (!n.is_destroyed() && v(n, N::type) == to && v(n, N::health) > given) v(n, N::health) = given;
  });
  return given;
}

}  // namespace

// The order matters: arcs move the bodies, the walls then clamp them (1056 to 2144 for a centre of
// 1600), and only afterwards do the disabled boxes copy the clamped positions.
void fighter_bodies_update(GameFrame& f) {
  if (get(f, Key::cbehave) < static_cast<int>(Phase::won)) landing_pose(f);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) { fighter_arc_step(f, d); });
  const double centre = get(f, Key::ccenter);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (d.exact_x > centre + kArenaHalfWidth) d.set_x(centre + kArenaHalfWidth);
  });
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (d.exact_x <= centre - kArenaHalfWidth) d.set_x(centre - kArenaHalfWidth);
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    const double kind = v(n, N::type);
    // The kinds are negative, so fighter 2's is the lower bound.
    if (kind >= npc_kind::fighter2_health_box && kind <= npc_kind::fighter1_health_box) fighter_health_box_step(f, n);
  });
}

// Fighter 1's box goes first, and fighter 2's is looked at only if that gave nothing. With both
// hit at 2800 and 2500, the second keeps its `hitby` and brings the first down to 2500 on the next
// update.
void share_fighter_health(GameFrame& f) {
  if (pass_health(f, npc_kind::fighter1_health_box, npc_kind::fighter2_health_box) == 0) {
    pass_health(f, npc_kind::fighter2_health_box, npc_kind::fighter1_health_box);
  }
}

}  // namespace mass_attack
