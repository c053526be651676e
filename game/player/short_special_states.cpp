// Short special states that rooms, hazards and scenes put the protagonist in: scared at a scare
// zone (40), shocked (50), balancing (51), the dress (53), and the stack slots refilled while
// meditating.
//
// A scare ends when the scare effects have grown to twice their image width, which starts the
// room's cutscene; an effect that lands exactly on twice its width starts it too (it would never
// grow again). A scare zone in a room without scare effects gives the protagonist back at once
// and says so in the log.

#include <algorithm>

#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// --- scared ---

// A scare zone's tenth token widens it on each side.
constexpr int kScareMarginToken = 10;
// The scare effects grow at 2000 pixels a second up to twice their image width; then the view
// shakes and cutscene 1 starts.
constexpr double kScareGrowth = 2000, kScareWidest = 2;
constexpr double kScareShake = 8;
constexpr double kScareCutscene = 1, kScareCutsceneFlag = 0;

// Both values must match, so other effects of the same type are left alone. The presence check,
// the growth and the finish in scared_state share this test and therefore work on the same set.
bool is_scare_effect(const FrameObject& e) {
  return value(e, alt::Effects::type) == effect_kind::exhaust_bursts && value(e, alt::Effects::cutscene) == effect_mark::third_piece;
}
// The limit is relative to each effect's own image: a 120 pixel wide image stops at 240.
double widest(const Sprite& s) { return kScareWidest * s.image_width(); }

// --- shocked ---

constexpr double kShockTakenAt = 10, kShortestShock = 100;
constexpr SoundCue kZap{sound_id::crumble, 1.5, -3}, kBuzz{sound_id::buzz, 0.75, -3}, kCrackle{sound_id::electric, 1.2, -3};
constexpr double kFlashAbove = 48;
constexpr const char* kShockFlash = "AnimFrame,76,#Opacity,400,#SubOpacity,2000,Back";
constexpr double kShockHitStop = 8, kShockShake = 30, kFlickerShake = 2;
// A spark every 0.1 s around the body: up to 20 pixels either side, up to 95 above the feet.
constexpr double kSparkEvery = 0.1;
constexpr double kSparkLeft = 20;
constexpr int kSparkSpread = 41, kSparkRise = 96;
constexpr double kSparkOpacity = 200, kSparkFade = 2000;
constexpr int kSparkFirstFrame = 68;
// The division turns a draw of 0 to 32767 into 0, 1 or 2: 10922 gives 0, 10923 gives 1 and 32767
// gives 2. Added to the first frame, that picks frame 68, 69 or 70.
constexpr int kRawDraw = 32768, kSparkFramesDivisor = 10923;
constexpr int kQuarterTurns = 4;
constexpr double kQuarterTurn = 90;
// The blue flicker: blue for half of every 5 ticks.
constexpr double kFlickerHalf = 2.5, kFlickerCycle = 5;
constexpr uint8_t kShockR = 14, kShockG = 134, kShockB = 254;
constexpr uint8_t kFullChannel = 255;
constexpr double kAfterShockInvincible = 97;

// --- balance and the dress ---

constexpr double kBalanceTakenAt = 10;
constexpr int kDressStartFrame = 4;
constexpr double kDressWalkSpeed = 75;
constexpr float kDressWalkAnimationSpeed = 8;
constexpr SoundCue kDressStepFront{sound_id::dress_step, 1, 1}, kDressStepBack{sound_id::dress_step, 0.9, 1};
constexpr int kDressStepFrontFrame = 2, kDressStepBackFrame = 6;

// --- meditation ---

constexpr double kFirstQuadAfter = 1.4, kQuadEvery = 1.2;

// Timing memory that has to outlast a single update, so it is kept in the frame's state store. The
// two footsteps have separate memos, so one foot's run does not affect the other's.
struct ShortStatesMemos {
  EverySecondsMemo shock_sparks;
  PassMemo dress_step_front;
  PassMemo dress_step_back;
};
ShortStatesMemos& memos(GameFrame& f) { return f.state<ShortStatesMemos>(); }

// Common ending of the scared, shocked and balance states. Both groups are called directly instead
// of through call_group, so the parameter count is set to 0 by hand before each of them.
void release(GameFrame& f) {
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  unlock_player(f);
}

// The four draws are taken in a fixed order: rise, across, frame, turns. Reordering them would
// give a different spark for the same random sequence.
void spawn_shock_spark(GameFrame& f) {
  const Sprite& box = movement_box(f);
  const int rise = random_int(kSparkRise);
  const int across = random_int(kSparkSpread);
  const int frame = kSparkFirstFrame + random_int(kRawDraw) / kSparkFramesDivisor;
  const int turns = random_int(kQuarterTurns);
  Sprite* spark = make_effect(f, box.exact_x - kSparkLeft + across, box.exact_y - rise, level_layer::front);
  value(*spark, alt::Effects::opacity) = kSparkOpacity;
  value(*spark, alt::Effects::subopacity) = kSparkFade;
  spark->force_frame(frame);
  spark->set_angle(static_cast<float>(kQuarterTurn * turns));
}

}  // namespace

void scare_zone_trigger(GameFrame& f) {
  if (!interaction_pressed(f)) return;
  FrameObject* zone = nullptr;
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    // The null check keeps the first scare zone the iteration reaches; later ones do not replace
    // it.
    if (zone == nullptr && value(z, alt::TriggerZone::kind) == trigger_zone_kind::scare_zone) zone = &z;
  });
  if (zone == nullptr) return;
  // The margin is added to half the zone's width: a zone 100 pixels wide with a margin of 20 gives
  // a reach of 70.
  const int margin = string_to_int(get_token_default(text(*zone, alt::TriggerZone::record), kScareMarginToken));
  if (!stands_at_foot(movement_box(f), *zone, margin + sprite_of(*zone).get_width() / 2)) return;
  call_group(f, zero_player_state, {type_id::TriggerZone});
  call_group(f, lock_player, {type_id::TriggerZone});
  // Written after the reset and the lock, so neither call can overwrite the new state.
  box_value(f, M::move1) = special_state::scared;
}

void scared_state(GameFrame& f) {
  if (box_value(f, M::move2) == 0) play_animation(tavik(f), "Scared");
  // Without this exit the growth step below would find nothing to grow and return on every update,
  // leaving the protagonist locked in the scare.
  if (count_where(f, type_id::Effects, SelectionStart::select_all, is_scare_effect) == 0) {
    log_write_string("Scare zone without scare effects: the protagonist is given back\n");
    release(f);
    return;
  }
  // Scaled by the update's duration: at 60 updates a second an effect gains about 33.3 pixels each
  // time. One that starts at 120 with a limit of 240 passes 153.3, 186.7 and 220, then reaches
  // 253.3 on the fourth update and is cut back to 240.
  const double growth = kScareGrowth * dt();
  const int grew = for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return is_scare_effect(e) && sprite_of(e).get_width() < widest(sprite_of(e)); },
      [growth](FrameObject& e) {
        Sprite& s = sprite_of(e);
        s.set_width(static_cast<float>(s.get_width() + growth));
      });
  // Once no effect is below its limit, later updates stop here, so the shake and the cutscene are
  // not requested again.
  if (grew == 0) return;
  const int full = for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return is_scare_effect(e) && sprite_of(e).get_width() >= widest(sprite_of(e)); },
      [](FrameObject& e) { sprite_of(e).set_width(static_cast<float>(widest(sprite_of(e)))); });
  if (full == 0) return;
  shake_view(f, kScareShake);
  // The protagonist is not released on this path; the hold is still in place when the cutscene is
  // requested.
  start_cutscene_call_flag(f, kScareCutscene, kScareCutsceneFlag, {type_id::Effects});
}

// Expects move2 below 10 on entry, and move3 may already hold the end time. This function does not
// count move2 or move4 up itself; both have to advance between calls.
void shocked_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  if (box_value(f, M::move2) < kShockTakenAt) {
    // Jumping to 10 marks the start as done, so the block runs once per shock. Since the end time
    // is raised to at least 100, a shock lasts at least 90 units of this clock; an end time of 150
    // gives 140.
    box_value(f, M::move2) = kShockTakenAt;
    for (alt::ValueSlot slot : {M::speed, M::speed2, M::multiy}) box_value(f, slot) = 0;
    for (const SoundCue& cue : {kZap, kBuzz, kCrackle}) play_cue(f, cue, box.exact_x);
    spawn_effect_call(f, "Sprites", box.exact_x, box.exact_y - kFlashAbove, kShockFlash);
    play_animation(t, "Shocked");
    global_number(f, global_value::hit_stop_timer) = kShockHitStop;
    shake_view(f, kShockShake);
    if (box_value(f, M::move3) < kShortestShock) box_value(f, M::move3) = kShortestShock;
  }
  if (memos(f).shock_sparks.due(f.total_time, kSparkEvery)) spawn_shock_spark(f);
  if (box_value(f, M::move4) >= kFlickerHalf) set_colour_keeping_alpha(t, kShockR, kShockG, kShockB);
  if (box_value(f, M::move4) >= kFlickerCycle) {
    // Subtracting the cycle instead of zeroing keeps the remainder: 5.3 becomes 0.3, so the
    // flicker does not drift with the update rate.
    box_value(f, M::move4) -= kFlickerCycle;
    shake_view(f, kFlickerShake);
  }
  if (box_value(f, M::move2) >= box_value(f, M::move3)) {
    // The shock can end during the blue half of the flicker, so full colour is put back before
    // control returns. The sprite's opacity is left as it is.
    set_colour_keeping_alpha(t, kFullChannel, kFullChannel, kFullChannel);
    box_value(f, M::invincible) = kAfterShockInvincible;
    release(f);
  }
}

// The clock starts at 10 and runs to move3, so a move3 of 70 gives 60 units of balancing. There is
// no minimum here: with 10 or less, the state starts and ends in the same call.
void balance_state(GameFrame& f) {
  Sprite& t = tavik(f);
  if (box_value(f, M::move2) < kBalanceTakenAt) {
    box_value(f, M::move2) = kBalanceTakenAt;
    box_value(f, M::speed) = 0;
    box_value(f, M::speed2) = 0;
    play_animation(t, "Balance");
  }
  if (box_value(f, M::move2) >= box_value(f, M::move3)) {
    play_animation(t, "Idle");
    release(f);
  }
}

// An animation frame stays up for several updates, and the run check limits it to one sound per
// showing. The animation's name is not tested, so call this only while the dress walk is playing.
void dress_walk_footsteps(GameFrame& f) {
  const Sprite& t = tavik(f);
  const double x = movement_box(f).exact_x;
  const int frame = t.get_frame();
  ShortStatesMemos& m = memos(f);
  if (frame == kDressStepFrontFrame && m.dress_step_front.starts_run(f.frame_counter)) play_cue(f, kDressStepFront, x);
  if (frame == kDressStepBackFrame && m.dress_step_back.starts_run(f.frame_counter)) play_cue(f, kDressStepBack, x);
}

// Works in two phases held in move3. At 0 it waits for frame 4 of the animation already showing,
// then locks the protagonist and sets 1. From then on, while grounded, it reads the held direction
// itself and moves the box directly.
void dress_state(GameFrame& f) {
  Sprite& t = tavik(f);
  if (box_value(f, M::move3) == 0 && t.get_frame() == kDressStartFrame) {
    box_value(f, M::move3) = 1;
    f.params.count = 0;
    lock_player(f);
    play_animation(t, "Dress");
  }
  if (box_value(f, M::move3) != 1 || box_value(f, M::air) != air_state::grounded) return;
  const double held = hold_horizontal(f);
  if (held == 0) {
    play_unless_showing(t, "Dress");
    return;
  }
  box_value(f, M::direction) = sign(held);
  // At 60 updates a second this is 1.25 pixels per update.
  box_value(f, M::x) += box_value(f, M::direction) * kDressWalkSpeed * dt();
  // Switching only when needed lets the walk play on; restarting it on every update would hold it
  // at its beginning.
  if (!t.animation_is("Dress Walk")) {
    t.set_animation("Dress Walk");
    t.set_animation_speed(kDressWalkAnimationSpeed);
    t.restart_animation();
  }
}

void meditation_stack_refill(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  scene->set_double_if_absent_cached(HT_SLOT(), "meditating_tavik", 0);
  scene->add_double_cached(HT_SLOT(), "meditating_tavik", dt());
  if (scene->get_number_cached(HT_SLOT(), "meditating_tavik") < kFirstQuadAfter ||
      story->get_number_cached(HT_SLOT(), "stackactive") >= story->get_number_cached(HT_SLOT(), "stackslots")) {
    return;
  }
  // Taking off 1.2 instead of clearing makes later drops come sooner than the first: 1.4 leaves
  // 0.2, which needs another 1.2 seconds to reach 1.4. Drops therefore fall at about 1.4, 2.6 and
  // 3.8 seconds while slots remain to be filled.
  scene->sub_double_cached(HT_SLOT(), "meditating_tavik", kQuadEvery);
  const Sprite& box = movement_box(f);
  // The drop's result variable: a refusal left in it by an earlier call would refuse this one.
  global_number(f, global_value::scratch_counter) = 0;
  // The box's y is at the feet, so half its height is subtracted to drop the quad at the middle of
  // the body.
  drop_quads_call(f, box.exact_x, box.exact_y - box.get_height() / 2, 1);
}
