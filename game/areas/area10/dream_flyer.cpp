// The dream creature's second variant, the flyer ("nmset" 2): it hovers over the view's middle,
// then flies a figure eight firing volleys of red shots to both sides, and now and then stops to
// charge and fire pairs aimed at a point sweeping across the floor. A chain of four nightmare
// segments trails it and a fifth sits on its body. "yeska_score" shortens the volleys and pauses
// and slows the sweep; from 3 the shots come slower, from 4 it never charges, from 6 it stops
// firing, from 7 it sheds flowers. Both full stalks start its defeat.

#include <algorithm>
#include <cmath>

#include "game/areas/area10/dream_kit.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;
namespace Shot = alt::Effects::RedShot;

// The flyer's state (DreamCreatureBody value 22).
enum class FlyerState : int { hover = 0, figure_eight = 1, charge = 2, defeated = 4 };

constexpr int kSegments = 5, kBodySegment = 4, kTailHead = 3;
constexpr double kSlowScore = 3, kNoChargeScore = 4, kNoFireScore = 6, kFlowerScore = 7;
// These rates are per second and run only while the figure eight is flown. At score 0 a lap takes
// 360 / 80 = 4.5 s, and the charge counter needs 500 / 60, about 8.3 s, to climb from zero to
// kChargeAt.
constexpr double kHoverTime = 1.5, kEightRate = 80, kVolleyRate = 60, kChargeRate = 60, kChargeRatePerScore = 10;
constexpr double kVolleyPerScore = 5, kVolleyEnd = 250, kPause = 500, kPausePerScore = 20, kChargeAt = 500, kAfterCharge = -50;
constexpr double kEightWidth = 212, kEightHeight = 32, kBelowTop = 24, kShotSide = 160, kFollow = 6;
// Marks on state_timer during the charge, which advances by frame_units() there, while the hover
// counts the same field in seconds. The timer jumps from kHeld to kAnimating and from kSweepEnd to
// kRecover, so those spans take no time.
constexpr double kChargeStart = 10, kHeld = 80, kAnimating = 150, kSweepFrom = 200, kSweepEnd = 350, kRecover = 600, kDone = 650;
constexpr double kAimAway = 320, kAimRate = 200, kAimRatePerScore = 5, kAimFloor = 1376, kAimEvery = 0.3, kFlashAbove = 64;
constexpr double kTiltPerPixel = 0.25, kTilt = 10, kTiltRate = 3, kPull = 18, kSegmentTilt = 20, kSegmentTurn = 2;
constexpr int kHeldFrame = 5, kLeftFrame = 2, kRightFrame = 5;
constexpr float kAttackSpeed = 5, kSlowAttackSpeed = 3;

double score(GameFrame& f) { return story_number(f, HT_SLOT(), "yeska_score"); }
bool state_is(const FrameObject& b, FlyerState s) { return value(b, D::state) == as_number(s); }
void set_state(FrameObject& b, FlyerState s) { ::set_state(value(b, D::state), s); }
double vw(GameFrame& f) { return global_number(f, global_value::view_width); }

void pose(Sprite& b, const char* animation, int frame) {
  b.set_animation(animation);
  b.force_frame(frame);
}

// Turns an angle toward a target by the part `rate` x dt of the (shortest) angle between them.
double turn_toward(double angle, double target, double rate) {
  // fmod keeps the sign of the difference, so the two folds below bring it within half a turn.
  // From 350 to 10 the difference is -340, which becomes +20, and the angle goes on up through 360
  // instead of swinging all the way back.
  double between = std::fmod(target - angle, static_cast<double>(kFullTurn));
  if (between > kFullTurn / 2) between -= kFullTurn;
  if (between < -kFullTurn / 2) between += kFullTurn;
  // The cap at 1 keeps a long frame from overshooting the target.
  return angle + between * std::min(1.0, rate * dt());
}

Sprite& red_shot(GameFrame& f, double x, double y, double side) {
  Sprite& shot = new_sprite(f, type_id::Effects, x, y, level_layer::sprites);
  value(shot, alt::Effects::type) = effect_kind::homing_red_shot;
  shot.set_animation("Redshot");
  value(shot, Shot::side) = side;
  return shot;
}

// An animation frame can last several updates, so the latch lets one shot out per visit to a
// firing frame. It reopens only on a frame that is neither of the two, so the animation has to
// pass through another frame between the left and the right shot.
void fire_dream_redshots(GameFrame& f, Sprite& b) {
  const int frame = b.get_frame();
  if ((frame == kLeftFrame || frame == kRightFrame) && value(b, D::shot_latch) == 0) {
    value(b, D::shot_latch) = 1;
    const double side = frame == kLeftFrame ? -1 : 1;
    red_shot(f, b.exact_x + side * kShotSide, b.exact_y, side);
  } else if (frame != kLeftFrame && frame != kRightFrame) {
    value(b, D::shot_latch) = 0;
  }
}

void run_dream_volleys(GameFrame& f, Sprite& b, double sc) {
  // This comes on top of the kVolleyRate the caller has already added, and only while the counter
  // is at zero or above. At score 3 a volley runs at 60 + 15 = 75 per second and lasts about 3.3
  // s, against 4.2 s at score 0.
  value(b, D::variant_value_d) += kVolleyPerScore * sc * dt();
  if (b.animation_is("Fly Attack")) b.set_animation_speed(sc >= kSlowScore ? kSlowAttackSpeed : kAttackSpeed);
  // The pause leaves the body in "Fly Charge", so this starts the next volley's animation. The
  // score is tested only here: a volley already under way when it reaches kNoFireScore still fires
  // to its end.
  if (!b.animation_is("Fly Attack") && sc < kNoFireScore) {
    b.set_animation("Fly Attack");
    b.restart_animation();
    b.set_animation_speed(kAttackSpeed);
  }
  if (b.animation_is("Fly Attack")) fire_dream_redshots(f, b);
  // Going below zero is what makes the pause. At score 0 the counter drops from 250 to -250 and
  // climbs back in about 4.2 s; at score 3 it drops by 440, to -190, and needs about 3.2 s.
  if (value(b, D::variant_value_d) >= kVolleyEnd) value(b, D::variant_value_d) -= kPause - kPausePerScore * sc;
}

void run_dream_figure_eight(GameFrame& f, Sprite& b, double sc) {
  double& angle = value(b, D::variant_value_e);
  if (angle >= kFullTurn) angle -= kFullTurn;
  value(b, D::target_x) = cos_deg(angle) * kEightWidth + vw(f) * 0.5;
  // The height runs at twice the angle, so it rises and falls twice while the width goes round
  // once, which crosses the path over itself in the middle.
  value(b, D::target_y) = sin_deg(2 * angle) * kEightHeight + global_number(f, global_value::view_height) + kBelowTop;
  if (value(b, D::variant_value_d) >= 0) run_dream_volleys(f, b, sc);
  // Reads the counter again, since the volley step may just have taken it below zero; the pose
  // then changes in that same update.
  if (value(b, D::variant_value_d) < 0) pose(b, "Fly Charge", 1);
  if (sc >= kNoChargeScore) value(b, D::variant_value_c) = 0;
  // A charge waits for a pause, so it does not cut a volley short. Neither counter moves during
  // the charge or the hover after it.
  if (value(b, D::variant_value_c) >= kChargeAt && value(b, D::variant_value_d) < 0) {
    set_state(b, FlyerState::charge);
    // The figure eight leaves 270 in this timer. Without the reset the charge would begin past
    // kSweepFrom and skip its opening pose, sound and flash.
    value(b, D::state_timer) = 0;
    value(b, D::afterimage_plain) = 0;
  }
}

void fire_aimed_redshots(GameFrame& f, Sprite& b) {
  if (!f.state<DreamState>().flyer_aim.due(f.total_time, kAimEvery)) return;
  const double aim_x = trunc_i32(scene_number(f, HT_SLOT(), "aimreds"));
  for (double side : {-1.0, 1.0}) {
    Sprite& shot = red_shot(f, b.exact_x + side * kShotSide, b.exact_y, side);
    value(shot, Shot::no_aim) = 1;
    // The angle is in degrees, from the shot's own start to the shared floor point, so the pair
    // converges. With the flyer at 500, 1056 and the aim at 660, the left shot starts at 340 and
    // gets atan2(320, 320) = 45, the right one starts at 660 and gets 90.
    value(shot, Shot::aim) = std::atan2(kAimFloor - trunc_i32(shot.exact_y), aim_x - trunc_i32(shot.exact_x)) * 57.29577951308232;
  }
}

void run_dream_sweep_charge(GameFrame& f, FrameObject& npc, Sprite& b, Hashtable& s, double sc) {
  double& t = value(b, D::state_timer);
  if (t < kChargeStart) {
    // Moving the timer to the end of the window it was tested against makes this step run once per
    // charge. The jumps to kAnimating and kRecover below work the same way.
    t = kChargeStart;
    pose(b, "Fly Charge", 1);
    dream_sound(f, sound_id::gong, 0.55, npc.exact_x, 0);
    dream_effect(f, "Front", npc.exact_x, npc.exact_y - kFlashAbove,
                 "AnimFrame,7,Width*,1,Height*,1,#Opacity,500,Filter,255,#SubOpacity,500,#Resize,450");
  }
  if (t < kHeld) b.force_frame(1);
  if (t >= kHeld && t < kAnimating) {
    t = kAnimating;
    b.resume_animation();
  }
  if (t >= kAnimating && b.get_frame() > kHeldFrame) b.force_frame(kHeldFrame);
  if (t >= kSweepFrom && t < kRecover) {
    // The aim point starts on the far side of the view's middle and moves toward the flyer's side,
    // at 200 px per second at score 0 and 185 at score 3.
    s.add_double("aimreds", (kAimRate - kAimRatePerScore * sc) * dt() * sign(b.exact_x - vw(f) * 0.5));
    fire_aimed_redshots(f, b);
  }
  if (t >= kSweepEnd && t < kRecover) {
    t = kRecover;
    b.resume_animation();
  }
  if (t >= kDone) {
    set_state(b, FlyerState::hover);
    value(b, D::variant_value_c) = kAfterCharge;
    // The hover counts from this same timer, so a leftover 650 would end it at once.
    t = 0;
    // The start point is set only when absent, so the old one has to go for the next charge to
    // begin its sweep afresh.
    s.remove("aimreds");
  }
}

bool is_segment(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::nightmare_segment; }

void update_dream_tilt_and_segments(GameFrame& f, FrameObject& npc, Sprite& b, Hashtable& s) {
  // The lean follows how far the creature lags behind its target and is full from 40 px on.
  const double tilt = std::clamp((value(npc, N::x) - value(b, D::target_x)) * kTiltPerPixel, -kTilt, kTilt);
  b.set_angle(static_cast<float>(turn_toward(b.get_angle(), tilt, kTiltRate)));
  double index = kTailHead;
  s.set_double("vesh_x", value(npc, N::x));
  s.set_double("vesh_y", value(npc, N::y));
  bool any = false;
  for_each_instance(f, type_id::Gadget, [&any](FrameObject& g) { any = any || (!g.is_destroyed() && is_segment(g)); });
  if (!any) return;
  // Goes from segment 3 down to 0, each pulled toward the place the one before it has just taken,
  // so the order of the passes makes the chain. At 60 updates per second a segment closes 18 / 60
  // = 0.3 of its gap each time.
  for (int pull = 0; pull < kSegments; ++pull) {
    bool first = true;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (g.is_destroyed() || !is_segment(g) || value(g, alt::Gadget::value8) != index) return;
      const double ax = s.get_number("vesh_x"), ay = s.get_number("vesh_y");
      g.set_position(g.exact_x + (ax - g.exact_x) * kPull * dt(), g.exact_y + (ay - g.exact_y) * kPull * dt());
      const double target = std::clamp((g.exact_x - ax) * kTiltPerPixel, -kSegmentTilt, kSegmentTilt);
      sprite_of(g).set_angle(static_cast<float>(turn_toward(sprite_of(g).get_angle(), target, kSegmentTurn)));
      // Should two segments share a number, only the first one met becomes the anchor for the
      // next.
      if (first) {
        s.set_double("vesh_x", g.exact_x);
        s.set_double("vesh_y", g.exact_y);
        first = false;
      }
    });
    index -= 1;
  }
  // The body's segment is pinned instead of pulled, after the body's new angle is set, so both
  // turn together.
  for_each_instance(f, type_id::Gadget, [&b](FrameObject& g) {
    if (g.is_destroyed() || !is_segment(g) || value(g, alt::Gadget::value8) != kBodySegment) return;
    g.set_position(b.exact_x, b.exact_y);
    sprite_of(g).set_angle(static_cast<float>(b.get_angle()));
  });
}

}  // namespace

void create_nightmare_segments(GameFrame& f, FrameObject& body) {
  double index = 0;
  for (int i = 0; i < kSegments; ++i) {
    Sprite& g = new_sprite(f, type_id::Gadget, 0, 0, level_layer::back);
    g.set_animation("Vesh Nightmare");
    value(g, alt::Gadget::kind) = gadget_kind::nightmare_segment;
    value(g, alt::Gadget::value8) = index;
    g.force_frame(trunc_i32(index) + 1);
    g.stop_animation();
    index += 1;
    // The index has already been raised, so this picks the last segment made, the one numbered
    // kBodySegment.
    if (index == kSegments) g.move_in_front(body);
  }
}

void run_dream_variant2(GameFrame& f, FrameObject& npc, FrameObject& body) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr) return;
  Sprite& b = sprite_of(body);
  const double sc = score(f);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    for_each_instance(f, type_id::Gadget, [tavik](FrameObject& g) {
      const double kind = value(g, alt::Gadget::kind);
      // A range test that relies on the order of the gadget kinds: a kind added between these two
      // would be moved behind as well.
      if (kind >= gadget_kind::stalk && kind <= gadget_kind::forest_walker) g.move_behind(*tavik);
    });
  }
  // The states are tested in turn, not as alternatives, so a change to the figure eight or the
  // charge takes effect in the same update, while a charge that ends hovers from the next one.
  if (state_is(b, FlyerState::hover)) {
    value(b, D::state_timer) += dt();
    if (b.animation_is("Fly Charge")) b.force_frame(kHeldFrame);
    if (value(b, D::state_timer) >= kHoverTime) {
      set_state(b, FlyerState::figure_eight);
      value(b, D::state_timer) = 270;
      b.set_animation("Fly Attack");
      b.restart_animation();
      b.set_animation_speed(kAttackSpeed);
      // Replaces the attack animation just set, since the volley step fires whenever it finds "Fly
      // Attack" playing.
      if (sc >= kNoFireScore) pose(b, "Fly Charge", 1);
    }
  }
  if (sc >= kFlowerScore && !state_is(b, FlyerState::defeated)) shed_dream_flower(f, b.exact_x, b.exact_y);
  if (state_is(b, FlyerState::figure_eight)) {
    value(b, D::variant_value_e) += kEightRate * dt();
    value(b, D::variant_value_d) += kVolleyRate * dt();
    value(b, D::variant_value_c) += (kChargeRate + kChargeRatePerScore * sc) * dt();
    run_dream_figure_eight(f, b, sc);
  }
  if (state_is(b, FlyerState::charge)) {
    value(b, D::state_timer) += frame_units();
    s->set_double_if_absent("aimreds", vw(f) * 0.5 - sign(b.exact_x - vw(f) * 0.5) * kAimAway);
    run_dream_sweep_charge(f, npc, b, *s, sc);
  }
  // Runs in all states, so during a charge the flyer settles on the last point the figure eight
  // gave it.
  value(npc, N::x) += (value(b, D::target_x) - value(npc, N::x)) * kFollow * dt();
  value(npc, N::y) += (value(b, D::target_y) - value(npc, N::y)) * kFollow * dt();
  update_dream_tilt_and_segments(f, npc, b, *s);
  // Both flags may stay at 1, so the state test keeps a defeated flyer from starting its defeat
  // again.
  if (scene_number(f, HT_SLOT(), "lerp_stalk1") == 1 && scene_number(f, HT_SLOT(), "lerp_stalk2") == 1 &&
      !state_is(b, FlyerState::defeated)) {
    start_dream_defeat(b);
  }
}
