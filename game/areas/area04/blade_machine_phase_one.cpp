// The blade machine's first phase. The blades and body: the blades' spin toward a target, running
// down or turning home; the weak point open only while a blade stands between 45 and 248
// degrees; the blade loop and blur; the hits of melee boxes, shots and explosives on the blades;
// the fast blades' touch; and the body that throws the protagonist outside the safe band ahead of
// its front, with the health bar fed from the machine's NPC. The four behaviours, one step each,
// run by the track's table (blade_machine.cpp) while "behave" names them: the travel to the next
// target angle, the wound-up charge around the track, the sway back and forth, and the burst that
// blows a forest creature out of the ground.
#include <cmath>
#include "game/areas/area04/blade_machine.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

const char* const kOpenWeaknesses = "1,1,1,1,1,1,0,1,1,1";
constexpr double kWindowFrom = 45, kWindowTo = 248;
constexpr double kBladeTouchDamage = 15;
constexpr double kBodyDamage = 10, kBodyDamageChallenge = 15;

double distance(const FrameObject& a, double x, double y) { return std::hypot(a.exact_x - x, a.exact_y - y); }
// Hits are measured to the middle of the collision box, because an object's position need not be
// the centre of its box.
double box_middle_x(const FrameObject& o) {
  return (static_cast<float>(o.get_box_edge(BoxEdge::left)) + static_cast<float>(o.get_box_edge(BoxEdge::right))) / 2.0f;
}
double box_middle_y(const FrameObject& o) {
  return (static_cast<float>(o.get_box_edge(BoxEdge::top)) + static_cast<float>(o.get_box_edge(BoxEdge::bottom))) / 2.0f;
}
bool is_hit_box(const FrameObject& r) { return value(r, alt::Randoms::type) == random_type::hitbox; }

// An explosion thrown from the first selected blade toward a point.
void struck_side_explosion(GameFrame& f, double cx, double cy, int saved_list) {
  // Works on the caller's selection, so the caller must first narrow the blades to those that were
  // struck. With none selected nothing is drawn.
  FrameObject* blade = first_selected(f.instances(type_id::BossPart));
  if (blade == nullptr) return;
  const double d = direction_between(blade->exact_x, blade->exact_y, cx, cy);
  const int r1 = random_int(65);
  const int r2 = random_int(65);
  // The explosion lies 70 pixels from the blade on the struck side, shifted by up to 32 pixels
  // each way. A hit from straight right of a blade at x 100 gives x 170, give or take 32. The two
  // saved lists keep the caller's selection through the spawn.
  spawn_effect_call(f, "Front", blade->exact_x + 70 * cos_deg(d) - 32 + r2, blade->exact_y + 70 * sin_deg(d) - 32 + r1,
                    "Animation,Explosion 1", {type_id::BossPart, saved_list});
}

// Returns the spin the blades are struck to (0 when nothing struck them).
double melee_blade_hit(GameFrame& f) {
  InstanceList& boxes = f.instances(type_id::Randoms);
  FrameObject* typed = nullptr;
  FrameObject* parry = nullptr;
  double spin = 0;
  for_each_selected(boxes, [&](FrameObject& r) {
    const double type = value(r, alt::Randoms::damagetype);
    const double attack = value(r, alt::Randoms::HitBox::attack);
    // Remembers the first box of each sort. Both tests are ranges over the constants, so they rely
    // on the order in which those are numbered.
    if (typed == nullptr && type >= damage_type::charged && type <= damage_type::rocket_bomb) typed = &r;
    if (parry == nullptr && attack >= attack_kind::wrench_spin && attack <= attack_kind::wrench_swing) parry = &r;
  });
  if (typed != nullptr) {
    set(f, Key::bladeshitable, 20);
    struck_side_explosion(f, box_middle_x(*typed), box_middle_y(*typed), type_id::Randoms);
    spin = 600;
    set(f, Key::bladesacc, 2400);
  }
  // Comes second on purpose or not, it wins when both sorts strike in one frame: two explosions
  // appear, but the spin is 420 and the pause 15.
  if (parry != nullptr) {
    set(f, Key::bladeshitable, 15);
    struck_side_explosion(f, box_middle_x(*parry), box_middle_y(*parry), type_id::Randoms);
    spin = 420;
    set(f, Key::bladesacc, 2400);
  }
  return spin;
}

// Whether some selected blade lies within `reach` of its paired object among those `keep` keeps.
template <class Keep>
bool blade_near_paired(GameFrame& f, int list_id, Keep keep, double reach) {
  // The guard selects the whole list for this test and gives the former selection back on return.
  SelectionGuard guard(f, list_id, SelectionStart::select_all);
  if (keep_selected(f.instances(list_id), keep) == 0) return false;
  bool near = false;
  int n = 0;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& blade) {
    // Blades and objects are paired by their order: the first blade with the first kept object,
    // and so on. A blade is not compared with the objects it is not paired with.
    FrameObject* other = partner(f, list_id, n++);
    if (other != nullptr && distance(blade, other->exact_x, other->exact_y) <= reach) near = true;
  });
  return near;
}

// Returns the spin the blades are struck to.
double struck_by_shot(GameFrame& f, double spin) {
  set(f, Key::bladeshitable, 6);
  // The explosion flies toward the first Randoms of the frame, or the list's default object when
  // there is none.
  const FrameObject& first_random = *first_of(f, type_id::Randoms);
  // Reads the Randoms list, so it has to run before blade_hit_tests destroys the hit boxes that
  // aim at enemies.
  struck_side_explosion(f, box_middle_x(first_random), box_middle_y(first_random), type_id::PlayerShot);
  set(f, Key::bladesacc, 2400);
  return spin;
}

bool is_plain_shot(const FrameObject& s) {
  return value(s, alt::PlayerShot::kind) >= player_shot_kind::charged_shot &&
         value(s, alt::PlayerShot::kind) <= player_shot_kind::standard_shot;
}
bool is_missile(const FrameObject& s) { return value(s, alt::PlayerShot::kind) == player_shot_kind::missile; }
bool is_thrown_explosive(const FrameObject& e) { return value(e, alt::ExplosiveBody::body_class) == 2; }

}  // namespace

// "bladeshitable" must be exactly 1 for a hit to count, and a hit raises it to between 6 and 20.
// The later tests of the same frame then fail, so melee, a shot and a missile cannot all strike at
// once, and machine_blade_events counts the value down before the next hit.
void blade_hit_tests(GameFrame& f) {
  InstanceList& blades = f.instances(type_id::BossPart);
  double spin = 0;  // the spin a hit sets, the last hit's
  // Melee: the blades near their paired hit box, then every hit box.
  if (get(f, Key::bladeshitable) == 1 &&
      count_where(f, type_id::Randoms, SelectionStart::select_all, [](FrameObject& r) { return is_hit_box(r); }) > 0) {
    // Within this block the blades are narrowed to those within 180 pixels of their box, so the
    // explosion starts from a struck blade. The guard restores the full selection for the tests
    // that follow.
    SelectionGuard guard(f, {type_id::BossPart, type_id::Randoms}, SelectionStart::keep);
    InstanceList& boxes = f.instances(type_id::Randoms);
    keep_selected(boxes, [](FrameObject& r) { return is_hit_box(r); });
    int n = 0;
    const int near = keep_selected(blades, [&](FrameObject& blade) {
      FrameObject* box = partner(f, type_id::Randoms, n++);
      return distance(blade, box_middle_x(*box), box_middle_y(*box)) <= 180;
    });
    if (near > 0) {
      if (const double struck = melee_blade_hit(f); struck != 0) spin = struck;
    }
  }
  // This test does not look at "bladeshitable" and sets no spin: thrown explosives near a blade
  // have value25 set to 0 even while the blades cannot be struck.
  if (blade_near_paired(f, type_id::ExplosiveBody, [](FrameObject& e) { return is_thrown_explosive(e); }, 130)) {
    for_each_instance(f, type_id::ExplosiveBody, [](FrameObject& e) {
      if (is_thrown_explosive(e)) value(e, alt::ExplosiveBody::value25) = 0;
    });
  }
  if (get(f, Key::bladeshitable) == 1 && blade_near_paired(f, type_id::PlayerShot, [](FrameObject& s) { return is_plain_shot(s); }, 130)) {
    // One near shot is enough to end the life of all plain shots, not just its own.
    for_each_instance(f, type_id::PlayerShot, [](FrameObject& s) {
      if (is_plain_shot(s)) value(s, alt::PlayerShot::life) = 0;
    });
    spin = struck_by_shot(f, 350);
    // Comes after struck_by_shot, which needs the first Randoms object to place its explosion.
    for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
      if (is_hit_box(r) && value(r, alt::Randoms::HitBox::target) == hit_target::enemies) r.destroy();
    });
  }
  if (get(f, Key::bladeshitable) == 1 && blade_near_paired(f, type_id::PlayerShot, [](FrameObject& s) { return is_missile(s); }, 160)) {
    bool armed = false;
    for_each_instance(f, type_id::PlayerShot, [&](FrameObject& s) {
      // Missiles with a positive kind_state_b are used up and strike the blades. Those at exactly
      // 0 are set to -1 below, which matches neither test, so they cannot strike later unless the
      // value is raised again.
      if (!is_missile(s) || value(s, alt::PlayerShot::kind_state_b) <= 0) return;
      value(s, alt::PlayerShot::life) = 0;
      armed = true;
    });
    if (armed) spin = struck_by_shot(f, 400);
    for_each_instance(f, type_id::PlayerShot, [](FrameObject& s) {
      if (is_missile(s) && value(s, alt::PlayerShot::kind_state_b) == 0) value(s, alt::PlayerShot::kind_state_b) = -1;
    });
  }
  // A spin of 0 means that nothing struck, and the blades keep the speed they had.
  if (spin != 0) {
    // Gives a pitch between 1.8 and 2.0.
    const double pitch = static_cast<float>(random_int(201) + 1800) / 1000.0f;
    FrameObject* blade = first_selected(blades);
    play_sound_call(f, sound_id::clink, pitch, blade != nullptr ? blade->exact_x : 0, -2, {type_id::BossPart});
    set(f, Key::blades, spin);
  }
}

namespace {

void machine_open_window(GameFrame& f, InstanceList& npcs) {
  // A negative "vulnerable" marks an NPC that has just been hurt. Setting 16 then shields the
  // blades from hits for about fifteen ticks.
  bool hurt = false;
  for_each_selected(npcs, [&](FrameObject& n) { hurt = hurt || value(n, alt::NPC::vulnerable) < 0; });
  if (hurt) set(f, Key::bladeshitable, 16);
  for_each_selected(npcs, [](FrameObject& n) {
    if (value(n, alt::NPC::vulnerable) != 1) return;
    value(n, alt::NPC::vulnerable) = 0;
    text(n, alt::NPC::weaknesses).clear();
  });
  // One selected blade inside the window is enough to open the weak point. The angles were brought
  // into 0 to 360 at the start of machine_blade_events, so a plain range test does.
  bool in_window = false;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& b) {
    in_window = in_window || (value(b, blade_angle) >= kWindowFrom && value(b, blade_angle) < kWindowTo);
  });
  if (!in_window) return;
  for_each_selected(npcs, [](FrameObject& n) {
    // Opens only what is at 0; a negative value is left to run its course.
    if (value(n, alt::NPC::vulnerable) != 0) return;
    value(n, alt::NPC::vulnerable) = 1;
    text(n, alt::NPC::weaknesses) = kOpenWeaknesses;
  });
}

// Expects the NPC selection to hold the machine's NPCs. The weak point is closed first and opened
// again if the conditions hold, so it follows the blades' present angle and cannot stay open from
// an earlier frame. While "bladeshitable" is 0, as in the charge and the sway, it stays closed.
void machine_guard_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  for_each_selected(npcs, [](FrameObject& n) {
    if (value(n, alt::NPC::vulnerable) != 1) return;
    value(n, alt::NPC::vulnerable) = 0;
    text(n, alt::NPC::weaknesses).clear();
  });
  if (get(f, Key::bladeshitable) >= 1) machine_open_window(f, npcs);
  if (f.state<BladeMachineState>().weak_point_glow.due(f.total_time, 0.5)) {
    FrameObject* open = nullptr;
    for_each_selected(npcs, [&](FrameObject& n) {
      if (open == nullptr && value(n, alt::NPC::vulnerable) == 1) open = &n;
    });
    if (open != nullptr) {
      // The glow sits half the NPC's height above its position, the same point that the loop below
      // keeps it on.
      const double x = open->exact_x, y = open->exact_y - sprite_of(*open).get_height() * 0.5;
      spawn_effect_call(f, "Front", x, y, "AnimFrame,12,Width*,0.4,Height*,0.4,#Opacity,50,#SubOpacity,300,#Type,-62",
                        {type_id::BossPart, type_id::NPC});
      spawn_effect_call(f, "Front", x, y, "AnimFrame,7,Width*,0.3,Height*,0.3,#SubOpacity,400,#Resize,240,Filter,255,#Type,-62",
                        {type_id::BossPart, type_id::NPC});
    }
  }
  // Glows already on screen are moved along with the NPCs on each call, as the machine travels on
  // between two flashes.
  int n = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != machine_kind::weak_point_glow) return;
    FrameObject* npc = partner(f, type_id::NPC, n++);
    e.set_position(npc->exact_x, npc->exact_y - sprite_of(*npc).get_height() * 0.5);
  });
}

void blade_blur(GameFrame& f) {
  // "wheelspin" gathers the degrees turned, and a blur costs 8 of them. At 600 degrees a second
  // and 60 frames a second 10 are added per frame: 10 draws nothing, 20 draws one and leaves 12.
  // There is at most one blur per call.
  if (get(f, Key::wheelspin) < 12) return;
  add(f, Key::wheelspin, -8);
  FrameObject* blade = first_selected(f.instances(type_id::BossPart));
  std::string& angle = f.state<BladeMachineState>().number_text;
  number_to_string_into(random_int(kFullTurn), angle);
  spawn_effect_call(f, "Front", blade->exact_x, blade->exact_y,
                    property_text({"Animation,Default2,AnimFrame,28,#Type,-61,Filter,5766399,Width*,0.8,Height*,0.8,"
                                   "#Resize,800,#Opacity,150,#SubOpacity,1500,Back,Angle,",
                                   angle}),
                    {type_id::BossPart});
}

void blade_sound_update(GameFrame& f, double frequency) {
  set_channel_frequency(forest_sound::machine_blade_loop, frequency);
  FrameObject* blade = first_selected(f.instances(type_id::BossPart));
  const FrameObject& edge = *first_of(f, type_id::ViewEdgeLeft);
  const double zoom = global_number(f, global_value::view_zoom);
  // A view without a zoom plays the blades unpanned.
  float pan = 0;
  // The pan grows with the blade's distance from the middle of the view, which is the left edge
  // plus half the width. At zoom 1 a blade 220 pixels right of the middle gives 10. The test for 0
  // also avoids the division by it.
  if (zoom != 0 && blade != nullptr) {
    pan = static_cast<float>(blade->exact_x - edge.get_box_edge(BoxEdge::right) -
                             global_number(f, global_value::view_width) * 0.5) /
          22.0f / static_cast<float>(zoom);
  }
  set_channel_pan(forest_sound::machine_blade_loop, pan);
  // Once the blades stand still the loop is paused, and its key "trainy2" goes, so this function
  // is not called again until the sound restarts.
  if (get(f, Key::blades) == 0) {
    remove(f, Key::trainy2);
    pause_channel(forest_sound::machine_blade_loop);
  }
}

// The fast blades hurt the protagonist within reach of his chest.
void blade_touch(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // Slow blades do no harm, nor do blades after the defeat, and a protagonist who is still
  // invincible is spared.
  if (get(f, Key::blades) < 400 || get(f, Key::act) >= act::defeat || value(m, alt::Mother::invincible) > 0) return;
  bool near = false;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& b) {
    // The reach is measured to a point 48 pixels above his position and grows with the blade's
    // image: its width plus 30.
    near = near || distance(b, m.exact_x, m.exact_y - 48) <= sprite_of(b).image_width() + 30;
  });
  if (near) protagonist_hit(f, kBladeTouchDamage);
}

}  // namespace

// Expects the BossPart selection to hold the blades. The order matters: angles are normalised
// before the window test reads them, hits set the speed before it is adjusted and applied, and
// sound, blur and touch use the new state.
void machine_blade_events(GameFrame& f) {
  InstanceList& blades = f.instances(type_id::BossPart);
  for_each_selected(blades, [](FrameObject& b) {
    // One correction is enough: even at 1200 degrees a second a blade turns 20 degrees in a frame
    // of 1/60 s, far less than a full turn.
    if (value(b, blade_angle) >= kFullTurn) value(b, blade_angle) -= kFullTurn;
    if (value(b, blade_angle) < 0) value(b, blade_angle) += kFullTurn;
  });
  if (count_where(f, type_id::NPC, SelectionStart::select_all,
                  [](FrameObject& n) { return is_machine_npc(n) && value(n, alt::NPC::vulnerable) < 0; }) > 0) {
    set(f, Key::bladeshitwait, 20);
  }
  // Outside the numbered behaviours the weak point is left as it is, neither closed nor opened.
  if (get(f, Key::behave) >= 1) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return is_machine_npc(n); },
              [&](InstanceList&) { machine_guard_events(f); });
  }
  // At 0 the blades cannot be struck, at 1 they can, and above 1 they are recovering from a hit.
  if (get(f, Key::bladeshitable) >= 1) {
    if (get(f, Key::bladeshitable) > 1) {
      add(f, Key::bladeshitable, -frame_units());
      // Lands on exactly 1, since blade_hit_tests compares for equality: 1.4 less a tick would
      // leave 0.4, which would count as neither ready nor recovering.
      if (get(f, Key::bladeshitable) < 1) set(f, Key::bladeshitable, 1);
    }
    if (get(f, Key::bladeshitwait) <= 0) blade_hit_tests(f);
  }
  // Drives the blades towards the target speed by "bladesacc" per second and stops exactly on it.
  // With 1200 and 2400 the blades need half a second from rest.
  if (const double target = get(f, Key::bladespeed); target != 0) {
    add(f, Key::blades, get(f, Key::bladesacc) * dt() * sign(target));
    if (target > 0 && get(f, Key::blades) > target) set(f, Key::blades, target);
    if (target < 0 && get(f, Key::blades) < target) set(f, Key::blades, target);
  }
  // Without a target the spin runs down, which is what makes a hit turn the blades by a limited
  // angle. Struck to 600 with 2400 they stop after 0.25 s and about 75 degrees; the 420 of a parry
  // gives about 37 and the 350 of a shot about 26.
  if (get(f, Key::bladespeed) == 0) {
    // The direction is taken before the braking, because afterwards a changed sign shows that 0
    // was passed.
    const double was = sign(get(f, Key::blades));
    add(f, Key::blades, -get(f, Key::bladesacc) * dt() * was);
    // The spin runs down to exactly 0 without passing it.
    if (was == 1 && get(f, Key::blades) < 0) set(f, Key::blades, 0);
    if (was == -1 && get(f, Key::blades) > 0) set(f, Key::blades, 0);
  }
  if (get(f, Key::blades0) == 0) {
    const double turn = get(f, Key::blades) * dt();
    for_each_selected(blades, [turn](FrameObject& b) { value(b, blade_angle) += turn; });
  }
  // Turning home replaces the free spin: in this mode "blades" no longer moves the angle.
  if (get(f, Key::blades0) == 1) {
    bool home = false;
    for_each_selected(blades, [&](FrameObject& b) {
      const double a = value(b, blade_angle);
      // The step is a share of the angle left, so the turn slows down near 0 and would only creep
      // up to it; that is why the next line rounds before it compares.
      value(b, blade_angle) = rotate_towards(a, 0, angle_between(a, 0) * dt() * 2.5);
      home = home || round_half_up(value(b, blade_angle)) == 0;
    });
    if (home) set(f, Key::blades0, 0);
    // A fresh hit breaks off the turn home, so that struck blades can swing. From the breakdown on
    // it no longer does.
    if (get(f, Key::bladeshitable) > 1 && get(f, Key::act) < act::breakdown) set(f, Key::blades0, 0);
  }
  if (get(f, Key::blades) >= 400) {
    add(f, Key::wheelspin, get(f, Key::blades) * dt());
    blade_blur(f);
  }
  const bool sound_on = effects_volume(f) > 0;
  // The loop is started when the blades move and the channel is silent. The key "trainy2" then
  // marks it as running, so its pitch and pan are updated below.
  if (get(f, Key::blades) != 0 && sound_on && !is_channel_playing(forest_sound::machine_blade_loop)) {
    play_sound_by_index(sound_id::machine_blades, forest_sound::machine_blade_loop, true);
    mark_channel(forest_sound::machine_blade_loop);
    set_effects_volume(f, forest_sound::machine_blade_loop, -5);
    insert(f, Key::trainy2, 0);
  }
  if (has(f, Key::trainy2) && sound_on) {
    // The sign is dropped because the blades can turn both ways; 600 degrees a second gives 0.3.
    blade_sound_update(f, static_cast<float>(std::fabs(get(f, Key::blades))) / 2000.0f);
  }
  int n = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != machine_kind::blade_blur) return;
    FrameObject* blade = partner(f, type_id::BossPart, n++);
    e.set_position(blade->exact_x, blade->exact_y);
  });
  blade_touch(f);
}

// --- the body's contact and the health bar ---

namespace {

void throw_protagonist(GameFrame& f, double angle) {
  FrameObject& m = protagonist(f);
  // The point lies on a circle of radius 732 around the track's centre. The 48 added to y makes up
  // for the angle being measured from a point 48 above his position, so that point and not his
  // feet ends up on the circle.
  value(m, alt::Mother::x) = 732 * cos_deg(angle) + kTrackX;
  value(m, alt::Mother::y) = 732 * sin_deg(angle) + kTrackY + 48;
  value(m, alt::Mother::speed2) = -300;
  // Compares the new height with his present one, so the callers must not move him before this
  // function has run.
  if (value(m, alt::Mother::y) - m.exact_y > 0) value(m, alt::Mother::speed2) = 300;
  if (value(m, alt::Mother::speed2) == -300 && value(m, alt::Mother::move1) == special_state::hurt) {
    value(m, alt::Mother::speed2) = 600;
  }
}

// The 302 degrees are 58 ahead of the front. With the front at 200 he lands at 502, which is 142,
// and 200 - 142 = 58 lies inside the safe band of 8 to 63, so the next frame does not throw him
// again.
void body_hit_far(GameFrame& f, double angle) {
  throw_protagonist(f, angle + 302);
  FrameObject& m = protagonist(f);
  m.set_position(round_half_up(value(m, alt::Mother::x)), round_half_up(value(m, alt::Mother::y)));
  if (value(m, alt::Mother::invincible) <= 0) protagonist_hit(f, kBodyDamage);
}

// Here he lands 13 degrees ahead of the front, just past the lower end of the safe band. This
// throw also checks for walls, which the far one does not.
void body_hit_near(GameFrame& f, double angle) {
  throw_protagonist(f, angle - 13);
  FrameObject& m = protagonist(f);
  const double was_x = m.exact_x, was_y = m.exact_y;
  m.set_position(round_half_up(value(m, alt::Mother::x)), round_half_up(value(m, alt::Mother::y)));
  // If the new place overlaps something solid he goes back to where he was, stored position
  // included, but the hit below still counts.
  if (projectile::overlaps_any(f, m, group_id::Solids)) {
    m.set_position(was_x, was_y);
    value(m, alt::Mother::x) = m.exact_x;
    value(m, alt::Mother::y) = m.exact_y;
  }
  // Invincibility spares him the damage, not the throw.
  if (value(m, alt::Mother::invincible) <= 0) {
    Sprite& hit = protagonist_hit(f, kBodyDamage);
    if (global_number(f, global_value::challenge_level) > 0) value(hit, alt::Randoms::HitBox::damage) = kBodyDamageChallenge;
  }
}

// Safe only between 8 and 63 degrees ahead of the front; thrown ahead of it elsewhere.
void machine_body_hit(GameFrame& f) {
  double player = get(f, Key::playerangle);
  if (player >= kFullTurn) player -= kFullTurn;
  if (player < 0) player += kFullTurn;
  set(f, Key::playerangle, player);
  // The difference says how far ahead of the front he is, since the machine travels towards
  // smaller angles. With the front at 10 and him at 350 it is -340, wrapped to 20, which is safe.
  double d = get(f, Key::angle) - get(f, Key::playerangle);
  if (d >= kFullTurn) d -= kFullTurn;
  if (d < 0) d += kFullTurn;
  const double angle = get(f, Key::angle);
  // The far throw covers 63 up to 215, and the near one the rest of the circle up to 8. In between
  // neither runs.
  if (d >= 63 && d < 215) body_hit_far(f, angle);
  if (d >= 215 || d <= 8) body_hit_near(f, angle);
}

}  // namespace

void machine_contact_events(GameFrame& f) {
  const bool alive = count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
                       return is_machine_npc(n) && value(n, alt::NPC::health) > 0;
                     }) > 0;
  // All of it must hold: the view's health is above 0, "circle" and "hurtyou" are 1, and a machine
  // NPC has health left. lap_end clears "circle" and defeat_start "hurtyou", which ends the
  // contact.
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) > 0 && get(f, Key::circle) == 1 && alive &&
      get(f, Key::hurtyou) == 1) {
    const FrameObject& m = protagonist(f);
    set(f, Key::playerangle, direction_between(kTrackX, kTrackY, m.exact_x, m.exact_y - 48));
    machine_body_hit(f);
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return is_machine_npc(n); }, [&](InstanceList&) {
    with_kept(f, type_id::HudPiece, SelectionStart::select_all,
              is_boss_bar_piece,
              [&](InstanceList& pieces) {
                int n = 0;
                for_each_selected(pieces, [&](FrameObject& h) {
                  value(h, alt::HudPiece::BossBar::health) = value(*partner(f, type_id::NPC, n++), alt::NPC::health);
                });
                // Counting starts again so that a piece takes its maximum from the same NPC as its
                // health.
                n = 0;
                for_each_selected(pieces, [&](FrameObject& h) {
                  value(h, alt::HudPiece::BossBar::max_health) = value(*partner(f, type_id::NPC, n++), alt::NPC::maxhealth);
                });
              });
  });
}

}  // namespace machine

namespace machine {

namespace {

constexpr double kSteppedTravel = -887;  // "add" that only outside data sets: the travel counts its angle in steps
constexpr int kMarkerFrame = 33;

// The marker effect the projectile code shows over a point, 64 pixels above it for the sway.
void point_marker(GameFrame& f, double x, double y) {
  Sprite& marker = new_sprite(f, type_id::Effects, -200, -200, level_layer::collisions);
  value(marker, alt::Effects::type) = effect_kind::alert_mark;
  // The marker is created off to the side at -200, -200, and the point it belongs to is handed
  // over in its x and y values.
  value(marker, alt::Effects::x) = x;
  value(marker, alt::Effects::y) = y;
  marker.force_frame(kMarkerFrame);
}

bool in_special_state(GameFrame& f) {
  return value(protagonist(f), alt::Mother::move1) == special_state::wrench_hang &&
         value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::overdrive) >= 1000;
}

// --- travel ---

void travel_start(GameFrame& f) {
  set(f, Key::moveto, 305);
  set(f, Key::speedto, -18);
  set(f, Key::anglehelp, 0);
  // A speed set from outside replaces the usual -18 for one travel and is then cleared.
  if (const int external = trunc_i32(get(f, Key::externalspeed)); external != 0) {
    set(f, Key::speedto, external);
    set(f, Key::externalspeed, 0);
  }
  // The machine has two stops, half a circle apart, and goes to the one it is not at: from 305 to
  // 125, and from 125 on down through 0 to 305.
  if (get(f, Key::angle) > 125 && get(f, Key::angle) <= 305) set(f, Key::moveto, 125);
  // Comes last so that the defeat overrides both the stop and a speed from outside.
  if (get(f, Key::act) >= act::defeat) {
    set(f, Key::moveto, 90);
    set(f, Key::speedto, -80);
  }
}

void travel_stepped(GameFrame& f) {
  set(f, Key::anglego1, round_half_up(get(f, Key::moveto)));
  set(f, Key::anglego2, round_half_up(get(f, Key::angle)));
  set(f, Key::anglego3, 0);
  // Counts whole degrees downwards until the target is met, which is why both angles were rounded.
  // From 130 to 125 the result is 5. If start and target are equal it is 360, where the direct
  // subtraction would give 0.
  for (int pass = 0; pass < 361; ++pass) {
    add(f, Key::anglego2, -1);
    add(f, Key::anglego3, 1);
    if (get(f, Key::anglego2) < 0) add(f, Key::anglego2, kFullTurn);
    if (get(f, Key::anglego2) == get(f, Key::anglego1)) break;
  }
  if (get(f, Key::act) >= act::defeat) add(f, Key::anglego3, kFullTurn);
}

}  // namespace

// Moves the machine to its next stop in decreasing angle. On the first step it chooses the target
// and the distance, then it eases into the speed and brakes near the end. "anglego3" holds the
// degrees left and decides the arrival.
void machine_travel_behaviour(GameFrame& f) {
  if (get(f, Key::add) == 0) travel_start(f);
  if (get(f, Key::add) == kSteppedTravel) travel_stepped(f);
  if (get(f, Key::add) == 0) {
    set(f, Key::anglego3, get(f, Key::angle) - get(f, Key::moveto));
    // Angles fall during the travel, so a negative difference means that the way leads through 0:
    // from 90 to 305 it is -215 + 360 = 145 degrees.
    if (get(f, Key::anglego3) < 0) add(f, Key::anglego3, kFullTurn);
    if (get(f, Key::act) >= act::defeat) add(f, Key::anglego3, kFullTurn);
  }
  // Moves "add" off 0, so the setup above is not repeated in the next frame.
  add(f, Key::add, frame_units());
  // Speeds are negative, so "less than" means faster. Coming out of a charge at -100 the machine
  // slows to -18 in about 1.2 s; from rest it gains the full target speed within one second.
  if (get(f, Key::behave2) == as_number(TravelStep::easing)) {
    if (get(f, Key::speed) < get(f, Key::speedto)) add(f, Key::speed, -get(f, Key::speed) * dt() * 1.4);
    if (get(f, Key::speed) >= get(f, Key::speedto)) {
      add(f, Key::speed, get(f, Key::speedto) * dt());
      if (get(f, Key::speed) <= get(f, Key::speedto)) set_state(f, Key::behave2, TravelStep::tracking);
    }
  }
  if (get(f, Key::behave2) == as_number(TravelStep::tracking)) {
    set(f, Key::speed, -2.0f * angle_between(get(f, Key::angle), get(f, Key::moveto)));
    // Together with the line above and the lower limit below this makes the braking. With a target
    // of -18 full speed lasts until 9 degrees are left, then falls with the distance.
    if (get(f, Key::speed) < get(f, Key::speedto)) set(f, Key::speed, get(f, Key::speedto));
    // angle_between sees the nearest way only, so on the defeat's extra lap it would brake the
    // machine as it passes the target the first time. With more than 180 degrees left full speed
    // is forced.
    if (get(f, Key::act) >= act::defeat && std::fabs(get(f, Key::anglego3)) > 180) set(f, Key::speed, get(f, Key::speedto));
    const float third = static_cast<float>(get(f, Key::speedto)) / 3.0f;
    // The machine never drops below a third of its speed here, -6 for a target of -18; otherwise
    // it would slow down endlessly just before its stop.
    if (get(f, Key::speed) > third) set(f, Key::speed, third);
  }
  add(f, Key::anglego3, get(f, Key::speed) * dt());
  // The angle is set to the target itself, so the small errors of the frames' steps do not add up
  // from one travel to the next.
  if (get(f, Key::anglego3) <= 0) {
    set(f, Key::angle, get(f, Key::moveto));
    f.params.count = 0;
    section4_reset_machine_behaviour(f);
  }
}

// --- charge ---

namespace {

// Flames out of the exhaust, away from the main part's angle `toward`.
void charge_exhaust_flames(GameFrame& f, double toward) {
  FrameObject* exhaust = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (exhaust == nullptr && shows_frame(p, carver_frame::wheel) && is_kind(p, part::exhaust)) exhaust = &p;
  });
  // The timer is asked only if there is an exhaust to draw from.
  if (exhaust == nullptr || !f.state<BladeMachineState>().exhaust_flames.due(f.total_time, 0.1)) return;
  // The flames leave opposite to the given angle, spread over 0 to 44 degrees to one side.
  const double d = toward - 180 - random_int(45);
  BladeMachineState& s = f.state<BladeMachineState>();
  number_to_string_into(random_int(400) + 200, s.number_text);
  number_to_string_into(d, s.number_text2);
  spawn_effect_call(f, "Sprites", exhaust->exact_x, exhaust->exact_y,
                    property_text({"Animation,Explosion 1,#MoveSpeed,", s.number_text, ",#MoveDir,", s.number_text2}),
                    {type_id::BossPart});
}

void charge_windup(GameFrame& f) {
  // The hands swing faster as the charge builds up: 200 a second at the start and 1000 when "add"
  // reaches 400.
  const double swing = (get(f, Key::add) * 2 + 200) * dt();
  for_each_instance(f, type_id::BossPart, [swing](FrameObject& p) {
    if (is_kind(p, part::hand)) value(p, swing_phase) += swing;
  });
  // Without a main part the flames keep the last angle it had.
  double& main_angle = f.state<BladeMachineState>().main_angle;
  if (FrameObject* main = first_part(f, part::main)) main_angle = main->get_angle();
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (shows_frame(p, carver_frame::wheel)) value(p, blade_angle) += dt() * 600;
  });
  charge_exhaust_flames(f, main_angle);
}

// Regulates the speed between -70 and -100 by the distance to Tavik's swing point. From 460 pixels
// on the machine speeds up by 120 a second; closer it slows by 60, so it presses him without
// simply running him down.
void charge_pursuit(GameFrame& f) {
  const FrameObject& tavik = *first_of(f, type_id::Tavik);
  const double px = value(tavik, alt::Tavik::swingx), py = value(tavik, alt::Tavik::swingy);
  auto any_main = [&](bool far) {
    bool found = false;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (!is_kind(p, part::main)) return;
      const double d = std::hypot(p.exact_x - px, p.exact_y - py);
      if (far ? d >= 460 : d < 460) found = true;
    });
    return found;
  };
  if (get(f, Key::speed) > -100 && any_main(true)) add(f, Key::speed, -dt() * 120);
  if (get(f, Key::speed) < -70 && any_main(false)) add(f, Key::speed, dt() * 60);
}

// `special`: the protagonist is in a special state, and the machine pursues him.
void charge_run(GameFrame& f, bool special) {
  // The jump to 310 makes the start happen once, with its speed, sound and shake.
  if (get(f, Key::add) < 310) {
    set(f, Key::speed, -100);
    set(f, Key::add, 310);
    play_sound_call(f, sound_id::big_explosion, 0.7, 0, -6);
    shake_view(f, 15, 20);
  }
  if (!special && get(f, Key::speed) > -80) add(f, Key::speed, -dt() * 120);
  if (special && first_part(f, part::main) != nullptr) charge_pursuit(f);
  // "wayfast" remembers that the special state was reached. When it is over and the overdrive is
  // below 1000, the charge ends at once instead of running its full time.
  if (!special && value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::overdrive) < 1000 && has(f, Key::wayfast)) {
    set(f, Key::add, 3000);
  }
  // Once he is hurt the charge is cut short: 40 units are left, about 0.7 s at the 60 a second
  // that "add" gains here.
  if (value(protagonist(f), alt::Mother::move1) == special_state::hurt && get(f, Key::add) < 2960) set(f, Key::add, 2960);
}

// The charge hands over to the travel with its speed kept; the blades run down and turn home.
void charge_end(GameFrame& f) {
  // Acts in the ten units from 3000 on. A frame adds about one, so the range cannot be stepped
  // over at normal frame rates.
  if (get(f, Key::add) >= 3010) return;
  hand_over_to_travel(f, 0);
}

}  // namespace

// "add" is the charge's clock: 50 a second up to 300, about six seconds of wind-up, then 60 a
// second. The run from 310 to 3000 lasts about 45 s unless something cuts it short.
void machine_charge_behaviour(GameFrame& f) {
  if (get(f, Key::add) == 0) {
    play_sound_call(f, sound_id::engine_cough, 0.7, 0, -4);
    set(f, Key::bladeshitable, 0);
    set(f, Key::bladespeed, 1200);
    set(f, Key::bladesacc, 2400);
    set(f, Key::speed, -1.6);
  }
  if (get(f, Key::add) >= 300) add(f, Key::add, dt() * 10);
  add(f, Key::add, dt() * 50);
  // The wind-up's shaking and flames go on until 400, past the start of the run at 300.
  if (get(f, Key::add) < 400) {
    shake_view(f, 3);
    charge_windup(f);
  }
  const bool special = in_special_state(f);
  if (special) {
    // The special state skips what is left of the wind-up, and charge_run starts in this same
    // frame.
    if (get(f, Key::add) < 300) set(f, Key::add, 300);
    insert(f, Key::wayfast, 1);
  }
  if (get(f, Key::add) >= 300 && get(f, Key::add) < 3000) charge_run(f, special);
  // Tested after the run, which may itself set 3000, so the end follows in the same frame.
  if (get(f, Key::add) >= 3000) charge_end(f);
}

// --- sway ---

namespace {

void sway_smoke(GameFrame& f) {
  FrameObject* main = first_part(f, part::main);
  if (main == nullptr || !f.state<BladeMachineState>().sway_smoke.due(f.total_time, 0.25)) return;
  spawn_effect_call(f, "Front", main->exact_x, main->exact_y, "AnimFrame,7,#Resize,200,#SubOpacity,600,Filter,255",
                    {type_id::BossPart});
  // The pitch climbs with the clock as a warning, from about 2 to 7 when the swinging begins at
  // 70.
  const float whine = static_cast<float>(get(f, Key::add)) / 14.0f + 2.0f;
  play_sound_call(f, sound_id::hurt, whine, main->exact_x, -9, {type_id::BossPart});
}

void sway_smoke_burst(GameFrame& f) {
  for_each_numbered(f, type_id::BossPart, [&](FrameObject& segment) {
    if (value(segment, segment_flag) != 1) return;
    const double a = segment.get_angle() + 90;
    spawn_effect_call(f, "Sprites", segment.exact_x + 160 * cos_deg(a), segment.exact_y + 160 * sin_deg(a),
                      "Animation,Smoke 2,Width*,2.5,Height*,2.5", {type_id::BossPart});
  });
}

void sway_swing(GameFrame& f) {
  // Jumping from 70 to 160 makes the start happen once and also ends the smoke, which runs below
  // 160.
  if (get(f, Key::add) < 160) {
    set(f, Key::add, 160);
    play_sound_call(f, sound_id::clank, 0.5, 0, -6);
    play_sound_call(f, sound_id::slide, 0.75, 0, -4);
    shake_view(f, 25, 15);
  }
  // "keepsway" lets a pass through 270 be counted once. The swing begins at 270, so the first
  // count comes at once, and the second after a full turn at 80 degrees a second, 4.5 s later.
  if (get(f, Key::behave3) < 270) remove(f, Key::keepsway);
  if (get(f, Key::behave3) >= 270 && !has(f, Key::keepsway)) {
    add(f, Key::behave4, 1);
    insert(f, Key::keepsway, 0);
  }
  // Wrapping brings the angle under 270 again, which clears "keepsway" for the next count.
  if (get(f, Key::behave3) >= kFullTurn) add(f, Key::behave3, -kFullTurn);
  if (get(f, Key::behave3) < 0) add(f, Key::behave3, kFullTurn);
  set(f, Key::speed, 45 * sin_deg(get(f, Key::behave3)));
  // The speed follows a sine over one full turn, from -45 through 45 and back, so the two halves
  // cancel and the machine is near its starting angle when this ends it.
  if (get(f, Key::behave4) == 2) {  // the swings' count, not a state
    set(f, Key::add, 7000);
    play_sound_call(f, sound_id::clank, 0.65, 0, -6);
    shake_view(f, 50, 20);
    sway_smoke_burst(f);
  }
}

void sway_end(GameFrame& f) {
  set(f, Key::angle, get(f, Key::behave2));
  // A key left over would hide the first count of the next sway, and that sway would last a turn
  // longer. The angle was just put back to the one stored at the start, which removes what the
  // steps did not cancel.
  remove(f, Key::keepsway);
  set(f, Key::bladeshitable, 1);
  set(f, Key::bladesacc, 1600);
  set(f, Key::bladespeed, 0);
  f.params.count = 0;
  section4_reset_machine_behaviour(f);
}

}  // namespace

void machine_sway_behaviour(GameFrame& f) {
  FrameObject* main = first_part(f, part::main);
  // The starting angle is saved in "behave2" for sway_end, and the blades are closed to hits for
  // the length of the sway.
  if (get(f, Key::add) == 0 && main != nullptr) {
    play_sound_call(f, sound_id::clink, 0.4, 0, -2, {type_id::BossPart});
    set(f, Key::bladeshitable, 0);
    set(f, Key::bladespeed, 1200);
    set(f, Key::bladesacc, 400);
    set(f, Key::behave2, get(f, Key::angle));
    set(f, Key::behave3, 270);  // the swing's angle, not a state
    point_marker(f, main->exact_x, main->exact_y - 64);
    play_sound_call(f, sound_id::npc_alert, 1.4, main->exact_x, 3, {type_id::BossPart});
  }
  add(f, Key::add, frame_units());
  if (get(f, Key::add) < 160) sway_smoke(f);
  if (get(f, Key::add) >= 70 && get(f, Key::add) < 7000) {
    add(f, Key::behave3, dt() * 80);
    sway_swing(f);
  }
  // Follows the swing in the same frame, since sway_swing sets 7000 when it has finished.
  if (get(f, Key::add) >= 7000) sway_end(f);
}

// --- burst ---

namespace {

FrameObject* first_digger(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    // The digger is recognised by its role and not by its kind.
    if (found == nullptr && value(p, role_in_kind) == part::digger) found = &p;
  });
  return found;
}
// The marker, the digging effects and the new creature all use action point 3 of the digger's
// image, so they stay together as it turns.
int digger_x(const FrameObject& d) { return static_cast<const Sprite&>(d).action_point_x(3); }
int digger_y(const FrameObject& d) { return static_cast<const Sprite&>(d).action_point_y(3); }

// Creatures released two bursts ago die.
void burst_cull(GameFrame& f) {
  for_each_numbered(f, type_id::ForestEnemyBodyA, [&](FrameObject& body) {
    // burst_dig raises the counts just before this and creates its creature afterwards. A creature
    // thus stands at 1 after the next burst and at 2 after the one that ends it.
    if (value(body, alt::ForestEnemyBodyA::burst_count) != 2) return;
    const double id = value(body, alt::ForestEnemyBodyA::npc_id);
    for_each_instance(f, type_id::NPC, [id](FrameObject& n) {
      if (value(n, alt::NPC::id) != id) return;
      // The NPC's health is set to 0 instead of destroying it, so its own death can play.
      value(n, alt::NPC::health) = 0;
      value(n, alt::NPC::deathstyle) = 1;
      value(n, alt::NPC::deathpause) = 0;
    });
  });
}

void burst_launch(GameFrame& f, FrameObject& creature) {
  bool low = false, high = false;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, role_in_kind) != part::digger) return;
    if (p.exact_y > kTrackY) low = true;
    if (p.exact_y < kTrackY) high = true;
  });
  // Below the track's centre the creature is sent off with -800, above it with 800. At exactly the
  // centre's height it keeps the values it was created with.
  if (low) {
    value(creature, alt::NPC::speed) = -800;
    value(creature, alt::NPC::direction) = -1;
  }
  if (high) {
    value(creature, alt::NPC::speed) = 800;
    value(creature, alt::NPC::direction) = 1;
  }
}

// Runs while "add" is below 160. The steps at 50 and 90 each set the clock forward, past their own
// condition, so they happen once.
void burst_dig(GameFrame& f, const FrameObject& digger) {
  BladeMachineState& s = f.state<BladeMachineState>();
  const int px = digger_x(digger), py = digger_y(digger);
  if (s.burst_dig.due(f.total_time, 0.1)) {
    number_to_string_into(random_int(200) + 100, s.number_text);
    const int dy = random_int(25);
    const int dx = random_int(25);
    spawn_effect_call(f, "Front", px + dx - 12, py + dy - 12,
                      property_text({"Animation,Explosion 3,#MoveDir,-90,#MoveSpeed,", s.number_text}), {type_id::BossPart});
    // Gives a pitch between 2.0 and 2.3.
    const double pitch = static_cast<float>(random_int(300) + 2000) / 1000.0f;
    play_sound_call(f, sound_id::hurt, pitch, px, -11, {type_id::BossPart});
  }
  if (get(f, Key::add) >= 50 && get(f, Key::add) < 60) {
    set(f, Key::add, 60);
    spawn_effect_call(f, "Front", px, py, "AnimFrame,7,#Opacity,0,Opacity,0,#SubOpacity,-200,#Resize,-600", {type_id::BossPart});
    play_sound_call(f, sound_id::hum, 2, px, -6, {type_id::BossPart});
  }
  if (get(f, Key::add) >= 90) {
    // The older creatures are counted before the new one exists, so the new one does not count its
    // own burst.
    for_each_instance(f, type_id::ForestEnemyBodyA, [](FrameObject& b) { value(b, alt::ForestEnemyBodyA::burst_count) += 1; });
    burst_cull(f);
  }
  if (get(f, Key::add) >= 90) {
    set(f, Key::add, 160);
    spawn_effect_call(f, "Front", px, py, "AnimFrame,12,#SubOpacity,300,#Resize,-900", {type_id::BossPart});
    spawn_random_call(f, "Front", px, py, "#Value2,15,#Value1,8,!String,Explosion 1,#Value8,500", {type_id::BossPart});
    play_sound_call(f, sound_id::crumble, 0.65, px, -7, {type_id::BossPart});
    Sprite& creature = new_sprite(f, type_id::NPC, px, py, level_layer::front);
    value(creature, alt::NPC::type) = npc_kind::spinning_orbiter;
    value(creature, alt::NPC::variable) = 1;
    burst_launch(f, creature);
  }
}

}  // namespace

// Marks the digger, lets it dig until the creature is out and then waits from 160 to 200. The
// clock runs on without a digger too, so the behaviour ends in any case.
void machine_burst_behaviour(GameFrame& f) {
  if (FrameObject* digger = first_digger(f); get(f, Key::add) == 0 && digger != nullptr) {
    point_marker(f, digger_x(*digger), digger_y(*digger));
    play_sound_call(f, sound_id::npc_alert, 1.4, digger_x(*digger), 3, {type_id::BossPart});
  }
  add(f, Key::add, frame_units());
  if (FrameObject* digger = first_digger(f); get(f, Key::add) < 160 && digger != nullptr) burst_dig(f, *digger);
  if (get(f, Key::add) >= 200) {
    f.params.count = 0;
    section4_reset_machine_behaviour(f);
  }
}

}  // namespace machine
