// The summoner's act cycle: it waits, walks to and fro in steps with its animation, chooses at
// random between walking, pausing and summoning, counts down once it has been hurt, collapses when
// the creature is nearly beaten, and hurts a protagonist who comes close while the creature fights;
// and its looks: the splash of a fall, the flashing and the sparkles.

#include <cmath>

#include "game/areas/extra/summoner_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace N = alt::NPC;

// These count in sixtieths of a second, since the counters move by 60 * dt(): 50 is about 0.83 s,
// 100 about 1.67 s and 200 about 3.33 s.
constexpr double kFirstWalkAfter = 50, kFirstPause = 100, kSummonPause = 100, kForcedPause = 200;
constexpr double kLimitBefore = 1660, kLimitAfter = 2560;
// Pixels per second. On the last frame of a step both apply, which leaves 10 px/s.
constexpr double kStepSpeed = 50, kStepBack = 40;
constexpr double kContactReach = 96, kSummonerTouchDamage = 10, kHitCost = 0.4;

// Called at the head of every summoner_events, so it relies on insert leaving a key that is
// already there alone; otherwise the act and its counters would start again on each update.
void insert_summoner_keys(GameFrame& f) {
  for (Key k : {Key::zact, Key::zact2, Key::zact3, Key::zrand, Key::zmove, Key::zattack, Key::zattack2}) insert(f, k, 0);
  insert(f, Key::ztimer, 50);
  for (Key k : {Key::zsummon, Key::zsummona, Key::zsummonwarning}) insert(f, k, 0);
  insert(f, Key::zflashing, -1);
}

// A walk stops at x 1660 before the creature exists and at 2560 after, whatever its direction.
void walk_limits(GameFrame& f) {
  const bool made = get(f, Key::rmake) > 0;
  const double limit = made ? kLimitAfter : kLimitBefore;
  bool reached = false;
  // One Demo at or past the limit is enough. Only zmove is cleared; the Demo isn't moved back, so
  // it may stand slightly beyond the limit.
  for_each_selected(f.instances(type_id::Demo), [&](FrameObject& d) { reached = reached || d.exact_x >= limit; });
  if (reached) set(f, Key::zmove, 0);
}

// A new summon: 1..5 a strike, 6..10 a calling.
void begin_summon_draw(GameFrame& f) { set(f, Key::zsummon, 1 + random_int(10)); }

// Resets the summoner with the given lists saved and fully selected around the call.
void reset_with(GameFrame& f, std::initializer_list<int> lists) {
  SelectionGuard guard(f, lists, SelectionStart::select_all);
  reset_summoner_state(f);
}

// zact2 counts up to 50, about 0.83 s, and then the summoner starts to walk. The pause of 100 set
// with it keeps choosing_step from drawing for another 1.67 s, so the first walk lasts at least
// that long.
void waiting_step(GameFrame& f) {
  add(f, Key::zact2, 60 * dt());
  if (get(f, Key::zact2) < kFirstWalkAfter) return;
  set_state(f, Key::zact, ActState::choosing);
  set(f, Key::zact2, 0);
  set(f, Key::zact3, kFirstPause);
  set(f, Key::zmove, 1);
}

// True while a walk is on any frame but 1. choosing_step holds its draw until then, so a change of
// act doesn't cut a step in the middle.
bool mid_step(GameFrame& f) {
  bool stepping = false;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    stepping = stepping || (sprite_of(o).animation_is("Walk") && sprite_of(o).get_frame() != 1);
  });
  return stepping;
}

// zact3 is the pause before the next draw and runs down to 0; only then does zact2 count up. A
// draw needs the pause over, zact2 not negative and no step under way.
void choosing_step(GameFrame& f) {
  if (get(f, Key::zact3) > 0) {
    add(f, Key::zact3, -60 * dt());
    // The tests below ask for exactly 0. Without the clamp a pause of 0.4 would go to -0.6, which
    // is neither above 0 nor equal to it, and the summoner would never draw again.
    if (get(f, Key::zact3) < 0) set(f, Key::zact3, 0);
  }
  if (get(f, Key::zact3) == 0) add(f, Key::zact2, 60 * dt());
  if (mid_step(f) || get(f, Key::zact3) != 0 || get(f, Key::zact2) < 0) return;
  set(f, Key::zrand, random_int(10));
  set(f, Key::zact2, 0);
  const double drawn = get(f, Key::zrand);
  // Of the ten values, 0 and 1 switch walking on or off and 5 starts a summon. The other seven
  // change nothing and leave zact3 at 0, so a new draw can follow on the very next update.
  if (drawn <= 1) {
    set(f, Key::zmove, 1 - get(f, Key::zmove));
    set(f, Key::zact3, 30 + random_int(100));
    // Checked at once, because the switch above may have started a walk beyond the limit. The walk
    // is then cancelled in the same update, while the new pause of 30 to 129 stays.
    walk_limits(f);
  } else if (drawn == 5) {
    // kActSteps holds no step for this state, so nothing is drawn while the summon runs;
    // reset_summoner_state is what puts the act back to choosing, for instance when "Wake" ends.
    set_state(f, Key::zact, ActState::summoning);
    set(f, Key::zmove, 0);
    set(f, Key::zact3, kSummonPause);
    begin_summon_draw(f);
  }
}

using ActStep = void (*)(GameFrame&);
constexpr StateStep<ActState, ActStep> kActSteps[] = {
    {ActState::waiting, waiting_step},
    {ActState::choosing, choosing_step},
};

void summoner_collapse(GameFrame& f) {
  const double x = first_obrenn(f).exact_x;
  play_sound_call(f, sound_id::explosion, 0.6, x, -4, {type_id::NPC, type_id::Demo});
  play_sound_call(f, sound_id::boom, 0.8, x, -2, {type_id::NPC, type_id::Demo});
  play_sound_call(f, sound_id::stalk_burst, 0.4, x, -2, {type_id::NPC, type_id::Demo});
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "HUD", anchor.exact_x, anchor.exact_y,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,100,#SubOpacity,100"}),
                    {type_id::NPC, type_id::Demo});
  for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
    if (sprite_of(o).animation_is("Stand")) show_from_start(sprite_of(o), "Stand Fall");
  });
  for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
    if (!sprite_of(o).animation_is("Stand")) show_from_start(sprite_of(o), "Sit Fall");
  });
}

// The test is a plain function pointer, so a lambda passed here can't capture anything.
bool any_box(GameFrame& f, double kind, bool (*test)(const FrameObject&)) {
  bool found = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { found = found || (value(n, N::type) == kind && test(n)); });
  return found;
}

// Runs after the time of this update has been taken off ztimer, and takes 0.4 s more for a hit on
// the summoner's box. When the timer is used up it forces a summon, whatever the act was doing.
void damage_countdown(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, N::type) != npc_kind::summoner_life_box || value(n, N::health) >= value(n, N::maxhealth)) return;
    // hitby marks a hit not yet counted. It is cleared below once the cost is taken, so one hit
    // isn't charged again on the next update.
    if (value(n, N::hitby) == 0) return;
    add(f, Key::ztimer, -kHitCost);
    value(n, N::hitby) = 0;
  });
  // kForcedSummon, stored when the time is up, also closes the countdown: summoner_act_cycle comes
  // here only while ztimer is above that value, so the summon is forced once.
  if (get(f, Key::ztimer) > 0) return;
  set(f, Key::ztimer, kForcedSummon);
  // The reset has to come first: it puts zact back to choosing and clears zsummon, which would
  // undo the summon set up below.
  reset_with(f, {type_id::NPC, type_id::Demo});
  set_state(f, Key::zact, ActState::summoning);
  set(f, Key::zmove, 0);
  set(f, Key::zact3, kForcedPause);
  begin_summon_draw(f);
}

// The collapse is tested after the act's own step, so it overrides whatever that step has just
// chosen.
void summoner_act_cycle(GameFrame& f) {
  run_state_step(kActSteps, state_in<ActState>(get(f, Key::zact)), f);
  // Compares the states by their order, so the collapse happens once. The creature's box must be
  // at a fifth of its health or less: with a maxhealth of 5000 that is 1000.
  if (get(f, Key::zact) < as_number(ActState::collapsed) &&
      any_box(f, npc_kind::creature_life_box, [](const FrameObject& n) { return value(n, N::health) <= 0.2 * value(n, N::maxhealth); })) {
    // Before the new state is written, because the reset sets zact to choosing.
    reset_with(f, {type_id::NPC, type_id::Demo});
    set_state(f, Key::zact, ActState::collapsed);
    set(f, Key::zact3, 0);
    set_state(f, Key::rbehave, FightState::collapsed);
    summoner_collapse(f);
  }
  // The countdown runs only while there is no creature and once the summoner has lost health. It
  // starts at 50 s; with 2.5 counted hits a second, time and hits take 1 s each per second, and it
  // is over after 25 s.
  if (get(f, Key::rmake) == 0 && get(f, Key::ztimer) > kForcedSummon &&
      any_box(f, npc_kind::summoner_life_box, [](const FrameObject& n) { return value(n, N::health) < value(n, N::maxhealth); })) {
    add(f, Key::ztimer, -dt());
    damage_countdown(f);
  }
}

// The animation drives the movement: the Demo advances only on frames 2 to 7 of "Walk" and stands
// still on the others, so the feet and the ground keep together. Changing the frames of "Walk"
// changes the distance walked.
void summoner_walk(GameFrame& f) {
  for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
    if (!sprite_of(o).animation_is("Walk")) show_from_start(sprite_of(o), "Walk");
  });
  // Reaching the limit clears zmove, but this update still moves; summoner_events shows "Default"
  // on the next one.
  walk_limits(f);
  bool stepping = false, easing = false;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    const int frame = sprite_of(o).get_frame();
    if (frame >= 2 && frame <= 7) {
      stepping = true;
      easing = easing || frame > 6;
    }
  });
  if (!stepping) return;
  // These are the Demos that run_fight selected by their id. At least one must be selected, since
  // the first is dereferenced below to carry rxbase, the camera's base, along with the walk.
  InstanceList& demos = f.instances(type_id::Demo);
  for_each_selected(demos, [](FrameObject& d) { d.set_x(d.exact_x + kStepSpeed * dt() * value(d, alt::Demo::direction)); });
  // Frame 7 takes back 40 of the 50 px/s just added. At 60 updates a second the Demo goes 0.83 px
  // forward and 0.67 px back, 0.17 px in all.
  if (easing) {
    for_each_selected(demos, [](FrameObject& d) { d.set_x(d.exact_x - kStepBack * dt() * value(d, alt::Demo::direction)); });
  }
  set(f, Key::rxbase, first_selected(demos)->exact_x);
}

// While the creature fights, the protagonist within 96 px of the summoner is hit on every update;
// his invincibility after a hit keeps the damage the same at any frame rate.
void contact_hit(GameFrame& f) {
  FrameObject& box = *first_of(f, type_id::Mother);
  bool near = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject*, int n) {
    FrameObject* o = partner(f, type_id::N_Obrenn, n);
    // Only the horizontal distance counts, so jumping over the summoner within reach is a hit too.
    near = near || (o != nullptr && std::abs(o->exact_x - box.exact_x) <= kContactReach);
  });
  if (near) hit_protagonist(f, kSummonerTouchDamage);
}

}  // namespace

// Doesn't touch the protagonist's health itself: it puts an 8 by 8 hit box half his height above
// his own position, carrying the damage and naming him as its target.
void hit_protagonist(GameFrame& f, double damage) {
  FrameObject& box = *first_of(f, type_id::Mother);
  Sprite* hit = make_random(f, box.exact_x, box.exact_y - sprite_of(box).get_height() / 2, level_layer::sprites);
  hit->set_width(8);
  hit->set_height(8);
  value(*hit, alt::Randoms::HitBox::damage) = damage;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

// Expects the summoner's Demos to be selected by the caller. The act cycle runs first, so the
// walk, the summon and the looks below already follow the state chosen in this update.
void summoner_events(GameFrame& f, FightCopy copy) {
  insert_summoner_keys(f);
  summoner_act_cycle(f);
  if (get(f, Key::zmove) == 0) {
    for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
      // Only a walk is ended here; a fall, a summon or "Wake" keeps its animation though zmove is
      // 0.
      if (sprite_of(o).animation_is("Walk")) show_from_start(sprite_of(o), "Default");
    });
  }
  if (get(f, Key::zmove) == 1) summoner_walk(f);
  if (get(f, Key::zsummon) >= 1) {
    // Drawn again on every update of a summon. The result stays within 1 to 10, so the draw by
    // itself never ends the summon.
    begin_summon_draw(f);
    summoner_summon(f, copy);
  }
  summoner_fall_splash(f);
  bool woke = false;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    if (!sprite_of(o).animation_is("Wake") || sprite_of(o).get_frame() <= 5) return;
    show_from_start(sprite_of(o), "Default");
    woke = true;
  });
  // After the loop and not inside it, because the reset reselects the N_Obrenn list that the loop
  // is walking.
  if (woke) reset_with(f, {type_id::Demo, type_id::N_Obrenn});
  if (get(f, Key::rbehave) >= as_number(FightState::rising)) {
    // Degrees, two full turns a second: 12 for an update of a sixtieth of a second.
    add(f, Key::zflashing, 720 * dt());
    summoner_flashing(f, copy);
  }
  if (state_is(f, Key::rbehave, FightState::summoner)) {
    // Of the twenty values only 1 and 2 give a sparkle motion, so about one in ten moves and the
    // rest hang where they appear.
    summoner_sparkles(f, copy, random_int(20));
  }
  if (state_is(f, Key::rbehave, FightState::creature)) contact_hit(f);
}

// --- the summoner's looks ---
//
// The summoner's looks in its fight: the splash when it hits the ground after a fall, the flashing
// that marks it untouchable once the creature exists (with its life box's immunity and a trickle of
// bubbles), and the sparkles that surround it in state 1 and blink white and grey.


namespace {

namespace E = alt::Effects;

constexpr int kSplashFrame = 3, kSplashDrops = 8, kSparkleFrame = 23;
constexpr int32_t kFlashParameter = 191;  // the recolour's blend factor of the N_Obrenn's shader
constexpr double kFlashBubbleEvery = 0.3, kSparkleFastEvery = 0.06, kSparkleSlowEvery = 0.222;
constexpr double kSparkleAbove = 96, kBlinkGrey = 2.5, kBlinkPeriod = 5;

bool in_fall(Sprite& o) { return o.animation_is("Stand Fall") || o.animation_is("Sit Fall"); }

void summoner_splash_drops(GameFrame& f) {
  Sprite& o = first_obrenn(f);
  for (int i = 0; i < kSplashDrops; ++i) {
    // Gravity is -350 to -999, the direction -500 to 499, and the drop starts within 8 px either
    // side of the summoner.
    const int g = -350 - random_int(650);
    const int d = random_int(1000) - 500;
    const double x = o.exact_x - 8 + random_int(17);
    spawn_effect_call(f, "Back", x, o.exact_y - 8,
                      property_text({"AnimFrame,118,#MoveDir,", list_number(f, 0, d), ",#MoveSpeed,-1800,#Gravity,",
                                     list_number(f, 1, g), ",#Opacity,600,#SubOpacity,700,#Angle,800"}),
                      {type_id::Demo});
  }
}

void summoner_sparkle_motion(Sprite& sparkle, double drift) {
  if (drift == 1) {
    value(sparkle, E::movedir) = -90;
    value(sparkle, E::movespeed) = 100 + random_int(400);
  } else if (drift == 2) {
    value(sparkle, E::movedir) = 90;
    value(sparkle, E::movespeed) = 50 + random_int(100);
  }
}

}  // namespace

// Writes the number into buffer i of the fight's state, so two numbers in one property list need
// different indexes; the second would otherwise overwrite the first.
const std::string& list_number(GameFrame& f, int i, double x) {
  return number_to_string_into(x, f.state<SummonerBossState>().numbers[i]);
}

void summoner_fall_splash(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  bool upright = false, landing = false;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    upright = upright || !in_fall(sprite_of(o));
    landing = landing || (in_fall(sprite_of(o)) && sprite_of(o).get_frame() == kSplashFrame);
  });
  if (upright) scene.remove("zSplash");
  if (scene.has("zsplash") || !landing) return;
  play_sound_call(f, sound_id::splash, 1.5, first_obrenn(f).exact_x, -7, {type_id::Demo});
  scene.set_double_if_absent("zsplash", 0);
  summoner_splash_drops(f);
}

void summoner_flashing(GameFrame& f, FightCopy copy) {
  // One subtraction is enough, because an update adds less than a full turn as long as it is
  // shorter than half a second.
  if (get(f, Key::zflashing) >= kFullTurn) add(f, Key::zflashing, -kFullTurn);
  const double s = sin_deg(get(f, Key::zflashing));
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    if (o.shader_params == nullptr) o.shader_params = create_shader_parameters();
    // The sine swings the factor between 0 and 2 times flash_scale, never below 0;
    // summoner_boss_setup sets that scale to 1.
    o.shader_params->set(kFlashParameter, value(o, alt::N_Obrenn::flash_scale) * (1 + s));
  });
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) != npc_kind::summoner_life_box) return;
    value(n, alt::NPC::seeme) = 0;
    text(n, alt::NPC::weaknesses) = "0,0,0,0,0,0,0,0,0,0,0";
  });
  if (!f.state<SummonerBossState>().of(copy).flashing_bubbles.due(f.total_time, kFlashBubbleEvery)) return;
  if (get(f, Key::rbehave) >= as_number(FightState::defeated)) return;
  FrameObject& demo = *first_selected(f.instances(type_id::Demo));
  const double dy = random_int(128);
  // The bubble appears up to 50 px either side of the Demo and 0 to 127 px above its position.
  const double dx = random_int(101);
  spawn_effect_call(f, "Sprites", demo.exact_x - 50 + dx, demo.exact_y - dy,
                    property_text({"AnimFrame,8,Height*,0.15,Width*,0.15,#Resize,-200,#Angle,400"}), {type_id::Demo});
}

void summoner_sparkles(GameFrame& f, FightCopy copy, double drift) {
  SummonerTimers& timers = f.state<SummonerBossState>().of(copy);
  bool due = false;
  // Both timers are asked every time, without a short-circuit, so that each keeps its own rhythm.
  // When both are due in one update there is still only one sparkle.
  if (timers.sparkles_fast.due(f.total_time, kSparkleFastEvery)) due = true;
  if (timers.sparkles_slow.due(f.total_time, kSparkleSlowEvery)) due = true;
  if (!due) return;
  FrameObject& demo = *first_selected(f.instances(type_id::Demo));
  const double r = random_int(32768);
  const double h = demo.exact_y - kSparkleAbove;
  const double x = demo.exact_x - 4 + random_int(9);
  // Spreads the sparkles from 96 px above the Demo up to the top of the room. With the Demo at y
  // 560, h is 464: r 0 gives 464, r 16384 gives 232 and r 32767 gives 1.
  const double y = h - std::floor(trunc_i32(h) * r / 32768);
  Sprite* sparkle = make_effect(f, x, y, level_layer::back);
  value(*sparkle, E::type) = effect_kind::summoner_sparkle;
  sparkle->force_frame(kSparkleFrame);
  // Sizes of 4, 6 or 8 px, always square.
  const float size = static_cast<float>(4 + 2 * random_int(3));
  sparkle->set_width(size);
  sparkle->set_height(size);
  value(*sparkle, E::opacity) = kFullOpacity - random_int(70);
  value(*sparkle, E::subopacity) = 200;
  summoner_sparkle_motion(*sparkle, drift);
}

void summoner_sparkle_blink(GameFrame& f) {
  for_each_selected(f.instances(type_id::Effects), [](FrameObject& e) {
    // Grey for the second half of the period only. The caller has set the colour to white just
    // before, so this must run after it. At 60 units a second a period of 5 gives twelve blinks a
    // second.
    if (value(e, E::variable) >= kBlinkGrey) e.color = Color{192, 192, 192, e.color.a};
    if (value(e, E::variable) >= kBlinkPeriod) value(e, E::variable) -= kBlinkPeriod;
  });
}

}  // namespace summoner
