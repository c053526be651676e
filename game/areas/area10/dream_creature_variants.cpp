// The dream creature's four variants, one a stage: the walker, the flyer, the column and the
// crawler (the creature's common body and its table of variants are in dream_creature.cpp).

// The dream creature's first variant, the walker ("nmset" 1): a heavy walker on the floor line. It
// walks back and forth, turns at walls (and hops after the protagonist when "harrik_score" is
// below 3), swipes at a protagonist close in front, and now and then turns to the middle and slams
// the floor, sending two shockwaves along the ground. The score slows it and spaces its slams;
// from 3 on it never hops or slams and sheds flowers instead. A full "lerp_stalk1" starts its
// defeat.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area10/dream_kit.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "game/objects/story_flag_names.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/collision.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using dream_kit::Key;
using dream_kit::get;
namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;
namespace Wave = alt::Randoms::Generator::FireWave;

// The walker's state (DreamCreatureBody value 22).
enum class WalkerState : int { walk = 0, hop = 1, swipe = 2, slam = 3, defeated = 4 };

// kFloor is the y that hops start from and that debris, dust and shockwaves are placed at. From
// kWalkerCalmScore on, the walker neither hops off walls nor slams.
constexpr double kFloor = 1376, kWalkerCalmScore = 3, kWalkJitter = 0.1, kAirJitter = 0.4, kImpactJitter = 0.2;
// The rates are amounts added to state_timer per second, and the ends are values of that timer,
// not seconds. A swipe ends past 2 at a rate of 0.75, so it lasts about 2.7 s.
constexpr double kHopRate = 0.75, kHopRatePerScore = 0.05, kAttackRate = 0.75, kHopEnd = 2.6, kSwipeEnd = 2, kSlamEnd = 5;
constexpr double kSwipeReach = 140, kSwipeAbove = 112, kSwipeBelow = 16, kSlamEvery = 270, kSlamPerScore = 30, kCalmClock = 100;
constexpr double kHopFrom = 352, kHopLeft = 304, kHopRight = 976, kControlAbove = 600, kBodyMiddle = 84, kStrikeReach = 72;
constexpr double kTrailEvery = 0.09, kSlamWindUp = 0.9, kSlamWindUpPerScore = 0.1;
constexpr double kStrikeBoxW = 160, kStrikeBoxH = 120, kStrikeAhead = 112, kLandBoxW = 180, kLandBoxH = 140, kHeavyDamage = 20;
constexpr double kWaveLife = 125, kWaveDamage = 20, kShockwaveSpeed = 500, kBigShake = 15, kShakeVel = 10, kStepShake = 3;
constexpr int kTurnFrame = 5, kStepFrameA = 1, kStepFrameB = 5, kWindFrame = 6, kWindUpFrame = 7, kStrikeFrame = 8, kEndFrame = 11;
constexpr int kLandingDebris = 6, kSwipeDebris = 5, kHeavyDebris = 7, kDebrisSpread = 64, kDebrisHalf = 32, kDebrisDrop = 10;
constexpr float kWalkSpeed = 8, kTurnSpeed = 12, kHopSpeed = 12, kSlamSpeed = 10, kSwipeSpeed = 11;
const char* const kFlash = "AnimFrame,7,Width*,1,Height*,1,#Opacity,500,Filter,255,#SubOpacity,500,#Resize,450";

double harrik_score(GameFrame& f) { return story_number(f, HT_SLOT(), "harrik_score"); }
WalkerState state_of(const FrameObject& body) { return state_in<WalkerState>(value(body, D::state)); }
// The leading :: picks the kit's set_state, which works on the stored value. An unqualified name
// here would find this overload first and hide the kit's.
void set_state(FrameObject& body, WalkerState s) { ::set_state(value(body, D::state), s); }

// Matches the exact frame, which can stay up for several passes. One-time effects therefore pair
// this test with a starts_run latch.
bool shows(Sprite& b, const char* animation, int frame) { return b.animation_is(animation) && b.get_frame() == frame; }

// The speed goes last because changing to an animation brings back that animation's own speed,
// which would overwrite a speed set earlier.
void play(Sprite& b, const char* animation, float speed) {
  b.set_animation(animation);
  b.restart_animation();
  b.set_animation_speed(speed);
}

// Unlike play, this leaves the animation at its own speed.
void restart(Sprite& b, const char* animation) {
  b.set_animation(animation);
  b.restart_animation();
}


// The gravity arrives already drawn, as it is the caller's argument, and the direction is drawn
// here. Each piece thus uses its random numbers in the order gravity, direction; moving the
// direction draw into the callers would change every later draw of the pass.
std::string debris(double gravity) {
  const int direction = random_int(1000) - 500;
  return concat_string_number(concat_string_number("Animation,Default2,AnimFrame,112,#Opacity,500,#SubOpacity,600,#MoveDir,", direction) +
                                  ",#Gravity,",
                              gravity) +
         ",Width*,0.4,Height*,0.6,#MoveSpeed,-3000,#Angle,800";
}
std::string normal_debris() { return debris(-500 - random_int(800)); }
std::string heavy_debris() { return debris(-700 - random_int(800)); }

void dust(GameFrame& f, double x, double y) {
  spawn_random_call(f, "Front", x, y, "#Value2,3", {type_id::NPC, type_id::DreamCreatureBody});
}

// Back to walking at the end of a hop, swipe or slam.
void back_to_walk(FrameObject& npc, FrameObject& body) {
  // variant_clock_a is left alone, so the wait for the next slam goes on from where the hop or
  // swipe interrupted it.
  set_state(body, WalkerState::walk);
  // The swipe and the hop don't zero the timer when they start. They count on this 0 and on
  // walking not advancing it.
  value(body, D::state_timer) = 0;
  value(npc, N::moving) = 1;
  // Undoes the 0 that a wall hit writes for the hop, during which the curve and not the walk
  // places the NPC.
  value(npc, N::enabled) = 1;
}

// Called when "Turn" reaches its last used frame, after the direction has flipped. The state was
// chosen before the turn began, so it tells which animation to go on with; the defeated state
// matches none of the branches.
void finish_dream_turn(GameFrame& f, FrameObject& npc, Sprite& b) {
  if (state_of(b) == WalkerState::walk) {
    play(b, "Walk", kWalkSpeed);
    value(npc, N::moving) = 1;
  }
  if (state_of(b) == WalkerState::hop) {
    play(b, "Hop Attack", kHopSpeed);
    dream_sound(f, sound_id::gong, 0.55, npc.exact_x, 0);
  }
  if (state_of(b) == WalkerState::slam) play(b, "Attack", kSlamSpeed);
}

// The flower's x comes from the middle of the body's box and its height from the middle of the
// NPC's box.
void spawn_dream_flower(GameFrame& f, FrameObject& npc, FrameObject& body) {
  const double npc_middle = (npc.get_box_edge(BoxEdge::top) + npc.get_box_edge(BoxEdge::bottom)) / 2.0;
  const double body_middle = (body.get_box_edge(BoxEdge::left) + body.get_box_edge(BoxEdge::right)) / 2.0;
  shed_dream_flower(f, body_middle, npc_middle);
}

// Each of the two step frames has its own latch in DreamState, fed with the frame counter, so that
// a frame held over several passes sounds and shakes once and the two steps don't block each
// other.
void footsteps(GameFrame& f, FrameObject& npc, Sprite& b) {
  DreamState& dream = f.state<DreamState>();
  const int frame = b.get_frame();
  if (frame == kStepFrameA && dream.walker_step1.starts_run(f.frame_counter)) {
    dream_sound(f, sound_id::rocket_bounce, 1.4, npc.exact_x, -8);
    shake_view(f, kStepShake, kShakeVel);
  }
  if (frame == kStepFrameB && dream.walker_step5.starts_run(f.frame_counter)) {
    dream_sound(f, sound_id::rocket_bounce, 1.6, npc.exact_x, -8);
    shake_view(f, kStepShake, kShakeVel);
  }
}

// The three checks run in rising priority and each may overwrite the state set by the one before:
// a due slam replaces a swipe begun in the same pass, and a wall hit below the calm score replaces
// both with a hop.
void run_dream_walk(GameFrame& f, FrameObject& npc, Sprite& b) {
  if (!b.animation_is("Walk")) play(b, "Walk", kWalkSpeed);
  FrameObject& box = protagonist(f);
  // The protagonist must be on the side the walker faces, at most 140 pixels away. With the
  // protagonist at y 1376 the NPC's y has to lie in 1264..1392.
  if (value(npc, N::direction) == sign(box.exact_x - npc.exact_x) && std::abs(npc.exact_x - box.exact_x) <= kSwipeReach &&
      npc.exact_y >= box.exact_y - kSwipeAbove && npc.exact_y <= box.exact_y + kSwipeBelow) {
    set_state(b, WalkerState::swipe);
    value(b, D::jitter_amplitude) = kWalkJitter;
    play(b, "Attack", kSwipeSpeed);
    value(npc, N::moving) = 0;
  }
  const double sc = harrik_score(f);
  // Has to come before the slam test. At a score of 3 the slam needs 30 x 3 + 270 = 360, and a
  // clock held at 100 can't reach it.
  if (value(b, D::variant_clock_a) >= kCalmClock && sc >= kWalkerCalmScore) value(b, D::variant_clock_a) = kCalmClock;
  // A score of 0 gives a slam after 270 units of walking, a score of 2 after 330.
  if (value(b, D::variant_clock_a) >= kSlamPerScore * sc + kSlamEvery) {
    value(b, D::variant_clock_a) = 0;
    set_state(b, WalkerState::slam);
    value(b, D::state_timer) = 0;
    value(b, D::jitter_amplitude) = kWalkJitter;
    play(b, "Attack", kSlamSpeed);
    dream_sound(f, sound_id::gong, 0.55, npc.exact_x, 0);
    dream_effect(f, "Front", npc.exact_x, npc.exact_y - kBodyMiddle, kFlash);
    value(npc, N::moving) = 0;
    const double middle = global_number(f, global_value::view_width) * 0.5;
    // A walker facing away from the view's middle turns first. In a view 1280 wide, at x 900 and
    // facing 1, the sign of 640 - 900 is -1, so "Turn" replaces the "Attack" just started. The
    // slam's timer waits until finish_dream_turn plays "Attack" again.
    if (value(npc, N::direction) != sign(middle - npc.exact_x)) {
      restart(b, "Turn");
    }
  }
  if (value(npc, N::colliding) != 0) {
    play(b, "Turn", kTurnSpeed);
    value(npc, N::moving) = 0;
    // Cleared at once so that one wall contact causes one turn.
    value(npc, N::colliding) = 0;
    if (sc < kWalkerCalmScore) {
      set_state(b, WalkerState::hop);
      // The landing point is fixed here, before the turn, and doesn't follow the protagonist
      // during the hop. A protagonist at x 1200 gives 976.
      value(b, D::target_x) = std::clamp(box.exact_x, kHopLeft, kHopRight);
      value(b, D::target_y) = kFloor;
      // run_dream_hop sets the position itself from the curve; back_to_walk turns this on again.
      value(npc, N::enabled) = 0;
    }
  }
  footsteps(f, npc, b);
}

// Runs on the single pass where the timer is exactly 1. Storing 2 keeps it from running again,
// because run_dream_hop pulls any value between 1 and 2 back to 1.
void land_dream_hop(GameFrame& f, FrameObject& npc, Sprite& b) {
  value(b, D::state_timer) = 2;
  dust(f, npc.exact_x, npc.exact_y);
  shake_view(f, kBigShake, kShakeVel);
  b.set_animation("Attack");
  // Starts "Attack" at its strike frame. As run_dream_variant1 looks for that frame after the hop
  // has run, the strike box ahead of the walker comes in addition to the landing box below.
  b.force_frame(kStrikeFrame);
  b.set_animation_speed(kSlamSpeed);
  b.resume_animation();
  value(b, D::jitter_amplitude) = kImpactJitter;
  // This value lowers the hop's control point by its amount. With it at 0, later hops use a
  // control height of 600.
  value(b, D::variant_value_b) = 0;
  dream_sound(f, sound_id::gong, 0.85, npc.exact_x, 0);
  dream_sound(f, sound_id::crumble, 0.5, npc.exact_x, -4);
  dream_sound(f, sound_id::boom, 0.7, npc.exact_x, 0);
  for (int i = 0; i < kLandingDebris; ++i) {
    // Height and offset are drawn in separate statements because C++ doesn't fix the order in
    // which a call's arguments are evaluated. The debris string makes its own draws after both.
    const int dy = random_int(kDebrisDrop);
    const int dx = random_int(kDebrisSpread);
    dream_effect(f, "Sprites", npc.exact_x - kDebrisHalf + dx, kFloor - dy, normal_debris());
  }
  dream_hit_box(f, b.exact_x, b.exact_y - kBodyMiddle, kLandBoxW, kLandBoxH, kHeavyDamage);
}

// The timer from 0 to 1 is the position along the arc, and from 2 to 2.6 the recovery on the
// ground. At a score of 0 that is about 1.3 s in the air and 0.8 s standing; the score lowers the
// rate and so stretches both.
void run_dream_hop(GameFrame& f, FrameObject& npc, Sprite& b) {
  double& t = value(b, D::state_timer);
  // Makes the end of the arc land on exactly 1, which the t == 1 test below needs. A step from
  // 0.995 to 1.0075, for example, becomes 1.
  if (t > 1 && t < 2) t = 1;
  if (t <= 1) {
    // The arc starts from a fixed place behind the walker and not from where it stands. The turn
    // has already flipped the direction, so in a view 1280 wide a walker now facing 1 starts at
    // 640 - 352 = 288, and one facing -1 at 992.
    const double start_x = global_number(f, global_value::view_width) * 0.5 - value(npc, N::direction) * kHopFrom;
    // The control point lies halfway between start and target in x. With both ends at 1376 and a
    // control height of 600, a quadratic curve peaks at 1376 / 2 + 600 / 2 = 988.
    compute_bezier_point_call(f, t, start_x, kFloor, (start_x + value(b, D::target_x)) / 2,
                              value(b, D::variant_value_b) + kControlAbove, value(b, D::target_x), value(b, D::target_y),
                              {type_id::NPC, type_id::DreamCreatureBody});
    npc.set_position(get(f, Key::bezier_x), get(f, Key::bezier_y));
    value(b, D::jitter_amplitude) = kAirJitter;
    if (f.state<DreamState>().walker_trail.due(f.total_time, kTrailEvery)) {
      Sprite& image = new_sprite(f, type_id::DreamCreatureBody, npc.exact_x, npc.exact_y - kBodyMiddle, level_layer::back);
      // A negative id sets this still image apart from the body, whose npc_id is the id of its
      // NPC.
      value(image, D::npc_id) = -2;
      image.set_animation("Attack");
      image.force_frame(kWindFrame);
      image.stop_animation();
      // Multiplying by the direction gives a negative width when facing left, which mirrors the
      // image.
      image.set_width(static_cast<float>(image.get_width() * value(npc, N::direction)));
    }
  }
  if (t == 1) land_dream_hop(f, npc, b);
  if (shows(b, "Attack", kEndFrame)) restart(b, "Default");
  if (t > kHopEnd) back_to_walk(npc, b);
}

// Handles the sounds, shake and debris of the strike. The damage comes from run_dream_variant1,
// which places the box whenever "Attack" shows its strike frame.
void run_dream_swipe(GameFrame& f, FrameObject& npc, Sprite& b) {
  DreamState& dream = f.state<DreamState>();
  if (shows(b, "Attack", kWindUpFrame) && dream.swipe_wind.starts_run(f.frame_counter)) {
    dream_sound(f, sound_id::gong, 0.85, npc.exact_x, 0);
  }
  if (shows(b, "Attack", kStrikeFrame) && dream.swipe_strike.starts_run(f.frame_counter)) {
    value(b, D::jitter_amplitude) = kImpactJitter;
    dream_sound(f, sound_id::crumble, 0.5, npc.exact_x, -4);
    dream_sound(f, sound_id::boom, 0.9, npc.exact_x, 0);
    shake_view(f, kBigShake, kShakeVel);
    const double x = npc.exact_x + value(npc, N::direction) * kStrikeReach;
    for (int i = 0; i < kSwipeDebris; ++i) {
      dust(f, x, kFloor);
      const double y = kFloor - random_int(kDebrisDrop);  // the height before the debris string's draws
      dream_effect(f, "Sprites", x, y, normal_debris());
    }
  }
  if (shows(b, "Attack", kEndFrame)) restart(b, "Default");
  if (value(b, D::state_timer) > kSwipeEnd) back_to_walk(npc, b);
}

// Both waves start from the same point 72 pixels ahead of the walker and differ just in the sign
// of their speed, so one runs on ahead and the other back beneath it. A ViewAnchor must be in the
// scene, since the screen flash is placed on it.
void spawn_dream_shockwaves(GameFrame& f, FrameObject& npc) {
  const double x = npc.exact_x + value(npc, N::direction) * kStrikeReach;
  dust(f, x, kFloor);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  dream_effect(f, "Collisions", anchor.exact_x, anchor.exact_y,
               "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,60");
  for (double speed : {kShockwaveSpeed, -kShockwaveSpeed}) {
    Sprite& wave = *make_random(f, trunc_i32(x), trunc_i32(kFloor), level_layer::sprites);
    value(wave, alt::Randoms::type) = random_type::generator;
    value(wave, alt::Randoms::Generator::kind) = generator_kind::fire_wave;
    value(wave, Wave::life) = kWaveLife;
    value(wave, Wave::damage) = kWaveDamage;
    text(wave, alt::Randoms::string) = "0,0,0,0,67";
    value(wave, Wave::speed) = speed;
  }
  for (int i = 0; i < kHeavyDebris; ++i) {
    const double y = kFloor - random_int(kDebrisDrop);  // the height before the debris string's draws
    dream_effect(f, "Sprites", x, y, heavy_debris());
  }
}

// The timer also marks the phase: below 2 the wind-up is held, from 2 to 4 is the moment of
// release, from 4 the strike plays out, and past 5 the walk resumes, about 1.3 s after the
// release.
void run_dream_slam(GameFrame& f, FrameObject& npc, Sprite& b) {
  DreamState& dream = f.state<DreamState>();
  double& t = value(b, D::state_timer);
  // The hold lasts 0.9 + 0.1 x score on the timer. A score of 2 gives 1.1, which is about 1.5 s at
  // the rate of 0.75. Jumping to 2 before the next line lets the hold end in this same pass.
  if (t >= kSlamWindUpPerScore * harrik_score(f) + kSlamWindUp && t < 2) t = 2;
  // Keeps the animation from running into the strike while the wind-up lasts.
  if (b.animation_is("Attack") && b.get_frame() > kWindFrame && t < 2) b.force_frame(kWindFrame);
  if (b.animation_is("Attack") && t >= 2 && t < 4) {
    b.force_frame(kWindUpFrame);
    b.resume_animation();
    // Moves past the release range so that the frame is forced once. Staying below 4 would hold
    // the animation on frame 7 and the strike would never come.
    t = 4;
  }
  if (shows(b, "Attack", kWindUpFrame) && dream.slam_wind.starts_run(f.frame_counter)) {
    dream_sound(f, sound_id::gong, 0.85, npc.exact_x, 0);
  }
  if (shows(b, "Attack", kStrikeFrame) && dream.slam_strike.starts_run(f.frame_counter)) {
    dream_sound(f, sound_id::crumble, 0.5, npc.exact_x, -4);
    dream_sound(f, sound_id::boom, 0.7, npc.exact_x, 0);
    dream_sound(f, sound_id::pillar_hum, 0.7, npc.exact_x, 0);
    value(b, D::jitter_amplitude) = kImpactJitter;
    shake_view(f, kBigShake, kShakeVel);
    spawn_dream_shockwaves(f, npc);
  }
  if (shows(b, "Attack", kEndFrame)) restart(b, "Default");
  if (t > kSlamEnd) back_to_walk(npc, b);
}

}  // namespace

// The state blocks are checked in sequence, so a swipe or slam begun by the walk block also runs
// its first step in this pass. The defeat check comes after them and can end whichever state they
// left.
void run_dream_variant1(GameFrame& f, FrameObject& npc, FrameObject& body) {
  Sprite& b = sprite_of(body);
  if (b.animation_is("Turn")) value(npc, N::moving) = 0;
  if (shows(b, "Turn", kTurnFrame)) {
    // In the walk, hop and slam states finish_dream_turn swaps "Turn" for another animation right
    // after this, so the direction flips once even if the frame would stay up longer.
    value(npc, N::direction) = -value(npc, N::direction);
    finish_dream_turn(f, npc, b);
  }
  const double sc = harrik_score(f);
  if (sc >= kWalkerCalmScore && state_of(b) != WalkerState::defeated) spawn_dream_flower(f, npc, b);
  // Asked again before each block, not stored, because the walk block itself may start a "Turn". A
  // hop after a wall hit then waits until the turn is done.
  const auto turning = [&b] { return b.animation_is("Turn"); };
  if (!turning() && state_of(b) == WalkerState::walk) {
    value(npc, N::moving) = 1;
    // Counts walking time alone: turns, hops and swipes don't bring the slam closer.
    value(b, D::variant_clock_a) += frame_units();
    value(b, D::jitter_amplitude) = kWalkJitter;
    run_dream_walk(f, npc, b);
  }
  if (!turning() && state_of(b) == WalkerState::hop) {
    value(b, D::state_timer) += (kHopRate - kHopRatePerScore * sc) * dt();
    run_dream_hop(f, npc, b);
  }
  if (!turning() && state_of(b) == WalkerState::swipe) {
    value(b, D::state_timer) += kAttackRate * dt();
    run_dream_swipe(f, npc, b);
  }
  if (!turning() && state_of(b) == WalkerState::slam) {
    value(b, D::state_timer) += kAttackRate * dt();
    run_dream_slam(f, npc, b);
  }
  // The state check makes the defeat start once, although the charge may stay at 1 on later
  // passes.
  if (get(f, Key::stalk1_charge) == 1 && state_of(b) != WalkerState::defeated) {
    start_dream_defeat(b);
    value(npc, N::moving) = 0;
    value(npc, N::enabled) = 0;
  }
  // One place serves the swipe, the slam and the landing, which all show this frame. A box is made
  // on each pass that shows it, 112 pixels ahead: a body at x 640 facing left gets it at 528.
  if (shows(b, "Attack", kStrikeFrame)) {
    dream_hit_box(f, value(npc, N::direction) * kStrikeAhead + b.exact_x, b.exact_y - kBodyMiddle, kStrikeBoxW, kStrikeBoxH,
                  kHeavyDamage);
  }
  if (state_of(b) != WalkerState::defeated && npc.overlaps(protagonist(f))) dream_contact_box(f);
}

// The dream creature's second variant, the flyer ("nmset" 2): it hovers over the view's middle,
// then flies a figure eight firing volleys of red shots to both sides, and now and then stops to
// charge and fire pairs aimed at a point sweeping across the floor. A chain of four nightmare
// segments trails it and a fifth sits on its body. "yeska_score" shortens the volleys and pauses
// and slows the sweep; from 3 the shots come slower, from 4 it never charges, from 6 it stops
// firing, from 7 it sheds flowers. Both full stalks start its defeat.
namespace {

using dream_kit::Key;
using dream_kit::add;
using dream_kit::get;
using dream_kit::insert;
using dream_kit::remove;
namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;
namespace Shot = alt::Effects::RedShot;

// The flyer's state (DreamCreatureBody value 22).
enum class FlyerState : int { hover = 0, figure_eight = 1, charge = 2, defeated = 4 };

// Segments are numbered 0 to 4 in the gadget's value8. Number 3 is the first of the chain behind
// the body, 0 its end, and 4 is the one fixed to the body.
constexpr int kSegments = 5, kBodySegment = 4, kTailHead = 3;
constexpr double kSlowScore = 3, kNoChargeScore = 4, kNoFireScore = 6, kFlowerScore = 7;
constexpr double kHoverTime = 1.5, kEightRate = 80, kVolleyRate = 60, kChargeRate = 60, kChargeRatePerScore = 10;
constexpr double kVolleyPerScore = 5, kVolleyEnd = 250, kPause = 500, kPausePerScore = 20, kChargeAt = 500, kAfterCharge = -50;
constexpr double kEightWidth = 212, kEightHeight = 32, kBelowTop = 24, kShotSide = 160, kFollow = 6;
constexpr double kChargeStart = 10, kHeld = 80, kAnimating = 150, kFlyerSweepFrom = 200, kFlyerSweepEnd = 350, kRecover = 600, kDone = 650;
constexpr double kAimAway = 320, kAimRate = 200, kAimRatePerScore = 5, kAimFloor = 1376, kAimEvery = 0.3, kFlyerFlashAbove = 64;
constexpr double kTiltPerPixel = 0.25, kTilt = 10, kTiltRate = 3, kPull = 18, kSegmentTilt = 20, kSegmentTurn = 2;
constexpr int kHeldFrame = 5, kLeftFrame = 2, kRightFrame = 5;
constexpr float kAttackSpeed = 5, kSlowAttackSpeed = 3;

double yeska_score(GameFrame& f) { return story_number(f, HT_SLOT(), story_flag::yeska_score); }
bool state_is(const FrameObject& b, FlyerState s) { return value(b, D::state) == as_number(s); }
void set_state(FrameObject& b, FlyerState s) { ::set_state(value(b, D::state), s); }
double vw(GameFrame& f) { return global_number(f, global_value::view_width); }

void pose(Sprite& b, const char* animation, int frame) {
  b.set_animation(animation);
  b.force_frame(frame);
}

// Turns an angle toward a target by the part `rate` x dt of the (shortest) angle between them.
double turn_toward(double angle, double target, double rate) {
  // fmod keeps the sign of its first argument, so the difference can be nearly a full turn either
  // way; the two corrections bring it within half a turn. From 350 to 10 degrees it is first -340,
  // then 20.
  double between = std::fmod(target - angle, static_cast<double>(kFullTurn));
  if (between > kFullTurn / 2) between -= kFullTurn;
  if (between < -kFullTurn / 2) between += kFullTurn;
  // The cap at 1 stops a long pass from overshooting the target. At a rate of 3 and 60 passes a
  // second, each pass closes a twentieth of the gap.
  return angle + between * std::min(1.0, rate * dt());
}

Sprite& red_shot(GameFrame& f, double x, double y, double side) {
  Sprite& shot = new_sprite(f, type_id::Effects, x, y, level_layer::sprites);
  value(shot, alt::Effects::type) = effect_kind::homing_red_shot;
  shot.set_animation("Redshot");
  value(shot, Shot::side) = side;
  return shot;
}

// Frame 2 fires to the left and frame 5 to the right. Both share one latch, which opens again on
// any other frame, so the frames between them are needed for the second shot.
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

// variant_value_d is the clock for both volley and pause: it fires from 0 up to 250, then drops
// below 0 and climbs back. The caller adds 60 a second and this function 5 x score more, which
// shortens the volley but not the pause.
void run_dream_volleys(GameFrame& f, Sprite& b, double sc) {
  value(b, D::variant_value_d) += kVolleyPerScore * sc * dt();
  // Comes before the start below, so an attack begins at speed 5 and is slowed from its next pass
  // on.
  if (b.animation_is("Fly Attack")) b.set_animation_speed(sc >= kSlowScore ? kSlowAttackSpeed : kAttackSpeed);
  if (!b.animation_is("Fly Attack") && sc < kNoFireScore) {
    b.set_animation("Fly Attack");
    b.restart_animation();
    b.set_animation_speed(kAttackSpeed);
  }
  if (b.animation_is("Fly Attack")) fire_dream_redshots(f, b);
  // Subtracts instead of assigning, so what ran past 250 isn't lost. A score of 0 leaves about
  // -250, a pause of some 4.2 s; a score of 4 subtracts 420 and leaves about -170, some 2.8 s.
  if (value(b, D::variant_value_d) >= kVolleyEnd) value(b, D::variant_value_d) -= kPause - kPausePerScore * sc;
}

void run_dream_figure_eight(GameFrame& f, Sprite& b, double sc) {
  double& angle = value(b, D::variant_value_e);
  if (angle >= kFullTurn) angle -= kFullTurn;
  value(b, D::target_x) = cos_deg(angle) * kEightWidth + vw(f) * 0.5;
  // The height swings twice for each swing in x, which draws the eight. In a 1280 by 720 view the
  // target is (852, 744) at angle 0 and about (790, 776) at 45 degrees.
  value(b, D::target_y) = sin_deg(2 * angle) * kEightHeight + global_number(f, global_value::view_height) + kBelowTop;
  if (value(b, D::variant_value_d) >= 0) run_dream_volleys(f, b, sc);
  // Tested after the volley, which may just have ended, so the pause pose shows in the same pass.
  if (value(b, D::variant_value_d) < 0) pose(b, "Fly Charge", 1);
  if (sc >= kNoChargeScore) value(b, D::variant_value_c) = 0;
  // A charge waits for a pause between volleys. At a score of 0 the clock takes about 8.3 s to
  // reach 500, then goes on growing until the volley is over.
  if (value(b, D::variant_value_c) >= kChargeAt && value(b, D::variant_value_d) < 0) {
    set_state(b, FlyerState::charge);
    value(b, D::state_timer) = 0;
    value(b, D::afterimage_plain) = 0;
  }
}

void fire_aimed_redshots(GameFrame& f, Sprite& b) {
  if (!f.state<DreamState>().flyer_aim.due(f.total_time, kAimEvery)) return;
  const double aim_x = trunc_i32(get(f, Key::aim_reds));
  for (double side : {-1.0, 1.0}) {
    Sprite& shot = red_shot(f, b.exact_x + side * kShotSide, b.exact_y, side);
    value(shot, Shot::no_aim) = 1;
    // Angles are in degrees with y pointing down, so 90 is straight down. Each shot is aimed from
    // its own place at the shared point: from (800, 744) toward x 320 on the floor gives about
    // 127.
    value(shot, Shot::aim) = std::atan2(kAimFloor - trunc_i32(shot.exact_y), aim_x - trunc_i32(shot.exact_x)) * 57.29577951308232;
  }
}

// The timer jumps from mark to mark (below 10 to 10, 80 to 150, 350 to 600) so that each change of
// pose happens once. The marks are therefore not a plain count of elapsed units.
void run_dream_sweep_charge(GameFrame& f, FrameObject& npc, Sprite& b, double sc) {
  double& t = value(b, D::state_timer);
  if (t < kChargeStart) {
    t = kChargeStart;
    pose(b, "Fly Charge", 1);
    dream_sound(f, sound_id::gong, 0.55, npc.exact_x, 0);
    dream_effect(f, "Front", npc.exact_x, npc.exact_y - kFlyerFlashAbove,
                 "AnimFrame,7,Width*,1,Height*,1,#Opacity,500,Filter,255,#SubOpacity,500,#Resize,450");
  }
  if (t < kHeld) b.force_frame(1);
  if (t >= kHeld && t < kAnimating) {
    t = kAnimating;
    b.resume_animation();
  }
  if (t >= kAnimating && b.get_frame() > kHeldFrame) b.force_frame(kHeldFrame);
  if (t >= kFlyerSweepFrom && t < kRecover) {
    // Moves the aim from the far side of the view toward the flyer's side. For a flyer right of
    // the middle in a view 1280 wide it goes from 320 to about 820 in the 150 units of the sweep
    // at a score of 0.
    add(f, Key::aim_reds, (kAimRate - kAimRatePerScore * sc) * dt() * sign(b.exact_x - vw(f) * 0.5));
    fire_aimed_redshots(f, b);
  }
  if (t >= kFlyerSweepEnd && t < kRecover) {
    t = kRecover;
    b.resume_animation();
  }
  if (t >= kDone) {
    set_state(b, FlyerState::hover);
    // Starting below 0 puts the next charge 550 away instead of 500, on top of the new hover.
    value(b, D::variant_value_c) = kAfterCharge;
    t = 0;
    // Dropping the key lets the next charge pick its starting side afresh.
    remove(f, Key::aim_reds);
  }
}

bool is_segment(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::nightmare_segment; }

// The scene's "vesh_x" and "vesh_y" hold the point the next segment is drawn to. They start at the
// NPC, and each segment moved writes its new place there, so the chain has to be walked from
// number 3 down to 0.
void update_dream_tilt_and_segments(GameFrame& f, FrameObject& npc, Sprite& b, Hashtable& s) {
  // 40 pixels between the NPC and its target are enough for the full tilt of 10 degrees.
  const double tilt = std::clamp((value(npc, N::x) - value(b, D::target_x)) * kTiltPerPixel, -kTilt, kTilt);
  b.set_angle(static_cast<float>(turn_toward(b.get_angle(), tilt, kTiltRate)));
  double index = kTailHead;
  s.set_double("vesh_x", value(npc, N::x));
  s.set_double("vesh_y", value(npc, N::y));
  bool any = false;
  for_each_instance(f, type_id::Gadget, [&any](FrameObject& g) { any = any || is_segment(g); });
  if (!any) return;
  // The index runs 3, 2, 1, 0, -1, so the fifth round matches nothing. Segment 4 isn't pulled but
  // placed on the body below.
  for (int pull = 0; pull < kSegments; ++pull) {
    bool first = true;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (!is_segment(g) || value(g, alt::Gadget::value8) != index) return;
      const double ax = s.get_number("vesh_x"), ay = s.get_number("vesh_y");
      // At 60 passes a second this closes 0.3 of the gap: a segment 100 pixels behind moves 30.
      g.set_position(g.exact_x + (ax - g.exact_x) * kPull * dt(), g.exact_y + (ay - g.exact_y) * kPull * dt());
      const double target = std::clamp((g.exact_x - ax) * kTiltPerPixel, -kSegmentTilt, kSegmentTilt);
      sprite_of(g).set_angle(static_cast<float>(turn_toward(sprite_of(g).get_angle(), target, kSegmentTurn)));
      if (first) {
        s.set_double("vesh_x", g.exact_x);
        s.set_double("vesh_y", g.exact_y);
        first = false;
      }
    });
    index -= 1;
  }
  // Comes after the body's own tilt was set above, so this segment copies the angle of the current
  // pass.
  for_each_instance(f, type_id::Gadget, [&b](FrameObject& g) {
    if (!is_segment(g) || value(g, alt::Gadget::value8) != kBodySegment) return;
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
    // index has already been raised, so this picks the last segment, number 4, and draws it over
    // the body while the other four stay behind.
    if (index == kSegments) g.move_in_front(body);
  }
}

// Without the dream scene nothing below runs, not even the timers, as the segments keep their
// chain point in it.
void run_dream_variant2(GameFrame& f, FrameObject& npc, FrameObject& body) {
  Hashtable* s = dream_scene(f);
  if (s == nullptr) return;
  Sprite& b = sprite_of(body);
  const double sc = yeska_score(f);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    for_each_instance(f, type_id::Gadget, [tavik](FrameObject& g) {
      const double kind = value(g, alt::Gadget::kind);
      // The range test depends on the order of the gadget_kind numbers: a kind numbered between
      // these two is moved behind as well.
      if (kind >= gadget_kind::stalk && kind <= gadget_kind::forest_walker) g.move_behind(*tavik);
    });
  }
  if (state_is(b, FlyerState::hover)) {
    value(b, D::state_timer) += dt();
    if (b.animation_is("Fly Charge")) b.force_frame(kHeldFrame);
    if (value(b, D::state_timer) >= kHoverTime) {
      set_state(b, FlyerState::figure_eight);
      value(b, D::state_timer) = 270;
      b.set_animation("Fly Attack");
      b.restart_animation();
      b.set_animation_speed(kAttackSpeed);
      // Replaces the attack animation just started. Shots are fired from the frames of "Fly
      // Attack", so without it none come.
      if (sc >= kNoFireScore) pose(b, "Fly Charge", 1);
    }
  }
  if (sc >= kFlowerScore && !state_is(b, FlyerState::defeated)) shed_dream_flower(f, b.exact_x, b.exact_y);
  if (state_is(b, FlyerState::figure_eight)) {
    // 80 degrees a second completes an eight in 4.5 s.
    value(b, D::variant_value_e) += kEightRate * dt();
    value(b, D::variant_value_d) += kVolleyRate * dt();
    value(b, D::variant_value_c) += (kChargeRate + kChargeRatePerScore * sc) * dt();
    run_dream_figure_eight(f, b, sc);
  }
  if (state_is(b, FlyerState::charge)) {
    value(b, D::state_timer) += frame_units();
    // Places the aim 320 pixels from the middle on the side away from the flyer. It is called on
    // each pass of the charge while the sweep adds to the same key, so it relies on insert leaving
    // a value that is already there.
    insert(f, Key::aim_reds, vw(f) * 0.5 - sign(b.exact_x - vw(f) * 0.5) * kAimAway);
    run_dream_sweep_charge(f, npc, b, sc);
  }
  // Runs in every state, closing a tenth of the gap per pass at 60 passes a second. The charge
  // sets no new target, so the flyer settles at the last point of its eight.
  value(npc, N::x) += (value(b, D::target_x) - value(npc, N::x)) * kFollow * dt();
  value(npc, N::y) += (value(b, D::target_y) - value(npc, N::y)) * kFollow * dt();
  update_dream_tilt_and_segments(f, npc, b, *s);
  if (get(f, Key::stalk1_charge) == 1 && get(f, Key::stalk2_charge) == 1 &&
      !state_is(b, FlyerState::defeated)) {
    start_dream_defeat(b);
  }
}

// The dream creature's third variant, the column ("nmset" 3): it floats bobbing where it was made,
// fades in from a tall invisible shape, then repeats an attack: a flash and a pose (front, or
// turned to the protagonist's side), then columns of red shots rising from the floor while their
// place sweeps across the view (pairs closing in and opening out, or one column walking across).
// "pimbrel_score" spaces the attacks and columns, makes the front attack rarer (never from 4) and
// from 6 on stops the attacks for flowers. Both full stalks start its defeat.
namespace {

using dream_kit::Key;
using dream_kit::get;
namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;
namespace Shot = alt::Effects::RedShot;

// The column's state (DreamCreatureBody value 22).
enum class ColumnState : int { fading_in = 0, attacking = 1, defeated = 4 };
// The attack side (DreamCreatureBody value 30).
enum class ColumnAttack : int { none = 0, front = -1, side = 1 };

constexpr double kColumnCalmScore = 6, kBobRate = 100, kBob = 8;
constexpr double kCycleFrom = 150, kAttackStarted = 200, kColumnSweepFrom = 270, kSweepEnded = 1000, kCycleEnd = 1050;
constexpr double kWindRate = 50, kWindRatePerScore = 10, kResetPerScore = 10, kResetBelow = 150;
constexpr double kSweepStart = 480, kSweepRate = 300, kSweepRatePerScore = 20, kColumnSweepEnd = 300, kSweepEndPerScore = 50;
constexpr double kStepEvery = 8, kStepPerScore = 2, kCentreGap = 48, kColumnFloor = 1368, kColumnFlashAbove = 64, kShotSpeed = 600;
constexpr int kPoseFrame = 4, kTurnBackFrame = 6, kPoseFromFrame = 3;
constexpr float kPoseSpeed = 8;
constexpr int kFrontChance = 2, kFrontNeverScore = 4;

double pimbrel_score(GameFrame& f) { return story_number(f, HT_SLOT(), "pimbrel_score"); }
bool state_is(const FrameObject& b, ColumnState s) { return value(b, D::state) == as_number(s); }
bool attack_is(const FrameObject& b, ColumnAttack a) { return value(b, D::variant_value_c) == as_number(a); }
// Tests for any later frame, so the pose is still caught if a long pass skips frame 4.
bool shows_past(Sprite& b, const char* animation, int frame) { return b.animation_is(animation) && b.get_frame() > frame; }

void play(Sprite& b, const char* animation) {
  b.set_animation(animation);
  b.restart_animation();
  b.set_animation_speed(kPoseSpeed);
}

// Speed 0 freezes the pose; step_dream_columns gives it a speed again when the sweep ends.
void hold_pose(Sprite& b) {
  b.force_frame(kPoseFrame);
  b.set_animation_speed(0);
}

void spawn_dream_column(GameFrame& f, FrameObject& npc, Sprite& b, double side) {
  // The offset is measured from the view's middle. At 480, facing right in a view 1280 wide, side
  // 1 gives x 1120 and side -1 gives 160. As the offset falls through 0 the pair meets and then
  // opens out again.
  const double x = value(b, D::column_offset) * value(npc, N::direction) * side + global_number(f, global_value::view_width) * 0.5;
  Sprite& shot = new_sprite(f, type_id::Effects, x, kColumnFloor, level_layer::sprites);
  value(shot, alt::Effects::type) = effect_kind::homing_red_shot;
  shot.set_animation("Redshot");
  value(shot, Shot::side) = -1;
  value(shot, Shot::no_aim) = 1;
  value(shot, Shot::speed) = kShotSpeed;
  value(shot, Shot::phase) = 2;
  // With y pointing down, -90 is straight up; heading and aim agree, so the shot rises without
  // turning.
  value(shot, Shot::heading) = -90;
  value(shot, Shot::aim) = -90;
  value(shot, Shot::burst_now) = 2;
  shot.set_collision_type(collision_type::point);
  play_channel_sound_call(f, sound_id::rocket_blast, 0.8, 0, -1, sound_channel::menu_arrival,
                          {type_id::NPC, type_id::DreamCreatureBody});
  for (const char* list : {"Animation,Red Puff,Width*,2,Height*,2,AnimSpeed,18,#MoveDir,-90,#MoveSpeed,600",
                           "Animation,Redshot,AnimFrame,1,Width*,2,Height*,2,#Resize,-700,Filter,255",
                           "AnimFrame,12,#Variable,1,Width*,0.7,Height*,0.7,#Life,1,#Death,5"}) {
    spawn_effect_call(f, level_layer::sprites, x, kColumnFloor, list, {type_id::NPC, type_id::DreamCreatureBody});
  }
}

// One step of columns: a pair in the front attack (none while the pair is within 48 pixels of the
// middle), one column in the side attack.
void step_dream_columns(GameFrame& f, FrameObject& npc, Sprite& b) {
  const double sc = pimbrel_score(f);
  if (value(b, D::column_step_clock) >= 0) {
    // Subtracting keeps the remainder and so an even spacing. At a score of 0 a step comes every 8
    // units, in which the offset moves 40 pixels. A skipped step uses up its turn too.
    value(b, D::column_step_clock) -= kStepPerScore * sc + kStepEvery;
    const bool front = attack_is(b, ColumnAttack::front);
    const bool skip = front && std::abs(value(b, D::column_offset)) <= kCentreGap;
    if (!skip) {
      spawn_dream_column(f, npc, b, 1);
      if (front) spawn_dream_column(f, npc, b, -1);
    }
  }
  // The sweep runs from 480 down to -300 at a score of 0, and just to -50 at a score of 5.
  if (value(b, D::column_offset) <= kSweepEndPerScore * sc - kColumnSweepEnd) {
    // Jumps the clock to the recovery, which would otherwise come hundreds of units after the last
    // column.
    value(b, D::variant_value_e) = kSweepEnded;
    if (b.animation_is("Tri Front") || b.animation_is("Tri Side")) {
      b.force_frame(kPoseFrame);
      b.set_animation_speed(kPoseSpeed);
      b.resume_animation();
    }
  }
}

void face_protagonist(GameFrame& f, FrameObject& npc, Sprite& b) {
  value(npc, N::direction) = sign(protagonist(f).exact_x - npc.exact_x);
  play(b, "Tri Turn");
}

// The clock leads the cycle: at 150 an attack begins and the clock jumps to 200, columns rise from
// 270, 1000 marks the end of the sweep, and at 1050 it all resets. The jump to 200 makes the
// opening flash and the choice happen once.
void run_dream_tri_attack(GameFrame& f, FrameObject& npc, Sprite& b) {
  double& clock = value(b, D::variant_value_e);
  const double sc = pimbrel_score(f);
  if (clock < kAttackStarted) {
    clock = kAttackStarted;
    dream_sound(f, sound_id::dash_start, 1.55, npc.exact_x, -3);
    dream_effect(f, "Front", npc.exact_x, npc.exact_y - kColumnFlashAbove,
                 "AnimFrame,7,Width*,1,Height*,1,#Opacity,500,Filter,255,#SubOpacity,500,#Resize,450");
    // Front comes up once in score + 2 draws: one in 2 at a score of 0, one in 5 at 3. The number
    // is drawn from 4 on too, though it no longer matters.
    const double choice = random_int(trunc_i32(sc) + kFrontChance);
    if (sc < kFrontNeverScore && choice == 0) {
      play(b, "Tri Front");
    } else {
      face_protagonist(f, npc, b);
    }
  }
  // Attack none means the pose hasn't been reached yet, so the sweep's start is set once per
  // attack.
  if (shows_past(b, "Tri Front", kPoseFromFrame) && attack_is(b, ColumnAttack::none)) {
    ::set_state(value(b, D::variant_value_c), ColumnAttack::front);
    hold_pose(b);
    value(b, D::column_offset) = kSweepStart;
  }
  // The same guard keeps the "Tri Turn" played on the way back from starting another side attack,
  // since the side stays set until the cycle resets.
  if (shows_past(b, "Tri Turn", kPoseFromFrame) && attack_is(b, ColumnAttack::none)) {
    ::set_state(value(b, D::variant_value_c), ColumnAttack::side);
    value(b, D::column_offset) = kSweepStart;
    restart(b, "Tri Side");  // at the animation's own speed
  }
  if (shows_past(b, "Tri Side", kPoseFromFrame) && clock < kSweepEnded) hold_pose(b);
  // The sweep also waits for the pose: until a side is set no column rises, even past 270.
  if (clock >= kColumnSweepFrom && clock < kSweepEnded && !attack_is(b, ColumnAttack::none)) {
    value(b, D::column_step_clock) += frame_units();
    value(b, D::column_offset) -= (kSweepRate - kSweepRatePerScore * sc) * dt();
    step_dream_columns(f, npc, b);
  }
  if (clock >= kSweepEnded && shows_past(b, "Tri Side", kTurnBackFrame)) {
    b.set_animation("Tri Turn");
    b.force_frame(kPoseFrame);
    b.resume_animation();
  }
  if (clock >= kCycleEnd) {
    // Starts the wait below 0. At a score of 0 the clock climbs from -150 to 150 at about 110 a
    // second, some 2.7 s; at 5 it goes from -100 at 60 a second, some 4.2 s.
    clock = kResetPerScore * sc - kResetBelow;
    value(b, D::column_step_clock) = 0;
    value(b, D::column_offset) = 0;
    ::set_state(value(b, D::variant_value_c), ColumnAttack::none);
  }
}

}  // namespace

void run_dream_variant3(GameFrame& f, FrameObject& npc, FrameObject& body) {
  Sprite& b = sprite_of(body);
  const double sc = pimbrel_score(f);
  if (state_is(b, ColumnState::fading_in)) {
    value(b, D::state_timer) += frame_units();
    // The height factor shrinks from 20 to 1 in about 0.9 s, well before the timer itself would
    // reach the mark. Setting the timer to the mark records that the fade is over.
    if (value(b, D::state_timer) < kDreamFadedIn && fade_in_dream_body(b)) {
      value(b, D::state_timer) = kDreamFadedIn;
      set_state(value(b, D::state), ColumnState::attacking);
    }
  }
  if (sc >= kColumnCalmScore && !state_is(b, ColumnState::defeated)) shed_dream_flower(f, b.exact_x, b.exact_y);
  if (value(b, D::state) >= 0) {
    value(b, D::variant_value_d) += kBobRate * dt();
    if (value(b, D::variant_value_d) >= kFullTurn) value(b, D::variant_value_d) -= kFullTurn;
    // Bobs around target_y and not around the current y, so the swing of 8 pixels doesn't drift.
    // One bob takes 3.6 s.
    value(npc, N::y) = value(b, D::target_y) + kBob * sin_deg(value(b, D::variant_value_d));
    npc.set_y(value(npc, N::y));
    value(npc, N::enabled) = 0;
  }
  if (state_is(b, ColumnState::attacking) && sc < kColumnCalmScore) {
    double& clock = value(b, D::variant_value_e);
    clock += frame_units();
    // Added to the normal count just during the wait, so the score lengthens the pause between
    // attacks and not the attack itself.
    if (clock < kCycleFrom) clock += (kWindRate - kWindRatePerScore * sc) * dt();
    if (clock >= kCycleFrom) run_dream_tri_attack(f, npc, b);
  }
  if (get(f, Key::stalk1_charge) == 1 && get(f, Key::stalk2_charge) == 1 &&
      !state_is(b, ColumnState::defeated)) {
    start_dream_defeat(b);
  }
}

// The dream creature's fourth variant, the crawler ("nmset" 4): it fades in where it stands, then
// crawls slowly to the left (the common NPC motion moves it) and hurts by touch. The only variant
// that can be hurt: 80 points of damage, or a crawl into the left 35 % of the view, start its
// defeat.
namespace {

using dream_kit::Key;
using dream_kit::get;
namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;

// The crawler's state (DreamCreatureBody value 22).
enum class CrawlerState : int { crawling = 0, defeated = 4 };

constexpr double kCrawlJitter = 0.4, kDefeatHealth = 1000, kLeftEdge = 0.35;
const char* const kCrawlerWeaknesses = "1,1,1,1,1,1,100,1,1,1,1";

// The crawl may end before the fade-in is over, so the body is made opaque here. Clearing the
// weaknesses after the defeat has started ends the time in which it can be hurt.
void end_crawl(FrameObject& npc, FrameObject& body) {
  start_dream_defeat(body);
  body.color.a = kOpaque;
  text(npc, N::weaknesses).clear();
}

void run_dream_crawl(GameFrame& f, FrameObject& npc, FrameObject& body) {
  // The timer is set to the mark when the fade finishes, so this block doesn't run again and the
  // weaknesses are given once. Until then the crawler can't be hurt.
  if (value(body, D::state_timer) < kDreamFadedIn && fade_in_dream_body(body)) {
    value(body, D::state_timer) = kDreamFadedIn;
    value(npc, N::seeme) = 1;
    text(npc, N::weaknesses) = kCrawlerWeaknesses;
  }
  // This doesn't wait for the fade-in. In a view 1280 wide the limit is 448, and a crawler placed
  // exactly there is defeated at once.
  if (npc.exact_x <= global_number(f, global_value::view_width) * kLeftEdge) end_crawl(npc, body);
  // Health starts at 1080, so 1000 is reached after 80 points of damage.
  if (value(npc, N::health) <= kDefeatHealth) end_crawl(npc, body);
}

void crawling_step(GameFrame& f, FrameObject& npc, FrameObject& body) {
  value(npc, N::moving) = 1;
  value(body, D::state_timer) += frame_units();
  value(body, D::jitter_amplitude) = kCrawlJitter;
  run_dream_crawl(f, npc, body);
}

using CrawlerStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
// The defeated state has no step here, so the crawl, its timer and its jitter are no longer driven
// once the defeat begins.
constexpr StateStep<CrawlerState, CrawlerStep> kCrawlerSteps[] = {
    {CrawlerState::crawling, crawling_step},
};

}  // namespace

void run_dream_variant4(GameFrame& f, FrameObject& npc, FrameObject& body) {
  run_state_step(kCrawlerSteps, state_in<CrawlerState>(value(body, D::state)), f, npc, body);
  // Reads the state again after the step, which may just have ended the crawl, so a defeated
  // crawler doesn't hurt in that pass. The timer test keeps it harmless while it fades in.
  if (value(body, D::state) != kDreamDefeated && value(body, D::state_timer) >= kDreamFadedIn && npc.overlaps(protagonist(f))) {
    dream_contact_box(f);
  }
}
