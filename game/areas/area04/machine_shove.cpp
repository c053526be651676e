// The blade machine's second-phase behaviours: the advance (-1: blades up, the ally's throw, the
// win at x 3254), the stun (-2, while the sword sticks), the shove back (-3, after the
// protagonist's charged move 27 against the stunned machine) and the dig attack (-4); the touch
// that hurts the protagonist whenever he is pushed back from the machine.

#include "game/areas/area04/blade_machine.h"

#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "game/player/movement_box.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

constexpr double kContactDamage = 15;
// The speed a shove starts at, in pixels a second. The test has it fall by 1200 a second, so the
// whole slide covers 750 * 750 / 2400, about 234 pixels.
constexpr double kShovedSpeed = 750;

// Several live parts can carry the main kind, so speed, tilt and the win are applied to all of
// them together through this.
template <class Fn>
void each_main(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (live(p) && is_kind(p, part::main)) fn(p);
  });
}

// Contact that did not become a shove ends the charged move first, so hanging on to a machine that
// is not stunned costs the protagonist his move as well.
void machine_contact_hurt(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::move1) == special_state::wrench_hang) {
    f.params.count = 0;
    zero_player_state(f);
  }
  // Contact can last many updates; this test lets a hit through only once the invincibility has
  // run out. The hit is placed at half the sprite's height above his feet.
  if (value(m, alt::Mother::invincible) <= 0) {
    Sprite& hit = protagonist_hit(f, kContactDamage);
    hit.set_position(trunc_i32(m.exact_x), trunc_i32(m.exact_y - sprite_of(m).get_height() / 2.0));
  }
}

void shove_sparks(GameFrame& f) {
  const FrameObject& m = protagonist(f);
  std::string& angle = f.state<PhaseTwoState>().number_text;
  for (int i = 0; i < 5; ++i) {
    // The angles run from -110 down toward -250, a fan around straight left, back toward the
    // protagonist. One number serves as both the drawn angle and the flight direction, so each
    // spark points where it flies.
    const double a = -110 - random_int(140);
    number_to_string_into(a, angle);
    spawn_effect_call(f, "Front", m.exact_x + 32, m.exact_y - 48,
                      property_text({"AnimFrame,3,Angle,", angle, ",#Resize,-600,#MoveSpeed,800,#MoveDir,", angle}), {type_id::BossPart});
  }
  spawn_effect_call(f, "Front", m.exact_x + 32, m.exact_y - 48, "AnimFrame,5,#Angle,600,#SubOpacity,350,#Opacity,200,#Resize,300",
                    {type_id::BossPart});
  spawn_effect_call(f, "Front", m.exact_x + 32, m.exact_y - 48, "AnimFrame,12,#SubOpacity,1200,#Opacity,200", {type_id::BossPart});
  global_number(f, global_value::hit_stop_timer) = 8;
}

void shove(GameFrame& f) {
  const hunt::Keys k = keys(f);
  {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    f.params.count = 0;
    zero_player_state(f);
  }
  FrameObject& m = protagonist(f);
  // The recoil throws him left, away from the machine. It is written after zero_player_state, so
  // the reset cannot wipe it.
  value(m, alt::Mother::speed) = -1000;
  value(m, alt::Mother::speed2) = -300;
  value(m, alt::Mother::multix) = 0.2;
  value(m, alt::Mother::lockjump) = 1;
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    sprite_of(*tavik).set_animation("Flip");
    sprite_of(*tavik).restart_animation();
  }
  k.add("shoves", 1);
  k.set("shoved", kShovedSpeed);
  set_behaviour(f, PhaseTwoBehaviour::shoved);
  // "add" is the timer shared by the behaviours. A stun may be hit as late as 349, and keeping
  // that value would end the shove at once, since its limit is 170.
  k.set("add", 0);
  each_main(f, [](FrameObject& p) { value(p, wobble_amplitude) = 30; });
  play_sound_call(f, sound_id::clink, 0.35, m.exact_x, -2, {type_id::BossPart});
  play_sound_call(f, sound_id::crumble, 0.7, m.exact_x, -7, {type_id::BossPart});
  if (FrameObject* arm = first_of(f, type_id::PlayerArm)) value(*arm, alt::PlayerArm::overdrive) = 10000;
  shake_view(f, 10, 20);
  shove_sparks(f);
}

// The main parts that reached the far side win the fight, once.
void win_check(GameFrame& f) {
  const hunt::Keys k = keys(f);
  int far = 0;
  each_main(f, [&](FrameObject& p) { far += p.exact_x >= kWinX ? 1 : 0; });
  // "shoves" counts the shoves and then holds the ending's stages, which lie at or above the won
  // value. The >= keeps a later check from setting a running ending back to its start.
  if (far == 0 || k.get("shoves") >= shoves::won) return;
  k.set("shoves", shoves::won);
  k.set("shoved", 0);
  each_main(f, [](FrameObject& p) {
    // Only a part over the line is moved: one at 3260 jumps to 3382, while one short of the line
    // stays.
    if (p.exact_x >= kWinX) p.set_x(kWonX);
  });
}

void dig_attack_effects(GameFrame& f, FrameObject& first) {
  const hunt::Keys k = keys(f);
  PhaseTwoState& s = f.state<PhaseTwoState>();
  // The window comes first, so the sound and the shake belong to the opening of the dig, with
  // "add" between 65 and 75.
  if (k.get("add") < 75 && s.dig_sound.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::boom, 0.7, first.exact_x, 0, {type_id::BossPart});
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) value(*scroll, alt::Scroll::shakevel) = 20;
  }
  if (s.dig_smoke.due(f.total_time, 0.075)) {
    number_to_string_into(200 - random_int(500), s.number_text);
    const int dx = random_int(240);
    spawn_effect_call(f, "Sprites", first.exact_x - 320 + dx, first.exact_y,
                      property_text({"Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", s.number_text}), {type_id::BossPart});
    // Debris, like the shots below, waits until the blades have spun up to their target; the smoke
    // does not.
    if (k.get("blades") >= k.get("bladespeed")) {
      const int gravity = -500 - random_int(1500);
      const int direction = random_int(1000) - 500;
      const int x = random_int(240);
      ground_debris(f, first.exact_x - 320 + x, first.exact_y, direction, gravity, {type_id::BossPart}, "Sprites");
    }
  }
  if (s.dig_shots.due(f.total_time, 0.8) && k.get("blades") >= k.get("bladespeed")) {
    const double dir = (-1 - random_int(5)) * 100.0;
    const int dx = random_int(64);
    number_to_string_into(dir, s.number_text);
    spawn_effect_call(f, "Front", first.exact_x - 180 - dx, first.exact_y,
                      property_text({"#Type,12,AnimFrame,4,#Variable4,10,#MoveDir,", s.number_text, ",#Variable,-1050"}), {type_id::BossPart});
    play_sound_call(f, sound_id::small_burst, 0.6, first.exact_x - 180, -6, {type_id::BossPart});
  }
  // The caller has already added this update's ticks, so the timer runs at double pace while the
  // blades are still off their target speed.
  if (k.get("blades") != k.get("bladespeed")) k.add("add", frame_units());
}

void ease_tilt(GameFrame& f, double to, double rate) {
  each_main(f, [&](FrameObject& p) {
    const double t = value(p, base_angle);
    // Each update turns by a share of the angle that is left, so the tilt starts fast and slows
    // near its target. At rate 15 and 60 updates a second the share is a quarter.
    value(p, base_angle) = rotate_towards(t, to, angle_between(t, to) * dt() * rate);
  });
}

// The dig's timetable on "add": rear back from 60, effects from 65, level out from 250, hand over
// to the advance at 270.
void dig_attack_tilt(GameFrame& f) {
  const hunt::Keys k = keys(f);
  if (k.get("add") >= 60 && k.get("add") < 250) ease_tilt(f, -75, 15);
  if (k.get("add") >= 65) {
    shake_view(f, 10);
    if (FrameObject* first = first_part(f, part::main)) dig_attack_effects(f, *first);
  }
  if (k.get("add") >= 250) ease_tilt(f, 0, 5);
  if (k.get("add") >= 270) {
    set_behaviour(f, PhaseTwoBehaviour::advance);
    // The advance measures its own waits of 10, 60 and 70 ticks from this zero.
    k.set("add", 0);
  }
}

}  // namespace

void machine_shove_check(GameFrame& f) {
  const hunt::Keys k = keys(f);
  bool shoves = false;
  const FrameObject* arm = first_of(f, type_id::PlayerArm);
  // A shove needs everything at once: the charged move, an arm with full overdrive, a stunned
  // machine and no slide still running. If one is lacking, the touch hurts instead.
  if (value(protagonist(f), alt::Mother::move1) == special_state::wrench_hang && arm != nullptr && value(*arm, alt::PlayerArm::overdrive) >= player::kOverdriveFull &&
      behaving(f, PhaseTwoBehaviour::stunned) && k.get("shoved") <= 0) {
    shoves = true;
  }
  if (shoves) {
    shove(f);
  } else {
    machine_contact_hurt(f);
  }
}

void shoved_slide(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // The falling speed can step past zero, for example from 10 to -10 at 20 an update. Without this
  // the machine would creep back left.
  if (k.get("shoved") < 0) k.set("shoved", 0);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!live(p) || !is_kind(p, part::hand)) return;
    value(p, swing_reach) = 200;
    value(p, hand_swing_speed) = 800;
  });
  FrameObject* first = first_part(f, part::main);
  if (first == nullptr) return;
  const double speed = k.get("shoved");
  // At 750 and 60 updates a second this is 12.5 pixels an update.
  each_main(f, [&](FrameObject& p) { p.set_x(p.exact_x + speed * dt()); });
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (s.slide_smoke.due(f.total_time, 0.1)) {
    spawn_effect_call(f, "Sprites", first->exact_x + random_int(140), first->exact_y, "Animation,Smoke 2", {type_id::BossPart});
  }
}

void machine_stunned_behaviour(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // Repeated every update, so the blades stay at rest for the whole stun; the advance sets their
  // acceleration and target again.
  k.set("bladesacc", 0);
  k.set("bladespeed", 0);
  k.set("blades", 0);
  k.add("add", frame_units());
  if (k.get("add") >= 350) {
    set_behaviour(f, PhaseTwoBehaviour::advance);
    k.set("add", 0);
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (live(p) && is_kind(p, part::blade)) value(p, sway) = 0;
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    // A new small angle every update makes the halted blades tremble.
    if (live(p) && is_kind(p, part::blade)) value(p, blade_angle) = random_int(5);
  });
}

void machine_shoved_behaviour(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // This step only reads "add" and does not count it up. The win check below still runs in the
  // update that ends the shove.
  if (k.get("add") >= 170) {
    set_behaviour(f, PhaseTwoBehaviour::advance);
    k.set("shoved", 0);
    k.set("add", 0);
  }
  win_check(f);
}

void dig_attack_timer(GameFrame& f) {
  const hunt::Keys k = keys(f);
  bool in_flight = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_sword(e) && sword_in(e, SwordState::flying)) in_flight = true;
  });
  // A sword in flight pauses the count without clearing it.
  if (!in_flight) k.add("digattack", frame_units());
  // "digattack" also counts outside the advance, so it may pass 150 during a stun; the dig then
  // waits until the next advance is 60 ticks old.
  if (k.get("digattack") >= 150 && behaving(f, PhaseTwoBehaviour::advance) && k.get("add") >= 60) {
    set_behaviour(f, PhaseTwoBehaviour::dig);
    k.set("digattack", 0);
    k.set("add", 0);
  }
}

void machine_advance_behaviour(GameFrame& f) {
  const hunt::Keys k = keys(f);
  k.add("add", frame_units());
  k.set("bladesacc", 2400);
  k.set("bladespeed", 1200);
  // "harriksword" at 1 leads to the throw after 70 ticks; at 0 the loose sword is looked after
  // from tick 10 instead.
  if (k.get("add") >= 70 && k.get("harriksword") == 1 && first_part(f, part::main) != nullptr) {
    set_story(f, "102mode", as_number(SwordAllyMode::scripted));
    ally_throw_sword(f);
  }
  if (k.get("add") >= 10 && k.get("harriksword") == 0) sword_loose_check(f);
  win_check(f);
}

void machine_dig_attack(GameFrame& f) {
  const hunt::Keys k = keys(f);
  PhaseTwoState& s = f.state<PhaseTwoState>();
  // An ally caught in the middle of his throw is called back to following, and "harriksword"
  // returns to 1 so that a later advance can start the throw again.
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    Sprite& sp = as_sprite_ref(h);
    if (!live(h) || !sp.animation_is("Throw Sword")) return;
    sp.set_animation("Action Idle");
    sp.restart_animation();
    set_story(f, "102weapon", 0);
    set_story(f, "102mode", as_number(SwordAllyMode::follow));
    k.set("harriksword", 1);
  });
  int stopped = 0;
  // Zero marks the first update of the dig, because whoever starts it clears "add". This has to
  // stay ahead of the count below.
  if (k.get("add") == 0) {
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (!is_ally_npc(n) || value(n, alt::NPC::moving) != 1) return;
      value(n, alt::NPC::moving) = 0;
      ++stopped;
    });
  }
  if (stopped > 0) ally_sprites_play(f, "", "Action Idle");
  k.add("add", frame_units());
  if (k.get("add") < 10 && s.dig_start.starts_run(f.frame_counter)) {
    FrameObject* p = nullptr;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
      // The warning mark hangs on the first live part in list order, whatever its kind.
      if (p == nullptr && live(o)) p = &o;
    });
    if (p != nullptr) {
      Sprite& mark = new_sprite(f, type_id::Effects, -200, -200, level_layer::collisions);
      value(mark, alt::Effects::type) = effect_kind::alert_mark;
      value(mark, alt::Effects::x) = p->exact_x - 64;
      value(mark, alt::Effects::y) = p->exact_y - 128;
      mark.force_frame(33);
      spawn_effect_call(f, "Front", p->exact_x - 64, p->exact_y - 128, "AnimFrame,7,#Resize,200,#SubOpacity,600,Filter,255");
      play_sound_call(f, sound_id::npc_alert, 1.4, p->exact_x, -2);
    }
  }
  // This pull toward 32 goes on through the whole dig. From 60 to 250 the pull toward -75 works
  // against it at three times the rate and wins.
  ease_tilt(f, 32, 5);
  // Kept last because it may hand over to the advance and clear "add".
  dig_attack_tilt(f);
}

}  // namespace machine
