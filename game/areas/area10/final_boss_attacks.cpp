// The final boss's attacks: the cycle that asks for them, and the attack states 1 to 4 (the floor
// sweep, the eye launch, the floor strike and the double slam).

// The final boss's attack cycle: the opening wait, the timer that asks for an attack, the attack
// order dealt from shuffled tokens in phase 0, the turn to the hand sequence in phase 1, the
// random draw of phases 2 and 3, the receiver's health that moves the phases; and the slimes
// dropped into the arena while "wslime" exists.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/value.h"

using final_boss_kit::AttackRequest;
using final_boss_kit::AttackStage;
using final_boss_kit::Key;
using namespace fight_keys::verbs;

namespace {

namespace NPC = alt::NPC;

// The timer "wb2": the opening waits 50; an attack is asked for at 100 and the timer jumps to 400;
// 30 more after the attack it falls back to 100 (20 in the last phase).
constexpr double kOpeningWait = 50, kRequestAt = 100, kAttackHold = 400, kPauseEnd = 430, kLastPhaseRestart = 20;
// At 60 units a second the 30-unit pause after an attack lasts half a second; at this rate it
// lasts a second and a half.
constexpr double kSlowTimer = 20;  // units a second while the second boss is in play
// Phase 1 from 30 % of the receiver's health; phase 1 holds it at 10 %.
constexpr double kPhaseOneShare = 0.3, kHealthFloorShare = 0.1;
// The tokens of an order and the states they deal (phase 0), and the late draw (phases 2, 3).
constexpr FinalBossState kTokenStates[] = {FinalBossState::sweep,        FinalBossState::double_slam,
                                           FinalBossState::floor_strike, FinalBossState::sweep,
                                           FinalBossState::planting,     FinalBossState::eye_launch};
// The order matters: the last phase draws from the first kLastPhaseDraws entries, so the planting
// has to stay third to be left out there.
constexpr FinalBossState kLateStates[] = {FinalBossState::sweep, FinalBossState::hover_hand, FinalBossState::planting};
// kLateDraws has to equal the number of entries in kLateStates, since it is both the range of the
// draw and the bound of the index check in pick_final_boss_late_attack.
constexpr int kLateDraws = 3, kLastPhaseDraws = 2;
// Each token is an index into kTokenStates. Tokens 0 and 3 both deal the sweep, so a full order of
// six holds two sweeps and one each of the other four attacks.
constexpr const char* kFullPool = "0,1,2,3,4,5";
// The slimes: at most four; the next one 100 to 599 units after the last, from 64 above the view.
constexpr int kMostSlimes = 4;
constexpr double kSlimeGap = 100, kSlimeGapSpread = 500, kSlimeInset = 64, kSlimeShift = 128, kSlimeAbove = 64;

void set_wanim(GameFrame& f, FinalBossState state) {
  set_state(f, Key::wanim, state);
}

// The call takes its arguments from f.params, so the count is cleared first; otherwise it would
// see whatever parameters an earlier call left there.
void animate_parts(GameFrame& f) {
  f.params.count = 0;
  section10_animate_boss_parts(f);
}

bool is_slime(const FrameObject& o) { return value(o, NPC::type) == npc_kind::blob_enemy; }

// One uniformly drawn token moves from the pool "worder" to the end of the order "worder2".
void draw_final_boss_attack_token(GameFrame& f) {
  Value& rest = global_cell_value(f, global_cell::scratch_list);
  rest.set_string("");
  const std::string pool = fight_keys::text(f, Key::worder);
  const int count = count_tokens_default(pool);
  // Token positions count from 1, hence the + 1: with six tokens the draw is 1 to 6.
  const double drawn = random_int(count) + 1;
  double& position = global_number(f, global_value::scratch_angle);  // read after the update (the orbs' bolts)
  position = 0;
  fight_keys::set_text(f, Key::worder2,
                      fight_keys::text(f, Key::worder2) + get_token_default(pool, trunc_i32(drawn)) + ",");
  // The pool is rebuilt without the drawn position. With "0,1,2,3,4,5" and a draw of 3, token "2"
  // goes to the order and kept becomes "0,1,3,4,5,". The comparison is by position and not by
  // token text, so exactly one token leaves on each draw.
  std::string kept;
  for (int i = 1; i <= count; ++i) {
    position += 1;
    if (position != drawn) kept += get_token_default(pool, trunc_i32(position)) + ",";
  }
  rest.set_string(kept);
  // The loop ends every token with a comma, so the last one is cut before the pool is stored; a
  // trailing comma would upset the next token count. The scratch list keeps the uncut text.
  fight_keys::set_text(f, Key::worder, string_left(kept, static_cast<int>(kept.size()) - 1));
}

// Deals a new order by moving `draws` tokens one at a time. Since drawn tokens leave the pool,
// none repeats within an order. "worder3" counts the attacks taken from it and "worder4" holds its
// length. The drawing appends to "worder2", so a caller that wants a fresh order has to empty that
// text first, as take_next_final_boss_attack does.
void shuffle_final_boss_attack_order(GameFrame& f, int draws) {
  for (int i = 0; i < draws; ++i) draw_final_boss_attack_token(f);
  const std::string order = fight_keys::text(f, Key::worder2);
  fight_keys::set_text(f, Key::worder2, string_left(order, static_cast<int>(order.size()) - 1));
  set(f, Key::worder3, 0);
  set(f, Key::worder4, count_tokens_default(fight_keys::text(f, Key::worder2)));
  // The draws have used up the pool, so it is refilled here. The next reshuffle takes its number
  // of draws from this text and so deals six again.
  fight_keys::set_text(f, Key::worder, kFullPool);
}

// Starts the next attack of the dealt order. "worder3" is raised before it is used because token
// positions start at 1: on the first call it becomes 1 and reads the first token. A token "2" then
// starts kTokenStates[2], the floor strike.
void take_next_final_boss_attack(GameFrame& f) {
  add(f, Key::worder3, 1);
  const int taken = trunc_i32(get(f, Key::worder3));
  double& token = global_number(f, global_value::scratch_angle);  // read after the update (the orbs' bolts)
  token = string_to_int(get_token_default(fight_keys::text(f, Key::worder2), taken));
  const int t = trunc_i32(token);
  // A token outside 0 to 5 changes no state, yet it still counts as taken, so the order moves past
  // it.
  if (t >= 0 && t < static_cast<int>(std::size(kTokenStates))) set_wanim(f, kTokenStates[t]);
  // The last token has just been dealt, so the next order is prepared in the same pass and the
  // next request finds one ready. The shuffle writes the same scratch number that `token` refers
  // to, which is why the index was copied to `t` beforehand.
  if (get(f, Key::worder3) == get(f, Key::worder4)) {
    fight_keys::set_text(f, Key::worder2, "");
    shuffle_final_boss_attack_order(f, count_tokens_default(fight_keys::text(f, Key::worder)));
  }
}

// Moves the fight from phase 0 to phase 1 and holds the receiver's health there. The phase is read
// anew for the second test, so a switch takes effect within the same pass. With a maximum of 1000,
// one hit from 350 to 50 switches the phase (50 is below 300) and the health is put back to 100 at
// once.
void check_final_boss_health(GameFrame& f, InstanceList& receivers) {
  const auto phase = [&f] { return get(f, Key::wphase); };
  if (phase() == as_number(FinalBossPhase::attacks)) {
    bool low = false;
    for_each_selected(receivers, [&low](FrameObject& r) {
      // One receiver at or below the share is enough to switch the phase.
      low = low || value(r, NPC::health) <= kPhaseOneShare * value(r, NPC::maxhealth);
    });
    if (low) set_state(f, Key::wphase, FinalBossPhase::held);
  }
  if (phase() == as_number(FinalBossPhase::held)) {
    for_each_selected(receivers, [](FrameObject& r) {
      const double floor = kHealthFloorShare * value(r, NPC::maxhealth);
      if (value(r, NPC::health) < floor) value(r, NPC::health) = floor;
    });
    // The grab waits for a request, so an attack already under way finishes first. A request
    // raised in the pass that leaves phase 0 has been taken by that phase's own branch before this
    // check runs, so the grab then comes with the following one.
    if (get(f, Key::wb3) == as_number(AttackRequest::requested)) {
      set_state(f, Key::wb3, AttackRequest::taken);
      set_wanim(f, FinalBossState::grab);
      clear_final_boss_slimes(f);
    }
  }
}

// Expects the caller to have put a draw of 0 to 2 in the scratch number. The last phase replaces
// it with a draw of 0 or 1, which leaves the sweep and the hovering hand.
void pick_final_boss_late_attack(GameFrame& f) {
  double& draw = global_number(f, global_value::scratch_angle);  // read after the update (the orbs' bolts)
  if (get(f, Key::wphase) == as_number(FinalBossPhase::last)) draw = random_int(kLastPhaseDraws);
  const int d = trunc_i32(draw);
  if (d >= 0 && d < kLateDraws) set_wanim(f, kLateStates[d]);
}

// One pass of the timer. The request is raised first, then the branch for the current phase takes
// it and marks it taken, so one request starts one attack. The phase 0 branch has to stay ahead of
// the health check, which may change the phase, and the late branch reads the phase again after
// that check.
void run_final_boss_attack_timer(GameFrame& f, Hashtable&) {
  const double idle = as_number(FinalBossState::idle);
  // The timer runs in the idle state alone, so an attack's own length is not counted: the value
  // stays at 400 until the attack returns to idle, and the pause to 430 begins then.
  if (get(f, Key::wanim) == idle) {
    const double rate = has(f, Key::cocktavik) ? kSlowTimer : 60;
    add(f, Key::wb2, dt() * rate);
  }
  const double timer = get(f, Key::wb2);
  // The upper bound keeps the pause from 400 to 430 from raising a second request. The jump to 400
  // in the same pass closes the window straight away.
  if (timer >= kRequestAt && timer < kAttackHold) {
    animate_parts(f);
    set(f, Key::wb2, kAttackHold);
    set_state(f, Key::wb3, AttackRequest::requested);
  }
  if (get(f, Key::wphase) == as_number(FinalBossPhase::attacks) &&
      get(f, Key::wb3) == as_number(AttackRequest::requested)) {
    set_state(f, Key::wb3, AttackRequest::taken);
    take_next_final_boss_attack(f);
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_final_boss_receiver,
            [&](InstanceList& receivers) { check_final_boss_health(f, receivers); });
  const double phase = get(f, Key::wphase);
  if (phase >= as_number(FinalBossPhase::late) && phase <= as_number(FinalBossPhase::last) &&
      get(f, Key::wb3) == as_number(AttackRequest::requested)) {
    global_number(f, global_value::scratch_angle) = random_int(kLateDraws);
    set_state(f, Key::wb3, AttackRequest::taken);
    pick_final_boss_late_attack(f);
  }
  // Falling back to 100 meets the request threshold on the next pass, so outside the last phase
  // the pause of 30 units is the whole gap between attacks. The last phase restarts at 20 and has
  // 80 more units to count, about 1.3 seconds at 60 a second.
  if (get(f, Key::wb2) >= kPauseEnd) {
    animate_parts(f);
    set(f, Key::wb2, kRequestAt);
    set_state(f, Key::wb3, AttackRequest::none);
    if (get(f, Key::wphase) == as_number(FinalBossPhase::last)) set(f, Key::wb2, kLastPhaseRestart);
  }
}

// "wslime" counts up towards 0 and a slime falls once it is no longer negative. The gap is
// subtracted rather than assigned, so any overshoot is carried into the next wait: at 2 with a gap
// of 300 the clock becomes -298.
void spawn_final_boss_slime(GameFrame& f) {
  if (get(f, Key::wslime) < 0) return;
  add(f, Key::wslime, -(kSlimeGap + random_int(trunc_i32(kSlimeGapSpread))));
  // The scene must hold a view anchor at this point, as the result is used without a null test.
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const int spread = random_int(trunc_i32(global_number(f, global_value::view_width)));
  // Inset and shift together move the range 64 to the left: with a view 640 wide the slime starts
  // between 64 left of the anchor and 575 right of it.
  Sprite& slime = new_sprite(f, type_id::NPC, trunc_i32(anchor.exact_x + kSlimeInset + spread - kSlimeShift),
                             trunc_i32(anchor.exact_y - kSlimeAbove), level_layer::collisions);
  value(slime, NPC::type) = npc_kind::blob_enemy;
}

}  // namespace

// Runs one pass of the cycle according to "wb". The two stages are tested one after the other with
// a fresh read, so the pass that ends the opening wait also runs the attack timer for the first
// time. A stage value past these two runs neither branch.
void run_final_boss_attack_cycle(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  if (get(f, Key::wb) == as_number(AttackStage::opening_wait)) {
    add(f, Key::wb2, frame_units());
    // Both conditions are needed: if another state is running when the wait is over, the attacks
    // hold off until the boss is idle.
    if (get(f, Key::wb2) >= kOpeningWait &&
        get(f, Key::wanim) == as_number(FinalBossState::idle)) {
      f.params.count = 0;
      reset_final_battle_stage(f);
      set_state(f, Key::wb, AttackStage::attacking);
    }
  }
  if (get(f, Key::wb) == as_number(AttackStage::attacking)) run_final_boss_attack_timer(f, *s);
}

void clear_final_boss_slimes(GameFrame& f) {
  // Removes the key itself instead of setting it to 0, because its existence is what keeps the
  // slimes coming. The slimes already out are brought to zero health rather than destroyed here.
  remove(f, Key::wslime);
  for_each_instance(f, type_id::NPC, [](FrameObject& o) {
    if (is_slime(o)) value(o, NPC::health) = 0;
  });
}

void run_final_boss_slime_spawner(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  const double slimes = count_where(f, type_id::NPC, SelectionStart::select_all, is_slime);
  // The clock advances inside this test, so with four slimes out it stands still. When one is gone
  // the count resumes from where it stopped, instead of a slime falling at once for the time spent
  // waiting.
  if (slimes < kMostSlimes) {
    add(f, Key::wslime, frame_units());
    spawn_final_boss_slime(f);
  }
}

// The final boss's state 1, the floor sweep: the boss leans to one side and stretches that hand
// far out, trembles, slams it onto the floor (marker, boom, goop, debris, shake) and drags it
// across the arena to the other side with a panning rumble and a debris trail. The clock
// ("wanim_add", 60 a second) stands still at 400 through the slam and at 500 through the sweep;
// only the move's progress reaching 1 moves it on by a tick.
namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;

constexpr double kSweepSineRate = 540, kSweepLean = 160, kSweepBodyBelow = 128, kBodyLow = 180, kSweepAnchorBob = 15;
constexpr double kHeadTurn = 2, kHeadLean = 32, kHandMoveRate = 8;
constexpr double kSweepReach = 640, kOtherIn = 150, kOtherBelow = 200;
constexpr double kWindupShake = 15, kWindupEnd = 110, kOtherFront = 250, kOtherFrontBelow = 50;
constexpr double kSweepSlam = 400, kSlamRate = 8, kSlamTurn = 12, kSlamTilt = 12, kMarkerAhead = 32, kMarkerBelow = 64;
// The clock's marks after the slam: it is released at 401, runs to 430, jumps to 500 and stands
// there during the sweep, then is released at 501 and runs to 520. At 60 units a second the two
// runs take about half and a third of a second. kSweepTo is a distance from the centre, not a
// clock value.
constexpr double kSweepFrom = 430, kSweep = 500, kSweepRate = 2, kSweepEnd = 520, kOtherRate = 5, kSweepTo = 540;
constexpr double kViewShake = 15, kViewShakeSpeed = 25, kSweepShake = 3, kTrailStep = 3;
constexpr double kSweepReachX = 90, kSweepReachY = 80, kHurtBox = 8, kHandDamage = 10, kHitDamageHard = 15;
constexpr int kSweepImpactDebris = 7, kSweepDebrisLeft = 100, kTrailSpread = 65, kTrailHalf = 32, kTrailDepth = 49;
// The rumble: the sound bank's entry 88 on the locked channel, 2 dB under the effects volume.
constexpr int kRumbleEntry = 88;
constexpr double kRumbleBelow = 2;

// Returns the first matching part in list order, or null when the side has none; the callers test
// for that.
FrameObject* first_chosen(GameFrame& f, double pick) {
  FrameObject* first = nullptr;
  each_part(f, [&](FrameObject& p) {
    if (first == nullptr && chosen(p, pick)) first = &p;
  });
  return first;
}

// Both walks go over hand parts alone. With `pick` at 1 or -1, as the sweep sets it, each_chosen
// and each_other divide the hands between them with no part in both.
template <class Fn>
void each_chosen(GameFrame& f, double pick, Fn fn) {
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) == pick) fn(p);
  });
}
template <class Fn>
void each_other(GameFrame& f, double pick, Fn fn) {
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) != pick) fn(p);
  });
}

void prepare_sweep_hands(GameFrame& f) {
  // From 100 on, this value overrides the random side and the left hand does the sweep. The
  // override has to come before `pick` is read below.
  if (get(f, Key::whand) >= 100) set(f, Key::wanim_var1, -1);
  const double pick = get(f, Key::wanim_var1), cx = get(f, Key::wcenter), cy = get(f, Key::wcentery);
  each_of_kind(f, final_part::head, [pick](FrameObject& p) {
    value(p, move_rate) = kAttackHeadRate;
    value(p, turn_rate) = kHeadTurn;
    value(p, angle_term_b) = -kHeadLean * pick;
  });
  each_hand(f, [](FrameObject& p) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = kHandMoveRate;
  });
  // With `pick` 1 and the centre at 1000, the striking hand goes out to 1640 at centre height,
  // while the other one goes to 850 and 200 lower.
  each_chosen(f, pick, [&](FrameObject& p) {
    value(p, target_x) = cx + kSweepReach * pick;
    value(p, target_y) = cy;
    value(p, trail_timer) = kHandTrailStart;
  });
  each_other(f, pick, [&](FrameObject& p) {
    value(p, target_x) = cx - kOtherIn * pick;
    value(p, target_y) = cy + kOtherBelow;
  });
}

// Shakes the striking hand by -15 to 14 degrees around its pose until the clock reaches 110, then
// jumps the clock to 400 and saves the height the slam starts from. Without a hand part it returns
// early, before that jump.
void windup_sweep_hand(GameFrame& f) {
  FrameObject* first = nullptr;
  each_hand(f, [&first](FrameObject& p) {
    if (first == nullptr) first = &p;
  });
  if (first == nullptr) return;
  const double pick = get(f, Key::wanim_var1);
  each_chosen(f, pick, [](FrameObject& p) { value(p, angle_offset) = random_int(30) - kWindupShake; });
  if (get(f, Key::wanim_add) < kWindupEnd) return;
  set(f, Key::wanim_add, kSweepSlam);
  set(f, Key::wanim_lerpy, first->exact_y);
  each_other(f, pick, [&](FrameObject& p) {
    value(p, target_x) = get(f, Key::wcenter) - kOtherFront * pick;
    value(p, target_y) = get(f, Key::wcentery) + kOtherFrontBelow;
  });
}

// Called in the one pass in which the slam's progress is exactly 1, so the marker, the boom and
// the seven pieces of debris come once for each slam.
void mark_sweep_impact(GameFrame& f, FrameObject& hand) {
  const double pick = get(f, Key::wanim_var1), floor = get(f, Key::wfloor), x = hand.exact_x;
  Sprite& marker = new_sprite(f, type_id::NPC, trunc_i32(x + kMarkerAhead * pick), trunc_i32(floor + kMarkerBelow),
                              level_layer::collisions);
  value(marker, alt::NPC::type) = npc_kind::marker_41;
  play_sound_call(f, sound_id::boom, 0.75, x, 0, {type_id::BossPart});
  spawn_random_call(f, "Sprites", x, floor, "#Value2,3", {type_id::BossPart});
  for (int i = 0; i < kSweepImpactDebris; ++i) {
    // The list is built in its own statement so that its random draws come before the draw of the
    // x offset; C++ leaves the order in which function arguments are evaluated open.
    const std::string list = debris_list();
    spawn_effect_call(f, "Back", x - kSweepDebrisLeft + random_int(kSweepDebrisLeft), floor, list, {type_id::BossPart});
  }
}

// Moves body, head and hand from their wind-up pose by one progress value that takes an eighth of
// a second. A hand that starts at 200 over a floor at 600 is aimed at 400 when the progress is
// 0.5.
void slam_sweep_hand(GameFrame& f) {
  // The clamp makes the last step land exactly on the floor, and it is what lets the tests against
  // 1 below succeed; a raw sum would usually overshoot.
  if (get(f, Key::wanim_lerp) > 1) set(f, Key::wanim_lerp, 1);
  const double lerp = get(f, Key::wanim_lerp), pick = get(f, Key::wanim_var1);
  set(f, Key::wbody, (get(f, Key::wcentery) + kSweepBodyBelow) + (kBodyLow - kSweepBodyBelow) * lerp);
  each_of_kind(f, final_part::head, [&](FrameObject& p) {
    value(p, turn_rate) = kSlamTurn;
    value(p, angle_offset) = -kHeadLean * pick * (1 - lerp);
  });
  const double from = get(f, Key::wanim_lerpy), floor = get(f, Key::wfloor);
  each_chosen(f, pick, [&](FrameObject& p) {
    value(p, target_y) = from + (floor - from) * lerp;
    value(p, angle_offset) = -kSlamTilt * pick * lerp;
    value(p, move_rate) = 0;
    value(p, turn_rate) = 0;
    p.set_visible(true);
  });
  FrameObject* hand = first_chosen(f, pick);
  if (hand != nullptr && lerp == 1) mark_sweep_impact(f, *hand);
  if (lerp != 1) return;
  set(f, Key::wanim_lerp, 0);
  // The tick takes the clock to 401, off the value that holds it, so the slam cannot run again and
  // sweep_step lets the clock count on. The progress went back to 0 just before because the sweep
  // uses the same key.
  add(f, Key::wanim_add, 1);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kViewShake, kViewShakeSpeed);
}

// Each marker rides with its chosen hand part (the n-th with the n-th, wrapping), ahead of it.
void carry_sweep_markers(GameFrame& f) {
  const double pick = get(f, Key::wanim_var1);
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [pick](FrameObject& p) { return chosen(p, pick); },
      [&](InstanceList& hands) {
        // The pairing below wraps around the selected hands, so there must be at least one.
        if (first_selected(hands) == nullptr) return;
        int n = 0;
        each_npc_of(f, npc_kind::marker_41, [&](FrameObject& m) {
          m.set_position(hands.paired(n++)->exact_x + kMarkerAhead * pick, m.exact_y);
        });
      });
}

// Saves where the striking hand stands, since the sweep interpolates from that x. The other hand
// is sent 640 out on its opposite side to clear the way, at a slower rate than in the wind-up.
void start_sweep(GameFrame& f) {
  const double pick = get(f, Key::wanim_var1);
  if (FrameObject* hand = first_chosen(f, pick)) set(f, Key::wanim_lerpx, hand->exact_x);
  each_other(f, pick, [&](FrameObject& p) {
    value(p, move_rate) = kOtherRate;
    value(p, target_x) = get(f, Key::wcenter) - kSweepReach * pick;
  });
}

void start_sweep_rumble(GameFrame& f) {
  // This is called on every pass of the sweep, so the channel test keeps the rumble from
  // restarting over itself. With the effects volume at zero nothing is started.
  if (is_channel_playing(sound_channel::locked) || !(effects_volume(f) > 0)) return;
  Hashtable* settings = f.settings();
  const double step = settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3") : 0;
  play_sound_by_index(kRumbleEntry, sound_channel::locked, false);
  mark_channel(sound_channel::locked);
  set_channel_frequency(sound_channel::locked, 1);
  set_channel_volume(sound_channel::locked, -kRumbleBelow - effects_attenuation_db(step));
}

void spray_sweep_trail(GameFrame& f, FrameObject& hand) {
  const double x = hand.exact_x, floor = get(f, Key::wfloor);
  if (is_channel_playing(sound_channel::locked)) {
    // At a zoom of 0 the rumble plays unpanned rather than at an undefined pan.
    const double zoom = global_number(f, global_value::view_zoom);
    const FrameObject* edge = first_of(f, type_id::ViewEdgeLeft);
    const int left = edge != nullptr ? edge->get_box_edge(BoxEdge::right) : 0;
    set_channel_pan(sound_channel::locked, zoom != 0 ? sound_pan_db(x, left, global_number(f, global_value::view_width), zoom) : 0.0f);
  }
  // "wanim_var2" is a budget that gains the pass's units in sweep_step and pays 3 for each puff.
  // At one unit a pass it goes 1, pay to -2, -1, 0, pay to -3 and so on: after the start one puff
  // every third pass, and at most one in a pass. This comes after the panning, which has to follow
  // the hand every pass.
  if (get(f, Key::wanim_var2) < 0) return;
  add(f, Key::wanim_var2, -kTrailStep);
  // The four draws are kept in separate statements so that their order is fixed. They give a
  // closing speed of -50 to -99, an angle of -200 to 200, a depth of 0 to 48 below the floor line
  // and an x within 32 of the hand.
  const int closing = -50 - random_int(50);
  const int angle = random_int(401) - 200;
  const int dy = random_int(kTrailDepth);
  const int dx = random_int(kTrailSpread);
  std::string dust = concat_string_number(
      "Animation,Default2,AnimFrame,107,Width*,0.5,Height*,0.5,#Opacity,400,#SubOpacity,400,#MoveDir,-90,#Angle,", angle);
  dust = concat_string_number(dust + ",#MoveSpeed,0,", closing);
  spawn_effect_call(f, "Sprites", x - kTrailHalf + dx, floor + dy, dust, {type_id::BossPart});
  const std::string list = debris_list();
  spawn_effect_call(f, "Back", x - kTrailHalf + random_int(kTrailSpread), floor, list, {type_id::BossPart});
}

void sweep_hand_across(GameFrame& f) {
  // The caller has already added 2 a second; this makes it 3 in the late phase, so the sweep takes
  // a third of a second instead of half. It must come before the clamp below.
  if (get(f, Key::wphase) == as_number(FinalBossPhase::late)) add(f, Key::wanim_lerp, dt());
  start_sweep_rumble(f);
  if (get(f, Key::wanim_lerp) > 1) set(f, Key::wanim_lerp, 1);
  const double lerp = get(f, Key::wanim_lerp), pick = get(f, Key::wanim_var1);
  const double cx = get(f, Key::wcenter), cy = get(f, Key::wcentery);
  set(f, Key::wbodx, (cx + kSweepLean * pick) + (cx - kSweepLean * pick - (cx + kSweepLean * pick)) * lerp);
  set(f, Key::wbody, (cy + kBodyLow) + (cy - kSweepBodyBelow - (cy + kBodyLow)) * lerp);
  // The wind-up leaned the head to -32 times the side; this brings it from 0 to +32 times the side
  // as the hand crosses over.
  each_of_kind(f, final_part::head, [&](FrameObject& p) {
    value(p, turn_rate) = kSlamTurn;
    value(p, angle_term_b) = kHeadLean * pick * lerp;
  });
  const double from = get(f, Key::wanim_lerpx);
  // The hand ends 540 past the centre on the far side. From 1640 with the centre at 1000 and
  // `pick` 1 it goes to 460, and is aimed at 1050 halfway.
  each_chosen(f, pick, [&](FrameObject& p) { value(p, target_x) = from + (cx - kSweepTo * pick - from) * lerp; });
  if (FrameObject* hand = first_chosen(f, pick)) spray_sweep_trail(f, *hand);
  if (lerp != 1) return;
  set(f, Key::wanim_lerp, 0);
  // Takes the clock to 501, which ends the sweep branch and lets the state run out to 520.
  add(f, Key::wanim_add, 1);
}

// A chosen hand part near the protagonist's middle drops a hurt box on him, on every pass it does.
void sweep_contact_hit(GameFrame& f) {
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  // The sprite's position is taken as its foot, so half the height is subtracted to reach the
  // middle: a foot at 500 and a height of 80 give 460.
  const double mx = mother->exact_x, middle = mother->exact_y - sprite_of(*mother).get_height() / 2.0;
  bool near = false;
  each_chosen(f, get(f, Key::wanim_var1), [&](FrameObject& p) {
    const double bx = (p.get_box_edge(BoxEdge::left) + p.get_box_edge(BoxEdge::right)) / 2.0;
    const double by = (p.get_box_edge(BoxEdge::top) + p.get_box_edge(BoxEdge::bottom)) / 2.0;
    // A flag is set rather than a box dropped here, so several hand parts within reach still give
    // one hurt box in a pass.
    if (std::abs(bx - mx) <= kSweepReachX && std::abs(by - middle) <= kSweepReachY) near = true;
  });
  if (near) drop_hurt_box_on(f, *mother);
}

}  // namespace

void drop_hurt_box_on(GameFrame& f, FrameObject& mother) {
  drop_hurt_box(f, mother, story_number(f, HT_SLOT(), story_flag::dunmo_choice) == 1 ? kHitDamageHard : kHandDamage);
}

// Places the box by the sprite's current height, so it stays at the middle when his frame changes
// size. The damage and the target are written on the new object, which carries the hit from then
// on.
void drop_hurt_box(GameFrame& f, FrameObject& mother, double damage) {
  Sprite& hit = *make_random(f, trunc_i32(mother.exact_x), trunc_i32(mother.exact_y - sprite_of(mother).get_height() / 2.0),
                             level_layer::sprites);
  hit.set_width(trunc_i32(kHurtBox));
  hit.set_height(trunc_i32(kHurtBox));
  value(hit, alt::Randoms::HitBox::damage) = damage;
  value(hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

std::string debris_list() {
  // Gives a gravity value of -500 to -1299 and a direction of -500 to 499, so the pieces scatter
  // to both sides.
  const int gravity = -500 - random_int(800);
  const int direction = random_int(1000) - 500;
  std::string list = concat_string_number("Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,", direction);
  return concat_string_number(list + ",#Gravity,", gravity) + ",Width*,0.4,Height*,0.6,#MoveSpeed,-3000,#Angle,800";
}

// One pass of the sweep, steered by the clock "wanim_add". The branches run in clock order and
// read the clock afresh, so a jump made by one is acted on by the next in the same pass: the
// wind-up's jump to 400 begins the slam at once, and the snap to 500 begins the sweep at once.
void sweep_step(GameFrame& f, Hashtable&) {
  add(f, Key::wanim_sine, kSweepSineRate * dt());
  // A clock of exactly 0 marks the entry. The clock moves on further down in this same pass, so
  // the set-up is done once; the state relies on starting with a zero clock.
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wanim_var1, 2 * random_int(2) - 1);
    set(f, Key::wbodx, get(f, Key::wcenter) + kSweepLean * get(f, Key::wanim_var1));
    set(f, Key::wbody, get(f, Key::wcentery) + kSweepBodyBelow);
    prepare_sweep_hands(f);
  }
  // These equality tests hold the clock during the slam and the sweep, which is why the code
  // assigns 400 and 500 exactly instead of letting the clock run into them.
  if (get(f, Key::wanim_add) != kSweepSlam && get(f, Key::wanim_add) != kSweep) add(f, Key::wanim_add, frame_units());
  const double sine = get(f, Key::wanim_sine);
  each_of_kind(f, final_part::anchor, [sine](FrameObject& p) { value(p, side) = kSweepAnchorBob * sin_deg(sine); });
  if (get(f, Key::wanim_add) < kSweepSlam) {
    // A second advance in the same pass, so the wind-up runs at double speed: 110 units take a
    // little under a second.
    add(f, Key::wanim_add, frame_units());
    windup_sweep_hand(f);
  }
  if (get(f, Key::wanim_add) == kSweepSlam) {
    add(f, Key::wanim_lerp, kSlamRate * dt());
    slam_sweep_hand(f);
  }
  carry_sweep_markers(f);
  if (get(f, Key::wanim_add) >= kSweepFrom && get(f, Key::wanim_add) < kSweep) {
    set(f, Key::wanim_add, kSweep);
    start_sweep(f);
  }
  if (get(f, Key::wanim_add) == kSweep) {
    add(f, Key::wanim_lerp, kSweepRate * dt());
    add(f, Key::wanim_var2, frame_units());
    shake_view(f, kSweepShake);
    sweep_hand_across(f);
  }
  if (get(f, Key::wanim_add) >= kSweepEnd) end_state(f, FinalBossState::idle);
  // Contact counts from the start of the slam, not during the wind-up, whose clock stays below
  // 400.
  if (get(f, Key::wanim_add) >= kSweepSlam) sweep_contact_hit(f);
}

}  // namespace final_boss_kit

// The final boss's state 2, the eye launch: the boss rises above the centre with a low groan,
// opens both hands and circles them while it sinks; at clock 150 it throws them wide, the view
// shakes and flashes and every eye orb is thrown. Each entry adds one eye orb; with two already
// out, one of them, at random, bursts.
namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace E = alt::Effects;

constexpr double kEyeSineRate = 350, kAbove = 150, kEyeAnchorBob = 20, kSink = 50;
constexpr double kThrown = 500, kEyeEnd = 560, kFastFrom = 30, kFastRate = 25, kEyeOpenRate = 10;
constexpr double kOpenReach = 240, kOpenTurn = 170, kOpenFrame = 14, kHeadTremble = 5;
constexpr double kCircleBelow = 160, kCircleSwing = 48, kCircleTurn = 180, kCircleTilt = 45;
constexpr double kSpreadFrom = 150, kSpreadReach = 500, kEyeShake = 15;
constexpr double kOrbsBeforeBurst = 2, kBurstNow = 1000;
constexpr double kThrowSpeed = -1500, kThrowLift = 1000;

bool is_eye_orb(const FrameObject& e) { return value(e, E::type) == effect_kind::final_boss_eye_orb; }

// Opens the hands to 240 on each side, mirrored by multiplying with the side value, and adds the
// new orb. The orbs already out are counted before the new one is made, so entries leave one orb,
// then two, and from then on one bursts as another comes.
void open_eye_hands(GameFrame& f) {
  const double cx = get(f, Key::wcenter);
  each_hand(f, [cx](FrameObject& p) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = kEyeOpenRate;
    value(p, turn_rate) = kEyeOpenRate;
    value(p, target_x) = cx + kOpenReach * value(p, side);
    value(p, angle_offset) = kOpenTurn * value(p, side);
    // Parts without the full set of drawable bits are skipped before they are used as sprites; the
    // targets above are still set for them.
    if ((p.flags & kDrawableBits) != kDrawableBits) return;
    Sprite& hand = sprite_of(p);
    hand.force_frame(trunc_i32(kOpenFrame));
    hand.stop_animation();
  });
  // One eye orb too many: with two out, a random one bursts before the new one comes.
  double orbs = 0;
  // The selection serves for both the count and the random choice, so the orb that bursts is one
  // of the two just counted.
  with_kept(f, type_id::Effects, SelectionStart::select_all, is_eye_orb, [&](InstanceList& eyes) {
    orbs = eyes.selected_count();
    if (orbs != kOrbsBeforeBurst) return;
    if (FrameObject* burst = select_random_one(eyes)) value(*burst, E::variable6) = kBurstNow;
  });
  new_orb(f, effect_kind::final_boss_eye_orb);
}

void launch_eyes(GameFrame& f) {
  FrameObject* eye = nullptr;
  for_each_instance(f, type_id::Effects, [&eye](FrameObject& e) {
    if (eye == nullptr && is_eye_orb(e)) eye = &e;
  });
  // With no eye orb there is nothing to throw, and the sounds and flashes are left out too. The
  // first orb found gives the place for both sounds and for the burst of light; the loop further
  // down then throws every eye orb.
  if (eye == nullptr) return;
  const double x = eye->exact_x, y = eye->exact_y;
  play_sound_call(f, sound_id::pillar_hum, 2, x, 0, {type_id::BossPart, type_id::Effects});
  play_sound_call(f, sound_id::stalk_burst, 2, x, -4, {type_id::BossPart, type_id::Effects});
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "HUD", anchor->exact_x, anchor->exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,40,#SubOpacity,1000,Filter,16773719,Back",
                      {type_id::BossPart, type_id::Effects});
  }
  spawn_effect_call(f, "Back", x, y, "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,3000,#Opacity,400,#SubOpacity,1000,Filter,16773719",
                    {type_id::BossPart, type_id::Effects});
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!is_eye_orb(e)) return;
    sprite_of(e).set_animation("His Eye");
    value(e, E::variable3) = 1;
    value(e, E::movespeed) = kThrowSpeed;
    value(e, E::gravity) = kThrowLift;
    value(e, E::movedir) = 0;
  });
}

// Keeps the hands circling until clock 150, then does the throw. The hands share one sine, with
// the side value shifting its phase by half a turn, so one rises while the other sinks.
void circle_eye_hands(GameFrame& f) {
  if (get(f, Key::wanim_add) >= kFastFrom) {
    each_hand(f, [](FrameObject& p) {
      value(p, move_rate) = kFastRate;
      value(p, turn_rate) = kFastRate;
    });
  }
  // The + 1 makes the range symmetric: 11 outcomes give a tremble of -5 to 5.
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, angle_term_b) = random_int(trunc_i32(2 * kHeadTremble + 1)) - kHeadTremble; });
  const double sine = get(f, Key::wanim_sine);
  bool any = false;
  each_hand(f, [&](FrameObject& p) {
    any = true;
    const double side_of = value(p, side);
    value(p, target_y) = get(f, Key::wbody) + kCircleBelow + kCircleSwing * sin_deg(2 * sine + 90 + 90 * side_of);
    // The side makes the tilts mirror images: the right hand (side 1) swings between 90 and 180
    // degrees, the left (side -1) between 180 and 270.
    value(p, angle_offset) = kCircleTurn - kCircleTilt * side_of + kCircleTilt * sin_deg(90 * side_of + 2 * sine);
  });
  // The throw overwrites the circling targets set just above and moves the clock to 500. The
  // caller runs this function below 500, so the eyes are launched once. Without a hand part the
  // throw does not come and the clock counts on to 500.
  if (any && get(f, Key::wanim_add) >= kSpreadFrom) {
    const double cx = get(f, Key::wcenter), body = get(f, Key::wbody);
    each_hand(f, [&](FrameObject& p) {
      value(p, target_x) = cx + kSpreadReach * value(p, side);
      value(p, target_y) = body;
      value(p, angle_offset) = kOpenTurn * value(p, side);
      value(p, move_rate) = kEyeOpenRate;
      value(p, turn_rate) = kEyeOpenRate;
    });
    set(f, Key::wanim_add, kThrown);
    shake_view(f, kEyeShake);
    launch_eyes(f);
  }
  // Stops the tremble in the very pass of the throw; the caller does not come here again
  // afterwards, so the head would otherwise keep its last random tilt.
  if (get(f, Key::wanim_add) == kThrown) each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, angle_term_b) = 0; });
}

}  // namespace

void eye_launch_step(GameFrame& f, Hashtable&) {
  add(f, Key::wanim_sine, kEyeSineRate * dt());
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery) - kAbove);
    play_sound_call(f, sound_id::stalk_burst, 0.4, get(f, Key::wcenter), 1);
    open_eye_hands(f);
  }
  add(f, Key::wanim_add, frame_units());
  const double sine = get(f, Key::wanim_sine);
  each_of_kind(f, final_part::anchor, [sine](FrameObject& p) { value(p, side) = kEyeAnchorBob * sin_deg(sine); });
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, move_rate) = kAttackHeadRate; });
  if (get(f, Key::wanim_add) < kThrown) {
    add(f, Key::wbody, kSink * dt());
    circle_eye_hands(f);
  }
  if (get(f, Key::wanim_add) >= kEyeEnd) end_state(f, FinalBossState::idle);
}

}  // namespace final_boss_kit

// The final boss's state 3, the floor strike: the body hangs 80 below the centre leaning toward
// the protagonist, the head watches him and the hand on his side hovers over him, trembling, while
// a marker 100 above the floor under it throws up sparks. At clock 200 the tracking stops (the
// clock jumps to 500); at 520 the strike falls: flash, boom, goop, debris, the floor pieces under
// the hand knocked loose, the marker gone, the body up to the centre and the hand lifted. The state
// ends at 600.
namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace G = alt::Gadget;

constexpr double kStrikeSineRate = 120, kStrikeBodyBelow = 80, kStrikeAnchorBob = 30;
constexpr double kHandAside = 180, kHandBelow = 180, kStrikeOpenRate = 10, kTrackRate = 5, kStrikeLean = 0.2;
constexpr double kHoverBelow = 140, kTremble = 10, kMarkerAbove = 100, kTrackEnd = 200, kWait = 500;
constexpr double kStrike = 520, kStruck = 530, kStrikeEnd = 600, kStrikeShake = 40, kLift = 180;
constexpr double kSparkStep = 4, kStrikePieceReach = 48, kHeadReach = 45;
constexpr int kSprayLeft = 100, kStrikeImpactDebris = 7;
// A knocked piece's copy: loose, its launch clock at 200 and a sideways drift of -300 to 299.
constexpr double kLooseLaunch = 200;
constexpr int kDriftSpread = 600, kDriftHalf = 300;

FrameObject* first_marker(GameFrame& f) { return first_npc_of(f, npc_kind::marker_41); }

// Puts both hands at rest 180 to their own side and 180 below the centre; the tracking replaces
// these targets as soon as it finds the protagonist.
void prepare_strike_hands(GameFrame& f) {
  const double cx = get(f, Key::wcenter), cy = get(f, Key::wcentery);
  each_hand(f, [&](FrameObject& p) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = kStrikeOpenRate;
    value(p, target_x) = cx + kHandAside * value(p, side);
    value(p, target_y) = cy + kHandBelow;
    value(p, angle_offset) = 0;
  });
}

// Follows the protagonist for one pass: the body leans a fifth of the way to him (1060 for a
// centre of 1000 and him at 1300). Every hand is first given its rest position, then the hand on
// his side is overridden, so when he crosses the centre the hand left behind goes back by itself.
void track_protagonist_with_hand(GameFrame& f, FrameObject& mother) {
  const double cx = get(f, Key::wcenter), cy = get(f, Key::wcentery), mx = mother.exact_x;
  set(f, Key::wbodx, cx + (mx - cx) * kStrikeLean);
  aim_head_at(f, mother);
  each_hand(f, [&](FrameObject& p) {
    value(p, move_rate) = kTrackRate;
    value(p, target_x) = cx + kHandAside * value(p, side);
    value(p, target_y) = cy;
  });
  // The hand on the protagonist's side hovers over him; exactly at the centre, none does.
  const double his_side = mx > cx ? 1 : (mx < cx ? -1 : 0);
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [his_side](FrameObject& p) { return chosen(p, his_side); },
      [&](InstanceList& hands) {
        FrameObject* first = first_selected(hands);
        if (first == nullptr) return;
        for_each_selected(hands, [&](FrameObject& p) {
          value(p, move_rate) = kStrikeOpenRate;
          value(p, target_x) = mx;
          value(p, target_y) = cy + kHoverBelow;
          value(p, angle_offset) = random_int(trunc_i32(2 * kTremble + 1)) - kTremble;
        });
        set(f, Key::wanim_var1, value(*first, side));
        // The side was saved just before because the strike comes after the tracking has ended and
        // must use the same hand. The markers are placed from the hand's actual x, not its target,
        // so they lie under it while it still moves.
        int n = 0;
        each_npc_of(f, npc_kind::marker_41, [&](FrameObject& m) {
          m.set_position(hands.paired(n++)->exact_x, get(f, Key::wfloor) - kMarkerAbove);
        });
      });
  // This jump is made while tracking a protagonist; without one the clock simply counts on to 500.
  if (get(f, Key::wanim_add) >= kTrackEnd) set(f, Key::wanim_add, kWait);
}

// The random values are drawn one by one before each call to fix their order. Both effects appear
// in the 100 units to the left of the marker's x, the streak at a speed of 900 to 1799.
void spray_strike_sparks(GameFrame& f, FrameObject& marker) {
  const double x = marker.exact_x, floor = get(f, Key::wfloor);
  {
    const int speed = 900 + random_int(900);
    const int dy = random_int(20);
    const int dx = random_int(kSprayLeft);
    spawn_effect_call(f, "Back", x - kSprayLeft + dx, floor - 8 + dy,
                      concat_string_number("AnimFrame,76,#MoveDir,-90,#MoveSpeed,", speed) + ",#Opacity,500,#SubOpacity,1500,Width*,0.25",
                      {type_id::NPC});
  }
  const int dy = random_int(20);
  const int dx = random_int(kSprayLeft);
  spawn_effect_call(f, "Sprites", x - kSprayLeft + dx, floor - 30 + dy, "Animation,Blue Puff,AnimSpeed,20,Width*,1.5,Height*,1.5",
                    {type_id::NPC});
}

// Every floor piece under its paired striking hand leaves a loose copy where it lies.
void knock_floor_pieces(GameFrame& f, InstanceList& hands) {
  int n = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& piece) {
    if (value(piece, G::kind) != gadget_kind::rocket) return;
    // The hands must not be empty here, which the caller has checked. The index rises for each
    // floor piece that passes the kind test, near or not, so the pairing follows list order and
    // not distance.
    FrameObject& hand = *hands.paired(n++);
    // The sum of the whole-number edges is halved as a float, which keeps the half: edges 101 and
    // 204 give 152.5, not 152.
    const float middle = static_cast<float>(hand.get_box_edge(BoxEdge::left) + hand.get_box_edge(BoxEdge::right)) / 2.0f;
    if (std::fabs(static_cast<double>(middle) - piece.exact_x) > kStrikePieceReach) return;
    const double x = piece.exact_x;
    double& y = global_number(f, global_value::scratch_angle);  // left for the orbs' bolts
    y = piece.exact_y;
    // The frame is copied so that the loose piece looks the same as the one it stands for.
    const double frame = sprite_of(piece).get_frame();
    Sprite& loose = new_sprite(f, type_id::Gadget, trunc_i32(x), trunc_i32(y), level_layer::front);
    value(loose, G::kind) = gadget_kind::rocket;
    value(loose, alt::Gadget::FloorPiece::loose) = 1;
    value(loose, G::value17) = random_int(kDriftSpread) - kDriftHalf;  // sideways drift
    value(loose, alt::Gadget::FloorPiece::launch_clock) = kLooseLaunch;
    loose.force_frame(trunc_i32(frame));
  });
}

// Lifts the striking hand to 180 above the centre and knocks the floor loose under it, then plays
// the impact at the marker. The two parts are independent: without a hand the impact still shows,
// and without a marker the pieces are still knocked.
void strike_floor(GameFrame& f) {
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, move_rate) = kStrikeOpenRate; });
  const double pick = get(f, Key::wanim_var1);
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [pick](FrameObject& p) { return chosen(p, pick); },
      [&](InstanceList& hands) {
        if (first_selected(hands) == nullptr) return;
        for_each_selected(hands, [&f](FrameObject& p) {
          value(p, move_rate) = kTrackRate;
          value(p, target_y) = get(f, Key::wcentery) - kLift;
        });
        knock_floor_pieces(f, hands);
      });
  FrameObject* marker = first_marker(f);
  if (marker == nullptr) return;
  // The marker's x is copied before the markers are destroyed, because the debris after that still
  // needs it. Their removal also ends the sparks, which need a marker.
  const double x = marker->exact_x, floor = get(f, Key::wfloor);
  play_sound_call(f, sound_id::boom, 0.75, x, 0, {type_id::NPC});
  spawn_random_call(f, "Sprites", x, floor, "#Value2,3", {type_id::NPC});
  spawn_effect_call(f, "HUD", x - kSprayLeft + random_int(kSprayLeft), floor,
                    "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,60,Opacity,60,#SubOpacity,80,Back", {type_id::NPC});
  each_npc_of(f, npc_kind::marker_41, [](FrameObject& m) { m.destroy(); });
  for (int i = 0; i < kStrikeImpactDebris; ++i) {
    const std::string list = debris_list();
    spawn_effect_call(f, "Back", x - kSprayLeft + random_int(kSprayLeft), floor, list, {type_id::NPC});
  }
}

}  // namespace

void aim_head_at(GameFrame& f, const FrameObject& target) {
  each_of_kind(f, final_part::head, [&](FrameObject& h) {
    // The angle to the target is 90 degrees straight below, since y grows downwards, so taking 90
    // off makes "below" the head's zero. A target 100 right and 100 down gives 45 - 90 = -45; one
    // level with the head on the right gives -90 and is held at -45.
    const double a = std::atan2(std::trunc(target.exact_y) - std::trunc(h.exact_y), std::trunc(target.exact_x) - std::trunc(h.exact_x)) *
                     kDegreesPerRadian;
    value(h, angle_term_b) = std::clamp(a - 90, -kHeadReach, kHeadReach);
  });
}

// One pass of the floor strike. At 60 units a second the tracking lasts about 3.3 seconds, and the
// jump from 200 to 500 leaves 20 units, a third of a second, between the end of the tracking and
// the blow. The side saved in "wanim_var1" is what links the two.
void floor_strike_step(GameFrame& f, Hashtable&) {
  add(f, Key::wanim_sine, kStrikeSineRate * dt());
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery) + kStrikeBodyBelow);
    // The marker is created at the origin and gets its place from the tracking, which moves every
    // marker of this kind under the hovering hand.
    Sprite& marker = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
    value(marker, alt::NPC::type) = npc_kind::marker_41;
    prepare_strike_hands(f);
  }
  add(f, Key::wanim_add, frame_units());
  const double sine = get(f, Key::wanim_sine);
  bob_body_and_steady_head(f, kStrikeAnchorBob * sin_deg(sine));
  if (get(f, Key::wanim_add) < kWait) {
    // The spark budget grows while the hand is tracking and each spray takes 4 from it, so about
    // 15 sprays a second. Once the clock reaches 500 it no longer grows, and the sparks die out
    // before the blow.
    add(f, Key::wanim_var2, frame_units());
    if (FrameObject* mother = first_of(f, type_id::Mother)) track_protagonist_with_hand(f, *mother);
  }
  if (FrameObject* marker = first_marker(f); marker != nullptr && get(f, Key::wanim_var2) >= 0) {
    add(f, Key::wanim_var2, -kSparkStep);
    spray_strike_sparks(f, *marker);
  }
  // Setting the clock to 530 puts it outside this window, so the blow falls once; 70 units of rest
  // follow.
  if (get(f, Key::wanim_add) >= kStrike && get(f, Key::wanim_add) < kStruck) {
    set(f, Key::wanim_add, kStruck);
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery));
    shake_view(f, kStrikeShake);
    strike_floor(f);
  }
  if (get(f, Key::wanim_add) >= kStrikeEnd) end_state(f, FinalBossState::idle);
}

}  // namespace final_boss_kit

// The final boss's state 4, the double slam: both hands spread far out and slam the floor eight
// times, landing 640, 480, 320, 160, 80, 240, 400 and 560 to each side of the centre. The clock
// runs double through each wind-up (shorter once the receiver is down to 60 %), stands at 200
// while the hands fall, and each landing sends it back to 40; after the eighth it runs on from 201
// to 250. From 200 on, a hand near the protagonist hurts him.
namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;

constexpr double kDoubleSlamSineRate = 120, kDoubleSlamBodyBelow = 40, kDoubleSlamAnchorBob = 30, kSpreadHandRate = 4;
constexpr double kDoubleSlamReach = 640, kHandAbove = 80, kHandTilt = 12, kDoubleSlamSlam = 200, kDoubleSlamEnd = 250;
constexpr double kHurryFrom = 110, kTensed = 130, kHurryHealth = 0.6, kJerkRate = 10, kJerkTurn = 4, kJerk = 10;
constexpr double kFallRate = 8, kBodyHigh = 32, kBodyDrop = 208, kReleaseRate = 8, kReleaseTilt = 45, kHandLandingShake = 10;
constexpr double kStep = 160, kShift = 80, kRestart = 40, kSlams = 8, kLastMove = 7, kShiftAt = 4, kAfterLast = 201;
constexpr double kShownFrame = 12, kDoubleSlamPieceReach = 64, kPieceDrop = 64, kHitAhead = 32, kDoubleSlamReachX = 80, kDoubleSlamReachY = 160;
constexpr int kDoubleSlamDebrisLeft = 100, kLandingDebris = 5;

// The first targets are 640 out on each side and 80 above the centre, tilted by 12 degrees in
// mirror image. land_double_slam later shifts target_x step by step from here, so this starting
// value decides where every slam lands.
void prepare_double_slam(GameFrame& f) {
  const double cx = get(f, Key::wcenter), cy = get(f, Key::wcentery);
  each_hand(f, [&](FrameObject& p) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = kSpreadHandRate;
    value(p, target_x) = cx + kDoubleSlamReach * value(p, side);
    value(p, target_y) = cy - kHandAbove;
    value(p, angle_offset) = -kHandTilt * value(p, side);
    p.set_visible(true);
  });
  each_of_kind(f, final_part::head, [](FrameObject& p) {
    value(p, move_rate) = kAttackHeadRate;
    value(p, turn_rate) = kAttackHeadTurn;
  });
}

bool receiver_worn(GameFrame& f) {
  bool worn = false;
  for_each_instance(f, type_id::NPC, [&worn](FrameObject& n) {
    if (is_final_boss_receiver(n) && value(n, alt::NPC::health) <= kHurryHealth * value(n, alt::NPC::maxhealth)) worn = true;
  });
  return worn;
}

// Ends the wind-up at 130, or at 110 once the receiver is worn. After a landing the clock starts
// from 40 and runs at double speed, so the next fall comes after 90 units (0.75 seconds) or 70
// units (about 0.6).
void windup_double_slam(GameFrame& f) {
  if (get(f, Key::wanim_add) >= kHurryFrom && receiver_worn(f)) set(f, Key::wanim_add, kTensed);
  if (get(f, Key::wanim_add) < kTensed) return;
  set(f, Key::wanim_add, kDoubleSlamSlam);
  each_hand(f, [](FrameObject& p) { value(p, trail_timer) = kHandTrailStart; });
  each_of_kind(f, final_part::head, [](FrameObject& p) {
    value(p, move_rate) = kJerkRate;
    value(p, turn_rate) = kJerkTurn;
    // Sets the sprite's own angle directly to a random -10 to 10, giving the head a visible jerk
    // as the hands start to fall.
    sprite_of(p).set_angle(static_cast<float>(random_int(trunc_i32(2 * kJerk + 1)) - kJerk));
  });
}

// Floor pieces (gadget kinds up to 32) near a landing hand are pushed down, and debris flies.
void sink_floor_pieces(GameFrame& f, FrameObject& hand) {
  for_each_instance(f, type_id::Gadget, [&hand](FrameObject& g) {
    if (value(g, alt::Gadget::kind) <= gadget_kind::rocket && std::fabs(g.exact_x - hand.exact_x) <= kDoubleSlamPieceReach) {
      // The move is relative, so a piece near several landings goes down by another 64 each time.
      g.set_position(g.exact_x, g.exact_y + kPieceDrop);
    }
  });
  for (int i = 0; i < kLandingDebris; ++i) {
    const std::string list = debris_list();
    spawn_effect_call(f, "Back", hand.exact_x - kDoubleSlamDebrisLeft + random_int(kDoubleSlamDebrisLeft), get(f, Key::wfloor), list, {type_id::BossPart});
  }
}

void land_double_slam(GameFrame& f) {
  const double cy = get(f, Key::wcentery);
  // After the eighth landing (count still 7 here) the hands stay where they are. Before that each
  // one steps 160 towards the centre while "wanim_var2" is 1, and outwards once it is -1, and
  // rises again to 80 above the centre.
  if (get(f, Key::wanim_var1) < kLastMove) {
    const double shift = get(f, Key::wanim_var2);
    each_hand(f, [&](FrameObject& p) {
      value(p, target_x) -= kStep * value(p, side) * shift;
      value(p, target_y) = cy - kHandAbove;
    });
  }
  play_sound_call(f, sound_id::crash, 0.85, 0, -1, {type_id::BossPart});
  play_sound_call(f, sound_id::heavy_hit, 1.25, 0, -3, {type_id::BossPart});
  each_hand(f, [&](FrameObject& p) {
    // Goop, debris and the pushed floor pieces come from hand parts that show this frame at the
    // landing; the other parts pass without effect.
    if (sprite_of(p).get_frame() != kShownFrame) return;
    spawn_random_call(f, "Sprites", p.exact_x, get(f, Key::wfloor), "#Value2,3", {type_id::BossPart});
    sink_floor_pieces(f, p);
  });
}

// Counts the landing and sends the clock back to 40 for the next wind-up. It has to run after
// land_double_slam, which reads the old count and the old direction.
void count_double_slams(GameFrame& f) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  if (get(f, Key::wanim_var1) < kSlams) {
    set(f, Key::wanim_lerp, 0);
    set(f, Key::wanim_add, kRestart);
    set(f, Key::wbody, get(f, Key::wcentery) + kBodyHigh);
    add(f, Key::wanim_var1, 1);
    shake_view(scroll, kHandLandingShake, kHandLandingShake);
  }
  bool hands = false;
  each_hand(f, [&hands](FrameObject&) { hands = true; });
  // The fourth landing, at 160, has just moved the targets to 0, the centre itself. Adding 80 puts
  // the fifth at 80, and turning the direction makes the later ones 240, 400 and 560, between the
  // places hit on the way in.
  if (get(f, Key::wanim_var1) == kShiftAt && hands) {
    const double shift = get(f, Key::wanim_var2);
    each_hand(f, [shift](FrameObject& p) { value(p, target_x) += shift * kShift * value(p, side); });
    set(f, Key::wanim_var2, -1);
  }
  // The clock was just set to 40; for the eighth landing 201 replaces it. That is past the
  // standing value of 200, so the clock runs on to the end of the state.
  if (get(f, Key::wanim_var1) == kSlams) {
    set(f, Key::wanim_add, kAfterLast);
    each_hand(f, [](FrameObject& p) { value(p, angle_offset) = 0; });
  }
}

// Lowers hands and body together with one progress value, an eighth of a second for each fall: the
// hands from 80 above the centre to the floor, the body from 32 to 240 below the centre. Landings
// are counted even when no hand part exists, so the state still comes to its end.
void slam_both_hands(GameFrame& f) {
  // The clamp is needed for the exact comparisons with 1 below, which tell the landing from the
  // rest of the fall.
  if (get(f, Key::wanim_lerp) > 1) set(f, Key::wanim_lerp, 1);
  const double lerp = get(f, Key::wanim_lerp), cy = get(f, Key::wcentery), floor = get(f, Key::wfloor);
  set(f, Key::wbody, (cy + kBodyHigh) + kBodyDrop * lerp);
  bool hands = false;
  each_hand(f, [&](FrameObject& p) {
    hands = true;
    value(p, move_rate) = 0;
    value(p, target_y) = (cy - kHandAbove) + (floor - (cy - kHandAbove)) * lerp;
  });
  if (hands && lerp == 1) {
    each_hand(f, [](FrameObject& p) {
      // The fall had set the move rate to 0; a rate is given back here so that the hands can ease
      // to the targets land_double_slam sets next.
      value(p, move_rate) = kReleaseRate;
      value(p, turn_rate) = kReleaseRate;
      value(p, angle_offset) = kReleaseTilt * value(p, side);
    });
    land_double_slam(f);
  }
  if (lerp != 1) return;
  set(f, Key::wanim_lerp, 0);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kHandLandingShake, kHandLandingShake);
  count_double_slams(f);
}

// Every hand part near the protagonist (32 ahead of it on its side) drops its own hurt box.
void hit_protagonist_with_hands(GameFrame& f) {
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  const double mx = mother->exact_x, middle = mother->exact_y - sprite_of(*mother).get_height() / 2.0;
  each_hand(f, [&](FrameObject& p) {
    const float bx = static_cast<float>(p.get_box_edge(BoxEdge::left) + p.get_box_edge(BoxEdge::right)) / 2.0f;
    const float by = static_cast<float>(p.get_box_edge(BoxEdge::top) + p.get_box_edge(BoxEdge::bottom)) / 2.0f;
    // The box middle is shifted 32 against the side, towards the centre. For a right hand with its
    // middle at 500 the test point is 468, so he is hit with his x from 388 to 548 and his middle
    // within 160 in height.
    if (std::fabs(bx - kHitAhead * value(p, side) - mx) <= kDoubleSlamReachX && std::fabs(by - middle) <= kDoubleSlamReachY) drop_hurt_box_on(f, *mother);
  });
}

}  // namespace

// One pass of the double slam. "wanim_var1" counts the landings, "wanim_var2" is the direction of
// the steps (1 inwards, -1 outwards) and "wanim_lerp" is the progress of a fall. The wind-up's
// jump to 200 is seen by the fall's test below, so the first bit of the fall comes in the same
// pass.
void double_slam_step(GameFrame& f, Hashtable&) {
  add(f, Key::wanim_sine, kDoubleSlamSineRate * dt());
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery) + kDoubleSlamBodyBelow);
    set(f, Key::wanim_var2, 1);
    Sprite& marker = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
    value(marker, alt::NPC::type) = npc_kind::marker_41;
    prepare_double_slam(f);
  }
  // These two tests leave the clock alone at exactly 200, where the fall's progress decides when
  // it moves on.
  if (get(f, Key::wanim_add) < kDoubleSlamSlam) add(f, Key::wanim_add, frame_units());
  if (get(f, Key::wanim_add) > kDoubleSlamSlam) add(f, Key::wanim_add, frame_units());
  const double sine = get(f, Key::wanim_sine);
  bob_body_and_steady_head(f, kDoubleSlamAnchorBob * sin_deg(sine));
  if (get(f, Key::wanim_add) < kDoubleSlamSlam) {
    // The second advance of the pass, giving the wind-up its double speed; the run from 201 to 250
    // gets one advance and takes about 0.8 seconds.
    add(f, Key::wanim_add, frame_units());
    windup_double_slam(f);
  }
  if (get(f, Key::wanim_add) == kDoubleSlamSlam) {
    add(f, Key::wanim_lerp, kFallRate * dt());
    slam_both_hands(f);
  }
  // The clock is read after the fall. The first seven landings have already put it back to 40, so
  // their own pass does not hurt; after the eighth, contact counts until the state ends.
  if (get(f, Key::wanim_add) >= kDoubleSlamSlam) hit_protagonist_with_hands(f);
  if (get(f, Key::wanim_add) >= kDoubleSlamEnd) end_state(f, FinalBossState::idle);
}

}  // namespace final_boss_kit
