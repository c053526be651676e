// The creature's animation driver: each animation state's clocks advanced and its handler run, the
// switch to the head-down state when the head box has taken enough, the head sprite hidden, the
// rider box held still, the glide after a walk, the recovery state and the tail's wave. The
// handlers write pose values and the main point; the joints place the parts later in the pass.

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;
namespace N = alt::NPC;

constexpr double kHeadDownHealth = 1000;
constexpr double kRecoveryTicks = 40;
constexpr double kWagRate = 400, kWagPhasePerSegment = 20, kWagAmplitude = 20;

// Each state's clocks: "mo_animvar1" and "mo_animvar2" advance by these rates per second.
struct StateClock {
  CreatureAnimation state;
  double var1_rate, var2_rate;
  bool follow_torso;
};
// Idle and walk have no row because run_creature_animation advances their clocks itself. A rate
// here can be part of the whole: animate_tail_slam adds another 30 a second from tick 50, and
// pose_vomit_shake adds 1250 to the vomit's 450 for half of each wave.
constexpr StateClock kClocks[] = {
    {CreatureAnimation::landing, 60, 0, false},     {CreatureAnimation::charge, 60, 60, true},
    {CreatureAnimation::hop_crouch, 180, 850, true}, {CreatureAnimation::tail_slam, 30, 0, true},
    {CreatureAnimation::vomit, 60, 450, true},       {CreatureAnimation::rocks, 60, 0, false},
    {CreatureAnimation::recovery, 60, 0, false},
};

void animate_recovery(GameFrame& f);

using AnimationStep = void (*)(GameFrame&);
constexpr StateStep<CreatureAnimation, AnimationStep> kSteps[] = {
    {CreatureAnimation::idle, animate_idle_sway},   {CreatureAnimation::jump, animate_jump},
    {CreatureAnimation::landing, animate_landing_recovery}, {CreatureAnimation::walk, animate_walk},
    {CreatureAnimation::charge, animate_charge},    {CreatureAnimation::hop_crouch, animate_hop_crouch},
    {CreatureAnimation::tail_slam, animate_tail_slam}, {CreatureAnimation::vomit, animate_vomit},
    {CreatureAnimation::rocks, animate_rocks},      {CreatureAnimation::head_down, animate_head_down},
    {CreatureAnimation::recovery, animate_recovery},
};

CreatureAnimation current(Hashtable& s) { return state_in<CreatureAnimation>(s.get_number_cached(HT_SLOT(), "mo_animation")); }

// Advances the state's clocks (when `state` is the current one) and runs its handler.
void run_state(GameFrame& f, Hashtable& s, CreatureAnimation state) {
  if (current(s) != state) return;
  for (const StateClock& c : kClocks) {
    if (c.state != state) continue;
    // The clock moves before the handler runs, so a state entered at 0 with a rate of 60 first
    // shows its handler 60 * dt(). animate_charge tests for exactly that value to find its first
    // pass.
    s.add_double_cached(HT_SLOT(), "mo_animvar1", c.var1_rate * dt());
    if (c.var2_rate != 0) s.add_double_cached(HT_SLOT(), "mo_animvar2", c.var2_rate * dt());
    if (c.follow_torso) s.set_int_cached(HT_SLOT(), "mo_followtorso", 1);
  }
  run_state_step(kSteps, state, f);
}

void reset_with_everything(GameFrame& f) {
  SelectionGuard all(f, {type_id::BossPart, type_id::NPC}, SelectionStart::select_all);
  f.params.count = 0;
  reset_creature_pose(f);
}

// At 60 ticks a second the 40 ticks last two thirds of a second; then the pose is reset and
// mo_behave_busy cleared. The burst below does not depend on that clock and waits on mo_shot
// alone.
void animate_recovery(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (s.get_number_cached(HT_SLOT(), "mo_animvar1") >= kRecoveryTicks) {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    f.params.count = 0;
    reset_creature_pose(f);
    s.set_int_cached(HT_SLOT(), "mo_behave_busy", 0);
  }
  if (s.get_number_cached(HT_SLOT(), "mo_shot") == 1) {
    // Cleared before the rider is looked for, so the request is used up even when no rider stands
    // and does not fire later.
    s.set_int_cached(HT_SLOT(), "mo_shot", 0);
    // Without the rider's sprite there is nowhere to put the burst.
    if (!f.instances(type_id::N_Mother).empty()) {
      const FrameObject& rider = *first_of(f, type_id::N_Mother);
      spawn_random_call(f, "Front", rider.exact_x, rider.exact_y - 40, "#Value2,16,#Value3,150", {type_id::BossPart});
    }
  }
}

void wag_tail(GameFrame& f, Hashtable& s) {
  // swing_tail writes extra_angle itself during the slam and has already run in this pass; the
  // wave would overwrite it.
  if (current(s) == CreatureAnimation::tail_slam) return;
  if (count_where(f, type_id::BossPart, SelectionStart::select_all,
                  [](FrameObject& p) { return value(p, B::kind) == creature_part::tail; }) == 0) {
    return;
  }
  // The additions stack: 400 degrees a second as a rule, 800 in the charge, 1200 in the hop
  // crouch.
  s.add_double_cached(HT_SLOT(), "mo_tailwag", kWagRate * dt());
  if (current(s) == CreatureAnimation::charge) s.add_double_cached(HT_SLOT(), "mo_tailwag", kWagRate * dt());
  if (current(s) == CreatureAnimation::hop_crouch) s.add_double_cached(HT_SLOT(), "mo_tailwag", 2 * kWagRate * dt());
  // One turn is taken off per pass, which keeps the phase under 360 while a pass adds less than a
  // turn: at 1200 a second, a dt below 0.3.
  if (s.get_number_cached(HT_SLOT(), "mo_tailwag") >= 360) s.sub_int_cached(HT_SLOT(), "mo_tailwag", 360);
  const double phase = s.get_number_cached(HT_SLOT(), "mo_tailwag");
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, B::kind) != creature_part::tail) return;
    // At phase 90 segment 0 stands at 20 degrees, segment 1 at 20 * sin 70 = 18.8 and segment 2 at
    // 20 * sin 50 = 15.3, so the bend travels towards the higher segments.
    value(p, B::extra_angle) = kWagAmplitude * sin_deg(phase - kWagPhasePerSegment * value(p, B::segment));
  });
}

}  // namespace

void run_creature_animation(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  Hashtable& s = *scene;
  if (current(s) == CreatureAnimation::idle) {
    s.add_double_cached(HT_SLOT(), "mo_animvar1", 500 * dt());
    animate_idle_sway(f);
  }
  if (current(s) == CreatureAnimation::jump) {
    for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) { p.set_visible(true); });
    animate_jump(f);
  }
  run_state(f, s, CreatureAnimation::landing);
  if (current(s) == CreatureAnimation::walk) {
    // In the walk mo_animvar2 is the speed of mo_animvar1, signed by the facing: with mo_maind at
    // -1 a positive speed runs the clock backwards.
    s.add_double_cached(HT_SLOT(), "mo_animvar1",
                        s.get_number_cached(HT_SLOT(), "mo_maind") * s.get_number_cached(HT_SLOT(), "mo_animvar2") * dt());
    animate_walk(f);
  }
  // The leftover speed carries the main point on: 120 at a dt of 1/60 moves it 2 pixels. The
  // charge moves mo_mainx itself and is left out; mo_slowdown is zeroed for it below, so no old
  // glide resumes afterwards.
  if (current(s) != CreatureAnimation::walk && current(s) != CreatureAnimation::charge) {
    s.add_double_cached(HT_SLOT(), "mo_mainx", s.get_number_cached(HT_SLOT(), "mo_slowdown") * dt());
    decay_glide(f);
  }
  if (current(s) == CreatureAnimation::charge) s.set_int_cached(HT_SLOT(), "mo_slowdown", 0);
  run_state(f, s, CreatureAnimation::charge);
  run_state(f, s, CreatureAnimation::hop_crouch);
  run_state(f, s, CreatureAnimation::tail_slam);
  // Hidden in every pass before the vomit runs; animate_vomit has to show it again in each pass
  // its mouth is open, so this must stay ahead of it.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == creature_effect::head_sprite) e.set_visible(false);
  });
  run_state(f, s, CreatureAnimation::vomit);
  run_state(f, s, CreatureAnimation::rocks);
  // The head box brought to 1000 or below puts the head down in this very pass, and is whole again.
  bool head_down = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    head_down = head_down || (value(n, N::type) == creature_box::head && value(n, N::health) <= kHeadDownHealth);
  });
  if (head_down) {
    reset_with_everything(f);
    s.set_double_cached(HT_SLOT(), "mo_animation", as_number(CreatureAnimation::head_down));
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (value(n, N::type) == creature_box::head && value(n, N::health) <= kHeadDownHealth) {
        // Without the refill the box would still be at or below 1000 in the next pass and start
        // the state over.
        value(n, N::health) = value(n, N::maxhealth);
      }
    });
  }
  if (current(s) == CreatureAnimation::head_down) {
    s.set_int_cached(HT_SLOT(), "mo_behave_jumps", 0);
    animate_head_down(f);
  }
  run_state(f, s, CreatureAnimation::recovery);
  // With the head down the rider box keeps its enabled value and the tail its last angles; in the
  // other states the box is disabled and grounded again below in every pass.
  if (current(s) == CreatureAnimation::head_down) return;
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::type) != creature_box::rider) return;
    value(n, N::usurper) = 0;
    value(n, N::air) = air_state::grounded;
    value(n, N::enabled) = 0;
  });
  wag_tail(f, s);
}
