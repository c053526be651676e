// The blade machine's ending, once the main part has been driven to x 3254: the protagonist is
// locked and the forest's cutscene 2 plays; its cue "butts" sends the ally off, the machine
// topples and sinks from clock 300, lifts off amid smoke, explosions and engine noise from 835,
// and "butts4" takes it away, leaving the sword on the ground. In the boss rush the room is left
// at clock 440. A cue that arrives where no step takes it is logged once.

#include "game/areas/area04/blade_machine.h"

#include "game/areas/extra/extra.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/platform/log.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

constexpr double kAllyExitX = 2872;
constexpr double kSwordRestX = 3250, kSwordRestY = 2784;
constexpr double kEndingCutscene = 2;

// Calls fn on each part of the kind that is not destroyed; destroyed parts can still turn up in
// the loop, hence the live test.
template <class Fn>
void each_kind(GameFrame& f, double kind, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (live(p) && is_kind(p, kind)) fn(p);
  });
}

void ally_runs_off(GameFrame& f) {
  FrameObject* sprite = first_ally_sprite(f);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (!is_ally_actor(d)) return;
    if (sprite != nullptr) value(d, alt::Demo::uid) = sprite->get_identity_value();
    text(d, alt::Demo::animation) = "Run";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
    // The run's direction comes from the actor's side of the exit: from x 3000 it is negative,
    // from x 2800 positive.
    value(d, alt::Demo::direction) = sign(kAllyExitX - d.exact_x);
    value(d, alt::Demo::movex) = kAllyExitX;
    value(d, alt::Demo::speedx) = 450;
    value(d, alt::Demo::movetime) = 200;
  });
  FrameObject* ally = first_ally_npc(f);
  if (ally == nullptr) return;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    // The NPC's x is read before the loop below destroys it. Once destroyed, it fails the live
    // test in phase_two_core, which would otherwise put the actor back on it at each update.
    if (live(d)) d.set_x(ally->exact_x);
  });
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (is_ally_npc(n)) n.destroy();
  });
}

void ending_start(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // Runs once, as "shoves" moves from won to ending below. The walk to x 3000 is written after
  // zero_player_state and lock_player, so it is the last word on those two values here.
  if (k.get("shoves") == shoves::won) {
    ally_sprites_play(f, "", "Default");
    set_story(f, "102weapon", 0);
    set_story(f, "102mode", as_number(SwordAllyMode::follow));
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    FrameObject& m = protagonist(f);
    value(m, alt::Mother::move1) = special_state::walk_to_place;
    value(m, alt::Mother::move3) = 3000;
    k.set("bladespeed", 0);
    start_cutscene_call(f, kEndingCutscene);
    change_music_call(f, 0, 1, 2, 0);
    k.set("shoves", shoves::ending);
    k.set("add", 0);
    if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) text(*anchor, alt::ViewAnchor::newsong).clear();
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::idle) = 0;
  }
  // The cue is consumed when taken. Raising "shoves" to ally_gone stops phase_two_machine_motion,
  // the camera's easing and the advance behaviour, which leaves the main part to the ending's own
  // movement.
  if (k.has("butts")) {
    k.remove("butts");
    k.set("shoves", shoves::ally_gone);
    ally_runs_off(f);
  }
}

void main_part_topple(GameFrame& f) {
  const hunt::Keys k = keys(f);
  if (k.has("butts2")) {
    each_kind(f, part::main, [](FrameObject& p) { value(p, angle_offset) = 0; });
    k.remove("butts2");
    pause_channel(forest_sound::machine_blade_loop);
  }
  const double clock = k.get("cutscene");
  if (clock >= 350 && clock < 440) {
    each_kind(f, part::main, [&](FrameObject& p) {
      // The sinking speeds up with the clock: nothing at 350, 75 times dt() at 400. The part's
      // stored pos_y is then brought into line with the new height.
      p.set_y(p.exact_y + (clock - 350) * dt() * 1.5);
      value(p, pos_y) = p.exact_y;
    });
  }
  if (clock < 440) {
    each_kind(f, part::main, [&](FrameObject& p) {
      // The tilt gathers speed from clock 300: at 400 it grows by 35 times dt(). Callers must not
      // come here earlier, or the factor would turn negative. The three other angles meanwhile
      // shrink towards 0 by a share of themselves.
      value(p, angle_offset) += (clock - 300) * dt() * 0.35;
      for (alt::ValueSlot v : {base_angle, sway, blade_angle}) value(p, v) -= value(p, v) * dt();
    });
  }
}

void ending_collapse(GameFrame& f) {
  const hunt::Keys k = keys(f);
  if (first_part(f, part::hand) != nullptr) {
    // The hand's angles are held at 0 on each update, while its reach shrinks in proportion to
    // what is left.
    each_kind(f, part::hand, [](FrameObject& p) {
      for (alt::ValueSlot v : {angle_offset, sway, base_angle, blade_angle}) value(p, v) = 0;
      value(p, swing_reach) -= value(p, swing_reach) * dt();
    });
    k.remove("butts2");
  }
  if (first_part(f, part::main) != nullptr) main_part_topple(f);
  // Reached on every update from clock 440 on, not just once.
  if (k.get("cutscene") >= 440) end_fight_for_boss_rush(f, level_flag::blade_machine);
}

void main_part_launch(GameFrame& f) {
  const hunt::Keys k = keys(f);
  const double clock = k.get("cutscene");
  double rise = 0;
  // The climb has stages: 800 from the launch at 835 to 840, a slow 200 to 870, a burst of 1000 to
  // 875. After that rise stays 0 and the block below takes over at 60.
  if (clock < 840) rise = 800;
  if (clock >= 840 && clock < 870) rise = 200;
  if (clock >= 870 && clock < 875) rise = 1000;
  if (rise != 0) each_kind(f, part::main, [&](FrameObject& p) { p.set_y(p.exact_y - dt() * rise); });
  if (clock >= 875) {
    // The shake is measured from the fixed x 3394, not from the current x, so it cannot add up to
    // a drift: a draw of 10 gives 3384.
    each_kind(f, part::main, [](FrameObject& p) { p.set_x(3394 - random_int(25)); });
    each_kind(f, part::main, [](FrameObject& p) { p.set_y(p.exact_y - dt() * 60); });
  }
  // Copied after all the moves above, so the stored height matches the final one.
  each_kind(f, part::main, [](FrameObject& p) { value(p, pos_y) = p.exact_y; });
  if (!k.has("butts3")) return;
  int props = 0;
  Layer* overlay = &f.layer(level_layer::overlay);
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& r) {
    if (!live(r) || r.layer != overlay || r.exact_y < 2158) return;
    r.destroy();
    ++props;
  });
  // The cue is dropped only when a prop was removed; otherwise it stays and the search runs again
  // on the next update.
  if (props > 0) k.remove("butts3");
}

void launch_effects(GameFrame& f, PhaseTwoState& s) {
  const int y1 = random_int(65);
  const int x1 = random_int(129);
  spawn_effect_call(f, "Sprites", 3348 + x1, 2606 + y1, "AnimFrame,12,Back,Width*,0.5,Height*,0.5,#SubOpacity,1500");
  for (const char* head : {"Animation,Smoke 2,Back,#MoveDir,", "Animation,Explosion 2,Back,#MoveDir,"}) {
    // Both texts go into shared buffers that each pass overwrites. Each head ends at its direction
    // value, so 90 and 450 give "...#MoveDir,90,#MoveSpeed,450".
    number_to_string_into(200 + random_int(700), s.number_text2);
    number_to_string_into(random_int(kFullTurn), s.number_text);
    const int y = random_int(65);
    const int x = random_int(65);
    spawn_effect_call(f, "Sprites", 3380 + x, 2606 + y, property_text({head, s.number_text, ",#MoveSpeed,", s.number_text2}));
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { tint_body(p, kOpaque, 0, 0); });
}

void launch_sounds(GameFrame& f) {
  // This reuses the blade loop's channel, which main_part_topple pauses at "butts2".
  play_sound_by_index(sound_id::machine_blades, forest_sound::machine_blade_loop, false);
  mark_channel(forest_sound::machine_blade_loop);
  set_channel_frequency(forest_sound::machine_blade_loop, 0.8);
  set_effects_volume(f, forest_sound::machine_blade_loop, -4);
  play_sound_by_index(sound_id::lift_off, forest_sound::machine_blasts, false);
  mark_channel(forest_sound::machine_blasts);
  set_channel_frequency(forest_sound::machine_blasts, 1.4);
  set_effects_volume(f, forest_sound::machine_blasts, -7);
}

void ending_launch(GameFrame& f) {
  const hunt::Keys k = keys(f);
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (first_part(f, part::main) != nullptr) {
    // Undoes the topple's tilt, at twice the rate of the other decays. The topple stops adding to
    // it at clock 440, so the two do not pull against each other.
    each_kind(f, part::main, [](FrameObject& p) { value(p, angle_offset) -= value(p, angle_offset) * dt() * 2; });
    main_part_launch(f);
  }
  const double clock = k.get("cutscene");
  const bool lifting = clock >= 870 && clock < 1000;
  // This timer is asked on every update, even outside the lift-off. The sound timer below is asked
  // only while lifting with the effects volume above 0.
  if (s.launch_effects.due(f.total_time, 0.09) && lifting) launch_effects(f, s);
  if (lifting && scene_number(f, HT_SLOT(), "basefx_vol") > 0 && s.launch_sounds.due(f.total_time, 0.1)) launch_sounds(f);
  // The cue is not removed here, so what follows repeats while it is set; the sword then gets the
  // same angle and place again.
  if (!k.has("butts4")) return;
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
  if (first_sword(f) != nullptr) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (!is_sword(e)) return;
      as_sprite_ref(e).set_angle(135);
      e.set_position(kSwordRestX, kSwordRestY);
    });
  }
}

// The cues of the ending's script that came where no step of the ending takes them: "butts2"
// and "butts3" before the clock reaches the collapse, "butts4" before the lift-off.
void log_early_cues(GameFrame& f, PhaseTwoState& s) {
  const hunt::Keys k = keys(f);
  const double clock = k.get("cutscene");
  struct Cue {
    const char* key;
    double from;
  };
  // A cue's index here is also its slot in ending_cue_logged, which has four places. A new cue
  // needs a free slot and a higher loop bound.
  static constexpr Cue kCues[] = {{"butts2", 300}, {"butts3", 835}, {"butts4", 835}};
  for (int i = 0; i < 3; ++i) {
    const Cue& c = kCues[i];
    // Only logs; the cue stays set for its step. "butts3" at clock 500 is logged, at 835 it is
    // not.
    if (!k.has(c.key) || clock >= c.from || s.ending_cue_logged[i]) continue;
    s.ending_cue_logged[i] = true;
    log_write_cstring("Blade machine ending: the cue \"");
    log_write_cstring(c.key);
    log_write_cstring("\" came before the clock reached its step; it waits\n");
  }
}

}  // namespace

// The start comes first so that a fresh win is set up before the clock is read. From 835 the
// collapse and the launch both run in each update; the collapse's sinking and tilting have ended
// by then.
void phase_two_ending(GameFrame& f) {
  const hunt::Keys k = keys(f);
  ending_start(f);
  log_early_cues(f, f.state<PhaseTwoState>());
  if (k.get("cutscene") >= 300) ending_collapse(f);
  if (k.get("cutscene") >= 835) ending_launch(f);
}

}  // namespace machine
