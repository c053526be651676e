// The blade machine's four behaviours, one step each, run by the track (machine_track.cpp) while
// "behave" names them: the travel to the next target angle, the wound-up charge around the track,
// the sway back and forth, and the burst that blows a forest creature out of the ground.

#include <cmath>

#include "game/areas/area04/blade_machine.h"

#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

constexpr double kSteppedTravel = -887;  // "add" that only outside data sets: the travel counts its angle in steps
constexpr int kMarkerFrame = 33;

// The marker effect the projectile code shows over a point, 64 pixels above it for the sway.
void point_marker(GameFrame& f, double x, double y) {
  // The sprite is created at -200, -200, and the point goes only into its x and y values; nothing
  // here moves the sprite itself.
  Sprite& marker = new_sprite(f, type_id::Effects, -200, -200, level_layer::collisions);
  value(marker, alt::Effects::type) = effect_kind::alert_mark;
  value(marker, alt::Effects::x) = x;
  value(marker, alt::Effects::y) = y;
  marker.force_frame(kMarkerFrame);
}

// Both must hold: the protagonist hangs by the wrench and the arm's overdrive is at least 1000.
// The charge uses this to switch to pursuit.
bool in_special_state(GameFrame& f) {
  return value(protagonist(f), alt::Mother::move1) == special_state::wrench_hang &&
         value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::overdrive) >= 1000;
}

// --- travel ---

void travel_start(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // Defaults first, then overrides, so the order matters: an external speed replaces -18, and the
  // defeat values at the end replace both target and speed.
  k.set("moveto", 305);
  k.set("speedto", -18);
  k.set("anglehelp", 0);
  // Used once and then zeroed. The value is truncated first, so 0.5 counts as no external speed.
  if (const int external = trunc_i32(k.get("externalspeed")); external != 0) {
    k.set("speedto", external);
    k.set("externalspeed", 0);
  }
  // The targets alternate as the angle falls: from 200 or 305 the machine goes to 125, and from
  // 125 or 10 it goes to 305.
  if (k.get("angle") > 125 && k.get("angle") <= 305) k.set("moveto", 125);
  if (k.get("act") >= act::defeat) {
    k.set("moveto", 90);
    k.set("speedto", -80);
  }
}

void travel_stepped(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // Counts whole degrees downwards from the angle to the target. From 10 to 305 it wraps below 0
  // to 359 and counts 65 steps.
  k.set("anglego1", round_half_up(k.get("moveto")));
  k.set("anglego2", round_half_up(k.get("angle")));
  k.set("anglego3", 0);
  // The step comes before the comparison, so equal angles count a full turn of 360 and not 0. The
  // limit stops the loop if no step matches.
  for (int pass = 0; pass < 361; ++pass) {
    k.add("anglego2", -1);
    k.add("anglego3", 1);
    if (k.get("anglego2") < 0) k.add("anglego2", kFullTurn);
    if (k.get("anglego2") == k.get("anglego1")) break;
  }
  if (k.get("act") >= act::defeat) k.add("anglego3", kFullTurn);
}

}  // namespace

void machine_travel_behaviour(GameFrame& f) {
  const hunt::Keys k = keys(f);
  if (k.get("add") == 0) travel_start(f);
  // This start skips travel_start, so the target and speed already in the keys are used. The add
  // below moves "add" off this value, and the count is made once.
  if (k.get("add") == kSteppedTravel) travel_stepped(f);
  if (k.get("add") == 0) {
    // Needs the target set by travel_start. This is the distance left in the direction of falling
    // angles: 200 to 125 gives 75, while 10 to 305 gives -295 and wraps to 65.
    k.set("anglego3", k.get("angle") - k.get("moveto"));
    if (k.get("anglego3") < 0) k.add("anglego3", kFullTurn);
    // In defeat the machine makes one more full turn before it stops at the target.
    if (k.get("act") >= act::defeat) k.add("anglego3", kFullTurn);
  }
  k.add("add", frame_units());
  if (k.get("behave2") == as_number(TravelStep::easing)) {
    // Speeds are negative, so "less" means faster. After a charge at -100 with a goal of -18, the
    // speed first decays towards zero, at 140 a second to begin with.
    if (k.get("speed") < k.get("speedto")) k.add("speed", -k.get("speed") * dt() * 1.4);
    if (k.get("speed") >= k.get("speedto")) {
      // From the slow side the speed grows by the goal's own size each second, so standstill to
      // -18 takes one second. Tracking begins once the goal is reached, in this same pass.
      k.add("speed", k.get("speedto") * dt());
      if (k.get("speed") <= k.get("speedto")) k.set_state("behave2", TravelStep::tracking);
    }
  }
  if (k.get("behave2") == as_number(TravelStep::tracking)) {
    // Twice the angle still to go, held between the full goal speed and a third of it. With a goal
    // of -18, 40 degrees away gives -18, 5 degrees gives -10, and 2 degrees gives -6 instead of
    // -4, so the machine never creeps to a halt short of the target.
    k.set("speed", -2.0f * angle_between(k.get("angle"), k.get("moveto")));
    if (k.get("speed") < k.get("speedto")) k.set("speed", k.get("speedto"));
    // The angle to the target cannot show the extra turn of defeat, so the machine would slow down
    // on its first approach. While more than 180 degrees remain it keeps full speed.
    if (k.get("act") >= act::defeat && std::fabs(k.get("anglego3")) > 180) k.set("speed", k.get("speedto"));
    const float third = static_cast<float>(k.get("speedto")) / 3.0f;
    if (k.get("speed") > third) k.set("speed", third);
  }
  // The negative speed shortens the distance left. The angle itself is not advanced here, except
  // for the exact landing on the target below.
  k.add("anglego3", k.get("speed") * dt());
  if (k.get("anglego3") <= 0) {
    k.set("angle", k.get("moveto"));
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
  // The null test comes first, so the timer is not asked while there is no exhaust to emit from.
  if (exhaust == nullptr || !f.state<BladeMachineState>().exhaust_flames.due(f.total_time, 0.1)) return;
  // Opposite to the main part's angle with a random spread: an angle of 90 gives directions from
  // -90 down to about -135.
  const double d = toward - 180 - random_int(45);
  BladeMachineState& s = f.state<BladeMachineState>();
  // Both numbers go into the same property text, so each needs its own buffer. The speed starts at
  // 200, with up to about 400 added.
  number_to_string_into(random_int(400) + 200, s.number_text);
  number_to_string_into(d, s.number_text2);
  spawn_effect_call(f, "Sprites", exhaust->exact_x, exhaust->exact_y,
                    property_text({"Animation,Explosion 1,#MoveSpeed,", s.number_text, ",#MoveDir,", s.number_text2}),
                    {type_id::BossPart});
}

void charge_windup(GameFrame& f) {
  // The hands swing faster as the wind-up goes on: 200 a second at "add" 0 and 800 a second at
  // 300.
  const double swing = (keys(f).get("add") * 2 + 200) * dt();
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

void charge_pursuit(GameFrame& f) {
  const hunt::Keys k = keys(f);
  const FrameObject& tavik = *first_of(f, type_id::Tavik);
  const double px = value(tavik, alt::Tavik::swingx), py = value(tavik, alt::Tavik::swingy);
  // `far` asks for a main part at 460 pixels or more from Tavik's swing point, and its opposite
  // for one nearer than that.
  auto any_main = [&](bool far) {
    bool found = false;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (!is_kind(p, part::main)) return;
      const double d = std::hypot(p.exact_x - px, p.exact_y - py);
      if (far ? d >= 460 : d < 460) found = true;
    });
    return found;
  };
  // Far away the machine speeds up towards -100 at 120 a second; close by it eases off towards -70
  // at half that rate.
  if (k.get("speed") > -100 && any_main(true)) k.add("speed", -dt() * 120);
  if (k.get("speed") < -70 && any_main(false)) k.add("speed", dt() * 60);
}

// `special`: the protagonist is in a special state, and the machine pursues him.
void charge_run(GameFrame& f, bool special) {
  const hunt::Keys k = keys(f);
  // Raising "add" to 310 makes this start happen once per charge. The speed jumps here from the
  // wind-up's crawl to -100.
  if (k.get("add") < 310) {
    k.set("speed", -100);
    k.set("add", 310);
    play_sound_call(f, sound_id::big_explosion, 0.7, 0, -6);
    shake_view(f, 15, 20);
  }
  // The run starts at -100, so this matters after a pursuit has slowed the machine to between -80
  // and -70.
  if (!special && k.get("speed") > -80) k.add("speed", -dt() * 120);
  if (special && first_part(f, part::main) != nullptr) charge_pursuit(f);
  // "wayfast" records that the special state was reached during this charge. Without it, low
  // overdrive does not end the charge early.
  if (!special && value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::overdrive) < 1000 && k.has("wayfast")) {
    k.set("add", 3000);
  }
  // A hurt protagonist cuts the charge short: the 40 units left to 3000 take about two thirds of a
  // second. The test leaves a count already past 2960 alone.
  if (value(protagonist(f), alt::Mother::move1) == special_state::hurt && k.get("add") < 2960) k.set("add", 2960);
}

// The charge hands over to the travel with its speed kept; the blades run down and turn home.
void charge_end(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // The handover happens while "add" is from 3000 to just under 3010; beyond that this does
  // nothing.
  if (k.get("add") >= 3010) return;
  hand_over_to_travel(f, 0);
}

}  // namespace

void machine_charge_behaviour(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // First pass of the charge: the blades cannot be hit while they spin up, and the machine only
  // crawls until charge_run.
  if (k.get("add") == 0) {
    play_sound_call(f, sound_id::engine_cough, 0.7, 0, -4);
    k.set("bladeshitable", 0);
    k.set("bladespeed", 1200);
    k.set("bladesacc", 2400);
    k.set("speed", -1.6);
  }
  // Below 300 the count runs at 50 a second, so the wind-up lasts six seconds; from 300 on it runs
  // at 60.
  if (k.get("add") >= 300) k.add("add", dt() * 10);
  k.add("add", dt() * 50);
  if (k.get("add") < 400) {
    shake_view(f, 3);
    charge_windup(f);
  }
  const bool special = in_special_state(f);
  if (special) {
    // The special state skips what is left of the wind-up, and charge_run starts in this same
    // pass.
    if (k.get("add") < 300) k.set("add", 300);
    k.insert("wayfast", 1);
  }
  if (k.get("add") >= 300 && k.get("add") < 3000) charge_run(f, special);
  // Reads "add" again, so a charge ended inside charge_run hands over without waiting a pass.
  if (k.get("add") >= 3000) charge_end(f);
}

// --- sway ---

namespace {

void sway_smoke(GameFrame& f) {
  FrameObject* main = first_part(f, part::main);
  if (main == nullptr || !f.state<BladeMachineState>().sway_smoke.due(f.total_time, 0.25)) return;
  spawn_effect_call(f, "Front", main->exact_x, main->exact_y, "AnimFrame,7,#Resize,200,#SubOpacity,600,Filter,255",
                    {type_id::BossPart});
  // The pitch climbs with the count, from 2 near the start to 7 at 70, where the swing begins and
  // the smoke stops.
  const float whine = static_cast<float>(keys(f).get("add")) / 14.0f + 2.0f;
  play_sound_call(f, sound_id::hurt, whine, main->exact_x, -9, {type_id::BossPart});
}

void sway_smoke_burst(GameFrame& f) {
  for_each_numbered(f, type_id::BossPart, [&](FrameObject& segment) {
    if (value(segment, segment_flag) != 1) return;
    // A quarter turn from the segment's own angle: at angle 0 the puff appears 160 pixels straight
    // below it.
    const double a = segment.get_angle() + 90;
    spawn_effect_call(f, "Sprites", segment.exact_x + 160 * cos_deg(a), segment.exact_y + 160 * sin_deg(a),
                      "Animation,Smoke 2,Width*,2.5,Height*,2.5", {type_id::BossPart});
  });
}

void sway_swing(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // Runs once, on the swing's first pass. The jump to 160 also stops the smoke, which needs a
  // lower count.
  if (k.get("add") < 160) {
    k.set("add", 160);
    play_sound_call(f, sound_id::clank, 0.5, 0, -6);
    play_sound_call(f, sound_id::slide, 0.75, 0, -4);
    shake_view(f, 25, 15);
  }
  if (k.get("behave3") < 270) k.remove("KeepSway");
  // Reaching 270 counts one swing; the key then blocks further counts for as long as it stands.
  if (k.get("behave3") >= 270 && !k.has("keepsway")) {
    k.add("behave4", 1);
    k.insert("keepsway", 0);
  }
  if (k.get("behave3") >= kFullTurn) k.add("behave3", -kFullTurn);
  if (k.get("behave3") < 0) k.add("behave3", kFullTurn);
  // The swing's angle sets the speed: -45 at 270, 0 at 0 and 45 at 90, which moves the machine
  // back and forth.
  k.set("speed", 45 * sin_deg(k.get("behave3")));
  if (k.get("behave4") == 2) {  // the swings' count, not a state
    // 7000 is the end mark; machine_sway_behaviour tests it after this call, so sway_end follows
    // in the same pass.
    k.set("add", 7000);
    play_sound_call(f, sound_id::clank, 0.65, 0, -6);
    shake_view(f, 50, 20);
    sway_smoke_burst(f);
  }
}

void sway_end(GameFrame& f) {
  const hunt::Keys k = keys(f);
  // Returns to the angle saved at the start, so no drift from the swinging remains.
  k.set("angle", k.get("behave2"));
  k.remove("KeepSway");
  k.set("bladeshitable", 1);
  k.set("bladesacc", 1600);
  k.set("bladespeed", 0);
  f.params.count = 0;
  section4_reset_machine_behaviour(f);
}

}  // namespace

void machine_sway_behaviour(GameFrame& f) {
  const hunt::Keys k = keys(f);
  FrameObject* main = first_part(f, part::main);
  if (k.get("add") == 0 && main != nullptr) {
    play_sound_call(f, sound_id::clink, 0.4, 0, -2, {type_id::BossPart});
    k.set("bladeshitable", 0);
    k.set("bladespeed", 1200);
    k.set("bladesacc", 400);
    // In the sway "behave2" holds the angle to return to, while the travel uses the same key for
    // its step.
    k.set("behave2", k.get("angle"));
    k.set("behave3", 270);  // the swing's angle, not a state
    point_marker(f, main->exact_x, main->exact_y - 64);
    play_sound_call(f, sound_id::npc_alert, 1.4, main->exact_x, 3, {type_id::BossPart});
  }
  k.add("add", frame_units());
  if (k.get("add") < 160) sway_smoke(f);
  if (k.get("add") >= 70 && k.get("add") < 7000) {
    // Advanced before sway_swing, which wraps it into one turn. At 80 degrees a second a full
    // circle takes 4.5 seconds.
    k.add("behave3", dt() * 80);
    sway_swing(f);
  }
  if (k.get("add") >= 7000) sway_end(f);
}

// --- burst ---

namespace {

// Returns null when no digger is left. Parts already destroyed are skipped, and the null test
// keeps the first match.
FrameObject* first_digger(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && !p.is_destroyed() && value(p, role_in_kind) == part::digger) found = &p;
  });
  return found;
}
int digger_x(const FrameObject& d) { return static_cast<const Sprite&>(d).action_point_x(3); }
int digger_y(const FrameObject& d) { return static_cast<const Sprite&>(d).action_point_y(3); }

// Creatures released two bursts ago die.
void burst_cull(GameFrame& f) {
  for_each_numbered(f, type_id::ForestEnemyBodyA, [&](FrameObject& body) {
    // Exactly 2, so each body is handled on one burst only. burst_dig raises the counts just
    // before this call. The creature is found by the id stored in its body.
    if (value(body, alt::ForestEnemyBodyA::burst_count) != 2) return;
    const double id = value(body, alt::ForestEnemyBodyA::npc_id);
    for_each_instance(f, type_id::NPC, [id](FrameObject& n) {
      if (value(n, alt::NPC::id) != id) return;
      value(n, alt::NPC::health) = 0;
      value(n, alt::NPC::deathstyle) = 1;
      value(n, alt::NPC::deathpause) = 0;
    });
  });
}

void burst_launch(GameFrame& f, FrameObject& creature) {
  bool low = false, high = false;
  // Looks at every digger, not just the one that emits. If diggers stand on both sides of the
  // track the second block wins; one exactly on the track sets nothing.
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, role_in_kind) != part::digger) return;
    if (p.exact_y > kTrackY) low = true;
    if (p.exact_y < kTrackY) high = true;
  });
  if (low) {
    value(creature, alt::NPC::speed) = -800;
    value(creature, alt::NPC::direction) = -1;
  }
  if (high) {
    value(creature, alt::NPC::speed) = 800;
    value(creature, alt::NPC::direction) = 1;
  }
}

void burst_dig(GameFrame& f, const FrameObject& digger) {
  const hunt::Keys k = keys(f);
  BladeMachineState& s = f.state<BladeMachineState>();
  const int px = digger_x(digger), py = digger_y(digger);
  if (s.burst_dig.due(f.total_time, 0.1)) {
    number_to_string_into(random_int(200) + 100, s.number_text);
    // Minus 12 below, the random offsets spread the explosions about 12 pixels to either side of
    // the digger's point.
    const int dy = random_int(25);
    const int dx = random_int(25);
    spawn_effect_call(f, "Front", px + dx - 12, py + dy - 12,
                      property_text({"Animation,Explosion 3,#MoveDir,-90,#MoveSpeed,", s.number_text}), {type_id::BossPart});
    const double pitch = static_cast<float>(random_int(300) + 2000) / 1000.0f;
    play_sound_call(f, sound_id::hurt, pitch, px, -11, {type_id::BossPart});
  }
  if (k.get("add") >= 50 && k.get("add") < 60) {
    // The jump to 60 leaves the window at once, so the glow and hum come a single time.
    k.set("add", 60);
    spawn_effect_call(f, "Front", px, py, "AnimFrame,7,#Opacity,0,Opacity,0,#SubOpacity,-200,#Resize,-600", {type_id::BossPart});
    play_sound_call(f, sound_id::hum, 2, px, -6, {type_id::BossPart});
  }
  if (k.get("add") >= 90) {
    // Counts rise before the cull and before the new creature exists, so this burst's creature is
    // not included.
    for_each_instance(f, type_id::ForestEnemyBodyA, [](FrameObject& b) { value(b, alt::ForestEnemyBodyA::burst_count) += 1; });
    burst_cull(f);
  }
  if (k.get("add") >= 90) {
    // Ends the digging: the caller runs burst_dig only below 160, so one creature is released per
    // burst.
    k.set("add", 160);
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

void machine_burst_behaviour(GameFrame& f) {
  const hunt::Keys k = keys(f);
  if (FrameObject* digger = first_digger(f); k.get("add") == 0 && digger != nullptr) {
    point_marker(f, digger_x(*digger), digger_y(*digger));
    play_sound_call(f, sound_id::npc_alert, 1.4, digger_x(*digger), 3, {type_id::BossPart});
  }
  k.add("add", frame_units());
  // Without a digger nothing is released, but the count still runs on to the reset. With the jumps
  // from 50 to 60 and from 90 to 160, a full burst lasts about 120 units.
  if (FrameObject* digger = first_digger(f); k.get("add") < 160 && digger != nullptr) burst_dig(f, *digger);
  if (k.get("add") >= 200) {
    // Cleared so that the reset does not run with the parameter count of an earlier call.
    f.params.count = 0;
    section4_reset_machine_behaviour(f);
  }
}

}  // namespace machine
