// The goo spitter (kind 28): a floating eye that circles an anchor on an ellipse while the anchor
// travels a path of waypoint gadgets, speeding out of each waypoint and slowing into the next. The
// "Eye" variant cannot be hurt while it is open and spits blue goo; light closes it (blinded): it
// stops and can be hurt. Touching any eye hurts. Its NPC box holds the logic; its body, a
// GooSpitterBody, is drawn on the box and keeps the orbit and the path.
//
// The body's eye is open or blinded (its blinded timer above 0); each pass runs what every eye
// shares (speed, orbit, path, sounds), then the state's step.

#include <cmath>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace G = alt::GooSpitterBody;

// Never stored: eye_state works it out from the blinded timer on each pass, so setting that timer
// is what changes the state.
enum class GooEyeState : int { open = 0, blinded = 1 };
enum class GooVariant : int { plain = 0, eye = 1 };
enum class PathPhase : int { accelerating = 0, approaching = 1 };

// Damage lists matched by position. The Eye variant starts on kEyeClosedTight, gets
// kBlindedWeaknesses on each blinded pass and kReopenedWeaknesses when it opens again; the first
// list stays with the plain variant.
const std::string kWeaknesses = "1,1,1,1,1,1,60,1,1,1,1";
const std::string kEyeClosedTight = "0,0,0,0,0,0,0,0,0,0,0";
const std::string kBlindedWeaknesses = "1,1,1,1,1,1,60,1,1,1";
const std::string kReopenedWeaknesses = "0,0,0,0,0,0,0,0,0,0";
constexpr double kSize = 96, kContactSize = 64, kSpitterHealth = 30, kEyeHealth = 60, kQuads = 4;
// The blinded frame is also the second flap frame, so a closed eye keeps meeting the frame test in
// goo_spitter_flap_sounds.
constexpr int kSpitterBoxFrame = 2, kBlindFrame = 8, kFlapFrame1 = 1, kFlapFrame2 = 8;
constexpr double kSpitterTouchDamage = 10, kContactCooldown = 20, kBlindTicks = 20;
constexpr int kHitBoxSize = 8;
constexpr int kSpeedBase = 11, kSpeedRange = 5;
// Full angular speed in half a second; the path's top speed in 0.4 s, then 10 times the distance.
constexpr double kSpinRate = 2, kPathRate = 2.5, kApproachRate = 10, kApproachNudge = 20;
// Sounds fall off a decibel every 25 pixels from the view's middle, and never louder than -20.
constexpr double kVolumeFalloff = 25, kLoudest = -20;
constexpr double kFlapPitch = 1.2;
constexpr int kFlapPitchSteps = 200;
constexpr double kFlapPitchStep = 0.001;
// Fire every 90 to 110 counted ticks (70 to 90 more at a challenge level).
constexpr double kFireAt = 100, kFireBack = 90, kChallengeBack = 70;
constexpr int kFireRange = 21;
constexpr double kGooDrop = 28, kPuffDrop = 14;
constexpr double kBlindPitch = 4, kBlindVolume = -5;
constexpr int kSmallShake = 2;

// Data tokens: string_to_int of token n, 0 when missing or not a number.
double data_token(const FrameObject& n, int k) { return string_to_int(get_token_default(text(n, N::data), k)); }

GooEyeState eye_state(const FrameObject& b) {
  return v(b, G::blinded_timer) > 0 ? GooEyeState::blinded : GooEyeState::open;
}
bool is_eye(const FrameObject& b) { return v(b, G::variant) == as_number(GooVariant::eye); }
// Keeps the heading and the distance left, so the eye later picks up speed again towards the same
// waypoint.
void stop_moving(FrameObject& b) {
  v(b, G::angular_speed) = 0;
  v(b, G::path_speed) = 0;
  set_state(v(b, G::speed_phase), PathPhase::accelerating);
}

// --- set-up ---

void goo_spitter_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& b = make_owner_body(f, n, type_id::GooSpitterBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  b.move_to_back();
  // A missing token reads as 0: path id 0 switches off all the path steps, and two zero radii
  // leave the eye sitting on its anchor.
  v(b, G::target_angular_speed) = data_token(n, 2);
  v(b, G::path_id) = data_token(n, 3);
  v(b, G::radius_x) = data_token(n, 4);
  v(b, G::radius_y) = data_token(n, 5);
  v(b, G::top_path_speed) = data_token(n, 6);
  // A new eye starts at full angular speed; the spin-up in goo_spitter_update matters only after
  // stop_moving.
  v(b, G::angular_speed) = v(b, G::target_angular_speed);
  v(b, G::variant) = value(n, N::variable);
  // The anchor starts where the box was placed, so the first orbit step moves the box off that
  // spot by the ellipse's radii.
  v(b, G::anchor_x) = n.exact_x;
  v(b, G::anchor_y) = n.exact_y;
  v(b, G::index_step) = 1;
  Sprite& box = sprite_of(n);
  box.force_frame(kSpitterBoxFrame);
  box.stop_animation();
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  box.set_width(static_cast<float>(kSize));
  box.set_height(static_cast<float>(kSize));
  value(n, N::maxhealth) = kSpitterHealth;
  value(n, N::health) = kSpitterHealth;
  value(n, N::enabled) = 0;
  value(n, N::vulnerable) = 1;
  value(n, N::deathstyle) = 1;
  value(n, N::usurper) = 1;
  value(n, N::stompable) = 1;
  value(n, N::seeme) = 1;
  value(n, N::quads) = kQuads;
  text(n, N::weaknesses) = kWeaknesses;
  // These lines override the shared values set just above, so they have to stay after them.
  if (is_eye(b)) {
    b.set_animation("Eye");
    value(n, N::light) = 1;
    value(n, N::health) = kEyeHealth;
    value(n, N::maxhealth) = kEyeHealth;
    value(n, N::seeme) = 0;
    text(n, N::weaknesses) = kEyeClosedTight;
  }
  // Gives an animation speed from 11 to 15, so eyes in one room need not flap in step.
  b.set_animation_speed(static_cast<float>(kSpeedBase + random_int(kSpeedRange)));
}

// --- the path ---

bool on_path(const FrameObject& g, double path) {
  return value(g, alt::Gadget::kind) == gadget_kind::waypoint && value(g, alt::Gadget::Waypoint::path_id) == path;
}
// Returns the first gadget on the path with this index, so a duplicate index is ignored, and null
// when there is none.
FrameObject* waypoint_at(GameFrame& f, double path, double index) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (found == nullptr && on_path(g, path) && value(g, alt::Gadget::Waypoint::index) == index) found = &g;
  });
  return found;
}

// Both phases can run in one pass: the pass that reaches top speed already brakes if the waypoint
// is near. With a top speed of 100 the anchor gains 250 a second and slows once less than 10
// pixels are left.
void goo_spitter_move_anchor(FrameObject& b) {
  const double top = v(b, G::top_path_speed);
  if (state_is(v(b, G::speed_phase), PathPhase::accelerating)) {
    v(b, G::path_speed) += top * kPathRate * dt();
    if (v(b, G::path_speed) >= top) set_state(v(b, G::speed_phase), PathPhase::approaching);
  }
  if (state_is(v(b, G::speed_phase), PathPhase::approaching)) {
    v(b, G::path_speed) = std::min(v(b, G::distance_left) * kApproachRate, top);
    // Without the nudge the speed would shrink along with the distance and the anchor would never
    // quite arrive. At 5 pixels left and a top speed of 100 it moves at 50 + 20 = 70. Just below
    // the top speed the nudge can lift it slightly over.
    if (v(b, G::path_speed) < top) v(b, G::path_speed) += kApproachNudge;
  }
  v(b, G::anchor_x) += dt() * v(b, G::path_speed) * cos_deg(v(b, G::heading));
  v(b, G::anchor_y) += dt() * v(b, G::path_speed) * sin_deg(v(b, G::heading));
  v(b, G::distance_left) -= dt() * v(b, G::path_speed);
}

void goo_spitter_aim_waypoint(FrameObject& b, FrameObject& n, FrameObject& g) {
  // Works in degrees, from the anchor to the waypoint, with both positions cut to whole pixels.
  v(b, G::heading) = std::atan2(trunc_i32(g.exact_y) - trunc_i32(v(b, G::anchor_y)),
                                trunc_i32(g.exact_x) - trunc_i32(v(b, G::anchor_x))) *
                     kDegreesPerRadian;
  // The overshoot past the last waypoint carries on along the new heading.
  v(b, G::anchor_x) -= cos_deg(v(b, G::heading)) * v(b, G::distance_left);
  v(b, G::anchor_y) -= sin_deg(v(b, G::heading)) * v(b, G::distance_left);
  v(b, G::distance_left) = std::hypot(g.exact_x - value(n, N::x), g.exact_y - value(n, N::y));
  // Read when the waypoint is chosen but acted on only when the anchor arrives there, in
  // goo_spitter_next_waypoint.
  v(b, G::reverse_request) = value(g, alt::Gadget::Waypoint::reverse);
  v(b, G::path_speed) = 0;
  set_state(v(b, G::speed_phase), PathPhase::accelerating);
}

// Called once the distance is used up. It snaps the anchor onto the waypoint just reached, which
// drops any drift from the rounded heading, then picks the next index and aims at it.
void goo_spitter_next_waypoint(GameFrame& f, FrameObject& b, FrameObject& n) {
  const double path = v(b, G::path_id);
  if (waypoint_at(f, path, v(b, G::waypoint_index)) != nullptr) {
    FrameObject& here = *waypoint_at(f, path, v(b, G::waypoint_index));
    v(b, G::anchor_x) = here.exact_x;
    v(b, G::anchor_y) = here.exact_y;
  }
  // The turn is made before the index moves: arriving at waypoint 2 with a reverse mark while
  // counting up leads to waypoint 1.
  if (v(b, G::reverse_request) == 1) {
    v(b, G::reverse_request) = 0;
    v(b, G::index_step) = -v(b, G::index_step);
  }
  v(b, G::waypoint_index) += v(b, G::index_step);
  // Indices run from 0 to the count inclusive, so a path may be numbered from 0 or from 1. With
  // three waypoints numbered 0 to 2, index 3 finds no gadget; the distance stays used up, so the
  // next pass steps on to 4, which wraps to 0.
  if (v(b, G::waypoint_index) == -1) v(b, G::waypoint_index) = v(b, G::waypoint_count);
  if (v(b, G::waypoint_index) > v(b, G::waypoint_count)) v(b, G::waypoint_index) = 0;
  if (FrameObject* next = waypoint_at(f, path, v(b, G::waypoint_index))) goo_spitter_aim_waypoint(b, n, *next);
}

// --- sounds and goo ---

constexpr auto play_at = kind_sound<type_id::NPC>;

// Uses the volume that goo_spitter_update has just worked out, and caps it in the body's own
// field. The two memos belong to the area, so all its eyes share them.
void goo_spitter_flap_sounds(GameFrame& f, Sprite& b, FrameObject& n) {
  v(b, G::sound_volume) = std::min(v(b, G::sound_volume), kLoudest);
  Area06State& area = f.state<Area06State>();
  for (auto [frame, memo] : {std::pair{kFlapFrame1, &area.flap_frame1}, std::pair{kFlapFrame2, &area.flap_frame8}}) {
    // The memo is asked only when the frame matches, so it sees just the passes on which an eye
    // shows that frame.
    if (b.get_frame() != frame || !memo->starts_run(f.frame_counter)) continue;
    // Pitch varies from 1.2 to 1.399.
    const double pitch = kFlapPitch + random_int(kFlapPitchSteps) * kFlapPitchStep;
    play_at(f, sound_id::red_shot_launch, pitch, value(n, N::x), v(b, G::sound_volume));
  }
}

void goo_spitter_fire(GameFrame& f, Sprite& b) {
  // Subtracting instead of clearing keeps the part of a tick beyond 100. From 100.5 a roll of 20
  // leaves -9.5, so the next shot is 109.5 ticks away.
  v(b, G::fire_timer) -= kFireBack + random_int(kFireRange);
  Sprite* goo = make_effect(f, b.exact_x, b.exact_y + kGooDrop, level_layer::sprites);
  goo->set_animation("Blue Goo");
  value(*goo, alt::Effects::type) = effect_kind::spit_glob;
  spawn_effect_call(f, "Sprites", b.exact_x, b.exact_y + kPuffDrop, "Animation,Blue Puff,Width*,0.5,Height*,0.5",
                    {type_id::NPC});
  if (global_number(f, global_value::challenge_level) > 0) v(b, G::fire_timer) -= kChallengeBack + random_int(kFireRange);
}

// --- the states ---

// Firing counts while the eye is unlit, whether or not it is still closed.
void fire_step(GameFrame& f, Sprite& b, FrameObject& n) {
  // When a condition fails the timer is held, not cleared, so an eye that comes back into view
  // goes on from its old count.
  if (!is_eye(b) || value(n, N::light) >= npc_light::lit || value(n, N::stompable) != 1 || value(n, N::onscreen) != 1) return;
  v(b, G::fire_timer) += frame_units();
  if (v(b, G::fire_timer) >= kFireAt) goo_spitter_fire(f, b);
}

// Runs on every pass while the timer is above 0. The blinded values are written again each time,
// and the closing block at the end must come last because it overrides them on the final pass.
void blinded_step(GameFrame& f, Sprite& b, FrameObject& n) {
  v(b, G::blinded_timer) -= frame_units();
  b.force_frame(kBlindFrame);
  b.stop_animation();
  stop_moving(b);
  text(n, N::weaknesses) = kBlindedWeaknesses;
  value(n, N::seeme) = 1;
  // Shows the puff and plays the sound once per blinding. The flag is set even off screen, so an
  // eye that scrolls into view while already closed stays silent.
  if (v(b, G::blinded_puff_shown) == 0) {
    v(b, G::blinded_puff_shown) = 1;
    if (value(n, N::onscreen) == 1) {
      spawn_effect_call(f, "Sprites", b.exact_x, b.exact_y,
                        "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,300,#SubOpacity,600,#Opacity,200", {type_id::NPC});
      play_at(f, sound_id::discovery, kBlindPitch, b.exact_x, kBlindVolume);
    }
  }
  if (v(b, G::blinded_timer) <= 0) {
    v(b, G::blinded_timer) = 0;
    v(b, G::blinded_puff_shown) = 0;
    b.resume_animation();
    text(n, N::weaknesses) = kReopenedWeaknesses;
    value(n, N::seeme) = 0;
  }
}

using GooStep = void (*)(GameFrame&, Sprite&, FrameObject&);
// The open eye has nothing of its own: it moves and fires as every eye does.
constexpr StateStep<GooEyeState, GooStep> kGooSteps[] = {
    {GooEyeState::blinded, blinded_step},
};

// The order matters: halts come first, then orbit, path and sounds, then firing and the state's
// step. Light is turned into a blinded timer at the very end, for the next pass.
void goo_spitter_update(GameFrame& f, Sprite& b, FrameObject& n) {
  if (!is_eye(b)) value(n, N::light) = 0;  // the plain eye never counts as lit
  // Clearing hitby makes one hit halt the eye once; it then spins up again from rest.
  if (value(n, N::hitby) != 0) {
    stop_moving(b);
    value(n, N::hitby) = 0;
  }
  if (value(n, N::stompable) != 1) stop_moving(b);
  // The box is moved only in this block, so a lit or blinded eye hangs still, and light stops it
  // on the very pass it arrives.
  if (value(n, N::light) < npc_light::lit && v(b, G::blinded_timer) <= 0) {
    const double target = v(b, G::target_angular_speed);
    // The target may be negative for the other direction, hence the two clamps. A target of 90
    // gains 180 a second and is reached in half a second.
    v(b, G::angular_speed) += target * kSpinRate * dt();
    if (target > 0 && v(b, G::angular_speed) > target) v(b, G::angular_speed) = target;
    if (target < 0 && v(b, G::angular_speed) < target) v(b, G::angular_speed) = target;
    v(b, G::ellipse_angle) += v(b, G::angular_speed) * dt();
    if (v(b, G::ellipse_angle) >= kFullTurn) v(b, G::ellipse_angle) -= kFullTurn;
    if (v(b, G::ellipse_angle) < 0) v(b, G::ellipse_angle) += kFullTurn;
    const double a = v(b, G::ellipse_angle);
    // With radii 50 and 20, angle 0 puts the box 50 right of the anchor and angle 90 puts it 20
    // below. The NPC's own x and y are then set to match, as later steps read those.
    n.set_position(v(b, G::anchor_x) + v(b, G::radius_x) * cos_deg(a), v(b, G::anchor_y) + v(b, G::radius_y) * sin_deg(a));
    value(n, N::x) = n.exact_x;
    value(n, N::y) = n.exact_y;
  }
  const double path = v(b, G::path_id);
  // Counted once, on the first pass, so waypoints created later do not widen the range of indices.
  if (path > 0 && v(b, G::waypoints_counted) == 0) {
    v(b, G::waypoints_counted) = 1;
    v(b, G::waypoint_count) =
        count_where(f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& g) { return on_path(g, path); });
  }
  if (path > 0) goo_spitter_move_anchor(b);
  if (path > 0 && v(b, G::distance_left) <= 0 &&
      count_where(f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& g) { return on_path(g, path); }) > 0) {
    goo_spitter_next_waypoint(f, b, n);
  }
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double cx = view.exact_x + global_number(f, global_value::screen_width) / 2;
  const double cy = view.exact_y + global_number(f, global_value::screen_height) / 2;
  // At 1000 pixels from the middle this gives -40; at 500 or nearer the cap in
  // goo_spitter_flap_sounds holds it at -20.
  v(b, G::sound_volume) = -std::hypot(n.exact_x - cx, n.exact_y - cy) / kVolumeFalloff;
  goo_spitter_flap_sounds(f, b, n);
  fire_step(f, b, n);
  run_state_step(kGooSteps, eye_state(b), f, b, n);
  // Refilled after the state's step, so the timer starts running out only when the light has gone,
  // and the first blinded step comes one pass after the light.
  if (value(n, N::light) == npc_light::lit) v(b, G::blinded_timer) = kBlindTicks;
}

// Runs after all logic and contact, so the body is drawn where its box ended up. Destroying the
// body comes last because the lines before still use it.
void goo_spitter_follow_npc(GameFrame& f, Sprite& b, FrameObject& n) {
  place_body_on_owner(b, n, 0, true);
  const double x = round_half_up(value(n, N::x)), y = round_half_up(value(n, N::y));
  if (v(b, G::blinded_timer) > 0) jitter_body(b, x, y, kSmallShake);
  if (npc_hurt(n)) npc_hurt_shake(f, b);
  if (value(n, N::health) <= 0) b.destroy();
}

void for_each_body(GameFrame& f, void (*step)(GameFrame&, Sprite&, FrameObject&)) {
  for_each_instance(f, type_id::GooSpitterBody, [&](FrameObject& b) {
    run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& n) { step(f, sprite_of(body), n); });
  });
}

}  // namespace

// New eyes are set up first so that they are updated on the same pass. Contact is tested after the
// boxes have moved, and the bodies follow at the end.
void goo_spitter_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, goo_spitter_setup);
  for_each_selected(npcs, [](FrameObject& n) { value(n, N::enabled) = 0; });
  for_each_body(f, goo_spitter_update);
  each_body_with_owner(f, type_id::GooSpitterBody, [&](FrameObject& b, FrameObject& n) {
    if (v(b, G::contact_cooldown) != 0) return;
    Sprite& box = sprite_of(n);
    // Touch is tested with the box shrunk from 96 to 64, so grazing its edge does not hurt. The
    // overlap is taken while the box is small, and the full size must be put back afterwards.
    box.set_width(static_cast<float>(kContactSize));
    box.set_height(static_cast<float>(kContactSize));
    npc_contact_hit_box(f, n, n.overlaps(protagonist(f)), kHitBoxSize, kSpitterTouchDamage);
    box.set_width(static_cast<float>(value(n, N::width)));
    box.set_height(static_cast<float>(value(n, N::height)));
  });
  // While any eye is being stomped no eye hurts by touch, and for a third of a second after.
  if (count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::stompable) != 1; }) > 0) {
    // Refilled on every pass of the stomp, so the 20 ticks count from its end. As this follows the
    // contact test, the pass that first sees a stomp can still hurt.
    for_each_instance(f, type_id::GooSpitterBody, [](FrameObject& b) { v(b, G::contact_cooldown) = kContactCooldown; });
  }
  for_each_instance(f, type_id::GooSpitterBody, [](FrameObject& b) {
    if (v(b, G::contact_cooldown) <= 0) return;
    v(b, G::contact_cooldown) -= frame_units();
    // It has to land on exactly 0, because the contact test above skips any eye whose cooldown is
    // not 0.
    if (v(b, G::contact_cooldown) < 0) v(b, G::contact_cooldown) = 0;
  });
  for_each_body(f, goo_spitter_follow_npc);
}
