// The blade machine's second phase: its root, the core that runs each update (the camera, the
// protagonist held left of the machine, the behaviours' dispatch, the sword's events and the
// ally's animations) and the machine's motion on the forest floor (drift to x 2300, the rocking
// wobble, jolts and smoke, the hand's swing, the blades' sway). The behaviours are in
// machine_shove.cpp, the sword in machine_sword.cpp, the ending in machine_ending.cpp.

#include "game/areas/area04/blade_machine.h"

#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace machine {

// The loop has no early exit, so the null test is what keeps the first match. The result is null
// when no live sword exists, and callers use that as their test for one.
Sprite* first_sword(GameFrame& f) {
  Sprite* found = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (found == nullptr && is_sword(e)) found = &as_sprite_ref(e);
  });
  return found;
}

Sprite* first_ally_sprite(GameFrame& f) {
  Sprite* found = nullptr;
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    if (found == nullptr && live(h)) found = &as_sprite_ref(h);
  });
  return found;
}

FrameObject* first_ally_npc(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (found == nullptr && is_ally_npc(n)) found = &n;
  });
  return found;
}

// The filter must be a real string, as its first character is read; an empty one lets every live
// sprite through.
void ally_sprites_play(GameFrame& f, const char* playing, const char* animation) {
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    Sprite& s = as_sprite_ref(h);
    if (!live(h) || (playing[0] != '\0' && !s.animation_is(playing))) return;
    s.set_animation(animation);
    s.restart_animation();
  });
}

void set_story(GameFrame& f, const char* key, double v) {
  // Does nothing when there is no story table, as well as when the key is absent.
  if (Hashtable* story = f.story_flags(); story != nullptr && story->has(key)) story->set_double(key, v);
}

namespace {

void main_part_wobble(GameFrame& f, PhaseTwoState& s) {
  FrameObject* first = first_part(f, part::main);
  // Digging and being stunned leave the base angle alone. Otherwise it swings around 5: with
  // amplitude 3 it runs from 2 to 8, reaching 8 at phase 90.
  if (!behaving(f, PhaseTwoBehaviour::dig) && !behaving(f, PhaseTwoBehaviour::stunned)) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (live(p) && is_kind(p, part::main)) value(p, base_angle) = value(p, wobble_amplitude) * sin_deg(value(p, swing_phase)) + 5;
    });
  }
  auto mains = [&](auto fn) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (live(p) && is_kind(p, part::main)) fn(p);
    });
  };
  // Two timers of different length make the jolts uneven; when both fall due in one update, their
  // lifts add up.
  if (s.jolt.due(f.total_time, 0.4)) mains([](FrameObject& p) { p.set_y(p.exact_y - random_int(8)); });
  if (s.jolt2.due(f.total_time, 0.6)) mains([](FrameObject& p) { p.set_y(p.exact_y - random_int(8)); });
  mains([](FrameObject& p) {
    // Pulls a lifted part back by a share of the gap: 4 above the ground at dt() 0.016, it drops
    // 0.96.
    if (p.exact_y < kGroundY) p.set_y(p.exact_y + (kGroundY - p.exact_y) * 15 * dt());
  });
  mains([](FrameObject& p) {
    // Eases the part right towards 2300 and slows as it nears. A part already beyond 2300 is not
    // pulled back, so ground won by shoving is kept.
    if (p.exact_x < 2300) p.set_x(p.exact_x + (2300 - p.exact_x) * 2 * dt());
  });
  mains([](FrameObject& p) {
    if (value(p, swing_phase) > kFullTurn) value(p, swing_phase) -= kFullTurn;
  });
  mains([](FrameObject& p) {
    // The amplitude falls at a steady rate, and the next pass catches the overshoot: 3.1 at dt()
    // 0.016 becomes 2.94 and is raised to 3.
    if (value(p, wobble_amplitude) > 3) value(p, wobble_amplitude) -= dt() * 10;
  });
  mains([](FrameObject& p) {
    if (value(p, wobble_amplitude) < 3) value(p, wobble_amplitude) = 3;
  });
  if (s.wobble_smoke.due(f.total_time, 0.15) && first != nullptr) {
    number_to_string_into(random_int(200) + 50, s.number_text);
    const int dy = random_int(224);
    const int dx = random_int(264);
    spawn_effect_call(f, "Sprites", first->exact_x - 212 + dx, first->exact_y - dy,
                      property_text({"Animation,Smoke 1,#MoveDir,-90,Opacity,60,#MoveSpeed,", s.number_text}), {type_id::BossPart});
  }
  // Saved after wrapping and clamping, for the blades' sway in phase_two_machine_motion. With no
  // main part the last values stay.
  if (first != nullptr) s.wobble = {value(*first, swing_phase), value(*first, wobble_amplitude)};
}

// Reach and speed each shrink by a share of themselves until they meet their floors of 48 and 50.
// A speed of 100 at dt() 0.016 becomes 98.4, so strong swings calm fastest at the start.
void hand_swing_decay(FrameObject& p) {
  if (value(p, swing_phase) > kFullTurn) value(p, swing_phase) -= kFullTurn;
  if (value(p, swing_reach) > 48) value(p, swing_reach) -= value(p, swing_reach) * dt();
  if (value(p, swing_reach) < 48) value(p, swing_reach) = 48;
  if (value(p, hand_swing_speed) > 50) value(p, hand_swing_speed) -= value(p, hand_swing_speed) * dt();
  if (value(p, hand_swing_speed) < 50) value(p, hand_swing_speed) = 50;
}

// The protagonist is kept right of the view's left edge and left of the machine; pressing
// against the machine runs the shove check.
void hold_protagonist(GameFrame& f, FrameObject* main) {
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::air) != air_state::falling && value(m, alt::Mother::stop) == 0) value(m, alt::Mother::multix) = 1;
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor); anchor != nullptr && anchor->exact_x + 32 > m.exact_x) {
    // The object is placed on a whole number while the stored x keeps the fraction: an anchor at
    // 100.5 gives 133 and 132.5.
    m.set_x(round_half_up(anchor->exact_x + 32));
    value(m, alt::Mother::x) = anchor->exact_x + 32;
  }
  // Tested after the left edge, so the machine's limit wins if the two conflict. Without a main
  // part there is no right limit and no shove check.
  if (main != nullptr && m.exact_x > main->exact_x - 180) {
    m.set_x(round_half_up(main->exact_x - 180));
    value(m, alt::Mother::x) = main->exact_x - 180;
    machine_shove_check(f);
  }
}

void ally_animation_ends(GameFrame& f) {
  const hunt::Keys k = keys(f);
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    Sprite& s = as_sprite_ref(h);
    // The throw ends at frame 7, and "harriksword" 0 then records that the sword has left his
    // hand.
    if (!live(h) || !s.animation_is("Throw Sword") || s.get_frame() != 7) return;
    s.set_animation("Default");
    s.restart_animation();
    k.set("harriksword", 0);
  });
  if (first_sword(f) != nullptr && k.get("shoves") < shoves::won) sword_pickup_events(f);
  // The stab ends at frame 9: the ally goes back to following and "harriksword" returns to 1.
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) {
    Sprite& s = as_sprite_ref(h);
    if (!live(h) || !s.animation_is("Down Stab") || s.get_frame() != 9) return;
    s.set_animation("Default");
    s.restart_animation();
    set_story(f, "102weapon", 0);
    set_story(f, "102mode", as_number(SwordAllyMode::follow));
    k.set("harriksword", 1);
  });
  bool idle = false;
  for_each_instance(f, type_id::N_Harrik2, [&](FrameObject& h) { idle = idle || (live(h) && as_sprite_ref(h).animation_is("Action Idle")); });
  // Also restores the flag when a live ally sprite is in its idle action while the flag is still
  // 0.
  if (idle && k.get("harriksword") == 0) k.set("harriksword", 1);
}

}  // namespace

void phase_two_machine_motion(GameFrame& f) {
  const hunt::Keys k = keys(f);
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (k.get("blades0") == 0 && k.get("act") < act::phase_two) k.set("blades0", 1);
  if (first_part(f, part::main) != nullptr) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (!live(p) || !is_kind(p, part::main)) return;
      value(p, swing_phase) += dt() * 550;
      // The part is put on the ground before the wobble, so a jolt lasts at most until the next
      // update. This must have stopped before main_part_topple sinks the machine, or the sinking
      // would be undone.
      p.set_y(kGroundY);
    });
    main_part_wobble(f, s);
  }
  if (first_part(f, part::hand) != nullptr && !behaving(f, PhaseTwoBehaviour::stunned) && k.get("shoves") < shoves::ally_gone) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (!live(p) || !is_kind(p, part::hand)) return;
      value(p, swing_phase) += value(p, hand_swing_speed) * dt();
      // The quarter turn makes the swing start at one end: phase 0 gives -32, phase 90 gives 0 and
      // phase 180 gives 32.
      value(p, blade_angle) = sin_deg(value(p, swing_phase) - kQuarterTurn) * 32;
      hand_swing_decay(p);
    });
  }
  // Read from the saved wobble, not from the part, so the blades sway on after the main part is
  // gone. They trail it by a quarter turn, and amplitude 3 gives a sway of up to 7.5 either way.
  const double a = s.wobble.phase, amplitude = s.wobble.amplitude;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (live(p) && is_kind(p, part::blade)) value(p, sway) = sin_deg(a - kQuarterTurn) * amplitude * 2.5;
  });
}

void phase_two_core(GameFrame& f) {
  const hunt::Keys k = keys(f);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (live(p) && is_kind(p, part::link_1)) p.destroy();
  });
  bool ally_id = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { ally_id = ally_id || (live(n) && value(n, alt::NPC::id) == npc_kind::sword_ally); });
  if (ally_id) {
    FrameObject* ally = nullptr;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (ally == nullptr && live(n) && value(n, alt::NPC::id) == npc_kind::sword_ally) ally = &n;
    });
    // The same test that set ally_id found the NPC, so the pointer is not null here.
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (is_ally_actor(d)) d.set_position(ally->exact_x, ally->exact_y);
    });
  }
  FrameObject* main = first_part(f, part::main);
  if (main != nullptr && k.get("shoves") < shoves::ally_gone) {
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
      // The view eases towards 260 left of the main part and stops following once the ally is
      // gone.
      scroll->set_x(scroll->exact_x + (main->exact_x - 260 - scroll->exact_x) * dt() * 5);
      value(*scroll, alt::Scroll::x) = scroll->exact_x;
    }
  }
  hold_protagonist(f, main);
  if (k.get("shoved") > 0) {
    // "shoved" counts down by 1200 times dt(), so 600 lasts about 0.5 of dt() time. The slide runs
    // after the subtraction and can see a value below 0 on its last update.
    k.add("shoved", -dt() * 1200);
    shoved_slide(f);
  }
  // Each test from here on reads "behave" afresh, so a behaviour set by one step can already run
  // in this update if its own test comes later.
  if (k.get("shoves") < shoves::won && !behaving(f, PhaseTwoBehaviour::dig)) {
    dig_attack_timer(f);
  }
  if (behaving(f, PhaseTwoBehaviour::advance) && k.get("shoves") < shoves::ally_gone) machine_advance_behaviour(f);
  if (behaving(f, PhaseTwoBehaviour::stunned) && k.get("shoves") < shoves::won) {
    k.set("blades0", 1);
    machine_stunned_behaviour(f);
  }
  if (behaving(f, PhaseTwoBehaviour::shoved) && k.get("shoves") < shoves::won) {
    k.set("blades0", 1);
    k.add("add", frame_units());
    machine_shoved_behaviour(f);
  }
  if (behaving(f, PhaseTwoBehaviour::dig) && k.get("shoves") < shoves::won) machine_dig_attack(f);
  bool stuck_now = false;
  if (first_sword(f) != nullptr && first_part(f, part::main) != nullptr) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (is_sword(e)) value(e, alt::Effects::cutscene) = machine_kind::sword_mark;
    });
    // The flight must come before the chain, which is told whether the sword stuck in this very
    // update.
    stuck_now = sword_flight_events(f);
  }
  bool chain = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { chain = chain || is_chain(e); });
  if (chain) sword_chain_events(f, stuck_now);
  ally_animation_ends(f);
}

}  // namespace machine

using namespace machine;

// The second phase runs while "behave" is below 0: the machine's motion until the ally has run
// off, the core from the hand-over, the ending once the fight is won.
void blade_machine_phase_two(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // "shoves" is read again before each use, so a win scored inside the core starts the ending in
  // the same update. At won and ending all three can run together; from ally_gone on the motion
  // stays off.
  if (k.get("shoves") < shoves::ally_gone) phase_two_machine_motion(f);
  if (k.get("act") >= act::phase_two) phase_two_core(f);
  if (k.get("shoves") >= shoves::won) phase_two_ending(f);
}
