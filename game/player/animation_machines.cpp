// The animation machines: every update, the animation of the played character, the facing that
// follows the horizontal control, the secondary sprites (the body shown while shooting, the arm)
// shown or hidden, the footsteps and the landing sounds. One machine per playable character; each
// is a list of rules evaluated in order, so a later rule sees what an earlier one set.
//
// To play an animation is to select it and start it from its first frame; to set it selects it
// without restarting. Frames count from 1. A name the sprite's table lacks keeps the current
// animation (the sprite's own rule), so a missing animation in the content never breaks a machine.

#include <cmath>

#include "game/kit/function_groups.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace A = alt::PlayerArm;

// The edge-triggered sounds: each plays once when its frame is reached, not again until another
// frame has shown.
struct AnimationMachineState {
  PassMemo clap;
  PassMemo gas_step_back;   // "Gas" frame 5
  PassMemo gas_step_front;  // "Gas" frame 1
  PassMemo crawl_step_front;
  PassMemo crawl_step_back;
};

// The protagonist's sprites are drawn at twice their image size.
constexpr float kSpriteScale = 2.0f;
// Below this speed the protagonist counts as standing still; from this one it runs fast.
constexpr double kStandingStill = 30;
constexpr double kFastRun = 560;
// In the air at this share of the running cap, the jump is a running jump.
constexpr double kRunJumpShare = 0.8;
// A walk this fast becomes a run.
constexpr double kWalkBecomesRun = 300;
// Animation speeds.
constexpr float kFastRunPace = 22;
constexpr float kFastCrawlPace = 25;
constexpr float kSlowPace = 11;
// Roulette types read here.
constexpr double kRouletteSlowWalk = 0;
constexpr double kRouletteNoBraking = 11;
// Frames the rules read.
constexpr int kCrouchedFrame = 4;       // "Crouch Down" crouched
constexpr int kCrouchingDone = 3;       // "Crouch Down" past this: a crawl may start
constexpr int kTurnDoneFrame = 6;       // "Turn" done: the run may start
constexpr int kCompanionCrouchHold = 4; // the companion's "Crouch" holds here
constexpr int kStepFrameFront = 1;      // the step frames of the runs and walks
constexpr int kStepFrameBack = 6;
constexpr int kGasBackFrame = 5;
constexpr int kCrawlBackFrame = 5;
constexpr int kClapFrame = 3;
// The idle variants of the protagonist (Tavik `idle`).
constexpr double kPlainIdle = 0, kBattler = 1, kWindy = 2, kGasIdle = 3, kBalance = 4, kGasAfterBalance = 5, kRelax = 10,
                 kHeadshake = 11;
// Water: treading shows at low speed while looking up (display angle within these).
constexpr double kTreadBelowSwim = 150;
constexpr double kTreadFromAngle = -105;
constexpr double kTreadToAngle = -75;
constexpr float kSwimPaceDivisor = 15;
// The arm's vertical offsets: shooting while hanging on the wrench, swimming, the running bob and
// the landing.
constexpr double kHangShootArmY = 48;
constexpr double kHangShootArmExtraY = 56;
constexpr double kSwimArmY = 40;
constexpr double kRunBob[] = {4, 0, -2, -4, -2};  // by the body's frame modulo 5
constexpr double kLandArmY[] = {12, 8, 2};        // by the body's frames 1 to 3
constexpr double kShootingLift = 3;               // "shooting" while lifting

// Sounds: the steps have a frequency for each step frame.
struct Step {
  sound_id::SoundId id;
  double front, back, volume;
};
constexpr SoundCue kLandingSound{sound_id::landing, 1.25, 0};
constexpr Step kRunStep{sound_id::footstep, 1.2, 1.0, 1};
constexpr Step kWalkStep{sound_id::footstep, 1.2, 1.0, 0};
constexpr SoundCue kGasStepFront{sound_id::blip, 2.8, -1};
constexpr SoundCue kGasStepBack{sound_id::blip, 3.2, -1};
constexpr SoundCue kCrawlStepFront{sound_id::crawl_step, 1.9, -4};
constexpr SoundCue kCrawlStepBack{sound_id::crawl_step, 1.7, -4};
constexpr Step kShotgunStep{sound_id::companion_step, 1.5, 1.3, 2};
constexpr Step kSwordStep{sound_id::companion_step, 1.2, 1.1, 2};
constexpr SoundCue kCompanionLanding{sound_id::companion_step, 0.9, 0};
constexpr int kClapPitchSpread = 200;
constexpr float kClapPitchBase = 1500, kClapPitchStep = 1000;
constexpr double kClapVolume = -8;

AnimationMachineState& machine_state(GameFrame& f) { return f.state<AnimationMachineState>(); }

bool lock_press(GameFrame& f) { return scene_has(f, HT_SLOT(), "lock_press"); }
bool level_started(GameFrame& f) { return global_number(f, global_value::level_started) == 1; }
bool shows_any(const Sprite& s, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (s.animation_is(name)) return true;
  }
  return false;
}
// The sprite mirrored to a facing: width twice the image's, negative facing left.
void mirror(Sprite& s, double direction) {
  s.set_width(kSpriteScale * static_cast<float>(s.image_width()) * static_cast<float>(direction));
}
bool opaque(const Sprite& s) { return s.color.a > 0; }

// The box within the view (the view anchor is its top left corner).
bool box_within_view(GameFrame& f) {
  const Sprite& box = movement_box(f);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double x = box.exact_x, y = box.exact_y;
  return x >= anchor.exact_x && x < anchor.exact_x + global_number(f, global_value::view_width) && y >= anchor.exact_y &&
         y < anchor.exact_y + global_number(f, global_value::screen_height);
}

// The footstep latch: a step frame sounds only while the latch is 0 and sets it; any other frame
// clears it. Returns the frequency of the step due, or 0.
double step_due(GameFrame& f, const Sprite& s, const Step& step) {
  double& latch = value(tavik(f), T::stepp);
  const int frame = s.get_frame();
  if (frame != kStepFrameFront && frame != kStepFrameBack) {
    if (latch == 1) latch = 0;
    return 0;
  }
  if (latch != 0) return 0;
  latch = 1;
  return frame == kStepFrameFront ? step.front : step.back;
}

// Facing follows the horizontal control: on land every turn ends a shown shot.
void face_by_input_on_land(GameFrame& f, bool end_shot) {
  double& direction = value(movement_box(f), M::direction);
  const double h = hold_horizontal(f);
  if (direction == -1 && h > 0) {
    direction = 1;
    if (end_shot) value(tavik(f), T::shooting) = 0;
  }
  if (direction == 1 && h < 0) {
    direction = -1;
    if (end_shot) value(tavik(f), T::shooting) = 0;
  }
}

// In water the facing turns only towards the way the protagonist swims.
void face_by_input_in_water(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& direction = value(box, M::direction);
  const double h = hold_horizontal(f);
  const double drift = value(box, M::swim) * cos_deg(value(box, M::swimangle3));
  if (direction == -1 && h > 0 && drift > 0) direction = 1;
  if (direction == 1 && h < 0 && drift < 0) direction = -1;
}

// --- character 0 -------------------------------------------------------------------------------

void start_run_jump(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double air = value(box, M::air), speed = value(box, M::speed), cap = kRunJumpShare * value(box, M::maxspeed);
  if (air > 0 && speed >= cap) play_animation(tavik(f), "Run Jump");
  if (air > 0 && speed <= -cap) play_animation(tavik(f), "Run Jump");
}

void play_landing(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "fucklanding")) {
    scene->remove("fucklanding");  // the landing after a fast fall is silent
  } else {
    play_animation(tavik(f), "Land");
    play_animation(player_body(f), "Land");
    play_cue(f, kLandingSound, movement_box(f).exact_x);
  }
  value(tavik(f), T::land) = 0;
}

void play_on_both(GameFrame& f, const char* on_t, const char* on_b) {
  play_animation(tavik(f), on_t);
  play_animation(player_body(f), on_b);
}

void start_moving(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  const bool grounded = value(box, M::air) == air_state::grounded;
  const bool crouched = value(box, M::movestate) == movestate::crouch;
  const bool moving = hold_horizontal(f) != 0 && value(box, M::speed) != 0;
  const double gas = value(t, T::gas);
  if (grounded && crouched && !shows_any(t, {"Meditation", "Crouch Down", "Crawl"}) && moving) play_animation(t, "Crawl");
  if (grounded && crouched && t.animation_is("Crouch Down") && t.get_frame() > kCrouchingDone && !t.animation_is("Crawl") &&
      moving) {
    play_animation(t, "Crawl");
  }
  if (grounded && !crouched && !shows_any(t, {"Turn", "Gas", "Running", "Walk"}) && moving) play_on_both(f, "Running", "Running");
  if (t.animation_is("Turn") && t.get_frame() == kTurnDoneFrame && grounded && !crouched &&
      !shows_any(t, {"Running", "Gas", "Walk"}) && moving) {
    play_on_both(f, "Running", "Running");
  }
  if (t.animation_is("Gas") && gas == 0 && grounded && !crouched && moving) play_on_both(f, "Running", "Running");
  if (t.animation_is("Walk") && value(box, M::speed) > kWalkBecomesRun && value(box, M::cutscene) != 1) {
    play_on_both(f, "Running", "Running");
  }
  if (grounded && !crouched && gas == 1 && !t.animation_is("Gas") && t.animation_is("Running")) play_on_both(f, "Gas", "Running");
  if (grounded && !crouched && gas == 1 && !t.animation_is("Gas") && t.animation_is("Walk")) play_on_both(f, "Gas", "Running");
}

void set_pace(GameFrame& f, float pace) {
  tavik(f).set_animation_speed(pace);
  player_body(f).set_animation_speed(pace);
}

void crouch_at_rest(Sprite& t) {
  t.set_animation("Crouch Down");
  t.force_frame(kCrouchedFrame);
}

void animate_land(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  Sprite& b = player_body(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  const double grace = value(player_arm(f), A::jump_grace);

  // 1-5. In the air.
  if (!shows_any(t, {"Run Jump", "Jumping", "Falling", "Flip"})) start_run_jump(f);
  if (v(M::air) == air_state::rising && !shows_any(t, {"Run Jump", "Jumping", "Flip"})) play_animation(t, "Jumping");
  if (v(M::air) == air_state::falling && grace <= 0 && !shows_any(t, {"Run Jump", "Falling", "Flip"})) play_animation(t, "Falling");
  if (v(M::air) == air_state::rising && !t.animation_is("Flip") && !b.animation_is("Jumping")) play_animation(b, "Jumping");
  if (v(M::air) == air_state::falling && grace <= 0 && !t.animation_is("Flip") && !b.animation_is("Falling")) play_animation(b, "Falling");

  // 6. Turning round against the run.
  const double h = hold_horizontal(f);
  if (v(M::air) == air_state::grounded && v(M::movestate) != movestate::crouch && v(M::multix) == 1 && h != 0 && sign(h) != sign(v(M::speed)) &&
      v(M::speed) != 0 && !t.animation_is("Turn")) {
    play_on_both(f, "Turn", "Running");
  }

  // 7-8. The landing.
  if (global_number(f, global_value::level_started) == 0) value(t, T::land) = 0;
  if (v(M::air) == air_state::grounded && level_started(f) && value(t, T::land) == 1) play_landing(f);

  // 9. Standing still, or moving.
  const bool still = std::fabs(v(M::speed)) <= kStandingStill || t.animation_is("Stand") || v(M::correctx) > 0;  // test_standing_still
  if (!still) start_moving(f);

  // 10-15. Paces of the runs, crawls and walks.
  const double speed = std::fabs(v(M::speed));
  if (t.animation_is("Running") && speed >= kFastRun) set_pace(f, kFastRunPace);
  if (t.animation_is("Crawl") && speed >= kFastRun) set_pace(f, kFastCrawlPace);
  if (t.animation_is("Crawl") && roulette_type_is(f, kRouletteSlowWalk)) set_pace(f, kSlowPace);
  if (roulette_type_is(f, kRouletteSlowWalk) && t.animation_is("Running")) play_animation(t, "Walk");
  if (roulette_type_is(f, kRouletteNoBraking) && !shows_any(t, {"Running", "Gas"}) && v(M::air) == air_state::grounded &&
      v(M::movestate) != movestate::crouch && v(M::speed) != 0) {
    play_on_both(f, "Running", "Running");
  }
  if (t.animation_is("Walk")) b.set_animation_speed(kSlowPace);

  // 16-21. Standing, crouching at rest, the end of a turn.
  if (v(M::air) == air_state::grounded && v(M::movestate) != movestate::crouch && v(M::speed) == 0 &&
      !shows_any(t, {"Idle", "Battler", "Windy", "Land", "Stand", "Gas", "Headshake", "Balance", "Relax"})) {
    play_on_both(f, "Idle", "Idle");
  }
  for (const char* idle : {"Idle", "Battler", "Windy"}) {
    if (t.animation_is(idle)) play_animation(b, "Idle");  // the body stays on its first frame
  }
  if (t.animation_is("Gas") && b.animation_is("Running") && v(M::speed) == 0) play_animation(b, "Idle");
  if (v(M::air) == air_state::grounded && v(M::movestate) == movestate::crouch && v(M::speed) == 0 && t.animation_is("Crawl")) crouch_at_rest(t);
  if (v(M::air) == air_state::grounded && v(M::movestate) == movestate::crouch && value(t, T::shooting) <= 0 && t.animation_is("Crouch Shot")) {
    crouch_at_rest(t);
  }
  if (t.animation_is("Turn") && v(M::autocrouch) != 0) play_animation(t, "Idle");

  // 22-31. The idle variants.
  const double idle = value(t, T::idle);
  if (idle == kGasIdle && t.animation_is("Idle") && !t.animation_is("Gas")) play_animation(t, "Gas");
  if (idle == kWindy && t.animation_is("Idle") && !t.animation_is("Windy")) play_animation(t, "Windy");
  if (idle != kWindy && t.animation_is("Windy")) play_animation(t, "Idle");
  if (idle == kBattler && t.animation_is("Idle") && !t.animation_is("Battler")) play_animation(t, "Battler");
  if (idle == kRelax && t.animation_is("Idle") && !t.animation_is("Relax")) play_animation(t, "Relax");
  if (idle == kHeadshake && t.animation_is("Idle") && !t.animation_is("Headshake")) play_animation(t, "Headshake");
  if (value(t, T::shooting) > 0 && t.animation_is("Headshake")) {
    t.force_frame(1);
    t.restart_animation();
  }
  if (idle == kBalance && !t.animation_is("Balance") && shows_any(t, {"Idle", "Gas"})) play_animation(t, "Balance");  // start_balance
  if (idle == kGasAfterBalance && !t.animation_is("Gas") && shows_any(t, {"Idle", "Balance"})) {
    play_animation(t, "Gas");  // start_gas_idle
  }
  if (idle == kBalance) value(t, T::idle) = kPlainIdle;
}

void animate_water(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  Sprite& arm = player_arm(f);
  const double swim = value(box, M::swim);
  const bool held = hold_horizontal(f) != 0 || hold_vertical(f) != 0;
  double& may_tread = value(t, T::swimanim);
  may_tread = 0;
  if (swim < kTreadBelowSwim && !held && !t.animation_is("Tread Water")) may_tread = 1;
  if (swim == 0 && !t.animation_is("Tread Water")) may_tread = 1;
  const double display = value(box, M::swimangle3);
  if (may_tread == 1 && display >= kTreadFromAngle && display <= kTreadToAngle) play_animation(t, "Tread Water");
  if (!arm.animation_is("Swim")) play_animation(arm, "Swim");
  if (arm.animation_is("Swim")) {
    arm.set_animation_speed(static_cast<float>(std::floor(static_cast<float>(swim) / kSwimPaceDivisor + 0.5f)));
  }
  if (held && swim >= kTreadBelowSwim && value(box, M::movestate) == movestate::normal && !t.animation_is("Swim")) {
    play_animation(t, "Swim");
  }
}

// A step of the protagonist's runs and walks, on the sprite whose frames count.
void sound_step(GameFrame& f, const Sprite& s, const Step& step) {
  const double frequency = step_due(f, s, step);
  if (frequency != 0) play_sound_call(f, step.id, frequency, movement_box(f).exact_x, step.volume);
}

// An edge-triggered step: once when `frame` is reached.
void sound_once_on_frame(GameFrame& f, const Sprite& s, int frame, PassMemo& memo, const SoundCue& sound) {
  if (s.get_frame() == frame && memo.starts_run(f.frame_counter)) play_cue(f, sound, movement_box(f).exact_x);
}

void play_footsteps(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  Sprite& b = player_body(f);
  AnimationMachineState& state = machine_state(f);
  if (t.animation_is("Running")) {
    if (b.animation_is("Running")) {  // the body keeps step
      b.force_frame(t.get_frame());
      b.resume_animation();
    }
    sound_step(f, shown(t) ? t : b, kRunStep);
  }
  if (t.animation_is("Walk") && value(box, M::cutscene) != 1) sound_step(f, t, kWalkStep);
  if (t.animation_is("Gas")) {
    sound_once_on_frame(f, t, kGasBackFrame, state.gas_step_back, kGasStepBack);
    sound_once_on_frame(f, t, kStepFrameFront, state.gas_step_front, kGasStepFront);
  }
  if (t.animation_is("Crawl")) {
    sound_once_on_frame(f, t, kStepFrameFront, state.crawl_step_front, kCrawlStepFront);
    sound_once_on_frame(f, t, kCrawlBackFrame, state.crawl_step_back, kCrawlStepBack);
  }
}

void show_shooting_body(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  Sprite& b = player_body(f);
  Sprite& arm = player_arm(f);
  double& arm_y = value(arm, A::arm_offset_y);
  if (value(box, M::movestate) != movestate::crouch) {
    arm.set_visible(true);
    t.set_visible(false);
    if (value(box, M::move1) != special_state::wrench_hang) b.set_visible(true);
  }
  if (b.animation_is("Running")) arm_y = kRunBob[b.get_frame() % 5];  // bob_arm_while_running
  if (b.animation_is("Land")) {
    const int frame = b.get_frame();
    if (frame >= 1 && frame <= 3) arm_y = kLandArmY[frame - 1];
  }
}

void animate_character0(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  Sprite& b = player_body(f);
  Sprite& arm = player_arm(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };

  // 1-5. Mirror, facing, a forced frame, the box's own frame, the land or water rules.
  if (v(M::direction) == 1 || v(M::direction) == -1) mirror(t, v(M::direction));
  if (v(M::stop) == 0 && v(M::dirlock) == 0 && !lock_press(f)) {  // face_by_input
    if (v(M::water) == 0) face_by_input_on_land(f, true);
    if (v(M::water) == 1) face_by_input_in_water(f);
  }
  double& forced = v(M::animframe);
  if (forced > 0 && forced <= t.get_frame()) {
    t.force_frame(trunc_i32(forced));
    forced = 0;
  }
  constexpr int kLandFrame = 1, kWaterFrame = 2;
  box.force_frame(v(M::water) == 1 ? kWaterFrame : kLandFrame);
  if (v(M::water) == 0 && v(M::anilock) == 0) animate_land(f);
  if (v(M::water) == 1 && v(M::anilock) == 0) animate_water(f);

  // 6-7. The body's facing, the footsteps.
  mirror(b, v(M::direction));
  if (box_within_view(f)) play_footsteps(f);

  // 8-13. The arm and the body shown while shooting or lifting.
  if (v(M::water) == 0 && v(M::move1) != special_state::fast_fall) {
    arm.set_animation("Default");
    arm.move_in_front(b);
  }
  if (v(M::water) == 0 && v(M::move1) == special_state::carry) {
    value(t, T::shooting) = kShootingLift;
    arm.move_in_front(b);
    arm.set_animation("Lift");  // set_lift_arm: frame 1 facing right, 2 facing left
    arm.force_frame(v(M::direction) == 1 ? 1 : 2);
  }
  value(arm, A::arm_extra_y) = 0;
  if (v(M::water) == 0 && v(M::cutscene) != 1 && v(M::move1) != special_state::fast_fall) {
    arm.set_visible(false);
    b.set_visible(false);
    t.set_visible(true);
  }
  if (v(M::water) == 0 && v(M::cutscene) != 1 && value(t, T::shooting) > 0) {
    value(arm, A::arm_offset_y) = 0;
    show_shooting_body(f);
  }
  if (v(M::move1) == special_state::wrench_hang) {
    arm.set_animation("Hang Shoot");
    value(arm, A::arm_offset_y) = kHangShootArmY;
    value(arm, A::arm_extra_y) = kHangShootArmExtraY;
  }

  // 14-15. The crouched shot.
  if (v(M::air) == air_state::grounded && v(M::movestate) == movestate::crouch && value(t, T::shooting) > 0) t.set_animation("Crouch Shot");
  if (v(M::speed) != 0 && t.animation_is("Crouch Shot")) v(M::speed) = 0;

  // 16-17. In water the arm is the rotated swimmer; the sprite treads.
  if (v(M::water) == 1 && !t.animation_is("Swim")) {
    arm.set_visible(false);
    b.set_visible(false);
    t.set_visible(true);
    value(arm, A::arm_offset_y) = 0;
  }
  if (v(M::water) == 1 && t.animation_is("Swim")) {
    arm.set_visible(true);
    b.set_visible(false);
    t.set_visible(false);
    value(arm, A::arm_offset_y) = kSwimArmY;
  }
}

// --- characters 1 and 2: the selected companion bodies ----------------------------------------

// What the shotgun companion's and the sword ally's machines share: the mirror, the facing and
// the landing.
struct CompanionNames {
  const char* jump;
  const char* fall;
  const char* landing;  // played by every body on a landing
  int body_type;  // the bodies' list, saved and selected around their sounds
};
constexpr CompanionNames kShotgunNames{"Shotgun Jump", "Shotgun Fall", "Shotgun Land", type_id::N_Yeska};
constexpr CompanionNames kSwordNames{"Jump", "Fall", "Sword Idle", type_id::N_Harrik3};

template <class Fn>
void each_body(GameFrame& f, int type, Fn fn) {
  for_each_selected(f.instances(type), [&](FrameObject& o) { fn(sprite_of(o)); });
}

bool any_body_shows(GameFrame& f, int type, const char* name) {
  bool any = false;
  each_body(f, type, [&](Sprite& s) { any = any || s.animation_is(name); });
  return any;
}

// Steps 1, 2 and 4 of both machines around their land rules.
void mirror_and_face(GameFrame& f, int type) {
  Sprite& box = movement_box(f);
  const double direction = value(box, M::direction);
  each_body(f, type, [&](Sprite& s) {
    if (direction == 1) mirror(s, 1);
    // while the shotgun aims, the body turns by its direction angle instead
    if (direction == -1 && value(box, M::move1) != special_state::shotgun_aim) mirror(s, -1);
  });
  if (value(box, M::stop) == 0 && value(box, M::dirlock) == 0 && !lock_press(f)) face_by_input_on_land(f, false);
}

// The jump, the fall and the landing of a companion body (the first rules of both tables).
void companion_air_and_landing(GameFrame& f, int type, const CompanionNames& names) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  const double air = value(box, M::air);
  if (air == air_state::rising) each_body(f, type, [&](Sprite& s) { play_unless_showing(s, names.jump); });
  if (air == air_state::falling) each_body(f, type, [&](Sprite& s) { play_unless_showing(s, names.fall); });
  if (global_number(f, global_value::level_started) == 0) value(t, T::land) = 0;
  if (air == air_state::grounded && level_started(f) && value(t, T::land) == 1) {
    each_body(f, type, [&](Sprite& s) { play_animation(s, names.landing); });
    value(t, T::land) = 0;
    play_sound_call(f, kCompanionLanding.id, kCompanionLanding.frequency, box.exact_x, kCompanionLanding.volume,
                    {names.body_type});
  }
}

bool standing_still(GameFrame& f, bool stand_counts, int type) {
  Sprite& box = movement_box(f);
  return std::fabs(value(box, M::speed)) <= kStandingStill || (stand_counts && any_body_shows(f, type, "Stand")) ||
         value(box, M::correctx) > 0;
}

bool on_foot(GameFrame& f) {
  const Sprite& box = movement_box(f);
  return value(box, M::air) == air_state::grounded && value(box, M::movestate) != movestate::crouch;
}
bool moving(GameFrame& f) { return hold_horizontal(f) != 0 && value(movement_box(f), M::speed) != 0; }

// The walking steps of the shown companion bodies showing `walk`.
void companion_footsteps(GameFrame& f, int type, const char* walk, const Step& step, const CompanionNames& names) {
  with_kept(f, type, SelectionStart::keep, [](FrameObject& o) { return shown(o); }, [&](InstanceList& bodies) {
    keep_selected(bodies, [&](FrameObject& o) { return sprite_of(o).animation_is(walk) && opaque(sprite_of(o)); });
    each_body(f, type, [&](Sprite& s) {
      const double frequency = step_due(f, s, step);
      if (frequency != 0) play_sound_call(f, step.id, frequency, movement_box(f).exact_x, step.volume, {names.body_type});
    });
  });
}

void animate_shotgun_land(GameFrame& f) {
  Sprite& box = movement_box(f);
  const int type = type_id::N_Yeska;
  companion_air_and_landing(f, type, kShotgunNames);
  each_body(f, type, [](Sprite& s) {
    if (s.animation_is("Crouch") && s.get_frame() >= kCompanionCrouchHold + 1) s.force_frame(kCompanionCrouchHold);
  });
  if (!standing_still(f, true, type) && on_foot(f)) {  // start_shotgun_run
    each_body(f, type, [&](Sprite& s) {
      if (!shows_any(s, {"Shotgun Turn", "Shotgun Run"}) && moving(f)) play_animation(s, "Shotgun Run");
    });
  }
  if (on_foot(f) && value(box, M::speed) == 0) {
    each_body(f, type, [](Sprite& s) {
      if (!shows_any(s, {"Shotgun Idle", "Shotgun Land", "Stand"})) play_animation(s, "Shotgun Idle");
    });
  }
}

void animate_sword_land(GameFrame& f) {
  Sprite& box = movement_box(f);
  const int type = type_id::N_Harrik3;
  companion_air_and_landing(f, type, kSwordNames);
  if (!standing_still(f, false, type) && on_foot(f)) {  // start_sword_walk
    each_body(f, type, [&](Sprite& s) {
      if (!s.animation_is("Sword Walk") && moving(f)) play_animation(s, "Sword Walk");
    });
  }
  if (on_foot(f) && value(box, M::speed) == 0) {
    each_body(f, type, [](Sprite& s) {
      if (!shows_any(s, {"Sword Idle", "Sword Stand"})) play_animation(s, "Sword Idle");
    });
  }
}

void animate_companion(GameFrame& f, int type) {
  Sprite& box = movement_box(f);
  mirror_and_face(f, type);
  const bool shotgun = type == type_id::N_Yeska;
  if (value(box, M::water) == 0 && value(box, M::anilock) == 0) {
    if (shotgun) animate_shotgun_land(f);
    if (!shotgun) animate_sword_land(f);
  }
  mirror(player_body(f), value(box, M::direction));
  if (!box_within_view(f)) return;
  if (shotgun) companion_footsteps(f, type, "Shotgun Run", kShotgunStep, kShotgunNames);
  if (!shotgun && value(box, M::cutscene) != 1) companion_footsteps(f, type, "Sword Walk", kSwordStep, kSwordNames);
}

// The played companion's bodies: those marked as the active form.
void animate_played_companion(GameFrame& f, int type) {
  with_kept(
      f, type, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::N_Yeska::active_form) == 1; },
      [&](InstanceList&) { animate_companion(f, type); });
}

// A clap of the shotgun companion, whoever is played.
void clap_sound(GameFrame& f) {
  with_kept(
      f, type_id::N_Yeska, SelectionStart::keep,
      [](FrameObject& o) { return sprite_of(o).animation_is("Clap") && sprite_of(o).get_frame() == kClapFrame; },
      [&](InstanceList& clappers) {
        if (!machine_state(f).clap.starts_run(f.frame_counter)) return;
        const float r = static_cast<float>(random_int(kClapPitchSpread));
        const double x = first_selected(clappers)->exact_x;
        play_sound_call(f, sound_id::clap, (kClapPitchBase - r) / kClapPitchStep, x, kClapVolume);
      });
}

}  // namespace

void run_animation_machines(GameFrame& f) {
  const FrameObject& box = movement_box(f);
  if (value(box, M::character) == player_character::protagonist) animate_character0(f);
  if (value(box, M::character) == player_character::shotgun_companion) animate_played_companion(f, type_id::N_Yeska);
  clap_sound(f);  // whoever is played
  if (value(box, M::character) == player_character::sword_ally) animate_played_companion(f, type_id::N_Harrik3);
}
