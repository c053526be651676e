// The section boss's blows and shots: the punch that ends every chase and taunt walk, the single
// throw, the leap to the far side followed by two thrown shots, the anger slam (a roar, a high
// jump and a dive that sends two shock waves along the floor) and the large ball shot at the
// hall's middle. Each runs on the boss's box from the mode dispatch and counts its steps in
// "black_count".

#include <cmath>
#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/section_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace black;
namespace N = alt::NPC;
namespace R = alt::Randoms;

// The punch.
constexpr double kBlowAt = 15, kBlown = 200, kPuffsUntil = 220, kPunchEndFrom = 210, kPuffEvery = 0.05;
constexpr double kShockAhead = 140, kShockRise = 42, kPuffBehind = 32, kPuffRise = 38, kLungeSpeed = 400, kLungeDecelerate = 1000;
constexpr double kPunchShake = 8, kPunchCoolDown = 10, kHitSpan = 0.8, kHitRise = 0.6;
// kShockFrame has to match the literal 98 in punch_blow's property text, because is_shock
// recognises the shock by that frame.
constexpr int kShockFrame = 98, kPunchHoldFrame = 4, kPunchBlowFrame = 5, kPunchEndFrame = 11;
constexpr float kPunchAnimationSpeed = 14;
// The throws.
constexpr int kThrowFrame = 3, kThrowEndFrame = 9;
constexpr double kWindupFrom = 35, kThrowFrom = 100, kThrowTo = 200, kThrowCoolDown = 50;
// Some of these values reach beyond the throws: kShotRise also lifts the rings of the punch and
// the dive, and kHandAhead is the height of the ring in shoot_mode.
constexpr double kHandAhead = 48, kHandRise = 40, kShotRise = 16, kFirstShot = 100, kNextShot = 50;
constexpr double kFarSide = 528, kLeapGoalY = 564;
// The anger slam.
constexpr int kRoarFrame = 7, kRoarLoopFrom = 11, kRoarLoopTo = 9, kJumpFrame = 4, kDiveFrame = 7, kLandFrame = 4;
// These are marks on Key::count, not elapsed time. When a step happens the count is set forward to
// its mark, so the jump due at 40 puts it straight to 150 and the range test that started the step
// fails on the next pass.
constexpr double kJumpFrom = 40, kJumped = 150, kDived = 300, kLanded = 400, kSlamEnd = 480, kSlamCoolDown = 30;
constexpr double kJumpGravity = 1600, kJumpSpeed = -1200, kDiveSpeed = 3000, kFallAfter = 1500;
constexpr double kRoarShake = 15, kSlamShake = 35, kSlamShakeSpeed = 20, kSlamHitSize = 96, kSlamHitRise = 48;
constexpr double kShockWaveSpeed = 500, kWaveLife = 75, kWaveDamage = 15, kFlashAhead = 22;
constexpr float kSlamAnimationSpeed = 10;
constexpr double kMarkRise = 48;
// The shot.
constexpr double kShotFrom = 50, kShot = 200, kShotHeldTo = 250, kShotDone = 400, kShotCoolDown = 50, kHallMiddle = 1280;
constexpr int kShotHoldFrom = 5, kShotHoldFrame = 4, kShotFrame = 5, kRecoilFrom = 8, kRecoilFrame = 7, kShotEndFrame = 11;
constexpr double kBlowDamage = 10;

// The selected boss box (the list's first instance when none is selected): where the blows start.
FrameObject& boss(GameFrame& f) { return selected_or_first(f, type_id::NPC); }
double facing(GameFrame& f) { return value(boss(f), N::direction); }

// The pan comes from the first visible character, not from the box, so without a character the
// sound is placed at x 0.
void sound86(GameFrame& f, sound_id::SoundId id, double pitch, double volume) {
  play_sound_call(f, id, pitch, body_x(f), volume, {type_id::NPC});
}
void sound86_94(GameFrame& f, sound_id::SoundId id, double pitch, double volume) {
  play_sound_call(f, id, pitch, body_x(f), volume, {type_id::NPC, type_id::N_Black2});
}
void effect86(GameFrame& f, const char* layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::NPC});
}
void effect86_94(GameFrame& f, const char* layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::NPC, type_id::N_Black2});
}

// The match is exact, and a frame can stay up for several passes, so callers pair this with a test
// on Key::count to act once.
bool any_body_at(GameFrame& f, int frame) {
  bool any = false;
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { any = any || sprite_of(b).get_frame() == frame; });
  return any;
}
// force_frame leaves a sprite stopped, so the resume is what lets the animation run on from
// `frame`.
void bodies_running_from(GameFrame& f, int frame) {
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    sprite_of(b).force_frame(frame);
    sprite_of(b).resume_animation();
  });
}
void bodies_resume(GameFrame& f) {
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) { sprite_of(b).resume_animation(); });
}
// The hold-frame family: a body at `from` or later is shown and stopped at `frame`.
void hold_bodies(GameFrame& f, int from, int frame) {
  // With from 5 and frame 4, a body at frame 3 plays on, while one that has reached 5 or more is
  // put back to 4 and waits there. Called on each pass, this freezes a pose for as long as the
  // caller's count range lasts.
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    if (sprite_of(b).get_frame() >= from) sprite_of(b).force_frame(frame);
  });
}
// The bodies at `frame` start "Default" again; true when there were any.
bool bodies_at_frame_rest(GameFrame& f, int frame, const char* animation = nullptr) {
  // This test changes what it tests: a matching body is moved to "Default", so the same end is not
  // reported again on the next pass. Callers put their count condition first in the && so that the
  // bodies are not reset too early.
  bool any = false;
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    Sprite& s = sprite_of(b);
    if (s.get_frame() != frame || (animation != nullptr && !s.animation_is(animation))) return;
    show_from_start(s, "Default");
    any = true;
  });
  return any;
}


const char* const kRing = "AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,3000,#Opacity,200,#SubOpacity,1500,Filter,16701791,Back";
// The same ring as kRing, with half the resize value and half the opacity loss.
const char* const kHandRing = "AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,1500,#Opacity,200,#SubOpacity,750,Filter,16701791,Back";
const char* const kHandFlash = "Animation,Default2,AnimFrame,4,#Resize,-1300";

// --- the punch ---

void punch_blow(GameFrame& f) {
  set(f, Key::count, kBlown);
  // punch_mode has held the bodies at frame 4 until now. Starting them from frame 5 lets the
  // animation reach frame 11, the one that ends the punch.
  bodies_running_from(f, kPunchBlowFrame);
  sound86(f, sound_id::gong, 0.5, 1);
  sound86(f, sound_id::electric, 1.2, -5);
  sound86(f, sound_id::roar, 0.9, -3);
  FrameObject& n = boss(f);
  const double d = value(n, N::direction), x = n.exact_x, y = n.exact_y;
  // The shock starts on the side away from the boss's direction and moves along it. With x 1000
  // and direction 1 it appears at 860 with MoveDir 0; with direction -1 it appears at 1140 with
  // MoveDir 180.
  effect86(f, "Front", x - d * kShockAhead, y - kShockRise,
           property_text({"Animation,Default2,AnimFrame,98,Width*,", number_to_string(d),
                          ",#MoveSpeed,1500,#Damager,10,#Opacity,1000,#SubOpacity,4000,#MoveDir,", number_to_string(90 - 90 * d)}));
  effect86(f, "Sprites", x, y - kShotRise, property_text({kRing}));
  shake_view(f, kPunchShake);
  // The lunge follows the direction chosen on the punch's first pass, so it goes to where the
  // protagonist stood then, at speed 400 or -400.
  value(n, N::speed) = value(n, N::direction) * kLungeSpeed;
  value(n, N::decelerate) = kLungeDecelerate;
}

bool is_shock(FrameObject& e) {
  const Sprite& s = sprite_of(e);
  return s.animation_is("Default2") && s.get_frame() == kShockFrame;
}

// The shocks keep the boss's height; the hit object of this update sits on the first of them.
void shock_follows(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  // Leaving here when no shock exists also protects the dereference of first_selected below.
  if (keep_selected(f.instances(type_id::Effects), is_shock) == 0) return;
  int k = 0;
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& e) {
    // Shocks and boxes are matched by their order in the lists. Only the height is rewritten, so
    // the shock's own horizontal movement goes on while the lunging box may rise or fall.
    e.set_y(partner(f, type_id::NPC, k++)->exact_y - kShockRise);
  });
  FrameObject& first = *first_selected(f.instances(type_id::Effects));
  // A new hit object is made on each pass that finds a shock, sized from the shock as it is now: a
  // shock 200 wide and 100 high gives a hit 160 wide and 60 high.
  Sprite* hit = make_random(f, trunc_i32(first.exact_x), trunc_i32(first.exact_y), level_layer::sprites);
  hit->set_height(static_cast<float>(kHitRise * sprite_of(first).get_height()));
  hit->set_width(static_cast<float>(kHitSpan * sprite_of(first).get_width()));
  value(*hit, R::HitBox::damage) = kBlowDamage;
  value(*hit, R::HitBox::target) = hit_target::protagonist;
  spawn_effect_for_low_effects(f);
}

// The punch runs on Key::count: below 15 the bodies wait at frame 4, at 15 the blow sets the count
// to 200, puffs follow until 220, and from 210 the mode ends once a body shows frame 11. Whoever
// selects this mode must have the count at 0, or the opening that starts the animation and picks
// the direction is skipped.
void punch_mode(GameFrame& f) {
  if (get(f, Key::count) == 0) {
    for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
      show_from_start(sprite_of(b), "Punch");
      sprite_of(b).set_animation_speed(kPunchAnimationSpeed);
    });
    FrameObject& n = boss(f);
    value(n, N::usurper) = 0;
    value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
  }
  if (get(f, Key::count) < kBlown) hold_bodies(f, kPunchHoldFrame, kPunchHoldFrame);
  // The count grows by frame_units(), which need not land on 15 exactly, hence a range. punch_blow
  // moves the count to 200, which closes the range and also stops the hold above from pulling the
  // bodies back to frame 4.
  if (get(f, Key::count) >= kBlowAt && get(f, Key::count) < kBlown) punch_blow(f);
  shock_follows(f);
  // The puff timer is asked last, so it is touched only while the count is between 200 and 220.
  if (get(f, Key::count) >= kBlown && get(f, Key::count) < kPuffsUntil &&
      f.state<Area07State>().punch_puffs.due(f.total_time, kPuffEvery)) {
    const int dy = random_int(40);
    FrameObject& n = boss(f);
    const double d = value(n, N::direction);
    // Puffs leave from behind the boss and travel against the shock: direction 1 gives MoveDir
    // 180, direction -1 gives 0.
    effect86(f, "Front", n.exact_x - d * kPuffBehind, n.exact_y - kPuffRise - dy,
             property_text({"Animation,Blue Puff,#MoveSpeed,600,#AnimDestroy,1,#MoveDir,", number_to_string(90 * d + 90)}));
  }
  // This step also takes the count off 0; the opening block sets no count of its own, unlike those
  // of the other modes here.
  add(f, Key::count, frame_units());
  if (get(f, Key::count) >= kPunchEndFrom && bodies_at_frame_rest(f, kPunchEndFrame)) {
    value(boss(f), N::usurper) = 1;
    set_state(f, Key::mode, Mode::free);
    // The cool-down is written only while the behaviour timers are counting. During an acting turn
    // the turn's own state is left as it is.
    if (state_is(f, Key::behave, BehaviourTurn::counting)) set(f, Key::dontbehave, kPunchCoolDown);
  }
}

// --- the throws ---

void throw_sounds(GameFrame& f) {
  sound86_94(f, sound_id::gong, 0.75, 2);
  sound86_94(f, sound_id::light_open, 1.4, 0);
  sound86_94(f, sound_id::grab, 0.8, 0);
}

// No time is counted here: the animation drives the throw. Count 1 means started and waiting for
// frame 3, count 2 means the shot has left, and frame 9 ends the mode. The count stays at 2
// afterwards, so the next mode needs it reset to 0 before it starts.
void throw_mode(GameFrame& f) {
  if (get(f, Key::count) == 0) {
    bodies_show(f, "Throw");
    set(f, Key::count, 1);
  }
  // Without the test for count 1, a new shot would be spawned on each pass that still shows frame
  // 3.
  if (any_body_at(f, kThrowFrame) && get(f, Key::count) == 1) {
    set(f, Key::count, 2);
    throw_sounds(f);
    const FrameObject& n = boss(f);
    const double x = n.exact_x, y = n.exact_y - kShotRise;
    effect86_94(f, "Front", x, y, property_text({"Animation,Frown Shot,#Type,60,#Variable,300"}));
    effect86_94(f, "Front", x, y, property_text({kHandRing}));
    effect86_94(f, "Front", x, y, property_text({kHandFlash}));
  }
  if (bodies_at_frame_rest(f, kThrowEndFrame)) set_state(f, Key::mode, Mode::free);
}

// The leap starts at the box, but its side is chosen from the visible character. A body at x 1500
// lies right of the middle, 1264, so the goal is 1264 - 528 = 736; a body at 1000 gives 1792.
// Setting Key::go to 1 starts the leap, and leap_throw_mode waits for it to return to 0.
void leap_to_far_side(GameFrame& f) {
  const FrameObject& n = boss(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  set(f, Key::gox, trunc_i32(kArenaMiddle + kFarSide * sign(kArenaMiddle - body_x(f))));
  set(f, Key::goy, kLeapGoalY);
  set(f, Key::go, 1);
  set(f, Key::gos, 1);
}

// One frown shot of a throw; `shot` numbers the throw's shots and moves on to the next.
void frown_shot(GameFrame& f, double& shot) {
  // The same number is used for MoveSpeed and SlowDown, so a fast shot is braked in proportion to
  // its speed.
  const double speed = 200 + random_int(1400);
  const double d = facing(f);
  // The two sides mirror each other around 90. If the random part is 10, direction 1 gives 90 - 70
  // = 20 and direction -1 gives 90 + 70 = 160.
  const double direction = 90 - (60 + random_int(30)) * d;
  const FrameObject& n = boss(f);
  effect86_94(f, "Front", n.exact_x + d * kHandAhead, n.exact_y - kHandRise,
              property_text({"Animation,Frown Shot,#Type,60,#MoveDir,", number_to_string(direction), ",#MoveSpeed,",
                             number_to_string(speed), ",#SlowDown,", number_to_string(speed), ",#Variable,",
                             number_to_string(shot)}));
  shot += kNextShot;
}

// Count 1 lasts as long as the leap, 2 to 35 is a pause after it, 100 starts the throw animation
// and 200 marks the shots as thrown. The count keeps growing from 100, so frame 3 has to show
// before it reaches 200 for the shots to be made; mind this when changing the animation's speed.
void leap_throw_mode(GameFrame& f) {
  if (get(f, Key::count) == 0) {
    set(f, Key::count, 1);
    leap_to_far_side(f);
  }
  if (get(f, Key::count) == 1 && get(f, Key::go) == 0) set(f, Key::count, 2);
  if (get(f, Key::count) >= 2) {
    add(f, Key::count, frame_units());
    if (get(f, Key::count) >= kWindupFrom && get(f, Key::count) < kThrowFrom) {
      bodies_show(f, "Throw");
      set(f, Key::count, kThrowFrom);
    }
  }
  if (get(f, Key::count) >= kThrowFrom && get(f, Key::count) < kThrowTo && any_body_at(f, kThrowFrame)) {
    set(f, Key::count, kThrowTo);
    // frown_shot advances this by reference, so the two shots carry the variables 100 and 150.
    double shot = kFirstShot;
    throw_sounds(f);
    const FrameObject& n = boss(f);
    const double d = value(n, N::direction), x = n.exact_x + d * kHandAhead, y = n.exact_y - kHandRise;
    effect86_94(f, "Front", x, y, property_text({kHandRing}));
    effect86_94(f, "Front", x, y, property_text({kHandFlash}));
    frown_shot(f, shot);
    frown_shot(f, shot);
  }
  // The animation name matters here because this test also runs during the leap, when the bodies
  // may show something else that has a frame 9.
  if (bodies_at_frame_rest(f, kThrowEndFrame, "Throw")) {
    set_state(f, Key::mode, Mode::free);
    set(f, Key::dontbehave, kThrowCoolDown);
  }
}

// --- the anger slam and the shot ---

void emote_above(GameFrame& f) {
  FrameObject& n = boss(f);
  // The mark sits 48 above the box's height measured up from exact_y: y 800 and height 100 give
  // 652. The effect is created at truncated coordinates, while its x and y fields keep the exact
  // ones.
  const double y = n.exact_y - n.get_height() - kMarkRise;
  Sprite& mark = *make_effect(f, trunc_i32(n.exact_x), trunc_i32(y), level_layer::collisions);
  value(mark, alt::Effects::type) = effect_kind::alert_mark;
  value(mark, alt::Effects::variable) = 1;
  value(mark, alt::Effects::x) = n.exact_x;
  value(mark, alt::Effects::y) = y;
  mark.force_frame(kAlertMarkFrame);
}

void anger_roar(GameFrame& f) {
  // Frame 7 moves the count from 1 to 2, which starts the slam's timer in anger_mode. If no body
  // reached this frame, the jump would not come.
  if (any_body_at(f, kRoarFrame) && get(f, Key::count) == 1) {
    set(f, Key::count, 2);
    sound86_94(f, sound_id::finale, 0.6, 4);
    sound86_94(f, sound_id::rocket_blast, 0.75, 0);
    shake_view(f, kRoarShake);
  }
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    Sprite& s = sprite_of(b);
    // The roar repeats from frame 9 each time a body reaches 11, until anger_jump changes the
    // animation. The name test is needed because this loop runs for the whole slam and would
    // otherwise also rewind later animations.
    if (!s.animation_is("Anger") || s.get_frame() < kRoarLoopFrom) return;
    s.force_frame(kRoarLoopTo);
    s.resume_animation();
  });
}

// The sign of `speed` gives the wave its side; the landing calls this twice, with 500 and -500,
// from the same point.
void shock_wave(GameFrame& f, double x, double y, double speed) {
  Sprite& wave = *make_random(f, trunc_i32(x), trunc_i32(y), level_layer::sprites);
  value(wave, R::type) = random_type::generator;
  value(wave, R::Generator::kind) = generator_kind::fire_wave;
  value(wave, R::Generator::FireWave::speed) = speed;
  value(wave, R::Generator::FireWave::life) = kWaveLife;
  value(wave, R::Generator::FireWave::damage) = kWaveDamage;
  text(wave, R::string) = "0,0,0,0,67";
}

void anger_impact_effects(GameFrame& f) {
  shake_view(f, kSlamShake, kSlamShakeSpeed);
  FrameObject& n = boss(f);
  const double x = n.exact_x, y = n.exact_y, d = value(n, N::direction);
  effect86(f, "Front", x + d * kFlashAhead, y,
           property_text({"AnimFrame,7,Width,128,Height,6,#Resize,800,#Opacity,300,#SubOpacity,800,Filter,16387838"}));
  // Half the box's height lifts this effect to the middle of the box: a height of 120 places it 60
  // above exact_y.
  const float half = static_cast<float>(n.get_height()) * 0.5f;
  effect86(f, "Sprites", x, y - half, property_text({"AnimFrame,7,Width*,0.1,Height*,0.1,#Opacity,100,#SubOpacity,240,#Resize,1600,Back"}));
  play_sound_call(f, sound_id::crash, 2, x, 2, {type_id::NPC});
  play_sound_call(f, sound_id::ignition, 0.6, x, 2, {type_id::NPC});
  shock_wave(f, x, y, kShockWaveSpeed);
  shock_wave(f, x, y, -kShockWaveSpeed);
}

// Called only in the dive's range of the count, so the grounded state from before the jump is not
// taken for a landing. Setting the count to 400 closes that range, and the impact happens once.
void anger_landing(GameFrame& f) {
  bool landed = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { landed = landed || value(n, N::air) == air_state::grounded; });
  if (!landed) return;
  set(f, Key::count, kLanded);
  const FrameObject& n = boss(f);
  Sprite& hit = *make_random(f, trunc_i32(n.exact_x), trunc_i32(n.exact_y - kSlamHitRise), level_layer::sprites);
  hit.set_height(static_cast<float>(kSlamHitSize));
  hit.set_width(static_cast<float>(kSlamHitSize));
  value(hit, R::HitBox::damage) = kBlowDamage;
  value(hit, R::HitBox::target) = hit_target::protagonist;
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) { show_at_frame(sprite_of(b), "Stills", 1, false); });
  anger_impact_effects(f);
}

// The count's marks are 40 for the jump, 150 in the air, 300 diving, 400 landed and 480 finished.
// It also grows with time between them, so they act as limits too: at 300 the dive speed applies
// even if no body has reached frame 7, and at 480 the mode ends whether or not a landing was seen.
void anger_jump(GameFrame& f) {
  FrameObject& n = boss(f);
  if (get(f, Key::count) >= kJumpFrom && get(f, Key::count) < kJumped) {
    set(f, Key::count, kJumped);
    for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
      show_at_frame(sprite_of(b), "Slamdunk", kJumpFrame, true);
      sprite_of(b).set_animation_speed(kSlamAnimationSpeed);
    });
    value(n, N::gravity) = kJumpGravity;
    // Up is negative y, so this throws the box upwards while the gravity set above pulls it back.
    value(n, N::speed2) = kJumpSpeed;
  }
  bool diving = false;
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { diving = diving || sprite_of(b).get_frame() >= kDiveFrame; });
  // The frame test alone is not enough, since the roar loop shows frames 9 and up as well.
  // Requiring a count of at least 150 limits it to the jump.
  if (diving && get(f, Key::count) >= kJumped && get(f, Key::count) < kDived) {
    set(f, Key::count, kDived);
    sound86_94(f, sound_id::gong, 0.55, 6);
    effect86_94(f, "Sprites", n.exact_x, n.exact_y - kShotRise, property_text({kRing}));
  }
  if (get(f, Key::count) >= kDived && get(f, Key::count) < kLanded) {
    // The fall limit is raised together with the speed, so that the dive is not held to a lower
    // one. Both are written on each pass of the dive, and the end of the slam sets the limit to
    // 1500.
    value(n, N::speed2) = kDiveSpeed;
    value(n, N::maxfall) = kDiveSpeed;
    anger_landing(f);
  }
  if (get(f, Key::count) >= kSlamEnd) {
    for_each_instance(f, type_id::N_Black2, [](FrameObject& b) { show_at_frame(sprite_of(b), "Land", kLandFrame, true); });
    set_state(f, Key::mode, Mode::free);
    set(f, Key::count, 0);
    set(f, Key::dontbehave, kSlamCoolDown);
    value(n, N::maxfall) = kFallAfter;
  }
}

void anger_mode(GameFrame& f) {
  if (get(f, Key::count) == 0) {
    set(f, Key::count, 1);
    sound86(f, sound_id::gong, 1, 4);
    bodies_show(f, "Anger");
    value(boss(f), N::enabled) = 1;
    emote_above(f);
  }
  // The roar is handled before the timer so that the pass on which frame 7 sets the count to 2
  // already starts counting towards the jump.
  if (get(f, Key::count) >= 1) anger_roar(f);
  if (get(f, Key::count) >= 2) {
    add(f, Key::count, frame_units());
    anger_jump(f);
  }
}

// The count runs from the first pass. Bodies wait at frame 4 until 50, the shot sets the count to
// 200, the recoil is held at frame 7 until 250, then the count goes to 400 and frame 11 ends the
// mode.
void shoot_mode(GameFrame& f) {
  FrameObject& n = boss(f);
  if (get(f, Key::count) == 0) {
    set(f, Key::count, 1);
    sound86(f, sound_id::gong, 1, 4);
    bodies_show(f, "Shoot");
    effect86(f, "Sprites", n.exact_x, n.exact_y - kHandAhead,
             property_text({"AnimFrame,122,Width*,0.45,Height*,0.45,#Resize,1500,#Opacity,200,#SubOpacity,750,Filter,16701791,Back"}));
    // The boss turns to the hall's middle, not to the protagonist. The middle used is 1280, not
    // kArenaMiddle, so a box at 1270 still faces right although it is past 1264.
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& o) { value(o, N::direction) = sign(kHallMiddle - o.exact_x); });
    emote_above(f);
  }
  add(f, Key::count, frame_units());
  if (get(f, Key::count) < kShot) hold_bodies(f, kShotHoldFrom, kShotHoldFrame);
  if (get(f, Key::count) >= kShotFrom && get(f, Key::count) < kShot) {
    set(f, Key::count, kShot);
    sound86(f, sound_id::clank, 0.6, -4);
    sound86(f, sound_id::blast, 1.3, -8);
    FrameObject* b = first_present(f, type_id::N_Black2);
    // The ball and its flashes start from the first character's action point. Without a character
    // they start at 0, 0, which keeps the null pointer from being used.
    const double x = b == nullptr ? 0 : sprite_of(*b).action_point_x(0), y = b == nullptr ? 0 : sprite_of(*b).action_point_y(0);
    const double d = value(n, N::direction);
    effect86(f, "Front", x, y,
             property_text({"Animation,Elite Ball,AnimSpeed,15,#Type,61,#Damager,15,#MoveSpeed,450,#SlowDown,400,#Variable,110,#MoveDir,",
                            number_to_string(90 - 90 * d)}));
    effect86(f, "Front", x, y, property_text({"AnimFrame,122,Width*,0.05,Height*,0.05,#Resize,1000,#Opacity,200,#SubOpacity,500,Filter,16701791"}));
    effect86(f, "Front", x, y, property_text({"Animation,Explosion 3,#AnimDestroy,1"}));
    shake_view(f, kPunchShake);
    bodies_running_from(f, kShotFrame);
  }
  // This hold comes before the release below: on the pass where the count reaches 250 a body may
  // be put back to 7 once more, and then the count of 400 ends the hold and bodies_resume lets it
  // play on.
  if (get(f, Key::count) >= kShot && get(f, Key::count) < kShotDone) hold_bodies(f, kRecoilFrom, kRecoilFrame);
  if (get(f, Key::count) >= kShotHeldTo && get(f, Key::count) < kShotDone) {
    set(f, Key::count, kShotDone);
    bodies_resume(f);
  }
  if (get(f, Key::count) >= kShotDone && bodies_at_frame_rest(f, kShotEndFrame)) {
    set_state(f, Key::mode, Mode::free);
    set(f, Key::dontbehave, kShotCoolDown);
  }
}

using ModeStep = void (*)(GameFrame&);
// Each mode's step ends in the free mode, which has no step here: one step at most runs a pass.
constexpr StateStep<Mode, ModeStep> kAttackModeSteps[] = {
    {Mode::punch, punch_mode},
    {Mode::throw_one, throw_mode},
    {Mode::leap_throw, leap_throw_mode},
};
constexpr StateStep<Mode, ModeStep> kSpecialModeSteps[] = {
    {Mode::anger, anger_mode},
    {Mode::shoot, shoot_mode},
};

}  // namespace

namespace black {

// Both runners read the same key, and each mode stands in one table, so a new mode handled in this
// file needs an entry in exactly one of them.
void run_attack_mode(GameFrame& f) { run_state_step(kAttackModeSteps, state_in<Mode>(get(f, Key::mode)), f); }

void run_special_mode(GameFrame& f) { run_state_step(kSpecialModeSteps, state_in<Mode>(get(f, Key::mode)), f); }

}  // namespace black
