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
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;
namespace Wave = alt::Randoms::Generator::FireWave;

// The walker's state (DreamCreatureBody value 22).
enum class WalkerState : int { walk = 0, hop = 1, swipe = 2, slam = 3, defeated = 4 };

constexpr double kFloor = 1376, kCalmScore = 3, kWalkJitter = 0.1, kAirJitter = 0.4, kImpactJitter = 0.2;
// Rates are state_timer units per second and the ends are in the same units. A swipe lasts 2 /
// 0.75, about 2.7 seconds.
constexpr double kHopRate = 0.75, kHopRatePerScore = 0.05, kAttackRate = 0.75, kHopEnd = 2.6, kSwipeEnd = 2, kSlamEnd = 5;
constexpr double kSwipeReach = 140, kSwipeAbove = 112, kSwipeBelow = 16, kSlamEvery = 270, kSlamPerScore = 30, kCalmClock = 100;
// In a view 1280 wide a hop starts at 288 or 992, 352 from the middle, and its target is kept
// between 304 and 976, inside those two points.
constexpr double kHopFrom = 352, kHopLeft = 304, kHopRight = 976, kControlAbove = 600, kBodyMiddle = 84, kStrikeReach = 72;
constexpr double kTrailEvery = 0.09, kSlamWindUp = 0.9, kSlamWindUpPerScore = 0.1;
constexpr double kStrikeBoxW = 160, kStrikeBoxH = 120, kStrikeAhead = 112, kLandBoxW = 180, kLandBoxH = 140, kHeavyDamage = 20;
constexpr double kWaveLife = 125, kWaveDamage = 20, kShockwaveSpeed = 500, kBigShake = 15, kShakeVel = 10, kStepShake = 3;
// The steps below compare with these frame numbers exactly, so a change to the "Turn", "Walk" or
// "Attack" animation has to be matched here.
constexpr int kTurnFrame = 5, kStepFrameA = 1, kStepFrameB = 5, kWindFrame = 6, kWindUpFrame = 7, kStrikeFrame = 8, kEndFrame = 11;
constexpr int kLandingDebris = 6, kSwipeDebris = 5, kHeavyDebris = 7, kDebrisSpread = 64, kDebrisHalf = 32, kDebrisDrop = 10;
constexpr float kWalkSpeed = 8, kTurnSpeed = 12, kHopSpeed = 12, kSlamSpeed = 10, kSwipeSpeed = 11;
const char* const kFlash = "AnimFrame,7,Width*,1,Height*,1,#Opacity,500,Filter,255,#SubOpacity,500,#Resize,450";

double score(GameFrame& f) { return story_number(f, HT_SLOT(), "harrik_score"); }
WalkerState state_of(const FrameObject& body) { return state_in<WalkerState>(value(body, D::state)); }
void set_state(FrameObject& body, WalkerState s) { ::set_state(value(body, D::state), s); }

// An animation frame can stay up for several passes, so this can be true many times in a row.
// Events meant to happen once per showing pair it with a starts_run gate.
bool shows(Sprite& b, const char* animation, int frame) { return b.animation_is(animation) && b.get_frame() == frame; }

void play(Sprite& b, const char* animation, float speed) {
  b.set_animation(animation);
  b.restart_animation();
  b.set_animation_speed(speed);
}

// Unlike play, this sets no speed of its own.
void restart(Sprite& b, const char* animation) {
  b.set_animation(animation);
  b.restart_animation();
}


// The effect text is built from the inside out. A direction of -120 and a gravity of -800 give
// "#MoveDir,-120,#Gravity,-800" in the middle of it.
std::string debris(double gravity) {
  const int direction = random_int(1000) - 500;
  return concat_string_number(concat_string_number("Animation,Default2,AnimFrame,112,#Opacity,500,#SubOpacity,600,#MoveDir,", direction) +
                                  ",#Gravity,",
                              gravity) +
         ",Width*,0.4,Height*,0.6,#MoveSpeed,-3000,#Angle,800";
}
std::string normal_debris() { return debris(-500 - random_int(800)); }
// The same random spread as normal_debris, moved 200 further from zero.
std::string heavy_debris() { return debris(-700 - random_int(800)); }

void dust(GameFrame& f, double x, double y) {
  spawn_random_call(f, "Front", x, y, "#Value2,3", {type_id::NPC, type_id::DreamCreatureBody});
}

// Back to walking at the end of a hop, swipe or slam.
void back_to_walk(FrameObject& npc, FrameObject& body) {
  // Undoes what the attacks set: they all clear moving, and the hop clears enabled too. The timer
  // is shared by all three, and since the walk step writes no timer when it starts a hop or swipe,
  // those depend on this reset.
  set_state(body, WalkerState::walk);
  value(body, D::state_timer) = 0;
  value(npc, N::moving) = 1;
  value(npc, N::enabled) = 1;
}

// Called after the direction has flipped. The state was chosen before the turn began, and its own
// step waits while "Turn" shows; here the animation that fits it starts. Leaving "Turn" also keeps
// the direction from flipping again on the next pass.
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

void spawn_dream_flower(GameFrame& f, FrameObject& npc, FrameObject& body) {
  // The flower takes its height from the NPC's box and its sideways place from the body's box.
  const double npc_middle = (npc.get_box_edge(BoxEdge::top) + npc.get_box_edge(BoxEdge::bottom)) / 2.0;
  const double body_middle = (body.get_box_edge(BoxEdge::left) + body.get_box_edge(BoxEdge::right)) / 2.0;
  shed_dream_flower(f, body_middle, npc_middle);
}

void footsteps(GameFrame& f, FrameObject& npc, Sprite& b) {
  DreamState& dream = f.state<DreamState>();
  const int frame = b.get_frame();
  // Each of the two step frames has its own gate, so a frame that stays up for several passes
  // gives one thud and one shake.
  if (frame == kStepFrameA && dream.walker_step1.starts_run(f.frame_counter)) {
    dream_sound(f, sound_id::rocket_bounce, 1.4, npc.exact_x, -8);
    shake_view(f, kStepShake, kShakeVel);
  }
  if (frame == kStepFrameB && dream.walker_step5.starts_run(f.frame_counter)) {
    dream_sound(f, sound_id::rocket_bounce, 1.6, npc.exact_x, -8);
    shake_view(f, kStepShake, kShakeVel);
  }
}

// The checks for swipe, slam and wall are not exclusive. They run in that order, and a later one
// writes over the state an earlier one set in the same pass.
void run_dream_walk(GameFrame& f, FrameObject& npc, Sprite& b) {
  if (!b.animation_is("Walk")) play(b, "Walk", kWalkSpeed);
  FrameObject& box = protagonist(f);
  // The protagonist has to be on the side the walker faces. For a walker at height 1376, the
  // protagonist's y must lie between 1360 and 1488.
  if (value(npc, N::direction) == sign(box.exact_x - npc.exact_x) && std::abs(npc.exact_x - box.exact_x) <= kSwipeReach &&
      npc.exact_y >= box.exact_y - kSwipeAbove && npc.exact_y <= box.exact_y + kSwipeBelow) {
    set_state(b, WalkerState::swipe);
    value(b, D::jitter_amplitude) = kWalkJitter;
    play(b, "Attack", kSwipeSpeed);
    value(npc, N::moving) = 0;
  }
  const double sc = score(f);
  // From score 3 on the slam needs a clock of at least 30 * 3 + 270 = 360, so holding the clock at
  // 100 keeps it out of reach. This has to come before the comparison below.
  if (value(b, D::variant_clock_a) >= kCalmClock && sc >= kCalmScore) value(b, D::variant_clock_a) = kCalmClock;
  // The clock advances only in walking passes. A score of 0 asks for 270 frame units between
  // slams, a score of 2 for 330.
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
    // At x 900 in a view 1280 wide, a walker facing right has the middle on its left and turns
    // first. The slam's timer stands still during the turn, and finish_dream_turn starts "Attack"
    // again afterwards.
    if (value(npc, N::direction) != sign(middle - npc.exact_x)) {
      restart(b, "Turn");
    }
  }
  if (value(npc, N::colliding) != 0) {
    play(b, "Turn", kTurnSpeed);
    value(npc, N::moving) = 0;
    // The flag is cleared here so that one bump causes one turn.
    value(npc, N::colliding) = 0;
    // From score 3 on the state stays at walk, so the walker just turns and goes back.
    if (sc < kCalmScore) {
      set_state(b, WalkerState::hop);
      // The target is fixed at the moment of the bump and does not follow the protagonist
      // afterwards. A protagonist at 1100 gives a target of 976.
      value(b, D::target_x) = std::clamp(box.exact_x, kHopLeft, kHopRight);
      value(b, D::target_y) = kFloor;
      // The hop places the NPC itself through set_position; back_to_walk enables it again.
      value(npc, N::enabled) = 0;
    }
  }
  footsteps(f, npc, b);
}

void land_dream_hop(GameFrame& f, FrameObject& npc, Sprite& b) {
  // Jumping from 1 to 2 makes the landing happen once: the arc needs a timer of at most 1, and the
  // landing exactly 1.
  value(b, D::state_timer) = 2;
  dust(f, npc.exact_x, npc.exact_y);
  shake_view(f, kBigShake, kShakeVel);
  b.set_animation("Attack");
  b.force_frame(kStrikeFrame);
  b.set_animation_speed(kSlamSpeed);
  b.resume_animation();
  value(b, D::jitter_amplitude) = kImpactJitter;
  // run_dream_hop adds this value to the height of the curve's control point, so the next arc
  // starts without an offset.
  value(b, D::variant_value_b) = 0;
  dream_sound(f, sound_id::gong, 0.85, npc.exact_x, 0);
  dream_sound(f, sound_id::crumble, 0.5, npc.exact_x, -4);
  dream_sound(f, sound_id::boom, 0.7, npc.exact_x, 0);
  for (int i = 0; i < kLandingDebris; ++i) {
    const int dy = random_int(kDebrisDrop);
    const int dx = random_int(kDebrisSpread);
    dream_effect(f, "Sprites", npc.exact_x - kDebrisHalf + dx, kFloor - dy, normal_debris());
  }
  // This box is centred on the body and hits on both sides, unlike the strike box in
  // run_dream_variant1, which lies ahead of it.
  dream_hit_box(f, b.exact_x, b.exact_y - kBodyMiddle, kLandBoxW, kLandBoxH, kHeavyDamage);
}

void run_dream_hop(GameFrame& f, FrameObject& npc, Sprite& b) {
  double& t = value(b, D::state_timer);
  // The timer grows in steps of about 0.0125 and can pass 1, for instance from 0.995 to 1.0075.
  // Pulling it back to exactly 1 ends the arc on its target and lets the == 1 test below succeed.
  if (t > 1 && t < 2) t = 1;
  if (t <= 1) {
    // The direction has already flipped at the wall, so it points away from it: facing right gives
    // a start at 640 - 352 = 288, near the left side.
    const double start_x = global_number(f, global_value::view_width) * 0.5 - value(npc, N::direction) * kHopFrom;
    // The control point lies halfway between start and target at height 600. With no offset the
    // middle of the arc is at 1376 / 4 + 600 / 2 + 1376 / 4 = 988. The result comes back through
    // the scene keys "bezierx" and "beziery", so it is read straight after the call.
    compute_bezier_point_call(f, t, start_x, kFloor, (start_x + value(b, D::target_x)) / 2,
                              value(b, D::variant_value_b) + kControlAbove, value(b, D::target_x), value(b, D::target_y),
                              {type_id::NPC, type_id::DreamCreatureBody});
    npc.set_position(scene_number(f, HT_SLOT(), "bezierx"), scene_number(f, HT_SLOT(), "beziery"));
    value(b, D::jitter_amplitude) = kAirJitter;
    if (f.state<DreamState>().walker_trail.due(f.total_time, kTrailEvery)) {
      Sprite& image = new_sprite(f, type_id::DreamCreatureBody, npc.exact_x, npc.exact_y - kBodyMiddle, level_layer::back);
      value(image, D::npc_id) = -2;
      image.set_animation("Attack");
      image.force_frame(kWindFrame);
      image.stop_animation();
      // Facing left, the direction is -1, and the negative width mirrors the trail image.
      image.set_width(static_cast<float>(image.get_width() * value(npc, N::direction)));
    }
  }
  if (t == 1) land_dream_hop(f, npc, b);
  if (shows(b, "Attack", kEndFrame)) restart(b, "Default");
  // The timer goes on from 2 after the landing, which leaves a rest of 0.6 / 0.75 = 0.8 seconds at
  // score 0.
  if (t > kHopEnd) back_to_walk(npc, b);
}

void run_dream_swipe(GameFrame& f, FrameObject& npc, Sprite& b) {
  DreamState& dream = f.state<DreamState>();
  if (shows(b, "Attack", kWindUpFrame) && dream.swipe_wind.starts_run(f.frame_counter)) {
    dream_sound(f, sound_id::gong, 0.85, npc.exact_x, 0);
  }
  // Only sound, shake and debris happen here. The swipe's damage comes from run_dream_variant1
  // while the strike frame shows.
  if (shows(b, "Attack", kStrikeFrame) && dream.swipe_strike.starts_run(f.frame_counter)) {
    value(b, D::jitter_amplitude) = kImpactJitter;
    dream_sound(f, sound_id::crumble, 0.5, npc.exact_x, -4);
    dream_sound(f, sound_id::boom, 0.9, npc.exact_x, 0);
    shake_view(f, kBigShake, kShakeVel);
    const double x = npc.exact_x + value(npc, N::direction) * kStrikeReach;
    for (int i = 0; i < kSwipeDebris; ++i) {
      dust(f, x, kFloor);
      dream_effect(f, "Sprites", x, kFloor - random_int(kDebrisDrop), normal_debris());
    }
  }
  // Leaving "Attack" at its last frame keeps it from looping into a second strike while the timer
  // runs out.
  if (shows(b, "Attack", kEndFrame)) restart(b, "Default");
  if (value(b, D::state_timer) > kSwipeEnd) back_to_walk(npc, b);
}

void spawn_dream_shockwaves(GameFrame& f, FrameObject& npc) {
  const double x = npc.exact_x + value(npc, N::direction) * kStrikeReach;
  dust(f, x, kFloor);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  dream_effect(f, "Collisions", anchor.exact_x, anchor.exact_y,
               "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,60");
  // One wave goes each way from the same point, 72 ahead of the walker.
  for (double speed : {kShockwaveSpeed, -kShockwaveSpeed}) {
    Sprite& wave = *make_random(f, trunc_i32(x), trunc_i32(kFloor), level_layer::sprites);
    value(wave, alt::Randoms::type) = random_type::generator;
    value(wave, alt::Randoms::Generator::kind) = generator_kind::fire_wave;
    value(wave, Wave::life) = kWaveLife;
    value(wave, Wave::damage) = kWaveDamage;
    text(wave, alt::Randoms::string) = "0,0,0,0,67";
    value(wave, Wave::speed) = speed;
  }
  for (int i = 0; i < kHeavyDebris; ++i) dream_effect(f, "Sprites", x, kFloor - random_int(kDebrisDrop), heavy_debris());
}

void run_dream_slam(GameFrame& f, FrameObject& npc, Sprite& b) {
  DreamState& dream = f.state<DreamState>();
  double& t = value(b, D::state_timer);
  // The wind-up lasts longer as the score rises: the timer has to reach 0.9 at score 0, about 1.2
  // seconds, and 1.1 at score 2. It then jumps to 2, the sign to release.
  if (t >= kSlamWindUpPerScore * score(f) + kSlamWindUp && t < 2) t = 2;
  // Until the release, the animation is held at frame 6 and cannot reach the strike.
  if (b.animation_is("Attack") && b.get_frame() > kWindFrame && t < 2) b.force_frame(kWindFrame);
  if (b.animation_is("Attack") && t >= 2 && t < 4) {
    b.force_frame(kWindUpFrame);
    b.resume_animation();
    // Moving on to 4 makes the release happen once; otherwise frame 7 would be forced again on
    // each pass. The slam then ends about 1.3 seconds later, when the timer passes 5.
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

void run_dream_variant1(GameFrame& f, FrameObject& npc, FrameObject& body) {
  Sprite& b = sprite_of(body);
  if (b.animation_is("Turn")) value(npc, N::moving) = 0;
  // The flip comes before the state steps, so they already work with the new direction in this
  // pass.
  if (shows(b, "Turn", kTurnFrame)) {
    value(npc, N::direction) = -value(npc, N::direction);
    finish_dream_turn(f, npc, b);
  }
  const double sc = score(f);
  if (sc >= kCalmScore && state_of(b) != WalkerState::defeated) spawn_dream_flower(f, npc, b);
  // Asked afresh before each step, because the walk step may itself start a turn, and the hop or
  // slam it chose must then wait.
  const auto turning = [&b] { return b.animation_is("Turn"); };
  // These are separate tests in a row, not one choice: when the walk step picks a swipe, the
  // swipe's first step runs in the same pass.
  if (!turning() && state_of(b) == WalkerState::walk) {
    value(npc, N::moving) = 1;
    value(b, D::variant_clock_a) += frame_units();
    value(b, D::jitter_amplitude) = kWalkJitter;
    run_dream_walk(f, npc, b);
  }
  if (!turning() && state_of(b) == WalkerState::hop) {
    // The score slows the hop: 0.75 per second at score 0, 0.65 at score 2.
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
  // The comparison with exactly 1 relies on run_stage1_nut clamping the charge. The state test
  // keeps a defeat already under way from starting again.
  if (scene_number(f, HT_SLOT(), "lerp_stalk1") == 1 && state_of(b) != WalkerState::defeated) {
    start_dream_defeat(b);
    value(npc, N::moving) = 0;
    value(npc, N::enabled) = 0;
  }
  // Serves the swipe, the slam and the landing, which all show this frame, and makes a box on each
  // pass it is up. Facing left at x 640 the box is centred on 528.
  if (shows(b, "Attack", kStrikeFrame)) {
    dream_hit_box(f, value(npc, N::direction) * kStrikeAhead + b.exact_x, b.exact_y - kBodyMiddle, kStrikeBoxW, kStrikeBoxH,
                  kHeavyDamage);
  }
  // Touching the walker counts in all its states but the defeat.
  if (state_of(b) != WalkerState::defeated && npc.overlaps(protagonist(f))) dream_contact_box(f);
}
