// Water: a water body is a Gadget of kind 16 whose y is its surface line. The protagonist enters
// the water when its box overlaps one with the feet more than a body's height below the surface,
// is held with the head at the surface, breathes there, and jumps out with the jump control. Under
// water the breath drains (faster with every stroke); with no breath left the protagonist drowns
// in damage ticks.

#include <algorithm>
#include <cmath>

#include "game/kit/function_groups.h"
#include "game/objects/level_layers.h"
#include "game/common/player_hold.h"
#include "game/objects/factories.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;

// Breath: 1000 is a full breath. Under water it drains by 50 per second, 12 less for each stack
// slot of the slow-breath item, and a stroke costs its boost over this divisor (item 10 widens it).
constexpr double kFullBreath = 1000;
constexpr double kBreathDrainPerSecond = 50;
constexpr double kSlowBreathRelief = 12;
constexpr double kStrokeCostDivisor = 1.7;
constexpr double kSlowBreathStrokeRelief = 0.22;
// Surfacing with less breath than this is heard and splashes.
constexpr double kGaspBelow = 995;
// Drowning: the first tick after 20/60 s, then one every 10/60 s, 3 health each (100 more on
// challenge level 2, so the first tick is lethal there).
constexpr double kFirstDrowningTick = 20;
constexpr double kDrowningTickEvery = 10;
constexpr double kDrowningDamage = 3;
constexpr double kLethalChallengeLevel = 2;
constexpr double kLethalDrowningDamage = 100;
constexpr double kHudShake = 12;
constexpr double kHealthFlash = 10;
constexpr double kHealthDisplayBox = -1;  // the Textbox that shows the health
// The head stays in the water: the feet are at least this far below the surface.
constexpr double kBodyBelowSurface = 96;
// Entering: the protagonist sinks straight down at this speed.
constexpr double kSinkAngle = 90;
constexpr double kEntrySwimSpeed = 200;
// A full overdrive becomes an endless one in water.
constexpr double kFullOverdrive = 1000;
constexpr double kWaterOverdrive = 10000;
// Jumping out of the water.
constexpr double kJumpOutSpeed = -700;
// Splashes: Randoms of the splash kind, the entry's and the jump's large, the breath's small.
constexpr double kEntrySplashAbove = 75;
constexpr double kSurfaceSplashAbove = 64;
constexpr double kLargeSplash = 0.75;
constexpr double kSmallSplash = 0.5;
// The breath meter shows a full breath at this display value; opacity follows it in percent.
constexpr double kBreathMeterFull = 350;
// Aimed upwards (between these angles) at the surface, the protagonist treads water.
constexpr double kTreadFromAngle = -158;
constexpr double kTreadToAngle = -22;

constexpr SoundCue kSplashSound{sound_id::splash, 1, 0};
constexpr SoundCue kBreathSound{sound_id::splash, 2, 0};
constexpr SoundCue kDrowningSound{sound_id::discovery, 5, -6};

double challenge_flag(GameFrame& f) { return global_number(f, global_value::challenge_flag); }

// Runs fn on each water body that the movement box overlaps, all of them chosen first.
template <class Fn>
void for_each_water_overlapping_box(GameFrame& f, Fn fn) {
  const Sprite& box = movement_box(f);
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all,
      [&](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::water && box.overlaps(g); }, fn);
}

// How far the feet are below a water body's surface.
double depth_below(GameFrame& f, const FrameObject& water) { return value(movement_box(f), M::y) - water.exact_y; }

void spawn_splash(GameFrame& f, double above_feet, double size) {
  const Sprite& box = movement_box(f);
  Sprite* splash = create_object_as<Sprite>(type_id::Randoms, trunc_i32(value(box, M::x)), trunc_i32(value(box, M::y) - above_feet));
  if (splash == nullptr) return;
  f.create_object(splash, level_layer::sprites);
  value(*splash, alt::Randoms::type) = random_type::generator;
  value(*splash, alt::Randoms::Generator::kind) = generator_kind::debris;
  value(*splash, alt::Randoms::Generator::Debris::scale) = size;
}

// zero_player_state with no parameters, around every Gadget selected.
void zero_player_state_around_gadgets(GameFrame& f) {
  f.params.count = 0;
  call_group(f, zero_player_state, {type_id::Gadget});
}

void drowning_extra_damage(GameFrame& f, double& health) {
  if (global_number(f, global_value::challenge_level) == kLethalChallengeLevel) health -= kLethalDrowningDamage;
  if (health <= protagonist_health::full) play_cue(f, kDrowningSound, 0);
}

// One drowning tick for each step of the counter the update has passed, so a long update drowns
// no slower.
void run_drowning(GameFrame& f) {
  double& drown = value(tavik(f), T::drown);
  double& health = value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health);
  while (std::isfinite(drown) && drown >= kFirstDrowningTick) {
    drown -= kDrowningTickEvery;
    health -= kDrowningDamage;
    if (Hashtable* scene = f.scene_variables()) scene->set_double_cached(HT_SLOT(), "toplefthudshake", kHudShake);
    drowning_extra_damage(f, health);
    for_each_instance(f, type_id::Textbox, [](FrameObject& b) {
      if (value(b, alt::Textbox::box_id) == kHealthDisplayBox) value(b, alt::Textbox::link_code) = kHealthFlash;
    });
  }
}

void enter_water(GameFrame& f, const FrameObject& water) {
  if (depth_below(f, water) <= kBodyBelowSurface) return;
  Sprite& box = movement_box(f);
  zero_player_state_around_gadgets(f);
  value(box, M::water) = 1;
  play_cue(f, kSplashSound, box.exact_x, {type_id::Gadget});
  play_animation(tavik(f), "Tread Water");
  spawn_splash(f, kEntrySplashAbove, kLargeSplash);
  value(box, M::swimangle) = kSinkAngle;
  value(box, M::swimangle2) = kSinkAngle;
  value(box, M::swim) = kEntrySwimSpeed;
  value(box, M::swimstart) = 1;
  double& overdrive = value(player_arm(f), alt::PlayerArm::overdrive);
  if (overdrive >= kFullOverdrive) overdrive = kWaterOverdrive;
}

void refill_breath_hud(GameFrame& f) {
  for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
    if (value(p, alt::HudPiece::kind) != hud_piece_kind::follow_marker) return;
    double& shown = value(p, alt::HudPiece::opacity);
    shown = kBreathMeterFull;
    p.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(shown / 100.0 * 255.0), 0, 255));
  });
}

void breathe_at_surface(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& breath = value(tavik(f), T::air);
  if (breath < kGaspBelow) {
    play_cue(f, kBreathSound, box.exact_x, {type_id::Gadget});
    spawn_splash(f, kSurfaceSplashAbove, kSmallSplash);
  }
  breath = kFullBreath;
  refill_breath_hud(f);
}

void jump_out_of_water(GameFrame& f) {
  Sprite& box = movement_box(f);
  zero_player_state_around_gadgets(f);
  value(box, M::water) = 0;
  value(box, M::air) = air_state::rising;
  value(box, M::speed2) = kJumpOutSpeed;
  value(box, M::lockjump) = 1;
  value(control_state(f), alt::ControlState::Play::hold_jump) = kPressConsumed;
  play_cue(f, kSplashSound, box.exact_x, {type_id::Gadget});
  spawn_splash(f, kSurfaceSplashAbove, kLargeSplash);
}

void run_water_surface(GameFrame& f, const FrameObject& water) {
  Sprite& box = movement_box(f);
  if (depth_below(f, water) < kBodyBelowSurface) {  // the head cannot rise above the surface
    value(box, M::y) = water.exact_y + kBodyBelowSurface;
    set_frame_y(box, value(box, M::y));
  }
  const bool at_surface = depth_below(f, water) <= kBodyBelowSurface;
  if (at_surface && value(box, M::stop) == 0 && hold_vertical(f) <= 0 &&
      pressed_now(value(control_state(f), alt::ControlState::Play::hold_jump))) {
    jump_out_of_water(f);
  }
  if (at_surface) breathe_at_surface(f);
  const double aim = value(box, M::swimangle);
  if (at_surface && value(box, M::stop) == 0 && aim >= kTreadFromAngle && aim <= kTreadToAngle) {
    value(box, M::movestate) = movestate::crouch;  // treading water
    play_unless_showing(tavik(f), "Tread Water");  // show_tread_water
  }
}

}  // namespace

void run_water_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  double& breath = value(t, T::air);
  double& slow_breath = global_number(f, global_value::scratch_state);

  // 1-2. Full breath on land (but not in gas); in water no double jump, and the slow-breath items.
  if (v(M::water) != 1 && value(t, T::gas) != 1) breath = kFullBreath;
  if (v(M::water) == 1) {
    if (Hashtable* scene = f.scene_variables()) scene->set_double_cached(HT_SLOT(), "dubjump", 0);
    count_stack_slot_item_call(f, stack_slot_item::slow_breath);
  }

  // 3-5. The breath drains under water, and a cutscene keeps it full.
  if (v(M::water) == 1 && v(M::cutscene) != 1 && challenge_flag(f) == 0) {  // drain_breath
    breath = std::max(breath - (kBreathDrainPerSecond - kSlowBreathRelief * slow_breath) * dt(), 0.0);
  }
  Hashtable* scene = f.scene_variables();
  const bool slowdrown = scene != nullptr && scene->has_cached(HT_SLOT(), "slowdrown");
  if (!slowdrown && v(M::water) == 1 && v(M::cutscene) != 1 && v(M::move1) != special_state::hurt &&
      challenge_flag(f) == 0) {  // drain_breath_by_stroke
    const double cost = static_cast<float>(value(t, T::swimboost) / (kStrokeCostDivisor + kSlowBreathStrokeRelief * slow_breath));
    breath = std::max(breath - cost * dt(), 0.0);
  }
  if (v(M::cutscene) == 1) breath = kFullBreath;

  // 6. Out of breath: drowning.
  double& drown = value(t, T::drown);
  if (breath > 0) {
    drown = 0;
  } else {
    drown += frame_units();
    run_drowning(f);
  }

  // 7-9. Entering the water; in it, held at the surface.
  if (v(M::water) == 0) for_each_water_overlapping_box(f, [&](FrameObject& g) { enter_water(f, g); });
  if (v(M::water) == 1) {
    v(M::movestate) = movestate::normal;
    if (v(M::stop) == 0 && v(M::cutscene) == 1) {
      f.params.count = 0;
      lock_player(f);
    }
    for_each_water_overlapping_box(f, [&](FrameObject& g) { run_water_surface(f, g); });
  }
}
