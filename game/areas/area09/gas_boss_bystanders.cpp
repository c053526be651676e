// The bystanders of the gas boss's room: each N_Usselt coughs and staggers about in the gas,
// follows its hit box, and is held as the boss's shield while he holds it. A bystander that takes
// 100 damage is knocked away (out of the boss's hands when held): it flies off, lands with stars
// over its head, lies stunned and at last sits down for good.

#include "game/areas/area09/gas_boss.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/player/movement_box.h"

namespace gas_boss {

namespace {

namespace U = alt::N_Usselt;
namespace E = alt::Effects;

// The knocked-away bystander's `timer`: just hit, flying, then counting its stun up to 800 and
// seated at 2000.
enum class KnockedStage : int { just_hit = 0, flying = 1, stunned = 2, seated = 2000 };

constexpr double kActsFrom = 150;
// Wandering: a draw in 300 each update; 1 starts or stops a walk, 5 turns about; then a pause.
constexpr int kWanderRange = 300;
constexpr double kToggleWalk = 1, kTurnAbout = 5, kPause = -100;
constexpr int kCoughSpeedRange = 6, kCoughSpeedLeast = 9;
// Held 54 pixels in front of the boss.
constexpr double kHeldAhead = 54;
// Knocked away: up at 550, across at 350 pixels a second; stars 64 above; seated from 800.
constexpr double kKnockRise = -550, kKnockAcross = 350, kStarsOverBystander = 64, kSitFrom = 800;
// The fight's animation list names these same frames, 4 for "Stills" and 3 for "Sit", so change
// both places together.
constexpr int kStillsFrame = 4, kSitFrame = 3;
constexpr float kSitSpeed = 7;
constexpr double kLandingShake = 6, kLandingShakeStrength = 12;
// The health: above 1000 untouched; a hit to 1000 or below knocks it away at 500.
constexpr double kUntouched = 1000, kKnockedHealth = 500, kShrunkHeight = 8, kKnockHitStop = 8;
// Goes into the boss's `totalgone`, which the dispatch counts down by `frame_units()`.
constexpr double kReleasedGone = 1001;

// Matches on the sprite's identity, stored in the box's `variable` when the box was made. Gives
// null once the bystander is destroyed, so callers must test it.
FrameObject* bystander_of(GameFrame& f, const FrameObject& box) {
  const double identity = value(box, N::variable);
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::N_Usselt, [&](FrameObject& u) {
    if (found == nullptr && !u.is_destroyed() && u.get_identity_value() == identity) found = &u;
  });
  return found;
}

// Restarts only on a change: callers ask for the same animation on every update, and restarting
// each time would hold it at its start.
void show(Sprite& u, const char* animation) {
  if (u.animation_is(animation)) return;
  u.set_animation(animation);
  u.restart_animation();
}

// A box pushed into a wall goes back to its last free x.
void push_back_from_walls(GameFrame& f, FrameObject& box) {
  // Callers move the box first, then call this. A free spot is stored in `x`; in a wall `x` keeps
  // the earlier value, and the next line returns the box to it.
  if (!player::overlaps_solid(f, box)) value(box, N::x) = box.exact_x;
  box.set_position(round_half_up(value(box, N::x)), box.exact_y);
}

void wander(FrameObject& box, FrameObject& u) {
  // A negative timer is a pause still running. Otherwise the timer holds the last draw,
  // overwritten here on each update.
  if (value(u, U::state) != bystander_state::free || value(u, U::timer) < 0) return;
  value(u, U::timer) = random_int(kWanderRange);
  if (value(u, U::timer) == kToggleWalk) {
    value(u, U::state) = bystander_state::free;
    value(u, U::timer) = kPause;
    // Relies on `moving` being 0 or 1: 1 - 0 starts the walk, 1 - 1 stops it.
    value(box, N::moving) = 1 - value(box, N::moving);
  }
  if (value(u, U::timer) == kTurnAbout) {
    value(u, U::state) = bystander_state::free;
    value(u, U::timer) = kPause;
    value(box, N::direction) = -value(box, N::direction);
  }
}

void cough(FrameObject& box, Sprite& u) {
  if (value(box, N::moving) == 0 && !u.animation_is("Gas")) {
    u.set_animation("Gas");
    u.restart_animation();
    // Drawn once, when the cough starts, so bystanders standing together need not cough in step.
    u.set_animation_speed(static_cast<float>(random_int(kCoughSpeedRange) + kCoughSpeedLeast));
  }
  if (value(box, N::moving) == 1) show(u, "Gas Walk");
}

void held(GameFrame& f, FrameObject& box, Sprite& u) {
  value(box, N::moving) = 0;
  if (FrameObject* body = first_of(f, type_id::N_Trastel)) {
    // The sign of the boss's width is the way he faces. With him at x 1000, the box goes to 1054
    // when the width is positive and to 946 when it is negative.
    value(box, N::direction) = sign(sprite_of(*body).get_width());
    box.set_position(body->exact_x + value(box, N::direction) * kHeldAhead, box.exact_y);
  }
  each_body(f, [&](Sprite& b) { b.move_behind(u); });
  push_back_from_walls(f, box);
  // The boss has let go without a knock, so the bystander returns to wandering. "Grabbed" still
  // shows for this update; `cough` replaces it on the next.
  if (!behaviour_is(f, Behaviour::holding)) {
    value(u, U::state) = bystander_state::free;
    value(u, U::timer) = 0;
  }
  show(u, "Grabbed");
}

bool stage_is(const FrameObject& u, KnockedStage s) { return value(u, U::timer) == static_cast<int>(s); }

void land(GameFrame& f, FrameObject& box, Sprite& u) {
  value(u, U::timer) = static_cast<int>(KnockedStage::stunned);
  if (Sprite* stars = make_effect(f, box.exact_x, box.exact_y - kStarsOverBystander, level_layer::front)) {
    value(*stars, E::type) = effect_kind::npc_attached_mark;
    // The box's `id` ties the stars to this bystander, so that sitting down removes these stars
    // and leaves the others'.
    value(*stars, E::variable2) = value(box, N::id);
    stars->set_animation("Stars");
    stars->move_behind(u);
  }
  play_sound_call(f, sound_id::dizzy, 2, u.exact_x, -3, {type_id::NPC, type_id::N_Usselt});
  play_sound_call(f, sound_id::crumble, 1, u.exact_x, 0, {type_id::NPC, type_id::N_Usselt});
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::shake) = kLandingShake;
    value(*scroll, alt::Scroll::shakevel) = kLandingShakeStrength;
  }
  u.set_animation("Stills");
  u.force_frame(kStillsFrame);
}

void knocked_away(GameFrame& f, FrameObject& box, Sprite& u) {
  // Tested before `just_hit`, so the update that launches the bystander doesn't also move it
  // across.
  if (stage_is(u, KnockedStage::flying)) {
    box.set_position(box.exact_x - kKnockAcross * dt() * value(box, N::direction), box.exact_y);
    push_back_from_walls(f, box);
    if (value(box, N::air) == air_state::grounded) land(f, box, u);
  }
  if (stage_is(u, KnockedStage::just_hit)) {
    value(box, N::moving) = 0;
    value(box, N::speed2) = kKnockRise;
    value(box, N::air) = air_state::rising;
    // Faces the protagonist, and the flight goes against `direction`. With her at 900 and the box
    // at 1000 this is -1, so x grows by 350 a second, away from her.
    value(box, N::direction) = sign(mother(f).exact_x - box.exact_x);
    value(u, U::timer) = static_cast<int>(KnockedStage::flying);
    u.set_animation("Knock Flip");
    u.restart_animation();
  }
  const double t = value(u, U::timer);
  // From 2 the timer counts up to 800, then jumps to 2000, where this test ends every later
  // update: the bystander stays seated.
  if (t < static_cast<int>(KnockedStage::stunned) || t >= static_cast<int>(KnockedStage::seated)) return;
  value(u, U::timer) += frame_units();
  if (value(u, U::timer) < kSitFrom) return;
  value(u, U::timer) = static_cast<int>(KnockedStage::seated);
  u.set_animation("Sit");
  u.force_frame(kSitFrame);
  u.resume_animation();
  u.set_animation_speed(kSitSpeed);
  const double id = value(box, N::id);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) == effect_kind::npc_attached_mark && value(e, E::variable2) == id) e.destroy();
  });
}

void knock_bystander_free(GameFrame& f, FrameObject& u) {
  if (value(u, U::state) == bystander_state::held && behaviour_is(f, Behaviour::holding)) {
    {
      // The block ends the guard right after the reset. The keys below are set after it, so the
      // reset can't overwrite them.
      SelectionGuard lists(f, {type_id::NPC, type_id::N_Usselt}, SelectionStart::select_all);
      gas_boss_reset_moves(f);
    }
    set(f, Key::behave2, 0);
    set(f, Key::totalgone, kReleasedGone);
    const double floor = get(f, Key::floor);
    if (floor == 2 || floor == 3) set(f, Key::move1, 1);
  }
  value(u, U::state) = bystander_state::knocked_away;
  // Also drops any wander pause or draw left in the timer, which would otherwise be read as a
  // knock stage.
  value(u, U::timer) = static_cast<int>(KnockedStage::just_hit);
}

}  // namespace

void update_bystander(GameFrame& f, FrameObject& box) {
  FrameObject* found = bystander_of(f, box);
  // `update_bystander_body` has no such wait: a knock taken earlier is kept in `state` and plays
  // once the clock reaches 150.
  if (found == nullptr || get(f, Key::starting) < kActsFrom) return;
  Sprite& u = sprite_of(*found);
  // Stops at exactly 0, from which a free bystander may draw again.
  if (value(u, U::timer) < 0) {
    value(u, U::timer) += frame_units();
    if (value(u, U::timer) > 0) value(u, U::timer) = 0;
  }
  wander(box, u);
  if (value(u, U::state) == bystander_state::free) cough(box, u);
  if (value(u, U::state) == bystander_state::held) held(f, box, u);
  if (value(u, U::state) == bystander_state::knocked_away) knocked_away(f, box, u);
}

void update_bystander_body(GameFrame& f, FrameObject& box) {
  FrameObject* found = bystander_of(f, box);
  if (found == nullptr) return;
  Sprite& u = sprite_of(*found);
  u.color = Color{255, 255, 255, u.color.a};
  // Restores the full height on each call; the last line of this function shrinks it again after a
  // knock.
  sprite_of(box).set_height(static_cast<float>(value(box, N::height)));
  // A zero direction would give the sprite no width below and stop the knocked flight from moving
  // across.
  if (value(box, N::direction) == 0) value(box, N::direction) = 1;
  box.set_position(round_half_up(value(box, N::x)), round_half_up(value(box, N::y)));
  u.set_position(box.exact_x, box.exact_y);
  // Twice the image's width, mirrored by sign: an image 40 wide becomes 80 or -80.
  u.set_width(static_cast<float>(u.image_width() * 2.0 * value(box, N::direction)));
  if (npc_hurt(box)) {
    // Shakes the sprite around the box without moving the box. The position set above starts
    // afresh each time, so the shaking doesn't add up.
    jitter_body(u, box.exact_x, box.exact_y, kHurtShakeReach);
    u.color = Color{255, 0, 0, u.color.a};
    f.story_flags()->set_int_if_absent_cached(HT_SLOT(), "shot_a_usselt", 0);
  }
  const double health = value(box, N::health);
  if (health > kUntouched) text(box, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  // From 1100, a hit of 60 leaves 1040 and nothing happens; a hit of 100 leaves 1000 and knocks it
  // away. Health then becomes 500, outside this range, so the knock happens once.
  if (health > kKnockedHealth && health <= kUntouched) {
    value(box, N::health) = kKnockedHealth;
    text(box, N::weakmulti) = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
    global_number(f, global_value::hit_stop_timer) = kKnockHitStop;
    play_sound_call(f, sound_id::crumble, 0.6, box.exact_x, -2, {type_id::NPC, type_id::N_Usselt});
    knock_bystander_free(f, u);
  }
  // Reads the health again instead of the copy above, so the box shrinks in the same call as the
  // knock.
  if (value(box, N::health) < kUntouched) sprite_of(box).set_height(static_cast<float>(kShrunkHeight));
}

}  // namespace gas_boss
