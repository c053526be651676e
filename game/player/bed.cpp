// Resting in a bed (special state 16): the interaction press at a bed zone (TriggerZone kind 3)
// lays the protagonist down ("Bed"), a black fader covers the view, health is refilled and the
// gun's heat cleared (and at the top challenge level the stack slots recharged), the fader lifts
// and the protagonist gets up when "Bed" reaches frame 19.
//
// The timed steps of the rest fire once, when the state clock first passes their start, so that a
// long update that steps the clock past a five-tick window still fades, refills and gets the
// protagonist up (the getting up resumes the animation whose frame 19 ends the state).

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// The rest's sounds: lying down, the creak of frame 6, the two refills, the landing.
constexpr SoundCue kLieDown{sound_id::jump, 2.2, 0};
constexpr SoundCue kCreak{sound_id::thump, 1.8, -2};
constexpr SoundCue kFirstRefill{sound_id::pickup_chime, 1, -2};
constexpr SoundCue kSecondRefill{sound_id::pickup_chime, 1.2, -2};
constexpr SoundCue kGetUp{sound_id::landing, 1.25, 0};
// "Bed": the creak on frame 6, lying still on 9, up again on 19.
constexpr int kCreakFrame = 6, kLyingFrame = 9, kUpFrame = 19;
// The rest's clock: the creak and lying still in their windows; then the timed steps, each a
// window whose end the clock jumps to.
constexpr double kCreakUntil = 30, kLieStillUntil = 50;
struct TimedStep {
  double after, until;
};
constexpr TimedStep kFaderStep{60, 65}, kFirstRefillStep{90, 95}, kSecondRefillStep{100, 105},
    kFadeOutStep{110, 115}, kGetUpStep{160, 165};
// The fader fades out at this many opacity points per second.
constexpr double kFaderFadeOut = 400;
// Three puffs of smoke from around the feet.
constexpr int kSmokePuffs = 3;
constexpr double kSmokeLeft = 32, kSmokeAbove = 48;
constexpr int kSmokeSpread = 65;
constexpr double kSmokeSpeed = 50;
constexpr int kSmokeSpeedSpread = 50;
constexpr double kSmokeUp = 270;
// A bed's second token above 0 lays the protagonist facing left.
constexpr int kFacingToken = 2;

// The timed steps already taken in this rest (one bit each).
struct BedRestSteps {
  unsigned taken = 0;
};

// A timed step fires once, when the clock first passes its start; at 60 updates a second that is
// inside its window, where the clock jumps to the window's end.
bool take_step(GameFrame& f, double& clock, const TimedStep& step, unsigned bit) {
  unsigned& taken = f.state<BedRestSteps>().taken;
  if ((taken & bit) != 0 || clock <= step.after) return false;
  taken |= bit;
  if (clock < step.until) clock = step.until;
  return true;
}

void face_bed_direction(GameFrame& f, const FrameObject& zone) {
  if (string_to_int(get_token_default(text(zone, alt::TriggerZone::record), kFacingToken)) > 0) {
    value(movement_box(f), M::direction) = -1;
  }
}

void enter_bed(GameFrame& f, FrameObject& zone) {
  Sprite& box = movement_box(f);
  if (!stands_at_foot(box, zone, sprite_of(zone).get_width() * 0.5)) return;
  f.params.count = 0;
  lock_player(f);
  value(box, M::invincible) = -500;
  value(box, M::move1) = special_state::bed_rest;
  value(box, M::direction) = 1;
  value(box, M::speed) = 0;
  value(box, M::cutscene) = 1;
  play_animation(tavik(f), "Bed");
  value(box, M::x) = zone.exact_x;
  face_bed_direction(f, zone);
  f.state<BedRestSteps>() = {};
}

void spawn_bed_smoke(GameFrame& f) {
  const Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  for (int i = 0; i < kSmokePuffs; ++i) {
    const double r = random_int(kSmokeSpread);
    Sprite* smoke = make_effect(f, box.exact_x - kSmokeLeft + r, box.exact_y - kSmokeAbove, level_layer::sprites);
    smoke->set_animation("Smoke 1");
    value(*smoke, alt::Effects::movespeed) = kSmokeSpeed + random_int(kSmokeSpeedSpread);
    value(*smoke, alt::Effects::movedir) = kSmokeUp;
    smoke->move_behind(t);
  }
}

void fade_out_rest_fader(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::view_fade_overlay) value(e, alt::Effects::subopacity) = kFaderFadeOut;
  });
}

void refill(GameFrame& f, const SoundCue& cue) {
  play_cue(f, cue, 0);
  value(player_arm(f), alt::PlayerArm::heat) = 0;
  player_health(f) = protagonist_health::full;
}

void bed_rest_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  double& clock = value(box, M::move2);
  if (clock == 0) play_cue(f, kLieDown, box.exact_x);
  if (clock > 0 && clock < kCreakUntil && t.get_frame() == kCreakFrame) {
    play_cue(f, kCreak, box.exact_x);
    clock = kCreakUntil;
    spawn_bed_smoke(f);
  }
  if (clock > kCreakUntil && clock < kLieStillUntil && t.get_frame() == kLyingFrame) {
    clock = kLieStillUntil;
    t.force_frame(kLyingFrame);
  }
  if (take_step(f, clock, kFaderStep, 1)) {
    Sprite* fader = make_effect(f, 0, 0, level_layer::hud);
    value(*fader, alt::Effects::type) = effect_kind::view_fade_overlay;
    fader->color = Color{0, 0, 0, 0};
  }
  if (take_step(f, clock, kFirstRefillStep, 2)) {
    refill(f, kFirstRefill);
    recharge_stack_slots(f);
  }
  if (take_step(f, clock, kSecondRefillStep, 4)) refill(f, kSecondRefill);
  if (take_step(f, clock, kFadeOutStep, 8)) fade_out_rest_fader(f);
  if (take_step(f, clock, kGetUpStep, 16)) {
    t.resume_animation();
    fade_out_rest_fader(f);
  }
  if (clock > kGetUpStep.until && t.get_frame() == kUpFrame) {
    f.params.count = 0;
    unlock_player(f);
    for (alt::ValueSlot slot : {M::cutscene, M::invincible, M::move1, M::move2}) value(box, slot) = 0;
    play_animation(t, "Land");
    play_cue(f, kGetUp, box.exact_x);
  }
}

}  // namespace

void run_bed_group(GameFrame& f) {
  if (interaction_pressed(f) && free_to_interact(movement_box(f))) {
    for_each_where(
        f, type_id::TriggerZone, SelectionStart::select_all,
        [](FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::bed; },
        [&](FrameObject& z) { enter_bed(f, z); });
  }
  if (value(movement_box(f), M::move1) == special_state::bed_rest) bed_rest_state(f);
}
