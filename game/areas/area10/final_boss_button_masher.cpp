// The final boss's state 12, its side of the last phase's button masher: the boss quivers with a
// flickering pale tint and throws debris, its left hand reaches across to the rider and presses
// down, the body slams to the floor and the state holds at clock 901 until the scene writes
// "seeeed"; the head then sprays goop blasts and bursts. Each new "buttonmasher" 0 restarts it from
// the entry. The clock ("wanim_add", 60 a second) holds at 200, 500 and 900 while a move runs and
// at 901 until the release.

#include <algorithm>
#include <string>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss_state_kit.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace E = alt::Effects;

// Plays a scripted move from one clock, wanim_add, which button_masher_step advances and its
// helpers rewrite. Each move has a window in which the clock jumps to a hold value; during the
// hold wanim_lerp grows from 0 to 1 and a helper blends the body, head and hand positions from it.
// At 1 the helper sets the clock one past the hold and zeroes the lerp for the next move. Reach,
// press and slam must follow in that order, because each starts from the pose the one before left.
// Debris, goop and bursts are paced by timers in the frame's state, apart from the clock.
constexpr double kReach = 200, kReached = 201, kPress = 500, kPressed = 501, kSlam = 900, kSlammed = 901;
constexpr double kReleased = 902, kStrongShakeUntil = 40, kReachFrom = 90, kPressFrom = 300, kSlamFrom = 670;
constexpr double kGoopFrom = 1050, kGoopUntil = 1550, kRumbleFrom = 1090, kBurstsFrom = 1150;
constexpr double kReachRate = 0.5, kPressRate = 6, kSlamRate = 3.5, kBodyBelow = 64, kHeadBelow = 128;
constexpr double kPartRate = 10, kReachLeft = 420, kPastRider = 200, kHandAbove = 48, kHandAboveFloor = 16;
constexpr double kBodyRight = 160, kBodyBack = 80, kBodyAboveFloor = 96, kReachTilt = 35, kPressTilt = 10;
// The head's angles join end to end: the reach leaves it at 35, the press takes it to 35 - 10 =
// 25, and the slam starts at 25 and ends at 25 - 35 = -10. Changing one of them alone makes the
// head jump between moves.
constexpr double kSlamTilt = 25, kSlamTiltDrop = 35, kGoopReach = 80;
constexpr double kDebrisEvery = 0.08, kGoopEvery = 0.23, kGoopSoundEvery = 0.16, kBurstEvery = 0.25;
constexpr double kRedFlashFrom = 3, kFullTint = 255, kTintFlicker = 80;
// A missing release is a content fault: a debug build gives up waiting after this long.
constexpr double kReleaseTimeout = 60;

// The state's own timers and the debug build's wait for the release.
struct ButtonMasherTimers {
  EverySecondsMemo debris{0}, goop{0}, goop_sound{0}, bursts{0};
  // Negative while no hold at 901 is being timed, else the total_time of the first pass that saw
  // it.
  double held_since = -1;
  bool logged = false;
};

FrameObject* first_of_kind(GameFrame& f, int k) {
  FrameObject* found = nullptr;
  each_of_kind(f, k, [&found](FrameObject& p) {
    if (found == nullptr) found = &p;
  });
  return found;
}

bool is_left_hand(const FrameObject& p) {
  const double k = value(p, kind);
  return k == final_part::left_root || k == final_part::left_twin;
}

// Every part's colour (r, 128 + r / 2, 255), r the tint level clamped; its alpha kept.
void tint_parts_pale(GameFrame& f, double level) {
  // A level of 176 gives r 176 and g 128 + 88 = 216; 255 gives white, since 255 / 2 truncates to
  // 127; 0 gives (0, 128, 255).
  const auto r = static_cast<uint8_t>(trunc_i32(std::clamp(level, 0.0, kFullTint)));
  const auto g = static_cast<uint8_t>(128 + trunc_i32(std::clamp(level / 2, 0.0, 128.0)));
  each_part(f, [r, g](FrameObject& p) { p.color = Color{r, g, 255, p.color.a}; });
}

void whiten_parts(GameFrame& f) {
  each_part(f, [](FrameObject& p) { p.color = Color{255, 255, 255, p.color.a}; });
}

void prepare_masher_pose(GameFrame& f, Hashtable& s) {
  const double cx = key(s, "wcenter");
  // From 3 on, wred 0 takes all red out of the parts on this same pass, because the tint runs
  // later in the step. It stays 0 until the flicker starts writing wred at clock 40.
  if (key(s, "buttonmasher2") >= kRedFlashFrom) {
    set(s, "wred", 0);
    play_channel_sound_call(f, sound_id::electric, 1.5, cx, -6, sound_channel::enemy_burst);
  }
  each_of_kind(f, final_part::head, [&](FrameObject& p) {
    value(p, point_x) = cx;
    value(p, target_x) = cx;
    value(p, point_y) = key(s, "wcentery") + kHeadBelow;
  });
}

void spawn_masher_debris(GameFrame& f) {
  FrameObject* first = first_of(f, type_id::BossPart);
  if (first == nullptr) return;
  // x lands from 200 left to 199 right of the first part, y from 199 above to 399 below it. Two
  // draws go into y, so its middle values come up more often than its ends.
  const int a = random_int(200), b = random_int(400), c = random_int(400);
  Sprite& e = new_sprite(f, type_id::Effects, first->exact_x - 200 + c, first->exact_y - a + b, level_layer::back);
  value(e, E::type) = effect_kind::mote_chain;
  value(e, E::variable) = 2;
  e.set_animation("Default2");
  value(e, E::variable2) = 1;
  e.force_frame(1 + random_int(3));
  e.set_angle(static_cast<float>(random_int(360)));
  value(e, E::variable3) = random_int(2);
  randomize_angle_once(f, e);
}

// The left hand's parts (root and twin) in list order, the n-th paired with the n-th rider. With no
// rider in play the hand reaches toward the arena centre.
template <class Fn>
void each_left_hand_with_rider_x(GameFrame& f, Hashtable& s, Fn fn) {
  std::vector<double> riders;
  for_each_instance(f, type_id::R_Oduzereze, [&riders](FrameObject& r) {
    if (!r.is_destroyed()) riders.push_back(r.exact_x);
  });
  size_t n = 0;
  each_part(f, [&](FrameObject& p) {
    if (!is_left_hand(p)) return;
    // The modulo wraps when there are fewer riders than hand parts: with one rider, parts 0 and 1
    // both take index 0. The empty test has to come first, or this would divide by zero.
    fn(p, riders.empty() ? key(s, "wcenter") : riders[n % riders.size()]);
    ++n;
  });
}

// Writes the cap back to the key, so a move's last step is exactly 1 and the callers can test l !=
// 1. At 60 passes a second the slam's 18th step would be 1.05 and becomes 1.
double clamped_lerp(Hashtable& s) {
  if (key(s, "wanim_lerp") > 1) set(s, "wanim_lerp", 1);
  return key(s, "wanim_lerp");
}

void reach_left_hand_to_rider(GameFrame& f, Hashtable& s) {
  const double l = clamped_lerp(s), cx = key(s, "wcenter"), cy = key(s, "wcentery");
  set(s, "wbodx", cx + kBodyRight * l);
  each_of_kind(f, final_part::head, [l](FrameObject& p) { value(p, angle_term_b) = kReachTilt * l; });
  const double a = cx - kReachLeft, c = cy + kHeadBelow;
  each_left_hand_with_rider_x(f, s, [&](FrameObject& p, double rider_x) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = 4;
    value(p, turn_rate) = 0;
    // With wcenter 640 and a rider at 700 the hand's aim goes from 640 - 420 = 220 to 700 + 200 =
    // 900 and is at 560 halfway. The rider's x is read again each pass, so the goal follows a
    // moving rider.
    value(p, target_x) = a + (rider_x + kPastRider - a) * l;
    value(p, target_y) = c + (cy - kHandAbove - c) * l;
    value(p, angle_offset) = random_int(4) - 2;
  });
  if (l != 1) return;
  set(s, "wanim_add", kReached);
  set(s, "wanim_lerp", 0);
}

// Takes the body from 160 to 80 right of the centre and the hand from 48 above wcentery to 16
// above the floor. The hand's target_x stays as the reach left it, so it comes down where it last
// aimed.
void press_left_hand_down(GameFrame& f, Hashtable& s) {
  const double l = clamped_lerp(s), cx = key(s, "wcenter");
  set(s, "wbodx", (cx + kBodyRight) + ((cx + kBodyBack) - (cx + kBodyRight)) * l);
  each_of_kind(f, final_part::head, [l](FrameObject& p) { value(p, angle_term_b) = kReachTilt - kPressTilt * l; });
  const double c = key(s, "wcentery") - kHandAbove, floor = key(s, "wfloor") - kHandAboveFloor;
  each_part(f, [&](FrameObject& p) {
    if (!is_left_hand(p)) return;
    value(p, target_y) = c + (floor - c) * l;
    value(p, move_rate) = 0;
    value(p, turn_rate) = 0;
  });
  each_of_kind(f, final_part::left_twin, [](FrameObject& p) {
    p.set_visible(true);
    p.move_to_front();
  });
  if (l != 1) return;
  set(s, "wanim_add", kPressed);
  set(s, "wanim_lerp", 0);
  whiten_parts(f);
}

void burst_at_slam(GameFrame& f, Hashtable& s) {
  const double cx = key(s, "wcenter") + kBodyBack, floor = key(s, "wfloor");
  // The press left the body at centre + 80, so the bursts and the debris are centred there and not
  // on the arena.
  for (double dx : {0.0, -192.0, 192.0}) spawn_random_call(f, "Sprites", cx + dx, floor, "#Value2,3");
  spray_floor_debris(f, s, kBodyBack);
}

void slam_body_to_floor(GameFrame& f, Hashtable& s) {
  const double l = clamped_lerp(s), a = key(s, "wcentery") + kBodyBelow;
  set(s, "wbody", a + (key(s, "wfloor") - kBodyAboveFloor - a) * l);
  each_of_kind(f, final_part::head, [l](FrameObject& p) {
    value(p, move_rate) = 0;
    value(p, angle_term_b) = kSlamTilt - kSlamTiltDrop * l;
  });
  // What follows happens on the one pass where the lerp reaches 1; moving the clock from 900 to
  // 901 keeps the shake, sounds and bursts from repeating.
  if (l != 1) return;
  set(s, "wanim_lerp", 0);
  set(s, "wanim_add", kSlammed);
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::shake) = 40;
    value(*scroll, alt::Scroll::shakevel) = 25;
  }
  play_sound_call(f, sound_id::boom, 0.7, 0, 0);
  play_sound_call(f, sound_id::crash, 0.5, 0, 0);
  burst_at_slam(f, s);
}

void spray_goop_blasts(GameFrame& f, Hashtable& s, ButtonMasherTimers& timers) {
  FrameObject* head = first_of_kind(f, final_part::head);
  const double a = global_number(f, global_value::scratch_counter);
  if (timers.goop.due(f.total_time, kGoopEvery) && head != nullptr) {
    // The caller has just drawn a from 0 to -179, the half circle above the head: at -90 the blast
    // starts 80 above it with its angle at 0.
    Sprite& e = new_sprite(f, type_id::Effects, head->exact_x + kGoopReach * cos_deg(a),
                           head->exact_y + kGoopReach * sin_deg(a), level_layer::back);
    e.set_animation("Goop Blast");
    e.set_animation_speed(9);
    value(e, E::animdestroy) = 1;
    e.set_width(e.get_width() * 2);
    e.set_height(e.get_height() * 2);
    value(e, E::movedir) = a;
    value(e, E::movespeed) = 500;
    value(e, E::slowdown) = 600;
    e.set_angle(static_cast<float>(a + 90));
    e.move_behind(*head);
  }
  if (key(s, "wanim_add") >= kRumbleFrom) {
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) value(*scroll, alt::Scroll::shake) = 5;
    if (timers.goop_sound.due(f.total_time, kGoopSoundEvery)) {
      const float frequency = static_cast<float>(40 + random_int(21)) / 100.0F;
      play_channel_sound_call(f, sound_id::fireball_landing, frequency, 0, -3, sound_channel::shot);
    }
  }
  // The timer is asked before the clock, so it is polled from 1050 although bursts appear from
  // 1150.
  if (timers.bursts.due(f.total_time, kBurstEvery) && key(s, "wanim_add") >= kBurstsFrom && head != nullptr) {
    const double y = head->exact_y - 200 + random_int(400);
    const double x = head->exact_x - 200 + random_int(400);
    spawn_random_call(f, "Front", x, y, "#Value2,21,#Value4,2,#Value5,1");
  }
}

// The hold at 901 waits for the scene's "seeeed". Its absence is logged once; a debug build stops
// waiting after a minute.
void watch_the_release(GameFrame& f, Hashtable& s, ButtonMasherTimers& timers) {
  if (key(s, "wanim_add") != kSlammed) {
    timers.held_since = -1;
    return;
  }
  // Stamps the first pass at 901; the reset above makes a later hold count its minute afresh.
  if (timers.held_since < 0) timers.held_since = f.total_time;
  if (f.total_time - timers.held_since < kReleaseTimeout) return;
  if (!timers.logged) {
    log_write_cstring("final boss: the button masher waits at 901 for the scene key \"seeeed\", which no scene wrote");
    timers.logged = true;
  }
  // Writes the key the scene would write, so the release takes the ordinary path. The step tests
  // the key right after this call and lets go on the same pass.
  if (global_number(f, global_value::debug_mode) == 1) s.set_int_if_absent_cached(HT_SLOT(), "seeeed", 1);
}

}  // namespace

void button_masher_step(GameFrame& f, Hashtable& s) {
  ButtonMasherTimers& timers = f.state<ButtonMasherTimers>();
  if (key(s, "buttonmasher") == 0) {
    set(s, "wanim_add", 0);
    set(s, "buttonmasher", 1);
  }
  // The advance below moves the clock off 0 on this same pass, so the entry pose is set once per
  // start.
  if (key(s, "wanim_add") == 0) {
    set(s, "wbodx", key(s, "wcenter"));
    set(s, "wbody", key(s, "wcentery") + kBodyBelow);
    each_part(f, [](FrameObject& p) {
      value(p, move_rate) = kPartRate;
      value(p, turn_rate) = kPartRate;
    });
    prepare_masher_pose(f, s);
  }
  const auto clock = [&s] { return key(s, "wanim_add"); };
  // Exact comparison works because the clock is assigned these hold values, not counted up to
  // them.
  if (clock() != kReach && clock() != kPress && clock() != kSlam && clock() != kSlammed) add(s, "wanim_add", frame_units());
  if (clock() < kStrongShakeUntil) set(s, "wshakes", 9);
  if (clock() >= kStrongShakeUntil && clock() < kPress) {
    set(s, "wshakes", 3);
    set(s, "wred", kFullTint - random_int(trunc_i32(kTintFlicker)));
  }
  if (timers.debris.due(f.total_time, kDebrisEvery) && clock() < kReleased) spawn_masher_debris(f);
  tint_parts_pale(f, key(s, "wred"));
  // Each jump comes before the test for its hold, so the pass that jumps also takes the move's
  // first step.
  if (clock() >= kReachFrom && clock() < kReach) set(s, "wanim_add", kReach);
  if (clock() == kReach) {
    add(s, "wanim_lerp", kReachRate * dt());
    reach_left_hand_to_rider(f, s);
  }
  if (clock() >= kPressFrom && clock() < kPress) set(s, "wanim_add", kPress);
  if (clock() == kPress) {
    add(s, "wanim_lerp", kPressRate * dt());
    press_left_hand_down(f, s);
  }
  if (clock() >= kSlamFrom && clock() < kSlam) {
    set(s, "wanim_add", kSlam);
    set(s, "wshakes", 1);
  }
  if (clock() == kSlam) {
    add(s, "wanim_lerp", kSlamRate * dt());
    slam_body_to_floor(f, s);
  }
  watch_the_release(f, s, timers);
  if (s.has_cached(HT_SLOT(), "seeeed")) {
    set(s, "wanim_add", kReleased);
    set(s, "wshakes", 0);
    // Removing the key spends the release, so a restarted run holds at 901 until it is written
    // again.
    s.remove("seeeed");
  }
  if (clock() >= kGoopFrom && clock() < kGoopUntil) {
    set(s, "wshakes", 6);
    global_number(f, global_value::scratch_counter) = -random_int(180);
    spray_goop_blasts(f, s, timers);
  }
}

}  // namespace final_boss_kit
