// Move 7, the Knock-down: a hit of damage type 6 on the calm fire boss throws him back, away from
// the protagonist; he flies, falls, lies on the ground for 77 ticks and leaps back onto the side
// marker of his side. He takes no damage from the hit to the end of the move. While he lies, a live
// hazard (a kind-18 gadget whose value 12 is 0) under any NPC shocks: a fifth of its maximum
// health for each hazard, a flash, sparks for 100 ticks (the lying clock stands meanwhile) and the
// fight told to make him burn next.

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2": the hit, the flight, the fall, a lying clock from `lying` to `stand_up` (which it
// jumps to at `lying_end`), the recovery leap, and a clock from `landed` to `end`.
enum class KnockDownStep : int {
  hit = 0,
  flight = 1,
  falling = 2,
  lying = 3,
  lying_end = 80,
  stand_up = 100,
  recovery_leap = 101,
  landed = 102,
  end = 132
};
// "me-move4": not shocked yet, a shock's clock from `shocked` to `over`, the shock done.
enum class Shock : int { spent = -1, none = 0, shocked = 1, over = 100 };

constexpr double kThrowSpeed = -1100, kFlightTicks = 30, kRecoveryPeakY = 320, kRecoveryRate = 1.3;
constexpr double kShockShare = 0.2;
constexpr int kLastFlightFrame = 6, kLyingFrame = 7;
constexpr const char* kImmune = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
constexpr const char* kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
// The shock's calls keep the hazards' list besides the boss's.
constexpr SavedLists kShockLists = {type_id::NPC, type_id::Gadget, type_id::N_Bluvanek};

bool step_is(GameFrame& f, KnockDownStep s) { return get(f, Key::move2) == static_cast<int>(s); }
void set_step(GameFrame& f, KnockDownStep s) { set(f, Key::move2, static_cast<int>(s)); }
bool reached(GameFrame& f, KnockDownStep s) { return get(f, Key::move2) >= static_cast<int>(s); }
bool lying(GameFrame& f) { return reached(f, KnockDownStep::lying) && !reached(f, KnockDownStep::stand_up); }

void knocked_back(GameFrame& f) {
  set_step(f, KnockDownStep::flight);
  set_behaviour(f, Behaviour::move_running);
  set(f, Key::behave2, 0);
  set(f, Key::behave3, 0);
  set(f, Key::betweenattack, 0);
  set(f, Key::fellover, 1);
  const FrameObject* mother = first_of(f, type_id::Mother);
  each_box(f, [&](FrameObject& n) {
    value(n, N::enabled) = 1;
    value(n, N::direction) = sign((mother != nullptr ? mother->exact_x : n.exact_x) - n.exact_x);
    value(n, N::speed) = value(n, N::direction) * kThrowSpeed;
    value(n, N::speed2) = 0;
    value(n, N::air) = air_state::rising;
    text(n, N::weaknesses) = kImmune;
  });
  each_body(f, [](Sprite& b) {
    b.set_animation("Shot");
    b.restart_animation();
  });
}

void fire_boss_knockback_flight(GameFrame& f) {
  const int high = count_where(f, type_id::NPC, SelectionStart::keep,
                               [](const FrameObject& n) { return value(n, N::air) >= air_state::falling; });
  if (high > 0) {
    set_step(f, KnockDownStep::falling);
    set(f, Key::move3, 0);
  }
  each_body(f, [](Sprite& b) {
    if (b.get_frame() > kLastFlightFrame) b.force_frame(kLastFlightFrame);
  });
  if (get(f, Key::move3) >= kFlightTicks) {
    set_step(f, KnockDownStep::falling);
    set(f, Key::move3, 0);
  }
}

void land_lying(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [](const FrameObject& n) { return value(n, N::air) == air_state::grounded; }, [&](InstanceList& npcs) {
              set_step(f, KnockDownStep::lying);
              const FrameObject& n = boss_box(f);
              boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
              boss_sound(f, sound_id::thump, 0.7, 0);
              boss_sound(f, sound_id::crumble, 1.4, -6);
              shake_view(f, 8);
              for_each_selected(npcs, [](FrameObject& b) { value(b, N::enabled) = 0; });
              each_body(f, [](Sprite& b) {
                b.force_frame(kLyingFrame);
                b.resume_animation();
              });
            });
}

// The shock of the NPCs selected, which touch a live hazard.
void fire_boss_shock(GameFrame& f) {
  set(f, Key::move4, static_cast<int>(Shock::shocked));
  set(f, Key::makeignite, 1);
  const FrameObject& n = boss_box(f);
  play_sound_call(f, sound_id::buzz, 0.7, n.exact_x, -5, kShockLists);
  play_sound_call(f, sound_id::clank, 0.85, n.exact_x, -4, kShockLists);
  global_number(f, global_value::slow_motion_timer) = 60;
  each_box(f, [](FrameObject& b) { value(b, N::health) -= value(b, N::maxhealth) * kShockShare; });
  if (const FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "Front", anchor->exact_x, anchor->exact_y, "#Type,16,AnimFrame,23,#Death,2,Width,1280,Height,720",
                      kShockLists);
    spawn_effect_call(f, "Back", anchor->exact_x, anchor->exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,40,#SubOpacity,50", kShockLists);
  }
  spawn_effect_call(f, "Front", n.exact_x, n.exact_y - boss_height(f) * 0.5,
                    "AnimFrame,7,Width*,0.5,Height*,0.5,#Resize,1200,#SubOpacity,1200,#Opacity,300,Filter,16701274",
                    kShockLists);
  each_body(f, [](Sprite& b) {
    b.set_animation("Shock");
    b.restart_animation();
  });
  each_body(f, [](Sprite& b) { b.set_layer(level_layer::front); });
  shake_view(f, 18);
}

bool live_hazard(const FrameObject& g) {
  return !g.is_destroyed() && value(g, alt::Gadget::kind) == gadget_kind::electric_trap && value(g, alt::Gadget::value12) == 0;
}

// While he lies unshocked, every live hazard that some NPC touches shocks the NPCs on it: two
// hazards under him cost him two fifths, and another NPC on a hazard takes the shock itself (the
// boss's body still shows it and its clock runs for him).
void fire_boss_lying_down(GameFrame& f) {
  if (get(f, Key::move4) == static_cast<int>(Shock::none)) {
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (!live_hazard(g)) return;
      with_kept(f, type_id::NPC, SelectionStart::select_all,
                [&](const FrameObject& n) { return !n.is_destroyed() && n.overlaps(g); },
                [&](InstanceList&) { fire_boss_shock(f); });
    });
  }
  if (get(f, Key::move4) > static_cast<int>(Shock::none)) {
    add(f, Key::move4, frame_units());
    FireBossState& state = f.state<FireBossState>();
    const FrameObject& n = boss_box(f);
    burst_of_sparks(f, state.shock_debris, state.shock_pieces, n.exact_x, n.exact_y - boss_height(f) * 0.5, kBossLists);
  }
  if (get(f, Key::move4) >= static_cast<int>(Shock::over)) {
    set_step(f, KnockDownStep::stand_up);
    set(f, Key::move4, static_cast<int>(Shock::spent));
    each_body(f, [](Sprite& b) { b.set_layer(level_layer::sprites); });
    InstanceList& companions = f.instances(type_id::N_Yeska);
    if (companions.empty()) return;
    for_each_selected(f.instances(type_id::N_Bluvanek), [&](FrameObject& b, int i) { b.move_behind(*companions.paired(i)); });
  }
}

void fire_boss_recovery_setup(GameFrame& f) {
  const FrameObject& n = boss_box(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  set(f, Key::peaky, kRecoveryPeakY);
  set(f, Key::trail, 1);
  const FrameObject* marker = first_side_marker(f, false);
  if (marker == nullptr) return;
  set(f, Key::gox, marker->exact_x);
  set(f, Key::goy, marker->exact_y);
  set(f, Key::peakx, (get(f, Key::gox) + get(f, Key::wasx)) * 0.5);
  const double facing = sign(get(f, Key::center) - get(f, Key::gox));
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = facing; });
}

void stand_up(GameFrame& f) {
  set_step(f, KnockDownStep::recovery_leap);
  const FrameObject& n = boss_box(f);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
  boss_sound(f, sound_id::gong, 0.7, -4);
  shake_view(f, 8);
  fire_boss_recovery_setup(f);
}

}  // namespace

void fire_boss_knock_down(GameFrame& f) {
  if (step_is(f, KnockDownStep::hit)) knocked_back(f);
  if (step_is(f, KnockDownStep::flight)) {
    add(f, Key::move3, frame_units());
    fire_boss_knockback_flight(f);
  }
  if (lying(f)) fire_boss_lying_down(f);
  if (step_is(f, KnockDownStep::falling)) land_lying(f);
  if (get(f, Key::move4) <= static_cast<int>(Shock::none) && lying(f)) {
    add(f, Key::move2, frame_units());
    if (reached(f, KnockDownStep::lying_end)) set_step(f, KnockDownStep::stand_up);
  }
  if (step_is(f, KnockDownStep::stand_up)) stand_up(f);
  if (step_is(f, KnockDownStep::recovery_leap)) {
    add(f, Key::lerp, dt() * kRecoveryRate);
    fire_boss_recovery_leap_step(f);
  }
  if (reached(f, KnockDownStep::landed)) add(f, Key::move2, frame_units());
  if (reached(f, KnockDownStep::end)) {
    reset_boss_moves(f);
    each_box(f, [](FrameObject& n) { text(n, N::weaknesses) = kWeaknesses; });
  }
}

}  // namespace fire_boss
