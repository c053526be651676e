// The silver creature beaten down: its box brought to 1000 or below stuns it. It stumbles and
// falls, the tendon snaps, the boss swings its orbit piece out on a stalk where the boss's main box
// can be hurt, then the piece retracts, the creature gets up and its health is lifted back above
// 1000. A stun in which the orbit box has no health left (or is gone) ends in the defeat: the
// creature's box goes, the orbit piece swings loose shedding debris, the cave brightens, and the
// eye fights alone.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/platform/log.h"
#include "runtime/scene/sprite.h"

using mountain_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;
namespace E = alt::Effects;

// The stun's window on the box's health; what the recovery lifts it to.
constexpr double kStunTop = 1000, kStunFloor = 200, kLifted = 1010, kRefillRate = 1.5;
constexpr double kStunHitStop = 25;
constexpr const char* kWeaknesses = "1,1,1,1,1,1,1,0,1,1,1";
// The stumble's frames: the tendon snaps, the creature lands, lies, and holds while getting up.
constexpr int kSnapFrame = 8, kLandFrame = 14, kLieFrame = 17, kRiseFrame = 25;
// The clock of the stun, in ticks.
constexpr double kLanded = 200, kCoreTurns = 230, kSwingOut = 240, kSwingSound = 250, kDrops = 400, kSplats = 450;
// The thresholds must stay in ascending order, since each stage only tests whether the clock has
// passed its own value. The orbit piece is out from 240 to 550, about 310 ticks; with a challenge
// level the clock jumps from just past 500 to 550, which leaves about 260.
constexpr double kChallengeFrom = 500, kRetract = 550, kGetUp = 580, kRefill = 640, kRefillMark = 660, kStandUp = 740,
                 kStunOver = 770;
// The recovery's sub-phase ("e_silveradd2").
constexpr double kRetracting = 1, kRising = 2, kRisen = 3;
// The speeds and rates here are multiplied by dt(), unlike the clock, which advances by
// frame_units(). At 400 per unit of dt() time, a stalk of 288 needs 0.72 of a unit to come back
// in.
constexpr double kFallSpeed = 800, kCoreTurnRate = 360, kStalkReach = 288, kSwingRate = 300, kRetractRate = 400;
constexpr double kSwingAngle = 90, kStalkBase = 90;
constexpr double kDropPeriod = 0.05, kSplatPeriod = 0.08;
constexpr float kGetUpSpeed = 9;
// The defeat's clock.
constexpr double kDefeatShakeEnd = 300, kLighten = 120, kGadgetsDown = 160, kFadeFrom = 250, kBright = 255,
                 kDefeatOver = 390;
// The defeat swings twice as fast as the stun (600 against 300) and draws the stalk in at half the
// speed (200 against 400), so a full 288 takes 1.44 units of dt() time.
constexpr double kDefeatSwingRate = 600, kDefeatRetractRate = 200, kDefeatSwingStart = -70, kDarkRise = 80;
constexpr double kOverlayFadeBelow = 80, kOverlayFadeRate = 10, kOverlayFloor = 15, kCentreFloor = 30;
constexpr double kCentreX = 1920, kCentreY = 528, kGadgetDrop = 720, kGadgetGlow = 35;
constexpr double kSparkRise = 128, kSparkStep = 36, kDustStep = 48;
constexpr int kSparks = 10, kDustPuffs = 3;


bool is_orbit_piece(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::orbit; }
bool is_core(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::core; }
bool is_silver_box(const FrameObject& n) { return value(n, N::type) == mountain_boss_box::silver; }

// Visits the boss parts that pass the test and leaves the rest untouched. With no match fn is
// never called, so anything set inside fn, game keys included, stays as it was.
template <class Fn>
void each_piece(GameFrame& f, bool (*which)(const FrameObject&), Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (which(p)) fn(p);
  });
}
// Keeps the first match in iteration order and returns null when no orbit piece exists. Callers
// that dereference the result must already know that one is there.
FrameObject* first_orbit_piece(GameFrame& f) {
  FrameObject* found = nullptr;
  each_piece(f, is_orbit_piece, [&](FrameObject& p) {
    if (found == nullptr) found = &p;
  });
  return found;
}
// One creature at or past the frame is enough; with no creature the answer is false, so the
// frame-driven steps of the fall simply wait.
bool some_silver_at_or_past(GameFrame& f, int frame) {
  bool any = false;
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& s) { any = any || sprite_of(s).get_frame() >= frame; });
  return any;
}
// Alpha is carried over, so recolouring a part does not undo a fade in progress.
void tint(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { o.color = Color{r, g, b, o.color.a}; }
// Places the effect at the view anchor, which must exist because the pointer is dereferenced
// directly.
void flash_view(GameFrame& f, const char* list, SavedLists saved) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y, list, saved);
}
void burst_over_body(GameFrame& f, SavedLists saved) {
  const FrameObject& b = silver_body(f);
  spawn_effect_call(f, "Front", b.exact_x, b.exact_y - kSparkRise,
                    "AnimFrame,7,Width*,0.8,Height*,0.8,#Resize,1800,#Opacity,200,#SubOpacity,1200,Filter,16696846", saved);
}
// The orbit piece's swing about its hanging angle: its base angle and angle from the phase and amplitude.
void swing_pose(FrameObject& p) {
  const double phase = value(p, B::swing_phase), amplitude = value(p, B::swing_amplitude);
  value(p, B::base_angle) = kStalkBase + amplitude * sin_deg(phase);
  value(p, B::angle) = amplitude * sin_deg(phase - kQuarterTurn);
  value(p, B::swing_amplitude) -= value(p, B::swing_amplitude) * dt();
}
// Keeps the phase within one turn by subtracting a turn, which preserves the overshoot where a
// reset to zero would make the swing jump. The amplitude could only turn negative from a positive
// value on a step with dt() above 1; the clamp stops that from reversing the swing.
void wrap_swing(FrameObject& p) {
  if (value(p, B::swing_phase) >= kFullTurn) value(p, B::swing_phase) -= kFullTurn;
  if (value(p, B::swing_amplitude) < 0) value(p, B::swing_amplitude) = 0;
}

// --- the stun's entry ---

void clear_silver_attack_effects(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == silver_effect_kind::ball_ring) e.destroy();
    if (value(e, E::type) == silver_effect_kind::energy_ball) {
      value(e, E::opacity) = 200;
      value(e, E::movespeed) = 0;
      value(e, E::subopacity) = 1200;
    }
  });
  each_piece(f, is_orbit_piece, [](FrameObject& p) {
    value(p, B::swing_phase) = kSwingAngle;
    value(p, B::swing_amplitude) = kSwingAngle;
  });
}

// Expects boxes to be narrowed already to those inside the stun window, as it changes whatever is
// selected. Setting health to 200 puts a box just outside that window, which is open at 200, so
// the entry does not fire again on the next update.
void enter_stun(GameFrame& f, InstanceList& boxes) {
  global_number(f, global_value::hit_stop_timer) = kStunHitStop;
  for_each_selected(boxes, [](FrameObject& n) {
    value(n, N::health) = kStunFloor;
    value(n, N::seeme) = 0;
    text(n, N::weaknesses).clear();
  });
  play_sound_call(f, sound_id::heavy_hit, 0.9, 0, -5, {type_id::NPC});
  play_sound_call(f, sound_id::crumble, 0.9, 0, -8, {type_id::NPC});
  flash_view(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,100", {type_id::NPC});
  shake_view(f, 20);
  set_state(f, Key::silverbehave, SilverState::stunned);
  set(f, Key::silverattack, next_attack_wait());
  // The zeroed silveradd is the stun's clock and silveradd2 its sub-phase. A clock of zero stands
  // still until the creature lands, so the length of the stumble does not eat into the timed
  // stages.
  for (Key k : {Key::silver_ground_y, Key::silveradd, Key::silveradd2, Key::silveradd3}) set(f, k, 0);
  set(f, Key::silverdirlock, 1);
  set_state(f, Key::behave, EyeCrawl::still);
  set(f, Key::add, 0);
  set(f, Key::random2, -100);
  for_each_instance(f, type_id::N_Silver, [](FrameObject& s) {
    sprite_of(s).set_animation("Eye Stumble");
    sprite_of(s).restart_animation();
  });
  clear_silver_attack_effects(f);
}

// --- the fall ---

void snap_boss_tendon(GameFrame& f) {
  if (get(f, Key::tendon) != 1) return;
  const SavedLists saved = {type_id::NPC, type_id::N_Silver};
  global_number(f, global_value::slow_motion_timer) = 30;
  play_sound_call(f, sound_id::crumble, 1.4, 0, -1, saved);
  play_sound_call(f, sound_id::crumble, 0.5, 0, -4, saved);
  double angle = 0;
  set(f, Key::tendon, 0);
  shake_view(f, 5);
  burst_over_body(f, saved);
  std::string list;
  for (int i = 0; i < kSparks; ++i) {
    // The angle is raised before use, so the ten sparks leave at 36, 72 and so on up to 360
    // degrees, an even ring.
    angle += kSparkStep;
    const FrameObject& b = silver_body(f);
    list = "#Type,1,#X,";
    list += number_to_string(b.exact_x);
    list += ",#Y,";
    list += number_to_string(b.exact_y - kSparkRise);
    list += ",#MoveDir,";
    list += number_to_string(angle);
    list += ",Behind,Tavik,Filter,16696846";
    spawn_effect_call(f, "Back", -200, 0, list, saved);
  }
}

// Three puffs at offsets -48, 0 and 48 from the body, each given its own random speed of at least
// 100.
void spawn_silver_landing_dust(GameFrame& f) {
  double offset = -kDustStep;
  for (int i = 0; i < kDustPuffs; ++i) {
    const FrameObject& b = silver_body(f);
    spawn_effect_call(f, "Back", b.exact_x + offset, b.exact_y,
                      "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed," + number_to_string(100 + random_int(150)),
                      {type_id::NPC, type_id::N_Silver});
    offset += kDustStep;
  }
}

// Handles the part of the stun that follows the animation instead of the clock. Its frame tests
// count only while the clock is below 200, so the snap and the landing cannot repeat once the
// creature is down.
void run_silver_stun_fall(GameFrame& f) {
  const double ground = get(f, Key::silvery);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (d.exact_y < ground) d.set_y(d.exact_y + dt() * kFallSpeed);
  });
  // A separate pass catches any overshoot from the pass above: with the ground at 500, a Demo at
  // 495 and a step of 13 reaches 508 and is put back to 500.
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (d.exact_y > ground) d.set_y(ground);
  });
  if (some_silver_at_or_past(f, kSnapFrame) && get(f, Key::silveradd) < kLanded) snap_boss_tendon(f);
  // The landing starts the clock by jumping it from 0 to 200. That also makes this condition
  // false, so the shake, thump and dust happen once.
  if (some_silver_at_or_past(f, kLandFrame) && get(f, Key::silveradd) < kLanded) {
    set(f, Key::silveradd, kLanded);
    shake_view(f, 5);
    play_sound_call(f, sound_id::thump, 0.8, 0, 2, {type_id::NPC, type_id::N_Silver});
    spawn_silver_landing_dust(f);
  }
  // Holds the creature on its lying frame by forcing it back on every update. The hold ends when
  // the recovery moves the sub-phase to 2; without that test the getting-up animation could never
  // pass frame 17.
  if (get(f, Key::silveradd2) <= kRetracting) {
    for_each_instance(f, type_id::N_Silver, [](FrameObject& s) {
      if (sprite_of(s).get_frame() >= kLieFrame) sprite_of(s).force_frame(kLieFrame);
    });
  }
}

// --- the exposed orbit piece ---

void spawn_orbit_piece_smoke(GameFrame& f, FrameObject& p) {
  if (value(p, B::impact_latch) > 0) {
    value(p, B::impact_latch) -= 5;
    // Drawing into locals fixes the order of the random calls, which C++ leaves open between the
    // arguments of one call.
    const int r1 = random_int(128);
    const int r2 = random_int(128);
    FrameObject& first = *first_orbit_piece(f);
    spawn_effect_call(f, "Subtractive", first.exact_x + 64 - r2, first.exact_y + 64 - r1,
                      "Animation,Subtractive,AnimFrame,1,Width*,0.4,Height*,0.4,#Resize,-700",
                      {type_id::BossPart, type_id::NPC});
    const int r3 = random_int(64);
    const int r4 = random_int(64);
    Sprite* mote = make_effect(f, first.exact_x + 32 - r4, first.exact_y + 32 - r3, level_layer::back);
    value(*mote, E::type) = effect_kind::mote_chain;
    value(*mote, E::variable) = 3;
    mote->set_animation("Default2");
    value(*mote, E::variable2) = 1;
    mote->force_frame(trunc_i32(value(*mote, E::variable2)) + random_int(3));
    mote->set_angle(static_cast<float>(random_int(kFullTurn)));
    value(*mote, E::variable3) = random_int(2);
  }
  // The caller has just tinted the piece white, so this colours it only for the last part of a
  // 24-unit cycle. At one unit per update, phases 22 to 25 are coloured, and 25 then wraps to 1.
  // Testing the tint before the wrap keeps that last update coloured.
  if (value(p, B::gait_phase) > 21) tint(p, 255, 160, 253);
  if (value(p, B::gait_phase) > 24) value(p, B::gait_phase) -= 24;
}

// Runs on every update from clock 550. The length may end a little below zero, since only the
// value before the step is tested; reset_orbit_piece_distance later sets it to exactly 0. The
// first call moves the sub-phase from 0 to 1, which stops the swing, drops and splats.
void retract_orbit_piece(GameFrame& f, FrameObject& p) {
  if (value(p, B::length) > 0) value(p, B::length) -= dt() * kRetractRate;
  if (get(f, Key::silveradd2) == 0) {
    set(f, Key::silveradd2, kRetracting);
    tint(p, 255, 255, 255);
  }
}

void run_silver_stun_body(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  const double clock = get(f, Key::silveradd);
  // The step counter against 550, as the clock's neighbours are: always true while stunned.
  if (clock > kCoreTurns && get(f, Key::silveradd2) < kRetract) {
    // On the core gait_phase grows with dt() at 360, while on the orbit piece the same field is
    // the counter for the colour blink. The two are separate objects, so the uses do not mix.
    each_piece(f, is_core, [](FrameObject& c) { value(c, B::gait_phase) += dt() * kCoreTurnRate; });
  }
  if (get(f, Key::silveradd) > kSwingOut && get(f, Key::silveradd2) == 0) {
    each_piece(f, is_orbit_piece, [&](FrameObject& p) {
      // Eases out: each step covers twice dt() of the distance left, so the stalk starts fast and
      // slows as it nears 288. At dt() of 1/60 the first step from 0 is 9.6.
      value(p, B::length) += 2 * (kStalkReach - value(p, B::length)) * dt();
      value(p, B::swing_phase) += dt() * kSwingRate;
      swing_pose(p);
      set(f, Key::hurtable, 1);
      // Heard only while the clock is between 240 and 250. The memo is asked last, so a run of
      // consecutive updates counts from the first one in that window and gives a single gong.
      if (get(f, Key::silveradd) < kSwingSound && area.stun_swing_sound.starts_run(f.frame_counter)) {
        play_sound_call(f, sound_id::gong, 0.4, 0, 0, {type_id::BossPart, type_id::NPC});
      }
      wrap_swing(p);
    });
    // Follows the pose pass, so smoke starts from pieces whose swing values are already updated.
    // The white tint has to come before the smoke call, which may colour the piece again.
    each_piece(f, is_orbit_piece, [&](FrameObject& p) {
      value(p, B::impact_latch) += frame_units();
      value(p, B::gait_phase) += frame_units();
      tint(p, 255, 255, 255);
      set(f, Key::tendon, 1);
      spawn_orbit_piece_smoke(f, p);
    });
  }
  // Looked up again outside the loops because the drops need a single source; null means no drops,
  // with the rest of the stun unaffected. The timer is the last condition, so it is not consulted
  // before the drops may start.
  FrameObject* orbit = first_orbit_piece(f);
  if (get(f, Key::silveradd) > kDrops && get(f, Key::silveradd2) == 0 && orbit != nullptr &&
      area.stun_drops.due(f.total_time, kDropPeriod)) {
    const int gravity = random_int(200);
    const int spin = random_int(kFullTurn);
    const int turn = random_int(400);
    std::string list = "Animation,Default2,AnimFrame,63,#Angle,";
    list += number_to_string(400 + turn);
    list += ",#Resize,-20,#Death,40,Angle,";
    list += number_to_string(spin);
    list += ",#MoveSpeed,-800,#Gravity,";
    list += number_to_string(100 + gravity);
    const Sprite& piece = sprite_of(*orbit);
    const double y = piece.action_point_y(0) + 6 - random_int(12);
    const double x = piece.action_point_x(0) + 6 - random_int(12);
    spawn_effect_call(f, "Back", x, y, list, {type_id::BossPart, type_id::NPC});
    const float pitch = static_cast<float>(500 + random_int(501)) / 1000.0f;
    play_channel_sound_call_t69_86(f, sound_id::splat, pitch, 0, -5, sound_channel::enemy_removal);
  }
  if (get(f, Key::silveradd) > kSplats && get(f, Key::silveradd2) == 0 && area.stun_splats.due(f.total_time, kSplatPeriod)) {
    const FrameObject& s = *first_of(f, type_id::N_Silver);
    const double w = sprite_of(*first_of(f, type_id::N_Silver)).get_width();
    const double y = s.exact_y - random_int(12);
    // Spreads the splats from one sprite width left of the creature to about one width right of
    // it. Both lookups above are dereferenced, so the creature must exist while the stun runs.
    const double x = s.exact_x - w + random_int(trunc_i32(2 * w));
    spawn_effect_call(f, "Sprites", x, y, "Animation,Splat,Filter,16680462", {type_id::NPC});
  }
  // Any challenge level above 0 shortens the exposure by skipping the clock from just past 500
  // straight to 550. Setting it to exactly 550 also ends this condition.
  if (global_number(f, global_value::challenge_level) > 0 && get(f, Key::silveradd) > kChallengeFrom &&
      get(f, Key::silveradd) < kRetract) {
    set(f, Key::silveradd, kRetract);
  }
  // Both the end of vulnerability and the move to sub-phase 1 happen inside the loop, so they
  // depend on an orbit piece being present. The recovery's animation steps wait for that
  // sub-phase, while the stun's final end depends on the clock alone.
  if (get(f, Key::silveradd) >= kRetract) {
    each_piece(f, is_orbit_piece, [&](FrameObject& p) {
      set(f, Key::hurtable, 0);
      retract_orbit_piece(f, p);
    });
  }
}

// --- getting up ---

void reset_orbit_piece_distance(GameFrame& f) {
  each_piece(f, is_orbit_piece, [](FrameObject& p) { value(p, B::length) = 0; });
}

// Steps through the sub-phases 1, 2 and 3, each tested together with the clock so that every
// change of phase happens once. It runs after run_silver_stun_body, which supplies sub-phase 1.
void run_silver_stun_recovery(GameFrame& f) {
  if (get(f, Key::silveradd) >= kGetUp && get(f, Key::silveradd2) == kRetracting) {
    set(f, Key::silveradd2, kRising);
    for_each_instance(f, type_id::N_Silver, [](FrameObject& s) {
      sprite_of(s).resume_animation();
      sprite_of(s).set_animation_speed(kGetUpSpeed);
    });
    play_sound_call(f, sound_id::splat, 0.5, 0, 0, {type_id::NPC});
    reset_orbit_piece_distance(f);
  }
  // Holds the half-risen pose at frame 25 until clock 740, when the sub-phase becomes 3 and the
  // animation is resumed.
  if (get(f, Key::silveradd2) == kRising) {
    for_each_instance(f, type_id::N_Silver, [](FrameObject& s) {
      if (sprite_of(s).get_frame() >= kRiseFrame) sprite_of(s).force_frame(kRiseFrame);
    });
  }
  if (get(f, Key::silveradd) >= kRefill) {
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
      // The first pass finds the box near its stunned 200 and lifts it straight to 1010. Later
      // passes climb by 1.5 times the health above 1000 per unit of dt() time, up to the maximum.
      // Landing above 1000 matters: a value between 200 and 1000 would start a new stun.
      value(n, N::health) += (value(n, N::maxhealth) - kStunTop) * dt() * kRefillRate;
      if (value(n, N::health) < kStunTop) value(n, N::health) = kLifted;
      if (value(n, N::health) > value(n, N::maxhealth)) value(n, N::health) = value(n, N::maxhealth);
    });
    // Jumping the clock from about 640 to 660 makes the spawn happen once and takes some 20 ticks
    // off the recovery. The refill above carries on, since 660 is still past its threshold.
    if (get(f, Key::silveradd) < kRefillMark) {
      set(f, Key::silveradd, kRefillMark);
      const FrameObject& s = *first_of(f, type_id::N_Silver);
      spawn_random_call(f, "Front", s.exact_x, s.exact_y, "#Value2,16,#Value3,80", {type_id::NPC});
    }
  }
  if (get(f, Key::silveradd) >= kStandUp && get(f, Key::silveradd2) == kRising) {
    set(f, Key::silveradd2, kRisen);
    for_each_instance(f, type_id::N_Silver, [](FrameObject& s) { sprite_of(s).resume_animation(); });
    reset_orbit_piece_distance(f);
  }
}

// Undoes what enter_stun set: the state, clock, sub-phase and direction lock return to zero, and
// the silver box gets back its seeme value and weakness list. Health is left alone because the
// refill has already raised it.
void recover_from_stun(GameFrame& f) {
  for (Key k : {Key::silverbehave, Key::silveradd, Key::silveradd2, Key::silverdirlock, Key::random2}) set(f, k, 0);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (!is_silver_box(n)) return;
    value(n, N::seeme) = 1;
    text(n, N::weaknesses) = kWeaknesses;
  });
  flash_view(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,30,#SubOpacity,70", {type_id::NPC});
  play_sound_call(f, sound_id::crumble, 0.4, 0, -4, {type_id::NPC});
  shake_view(f, 10);
  burst_over_body(f, {type_id::NPC});
}

// --- the defeat ---

void silver_defeat_part_swing(GameFrame& f) {
  if (get(f, Key::silveradd) >= kLighten) {
    each_piece(f, is_orbit_piece, [](FrameObject& p) {
      if (value(p, B::length) > 0) value(p, B::length) -= dt() * kDefeatRetractRate;
    });
  }
  each_piece(f, is_orbit_piece, [](FrameObject& p) {
    value(p, B::swing_phase) += dt() * kDefeatSwingRate;
    swing_pose(p);
    wrap_swing(p);
  });
  Area06State& area = f.state<Area06State>();
  // Debris stops at clock 300, and the time test comes first so that the timer is not asked after
  // that. Each piece gets a direction from -150 up to about 150.
  if (get(f, Key::silveradd) >= kDefeatShakeEnd || !area.defeat_debris.due(f.total_time, kDropPeriod)) return;
  const int r1 = random_int(300), r2 = random_int(200), r3 = random_int(kFullTurn), r4 = random_int(400);
  const int r5 = random_int(32), r6 = random_int(32), r7 = random_int(401);
  std::string list = "Animation,Default2,AnimFrame,63,#Angle,";
  list += number_to_string(400 + r4);
  list += ",#Resize,-20,#Death,40,Angle,";
  list += number_to_string(r3);
  list += ",#MoveSpeed,-800,#Gravity,";
  list += number_to_string(100 + r2);
  list += ",#MoveDir,";
  list += number_to_string(r1 - 150);
  const Sprite& piece = sprite_of(*first_orbit_piece(f));
  spawn_effect_call(f, "Back", piece.action_point_x(0) + 16 - r6, piece.action_point_y(0) + 16 - r5, list,
                    {type_id::BossPart});
  play_channel_sound_call(f, sound_id::splat, (400.0 + r7) / 1000.0, 0, -3, sound_channel::enemy_removal,
                          {type_id::BossPart});
}

// The type is tested first, and the cast relies on Effects instances being sprites. It serves both
// as the count that lets the fade run and as the filter inside it.
bool is_darkness(const FrameObject& e) {
  return value(e, E::type) == effect_kind::halo && static_cast<const Sprite&>(e).animation_is("Subtractive");
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; the frame is handed
// through as an argument for those that need it.
void each_gadget_of(GameFrame& f, int32_t kind, void (*fn)(GameFrame&, FrameObject&)) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == kind) fn(f, g);
  });
}

// Called from clock 120 while a darkness overlay exists. The first call jumps the clock to 160,
// which makes the pulley drop of 720 happen once and brings the later stages nearer. Without an
// overlay there is no jump and no drop.
void silver_defeat_darkness_fade(GameFrame& f) {
  if (get(f, Key::silveradd) < kGadgetsDown) {
    set(f, Key::silveradd, kGadgetsDown);
    each_gadget_of(f, gadget_kind::pulley, [](GameFrame&, FrameObject& g) { g.set_y(g.exact_y + kGadgetDrop); });
  }
  each_gadget_of(f, gadget_kind::generator, [](GameFrame&, FrameObject& g) { value(g, alt::Gadget::value9) = kGadgetGlow; });
  if (get(f, Key::silveradd) < kFadeFrom) return;
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    // Only overlays already below 80 fade; denser ones are left as they are. Alpha is written
    // before the opacity is lowered, so what is drawn trails the stored value by one update.
    if (!is_darkness(e) || value(e, E::opacity) >= kOverlayFadeBelow) return;
    e.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(value(e, E::opacity) / kPercent * kOpaque), 0, 255));
    value(e, E::opacity) -= dt() * kOverlayFadeRate;
    if (value(e, E::opacity) < kOverlayFloor) value(e, E::opacity) = kOverlayFloor;
    // The overlay at the exact centre position keeps at least 30 where the others may sink to 15.
    // The positions are compared for equality, so one placed even slightly off follows the lower
    // floor.
    if (e.exact_x == kCentreX && e.exact_y == kCentreY && value(e, E::opacity) < kCentreFloor) {
      value(e, E::opacity) = kCentreFloor;
    }
  });
}

void silver_defeat_brighten(GameFrame& f) {
  // kBright serves as both a clock threshold and a brightness: at tick 255 the level is pinned to
  // 255, whatever the gradual rise has reached. Changing the constant moves both.
  if (get(f, Key::silveradd) >= kBright) {
    set(f, Key::darknut, kBright);
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, E::type) == effect_kind::link_indicator) e.set_visible(true);
    });
  }
  each_gadget_of(f, gadget_kind::generator, [](GameFrame& g, FrameObject& o) {
    // The level can climb past 255 before it is pinned, so it is clamped; the narrowing to eight
    // bits would otherwise wrap a bright value round to a dark one.
    const auto n = static_cast<uint8_t>(std::clamp(trunc_i32(get(g, Key::darknut)), 0, 255));
    tint(o, n, n, n);
  });
}

// Setting the clock to 1 keeps the caller from starting the defeat again and lets the clock
// advance, since it stands still at 0. The phase of -70 with full amplitude begins the swing near
// its low end, at a base angle of about 5.
void start_defeat(GameFrame& f, FrameObject& piece) {
  set(f, Key::silveradd, 1);
  set(f, Key::active, mountain_boss_phase::creature_down);
  global_number(f, global_value::slow_motion_timer) = 30;
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, -5, {type_id::BossPart});
  play_sound_call(f, sound_id::crumble, 0.8, 0, -6, {type_id::BossPart});
  spawn_effect_call(f, "Text", piece.exact_x, piece.exact_y,
                    "AnimFrame,122,Width*,0.8,Height*,0.8,#Opacity,300,#SubOpacity,400,#Resize,700,Filter,255",
                    {type_id::BossPart});
  flash_view(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,25,#Opacity,25,#SubOpacity,50,Filter,255",
             {type_id::BossPart});
  shake_view(f, 20);
  each_piece(f, is_orbit_piece, [](FrameObject& p) {
    value(p, B::swing_phase) = kDefeatSwingStart;
    value(p, B::swing_amplitude) = kSwingAngle;
    tint(p, 255, 255, 255);
  });
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (is_silver_box(n)) n.destroy();
  });
}

}  // namespace

double next_attack_wait() { return 25 + random_int(100); }

// Enters a stun, advances one in progress, then decides how it ends. The defeat test comes before
// the recovery test and changes the state, so if the orbit box is spent on the very update the
// clock reaches 770, the defeat wins.
void silver_stun_events(GameFrame& f, double orbit_health) {
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    InstanceList& boxes = f.instances(type_id::NPC);
    // Catches health above 200 and up to 1000: a box at 900 qualifies, one at 200 does not.
    // Narrowing the list here is what limits enter_stun to the matching boxes, and the inner block
    // ends the guard before the stun steps run.
    if (keep_selected(boxes, [](FrameObject& n) {
          return value(n, N::health) > kStunFloor && value(n, N::health) <= kStunTop;
        }) > 0) {
      enter_stun(f, boxes);
    }
  }
  if (in_silver_state(f, SilverState::stunned)) {
    run_silver_stun_fall(f);
    run_silver_stun_body(f);
    run_silver_stun_recovery(f);
    // A clock of 0 is left at 0, so time starts counting only after the landing has set it to 200.
    if (get(f, Key::silveradd) > 0) add(f, Key::silveradd, frame_units());
  }
  if (in_silver_state(f, SilverState::stunned) && orbit_health <= 0) {
    set_state(f, Key::silverbehave, SilverState::defeat);
    // The defeat reuses silveradd as its own clock and recognises its first update by the value 0,
    // so the stun's reading must be cleared here.
    for (Key k : {Key::silveradd, Key::silveradd2, Key::silverdrops}) set(f, k, 0);
  }
  if (in_silver_state(f, SilverState::stunned) && get(f, Key::silveradd) >= kStunOver) recover_from_stun(f);
}

// Run once per update during the defeat. The order matters: the fade may jump the clock to 160,
// and the brightening and the end test then read the new value. The piece found at the top stays
// usable after start_defeat, which destroys NPC boxes and no boss parts.
void silver_defeat_events(GameFrame& f) {
  FrameObject* piece = first_orbit_piece(f);
  if (get(f, Key::silveradd) == 0) {
    if (piece != nullptr) {
      start_defeat(f, *piece);
    } else {
      // Without the orbit piece the swing has nothing to swing; the defeat still runs its course.
      log_write_cstring("silver creature: no orbit piece; its defeat runs without the swing");
      log_write_char('\n');
      set(f, Key::silveradd, 1);
      set(f, Key::active, mountain_boss_phase::creature_down);
      for_each_instance(f, type_id::NPC, [](FrameObject& n) {
        if (is_silver_box(n)) n.destroy();
      });
    }
  }
  if (get(f, Key::silveradd) >= 0 && get(f, Key::silveradd) < kDefeatShakeEnd) shake_view(f, 5);
  if (piece != nullptr) silver_defeat_part_swing(f);
  if (get(f, Key::silveradd) >= kLighten && count_where(f, type_id::Effects, SelectionStart::select_all, is_darkness) > 0) {
    silver_defeat_darkness_fade(f);
  }
  if (get(f, Key::silveradd) >= kLighten) {
    // The level rises by 80 per unit of dt() time before it is used, so the generators are tinted
    // with this update's value.
    add(f, Key::darknut, dt() * kDarkRise);
    silver_defeat_brighten(f);
  }
  if (get(f, Key::silveradd) > 0) add(f, Key::silveradd, frame_units());
  // The clock returns to 0 together with the change of state, so the state change is what keeps
  // the defeat from starting over.
  if (get(f, Key::silveradd) > kDefeatOver) {
    set_state(f, Key::silverbehave, SilverState::defeated);
    set(f, Key::silveradd, 0);
    set(f, Key::active, mountain_boss_phase::eye_alone);
  }
}
